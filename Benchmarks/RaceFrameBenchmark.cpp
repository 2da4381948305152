// A played frame of a discipline, our headline figures: the program started as the game starts
// it, on the sample disc written by its builder, straight into the discipline's state (its
// level, its players and crowd and its HUD), headless at 640x480, in its game phase with the
// remote tilted to one side and back and A pressed now and then. The slope race ("SkiingState":
// the downhill's first event, one human rider, its crowd), each slope family's race on its own
// event's run, curling, biathlon, the bobsled (its
// first track) and the skiing freestyle jumps (its event's level). One iteration is a frame as the game's loop makes it: the render submission,
// the input, the update, the present (which, as in the game, does not wait for the render
// thread to finish this frame). The host allocator is bounded as the game's start-up bounds it.
// Counters, per frame and in CPU time, which the machine's load does not inflate as it does the
// wall time (the console took 16.7 ms a frame on one 729 MHz core):
//   main_cpu_ms: the main thread's whole frame, the present's wait included (goal 1.5);
//   main_present_cpu_ms: the part of it spent in the present;
//   render_cpu_ms: the render thread's (goal 5);
//   total_cpu_ms: every thread of the process, Mesa's rasteriser threads included;
//   fps: frames a second of wall time, on Mesa's software renderer (goal 60);
//   peak_rss_mib: the process's peak resident memory since the discipline's program started,
//     its load included, the writing of its disc before not (goal 256; run one discipline alone
//     with --benchmark_filter for a figure that owes nothing to what ran before);
//   heapAllocationsPerFrame: the program heaps' allocations of a steady frame (0);
//   host_allocations_main, host_allocations_render: the host allocator's allocations a frame on
//     the main thread (the whole frame, its present included) and on the render thread: there
//     Mesa's own, made inside the GL calls (each draw's transformed vertices, the software
//     rasteriser's binning beyond its first block, a blit's surface and view, a fence's object,
//     a texture first seen); host_allocations_render_own: of those, the ones our code asked for
//     (0, but for the display lists the race shows for the first time);
//   render_page_faults: the pages the render thread touched for the first time a frame, the
//     software rasteriser's binning included: a few once the memory its scenes take and free
//     every frame stays in the allocator, tens where the allocator hands it back to the system
//     (and the render thread's CPU time a frame doubles or more);
//   playing: 1 when the discipline's own state was still in its game phase at the end;
//   triangles: the triangles drawn a frame, each primitive counted as the graphics draw it;
//   start_triangles_peak: the most triangles of one frame on the way to the race (the load, the
//     phases before the race and the warm-up), when the whole run lies ahead of the camera.
// Set RACE_FRAME_PNG to a file name to write each discipline's last frame as a picture (the
// discipline's state and level are put before the extension).

#include "Benchmarks/WrittenDisc.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDraw.h"
#include "Game/Disciplines/Biathlon/BiathlonState.h"
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Game/Disciplines/Curling/CurlingState.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/FreeStyleState.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Console/gx/ThreadMallocCount.h"
#include "Tests/Support/RaceProgram.h"
#include "Tools/SampleDisc/SampleBiathlonLevel.h"
#include "Tools/SampleDisc/SampleBobsled.h"
#include "Tools/SampleDisc/SampleCurlingLevel.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

bool WriteRaceDisc(const std::filesystem::path& root, std::string& error) {
    return SampleDiscBuilder().Build(root, error);
}

bool WriteNothing(const std::filesystem::path&, std::string&) {
    return true;
}

// A discipline as the benchmark plays it. runs answers whether the running discipline is this
// one; naming its state's class also brings the state's registration by name into the program.
// A start without a level plays the competition's first event in the game's event table, on the
// level the event's own files are written under. The event is made current as the game makes it
// (competition, level and number): without it the discipline ran on the level with no course
// of its event, and the slope families' frames showed the same scene.
struct PlayedDiscipline {
    RaceProgram::Discipline start;
    bool (*runs)();
};

// The start as played: its level filled in from the event table where it names none.
RaceProgram::Discipline StartOf(const PlayedDiscipline& played) {
    RaceProgram::Discipline start = played.start;
    if (start.level != nullptr) {
        return start;
    }
    static std::string level;
    EventLogic events;
    events.Init();
    const DisciplineEvent* const event = events.GetEventByCompetition(start.competition, 0);
    level = event != nullptr ? event->level.c_str() : "";
    start.level = level.c_str();
    start.event = event != nullptr ? event->event : 0;
    return start;
}

template <class State>
bool RunsState() {
    return dynamic_cast<const State*>(DisciplineState::singleInstance) != nullptr;
}

const PlayedDiscipline SLOPE_RACE{RaceProgram::SLOPE_RACE, RunsState<SkiingState>};
// Each slope family's race on its own run: the skiers' downhill, the boarders' downhill and the
// sleds' obstacle race, each on its event's level with its event's course.
const PlayedDiscipline SKI_RACE{{"SkiingState", SKIING_DOWNHILL, "SkiDownhill", 2}, RunsState<SkiingState>};
const PlayedDiscipline BOARD_RACE{{"SkiingState", SNOWBOARDING_DOWNHILL, "SnowboardDownhill", 1},
                                  RunsState<SkiingState>};
const PlayedDiscipline SLED_RACE{{"SkiingState", SLEDDING_OBSTACLE_RACE, "Sled1", 1}, RunsState<SkiingState>};
const PlayedDiscipline CURLING{{"CurlingState", CURLING_COMPETITION, SampleCurlingLevel::NAME, 1},
                               RunsState<CurlingState>};
const PlayedDiscipline BOBSLED{{"BobsleddingState", BOBSLEDDING_COMPETITION, SampleBobsled::LEVELS[0], 1},
                               RunsState<BobsleddingState>};
const PlayedDiscipline FREESTYLE{{"FreeStyleState", SKIING_FREESTYLE, nullptr, 0}, RunsState<FreeStyleState>};
const PlayedDiscipline BIATHLON{{"BiathlonState", BIATHLON_COMPETITION, SampleBiathlonLevel::NAME, 1},
                                RunsState<BiathlonState>};

// The discipline on the benchmark's own disc and storage, written when made.
class BenchmarkRace {
public:
    explicit BenchmarkRace(const RaceProgram::Discipline& played)
        : disc("race-frame-benchmark", WriteRaceDisc), storage("race-frame-storage", WriteNothing),
          program(disc.Root(), storage.Root(), played) {}

    const WrittenDisc disc;
    const WrittenDisc storage;
    RaceProgram program;
};

// The process's peak resident memory starts over from what it holds now, so that a discipline's
// figure is its own even after another ran in the same process; false where the kernel refuses.
bool ResetPeakResidentMemory() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return clearRefs.good();
}

// The process's peak resident memory in MiB (VmHWM), 0 where it cannot be read.
double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        unsigned long kib = 0;
        if (std::sscanf(line.c_str(), "VmHWM: %lu kB", &kib) == 1) {
            return double(kib) / 1024.0;
        }
    }
    return 0.0;
}

double ThreadCpuMs() {
    return RaceProgram::Ms(CLOCK_THREAD_CPUTIME_ID);
}

// Every thread's CPU time of the process, in milliseconds.
double ProcessCpuMs() {
    return RaceProgram::Ms(CLOCK_PROCESS_CPUTIME_ID);
}

// The host allocations the render thread has made so far, all or its own, counted on it.
u64 RenderThreadMallocs(std::uint64_t (*now)() = ThreadMallocCount::Now) {
    u64 count = 0;
    GXDevice::Get().Thread().Enqueue([&count, now] { count = now(); });
    GXDevice::Get().Thread().Sync();
    return count;
}

// The pages the render thread has touched for the first time so far, counted on it.
long RenderThreadPageFaults() {
    long faults = 0;
    GXDevice::Get().Thread().Enqueue([&faults] {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        faults = usage.ru_minflt;
    });
    GXDevice::Get().Thread().Sync();
    return faults;
}

double RenderThreadCpuMs() {
    return double(GXDevice::Get().Thread().CpuTimeNs()) * 1e-6;
}

// The picture of the last frame, when asked for: name.png becomes name-<state>-<level>.png.
void SaveLastFrame(const RaceProgram::Discipline& played) {
    const char* const png = std::getenv("RACE_FRAME_PNG");
    if (png == nullptr) {
        return;
    }
    std::filesystem::path path(png);
    const std::string stem = path.stem().string() + "-" + played.state + "-" + played.level;
    path.replace_filename(stem + path.extension().string());
    GraphicsManager::Instance()->Sync();
    GXDevice::Get().SaveScreenshot(path.string().c_str());
}

void BM_DisciplineFrame(benchmark::State& state, const PlayedDiscipline& played) {
    const RaceProgram::Discipline start = StartOf(played);
    BenchmarkRace bench(start);
    // The disc's writing (and a discipline run before) left freed memory in the allocator that
    // the game, which writes no disc, would not hold: returned before the peak starts over.
    malloc_trim(0);
    const bool peakReset = ResetPeakResidentMemory();
    RaceProgram& race = bench.program;
    std::string reason;
    if (!race.Start(reason)) {
        state.SkipWithError(reason.c_str());
        return;
    }
    double ignored = 0.0;
    double presentMs = 0.0;
    u64 allocations = 0;
    const u64 trianglesStart = GXGetDrawnTriangleCount();
    const u64 hostRenderStart = RenderThreadMallocs();
    const u64 hostRenderOwnStart = RenderThreadMallocs(ThreadMallocCount::OwnNow);
    const long renderFaultsStart = RenderThreadPageFaults();
    const u64 hostMainStart = ThreadMallocCount::Now();
    const double mainStart = ThreadCpuMs();
    const double renderStart = RenderThreadCpuMs();
    const double processStart = ProcessCpuMs();
    const Clock::time_point begin = Clock::now();
    for (auto _ : state) {
        const u64 before = GetHeapAllocationCount();
        race.Frame(ignored);
        allocations += GetHeapAllocationCount() - before;
        const double present = ThreadCpuMs();
        RaceProgram::PresentAsTheGame();
        presentMs += ThreadCpuMs() - present;
    }
    const double mainMs = ThreadCpuMs() - mainStart;
    const u64 hostMain = ThreadMallocCount::Now() - hostMainStart;
    // The frames counted are the frames drawn: the render thread finishes the last ones before
    // its time and the process's are read (the main thread's wait for them is not counted).
    GraphicsManager::Instance()->Sync();
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    const double renderMs = RenderThreadCpuMs() - renderStart;
    const double processMs = ProcessCpuMs() - processStart;
    const u64 hostRender = RenderThreadMallocs() - hostRenderStart;
    const u64 hostRenderOwn = RenderThreadMallocs(ThreadMallocCount::OwnNow) - hostRenderOwnStart;
    const long renderFaults = RenderThreadPageFaults() - renderFaultsStart;
    const u64 triangles = GXGetDrawnTriangleCount() - trianglesStart;
    const double frames = double(state.iterations());
    state.counters["main_cpu_ms"] = mainMs / frames;
    state.counters["main_present_cpu_ms"] = presentMs / frames;
    state.counters["render_cpu_ms"] = renderMs / frames;
    state.counters["total_cpu_ms"] = processMs / frames;
    state.counters["fps"] = seconds > 0.0 ? frames / seconds : 0.0;
    state.counters["peak_rss_mib"] = PeakResidentMiB();
    state.counters["peak_rss_own"] = peakReset ? 1.0 : 0.0;
    state.counters["heapAllocationsPerFrame"] = double(allocations) / frames;
    state.counters["host_allocations_main"] = double(hostMain) / frames;
    state.counters["host_allocations_render"] = double(hostRender) / frames;
    state.counters["host_allocations_render_own"] = double(hostRenderOwn) / frames;
    state.counters["render_page_faults"] = double(renderFaults) / frames;
    state.counters["triangles"] = double(triangles) / frames;
    state.counters["start_triangles_peak"] = double(race.StartTrianglesPeak());
    state.counters["playing"] = played.runs() && RaceProgram::Playing() ? 1.0 : 0.0;
    SaveLastFrame(start);
}
BENCHMARK_CAPTURE(BM_DisciplineFrame, slope_race, SLOPE_RACE)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_DisciplineFrame, ski_race, SKI_RACE)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_DisciplineFrame, board_race, BOARD_RACE)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_DisciplineFrame, sled_race, SLED_RACE)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_DisciplineFrame, curling, CURLING)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_DisciplineFrame, biathlon, BIATHLON)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_DisciplineFrame, bobsled, BOBSLED)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_DisciplineFrame, freestyle, FREESTYLE)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
