#pragma once
#include <cstdint>

// Counts the GL calls the program makes, for the benchmarks' calls-per-batch figures. Each GL
// entry point the graphics library and the benchmarks use is replaced in this executable by a
// stub that counts and jumps on to the real one, so the calls themselves are untouched.
namespace GLCallCounter {

// Calls so far from every thread, or -1 where the stubs are not available (they are written
// for x86-64). An entry point outside the list is called directly and not counted.
std::int64_t Count();

}  // namespace GLCallCounter
