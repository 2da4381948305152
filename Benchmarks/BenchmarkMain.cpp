#include "Library/Platform/MemoryLayer.h"

#include <benchmark/benchmark.h>

// The benchmarks run as the game does: the main thread is registered with the memory layer,
// so the game's allocations come from the program heaps.
int main(int argc, char** argv) {
    IsMainThread();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
