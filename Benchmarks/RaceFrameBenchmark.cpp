// A frame of a slope race, our headline figure: the program started as the game starts it, on
// the sample disc written by its builder, straight into "SkiingState" (the sample level, one
// human rider, its crowd of 100 and the race HUD), headless at 640x480, the race running
// (PHASE_GAME) with the remote tilted to one side and back. One iteration is a frame as the
// game's loop makes it: the render submission, the input, the update, the present.
// Counters: main_cpu_ms, the main thread's CPU time of the update and the render submission
// (goal under 2 ms; the console took 16.7 ms on one 729 MHz core); render_wait_ms, the wall
// time the main thread then waits in the present for the render thread to finish the frame;
// other_threads_cpu_ms, the CPU time every other thread (the render thread and Mesa's own
// workers) spent per frame; fps, frames a second including the wait, on Mesa's software
// renderer (goal 60); heapAllocationsPerFrame, the program heaps' allocations of a steady frame
// (0). Set RACE_FRAME_PNG to a file name to write the last frame as a picture.

#include "Benchmarks/WrittenDisc.h"
#include "Console/gx/GXDevice.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Support/RaceProgram.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

bool WriteRaceDisc(const std::filesystem::path& root, std::string& error) {
    return SampleDiscBuilder().Build(root, error);
}

bool WriteNothing(const std::filesystem::path&, std::string&) {
    return true;
}

// The race on the benchmark's own disc and storage, written when made.
class BenchmarkRace {
public:
    BenchmarkRace()
        : disc("race-frame-benchmark", WriteRaceDisc), storage("race-frame-storage", WriteNothing),
          program(disc.Root(), storage.Root()) {}

    const WrittenDisc disc;
    const WrittenDisc storage;
    RaceProgram program;
};

// Every thread's CPU time of the process, in milliseconds.
double ProcessCpuMs() {
    return RaceProgram::Ms(CLOCK_PROCESS_CPUTIME_ID);
}

void BM_RaceFrame(benchmark::State& state) {
    BenchmarkRace bench;
    RaceProgram& race = bench.program;
    std::string reason;
    if (!race.Start(reason)) {
        state.SkipWithError(reason.c_str());
        return;
    }
    double mainCpuMs = 0.0;
    double waitMs = 0.0;
    double allCpuMs = 0.0;
    double mainThreadMs = 0.0;
    u64 allocations = 0;
    const Clock::time_point begin = Clock::now();
    for (auto _ : state) {
        const double processStart = ProcessCpuMs();
        const double threadStart = RaceProgram::Ms(CLOCK_THREAD_CPUTIME_ID);
        const u64 before = GetHeapAllocationCount();
        race.Frame(mainCpuMs);
        allocations += GetHeapAllocationCount() - before;
        const Clock::time_point submitted = Clock::now();
        RaceProgram::Present();
        waitMs += std::chrono::duration<double, std::milli>(Clock::now() - submitted).count();
        mainThreadMs += RaceProgram::Ms(CLOCK_THREAD_CPUTIME_ID) - threadStart;
        allCpuMs += ProcessCpuMs() - processStart;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    const double frames = double(state.iterations());
    state.counters["main_cpu_ms"] = mainCpuMs / frames;
    state.counters["render_wait_ms"] = waitMs / frames;
    state.counters["other_threads_cpu_ms"] = (allCpuMs - mainThreadMs) / frames;
    state.counters["fps"] = seconds > 0.0 ? frames / seconds : 0.0;
    state.counters["heapAllocationsPerFrame"] = double(allocations) / frames;
    state.counters["racing"] = RaceProgram::Racing();
    if (const char* const png = std::getenv("RACE_FRAME_PNG")) {
        GXDevice::Get().SaveScreenshot(png);
    }
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
