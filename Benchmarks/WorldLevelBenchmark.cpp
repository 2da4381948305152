// The sample disc's level (a slope of 2 x 2 tiles and a village, one sector each, with its
// collision mesh) loaded by name through the world, and the terrain query the disciplines ask
// most over it. Each benchmark brings the level up through the level demo's flight and takes
// it down again, so none leans on another's state.
//
// BM_WorldLoadLevel: World::LoadLevel from the settings file to the last sector loaded, the
// previous level discarded before the clock starts. Counters: load_ms; sectors (must be 5);
// heap_held_kib, what the loaded level holds in the program heaps; first_load_peak_kib, how far
// the resident set rose at its highest above its size before the benchmark's first load (the
// world's start-up with it), by the kernel's high-water mark. Later loads reuse heap memory the
// first one touched, so only the first shows a peak, and only when no benchmark before it in
// the run loaded a level.
// BM_CalcTerrain: DisciplineHelper::CalcTerrain at random points over the slope, 1024 calls
// per iteration (items_per_second gives the calls); found_pct must be 100.

#include "Benchmarks/SampleLevelDisc.h"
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
#include "Tools/SampleDisc/SampleLevelModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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

// The sample level loaded through the world on the headless renderer for one benchmark, and
// everything taken down again when it goes.
class LoadedSampleLevel {
public:
    LoadedSampleLevel() {
        DVDSetRoot(SampleLevelDisc::Get().Root().c_str());
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        GraphicsManager::Instance()->Init();
        ResetPeakRss();
        const double rssBefore = StatusKib("VmRSS:");
        ready = flight.Build(1);
        // The benchmark library runs a benchmark several times; the first load of the run
        // is the one that shows the peak.
        if (firstLoadPeakKib < 0.0) {
            firstLoadPeakKib = StatusKib("VmHWM:") - rssBefore;
        }
    }
    ~LoadedSampleLevel() {
        flight.Release();
        GraphicsManager::Instance()->Exit();
        DVDSetRoot(nullptr);
    }
    LoadedSampleLevel(const LoadedSampleLevel&) = delete;
    LoadedSampleLevel& operator=(const LoadedSampleLevel&) = delete;

    // False, with the benchmark skipped, when the level did not load.
    bool IsReady(benchmark::State& state) const {
        if (!ready) {
            state.SkipWithError("the sample level did not load");
        }
        return ready;
    }
    static double FirstLoadPeakKib() { return firstLoadPeakKib; }

private:
    LevelFlight flight;
    bool ready = false;
    static inline double firstLoadPeakKib = -1.0;
};

void BM_WorldLoadLevel(benchmark::State& state) {
    const LoadedSampleLevel loaded;
    if (!loaded.IsReady(state)) {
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
    const double iterations = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadSeconds * 1e3 / iterations;
    state.counters["sectors"] = static_cast<double>(world->activeLevel->GetSectors().size());
    state.counters["heap_held_kib"] = heldBytes / 1024.0 / iterations;
    state.counters["first_load_peak_kib"] = LoadedSampleLevel::FirstLoadPeakKib();
}
BENCHMARK(BM_WorldLoadLevel)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_CalcTerrain(benchmark::State& state) {
    const LoadedSampleLevel loaded;
    if (!loaded.IsReady(state)) {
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

}  // namespace
