#pragma once
#include <cstdint>

// This test program's count of the C library allocations the calling thread has made: the
// program replaces malloc with a counting one that hands on to the C library's own. Every
// allocation ends there, the host allocator's and the C++ operators' alike. Not in the
// sanitizer builds, whose runtimes own malloc: there Available() is false.
namespace ThreadMallocCount {
bool Available();
std::uint64_t Now();
// Of those, the ones the program's own code asked for: malloc called from the program or from
// the C++ operators (the program's own where it replaces them, and then a library's C++ code,
// such as the graphics driver's shader compiler, counts too: a steady frame runs none). What a
// shared library takes straight from malloc (the graphics driver's binning and vertex storage)
// is left out.
std::uint64_t OwnNow();
}  // namespace ThreadMallocCount
