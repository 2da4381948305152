// The sample disc's level loaded and flown through as the level demo does, and the terrain
// query the disciplines ask most, over the level the sample disc's writer makes (a slope of
// 2 x 2 tiles and a village, one sector each, with the collision mesh) on a disc folder that
// goes when the program ends.
//
// BM_WorldLoadLevel: World::LoadLevel from the settings file to the last sector loaded, the
// previous level discarded before the clock starts. Counters: load_ms; sectors (must be 5);
// heap_held_kib, what the loaded level holds in the program heaps; first_load_peak_kib, how far
// the resident set rose at its highest above its size before the first load (the world's
// start-up with it), by the kernel's high-water mark. Later loads reuse heap memory the first
// one touched, so only the first shows the peak.
// BM_WorldLevelFrame: the demo's frame halfway down the slope: the camera placed over the
// terrain, the world updated, the sectors culled, queued and drawn. Counters: batches and
// polygons drawn.
// BM_CalcTerrain: DisciplineHelper::CalcTerrain at random points over the slope, 1024 calls
// per iteration (items_per_second gives the calls); found_pct must be 100.

#include "Console/dvd/DVD.h"
#include "Console/gx/GXDevice.h"
#include "Console/os/HostAllocScope.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Memory/Heap.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleLevelModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int FLIGHT_FRAMES = 3;
constexpr int MIDDLE_FRAME = 1;
constexpr int TERRAIN_POINTS = 1024;

// A "VmRSS" or "VmHWM" line of the process status, in KiB.
double StatusKib(const char* key) {
    const HostAllocScope host;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::atof(line.c_str() + std::string(key).size() + 1);
        }
    }
    return 0.0;
}

// Starts the resident set's high-water mark again from its current size.
void ResetPeakRss() {
    const HostAllocScope host;
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The sample level on a fresh disc folder, the renderer headless, and the level loaded
// through the world by the demo's flight.
class BenchLevel {
public:
    static BenchLevel& Get() {
        static BenchLevel level;
        return level;
    }
    bool IsReady() const { return ready; }
    double FirstLoadPeakKib() const { return firstLoadPeakKib; }
    LevelFlight& Flight() { return flight; }

    ~BenchLevel() {
        flight.Release();
        std::error_code ignored;
        std::filesystem::remove_all(root.parent_path(), ignored);
    }
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

private:
    BenchLevel() {
        {
            const HostAllocScope host;
            std::string pattern = (std::filesystem::temp_directory_path() / "wg-bench-world-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) {
                return;
            }
            root = std::filesystem::path(pattern) / "disc";
            std::string error;
            if (!SampleLevel::Write(root, error)) {
                return;
            }
        }
        DVDSetRoot(root.c_str());
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        GraphicsManager::Instance()->Init();
        ResetPeakRss();
        const double rssBefore = StatusKib("VmRSS:");
        ready = flight.Build(FLIGHT_FRAMES);
        firstLoadPeakKib = StatusKib("VmHWM:") - rssBefore;
    }

    std::filesystem::path root;
    LevelFlight flight;
    bool ready = false;
    double firstLoadPeakKib = 0.0;
};

// The loaded level; null, with the benchmark skipped, when it could not be made.
Level* LoadedLevel(benchmark::State& state) {
    if (!BenchLevel::Get().IsReady()) {
        state.SkipWithError("the sample level could not be written or loaded");
        return nullptr;
    }
    return World::Instance()->activeLevel;
}

// Bytes in use in both program heaps.
double HeapInUse() {
    double inUse = 0.0;
    for (HeapHint hint : {HEAPHINT_MEM1, HEAPHINT_MEM2}) {
        u32 count = 0;
        u32 totalFree = 0;
        u32 biggest = 0;
        GetMemoryStatistics(hint, count, totalFree, biggest);
        Heap* const heap = hint == HEAPHINT_MEM1 ? GetHeap1() : GetHeap2();
        inUse += static_cast<double>(heap->GetSize()) - totalFree;
    }
    return inUse;
}

void BM_WorldLoadLevel(benchmark::State& state) {
    if (LoadedLevel(state) == nullptr) {
        return;
    }
    World* const world = World::Instance();
    double loadSeconds = 0.0;
    double heldBytes = 0.0;
    for (auto _ : state) {
        world->DestroyActiveLevel();
        const double heapBefore = HeapInUse();
        const Clock::time_point start = Clock::now();
        world->LoadLevel(SampleLevel::NAME);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        heldBytes += HeapInUse() - heapBefore;
        loadSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    // As the demo had it: culled from here on.
    world->activeLevel->frustumCullingEnabled = true;
    const double iterations = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadSeconds * 1e3 / iterations;
    state.counters["sectors"] = static_cast<double>(world->activeLevel->GetSectors().size());
    state.counters["heap_held_kib"] = heldBytes / 1024.0 / iterations;
    state.counters["first_load_peak_kib"] = BenchLevel::Get().FirstLoadPeakKib();
}
BENCHMARK(BM_WorldLoadLevel)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_WorldLevelFrame(benchmark::State& state) {
    if (LoadedLevel(state) == nullptr) {
        return;
    }
    LevelFlight& flight = BenchLevel::Get().Flight();
    for (auto _ : state) {
        flight.RenderFrame(MIDDLE_FRAME);
    }
    state.counters["batches"] = flight.GetDrawnBatches();
    state.counters["polygons"] = flight.GetDrawnPolygons();
}
BENCHMARK(BM_WorldLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_CalcTerrain(benchmark::State& state) {
    if (LoadedLevel(state) == nullptr) {
        return;
    }
    std::mt19937 random(11);
    const float half = SampleLevelModel::SIZE / 2.0f - 1.0f;
    std::uniform_real_distribution<float> across(-half, half);
    std::vector<Vector3> points;
    for (int i = 0; i < TERRAIN_POINTS; ++i) {
        const float x = across(random);
        const float z = across(random);
        points.emplace_back(x, SampleLevelModel::Height(x, z) + 2.0f, z);
    }
    size_t found = 0;
    for (auto _ : state) {
        for (const Vector3& point : points) {
            Vector3 ground;
            Vector3 normal;
            found += DisciplineHelper::CalcTerrain(point, ground, normal, nullptr) ? 1 : 0;
            benchmark::DoNotOptimize(ground);
        }
    }
    const double calls = static_cast<double>(state.iterations()) * TERRAIN_POINTS;
    state.counters["found_pct"] = static_cast<double>(found) * 100.0 / calls;
    state.SetItemsProcessed(state.iterations() * TERRAIN_POINTS);
}
BENCHMARK(BM_CalcTerrain)->Unit(benchmark::kMicrosecond);

// The level's pass alone at the flight's three cameras (0: the start, the whole slope ahead;
// 1: half way down; 2: the end, the top of the slope behind the camera): choosing the sectors
// the camera may see, queueing their batches and drawing the queue, its CPU time without the
// camera's placement, the terrain query and the world's update, which the frame before timing
// does, and without the device's frame begin and end. Counters: batches, polygons and sectors_drawn (out of 5) of that camera.
void BM_LevelPass(benchmark::State& state) {
    Level* const level = LoadedLevel(state);
    if (level == nullptr) {
        return;
    }
    LevelFlight& flight = BenchLevel::Get().Flight();
    flight.RenderFrame(static_cast<int>(state.range(0)));
    // Each pass in a frame of its own, as the game draws it, so that no frame's commands pile
    // up behind another's; the frame's begin and end are not timed.
    GraphicsManager* const graphics = GraphicsManager::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        const bool begun = graphics->BeginRender();
        state.ResumeTiming();
        benchmark::DoNotOptimize(flight.DrawLevel());
        state.PauseTiming();
        if (begun) {
            graphics->EndRender();
        }
        state.ResumeTiming();
    }
    state.counters["batches"] = flight.GetDrawnBatches();
    state.counters["polygons"] = flight.GetDrawnPolygons();
    state.counters["sectors_drawn"] = static_cast<double>(level->GetRenderSectors().size());
}
BENCHMARK(BM_LevelPass)->ArgName("camera")->DenseRange(0, FLIGHT_FRAMES - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
