#pragma once
#include <cstdint>

// This test program's count of the C library allocations the calling thread has made: the
// program replaces malloc with a counting one that hands on to the C library's own. Every
// allocation ends there, the host allocator's and the C++ operators' alike. Not in the
// sanitizer builds, whose runtimes own malloc: there Available() is false.
namespace ThreadMallocCount {
bool Available();
std::uint64_t Now();
}  // namespace ThreadMallocCount
