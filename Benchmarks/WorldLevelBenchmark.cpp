// A level loaded and drawn through the world as a game state loads and draws it, and the
// terrain query the disciplines ask most. The level is the sample slope at 5 x 5 tiles of 32 x 32 squares: one
// sector per tile, each with its tile as streamed geometry, the objects in a sector of their
// own, the whole slope as collision mesh, on a disc folder that goes when the program ends.
//
// BM_WorldLoadLevel: World::LoadLevel from the settings file to the last sector loaded.
// Counters: load_ms; sectors (must be 26); heap_held_kib, what the loaded level holds in the
// program heaps; rss_peak_growth_kib, how far the resident set rose above its size before the
// load at its highest during the load (the kernel's high-water mark, reset before each load;
// memory the heaps had touched before counts only once, so this is a lower bound of a first
// load's peak).
// BM_WorldLevelFrame: one frame of the loaded level through the world (update, the opaque
// pass with culling, queueing and drawing, the transparent pass) from the level demo's camera
// halfway down the slope. Counters: sectors_drawn, batches (the queue's items of one frame),
// polygons.
// BM_CalcTerrain: DisciplineHelper::CalcTerrain at random points over the loaded slope, 1024
// calls per iteration (items_per_second gives the calls); found_pct must be 100.

#include "Console/gx/GXDevice.h"
#include "Console/os/HostAllocScope.h"
#include "Console/dvd/DVD.h"
#include "Game/Physics/Physics.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Game/World/World.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Memory/Heap.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Math/Frustum.h"
#include "Library/Math/Math.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/SampleDisc/SampleLevelModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* LEVEL_NAME = "Bench";
constexpr int TILES = 5;
constexpr int CELLS = 32;
constexpr int EXPECTED_SECTORS = TILES * TILES + 1;
constexpr int TERRAIN_POINTS = 1024;

bool WriteFile(const std::filesystem::path& path, const std::vector<u8>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// One sector with its geometry file "<CP>/Levels/Bench/<name>.obj" (read as the gimg under
// the platform folder) and the sample's texture folder.
std::string SectorBlocks(const std::string& name) {
    std::ostringstream text;
    text << "DYNAMIC OBJECT START\nclass type: \"Sector\"\n[Sector] \"" << name << "\"\n{\n"
         << "    \"ColModelCount\" 0\n}\n"
         << "DYNAMIC OBJECT START\nclass type: \"SectorGeometry\"\n[SectorGeometry] \"" << name << "|Geometry\"\n{\n"
         << "    \"Geometry File\" \"<CP>/Levels/Bench/" << name << ".obj\"\n"
         << "    \"Texture Directory\" \"<CP>/Levels/Sample/Textures/\"\n}\n";
    return text.str();
}

std::string LevelSettings(int sectors) {
    std::string text =
        "OBJECT START\nclass type: \"Level\"\n[Level] \"Level Settings\"\n{\n"
        "    \"Collision File\" \"<CP>/Levels/Bench/bench.obj\"\n    \"Use fog\" 1\n}\n";
    for (int i = 0; i < sectors; ++i) {
        text += SectorBlocks("Sector_" + std::to_string(i));
    }
    return text;
}

// The level's files on a fresh disc folder, the renderer headless, the collision world and
// the world started.
class BenchLevel {
public:
    static BenchLevel& Get() {
        static BenchLevel level;
        return level;
    }
    bool IsReady() const { return ready; }

    ~BenchLevel() {
        World::Instance()->Exit();
        Physics::Instance()->Exit();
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
            ready = WriteLevel();
        }
        if (!ready) {
            return;
        }
        DVDSetRoot(root.c_str());
        FileSystem* const files = FileSystem::Instance();
        files->SetShortcut("<CP>", "common", false);
        files->SetShortcut("<PP>", "wii", false);
        files->SetShortcut("<LP>", "common/Levels/Bench/", false);
        files->SetShortcut("<PLP>", "wii/Levels/Bench", false);
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        GraphicsManager::Instance()->Init();
        TextureManager::Instance()->Init();
        Sector::Register();
        SectorGeometry::Register();
        ready = Physics::Instance()->Init();
        World::Instance()->Init();
    }

    // The sample's textures, one geometry file per tile and one for the objects, the collision
    // mesh and the settings.
    bool WriteLevel() const {
        std::string error;
        if (!SampleLevelModel::Write(root, error)) {
            return false;
        }
        const SampleLevelModel::Shape shape{TILES, CELLS};
        std::vector<GimgWriter::Material> materials;
        std::vector<GimgWriter::Model> models;
        SampleLevelModel::Describe(shape, materials, models);
        std::vector<GimgWriter::Model> pieces;
        for (const GimgWriter::Mesh& tile : models[0].meshes) {
            pieces.push_back({"Tile", {tile}});
        }
        pieces.push_back(models[1]);
        const std::filesystem::path folder = root / "wii/Levels/Bench";
        for (size_t i = 0; i < pieces.size(); ++i) {
            std::vector<u8> bytes;
            if (!GimgWriter::Write(2, materials, {pieces[i]}, bytes) ||
                !WriteFile(folder / ("sector_" + std::to_string(i) + ".gimg"), bytes)) {
                return false;
            }
        }
        const std::string settings = LevelSettings(static_cast<int>(pieces.size()));
        return WriteFile(folder / "bench.colbin", SampleLevelModel::EncodeCollision(shape)) &&
               WriteFile(root / "common/Levels/Bench/Settings/level.txt",
                         std::vector<u8>(settings.begin(), settings.end()));
    }

    std::filesystem::path root;
    bool ready = false;
};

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

void BM_WorldLoadLevel(benchmark::State& state) {
    if (!BenchLevel::Get().IsReady()) {
        state.SkipWithError("the level could not be written or the collision world not started");
        return;
    }
    World* const world = World::Instance();
    double loadSeconds = 0.0;
    double heldBytes = 0.0;
    double peakGrowthKib = 0.0;
    size_t sectors = 0;
    for (auto _ : state) {
        world->DestroyActiveLevel();
        const double heapBefore = HeapInUse();
        ResetPeakRss();
        const double rssBefore = StatusKib("VmRSS:");
        const Clock::time_point start = Clock::now();
        world->LoadLevel(LEVEL_NAME);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        peakGrowthKib = std::max(peakGrowthKib, StatusKib("VmHWM:") - rssBefore);
        heldBytes += HeapInUse() - heapBefore;
        loadSeconds += seconds;
        sectors = world->activeLevel->GetSectors().size();
        state.SetIterationTime(seconds);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadSeconds * 1e3 / iterations;
    state.counters["sectors"] = static_cast<double>(sectors);
    state.counters["heap_held_kib"] = heldBytes / 1024.0 / iterations;
    state.counters["rss_peak_growth_kib"] = peakGrowthKib;
}
BENCHMARK(BM_WorldLoadLevel)->Unit(benchmark::kMillisecond)->UseManualTime();

// The level the world holds, loaded by the first benchmark that needs it; null, with the
// benchmark skipped, when the level could not be made.
Level* LoadedLevel(benchmark::State& state) {
    if (!BenchLevel::Get().IsReady()) {
        state.SkipWithError("the level could not be written or the collision world not started");
        return nullptr;
    }
    World* const world = World::Instance();
    if (world->activeLevel == nullptr) {
        world->LoadLevel(LEVEL_NAME);
    }
    return world->activeLevel;
}

// The demo's lens.
constexpr float FOV = Math::PI * 0.35f;
constexpr float NEAR_CLIP = 0.5f;
constexpr float FAR_CLIP = 300.0f;
constexpr float FRAME_TIME = 1.0f / 60.0f;

void BM_WorldLevelFrame(benchmark::State& state) {
    Level* const level = LoadedLevel(state);
    if (level == nullptr) {
        return;
    }
    World* const world = World::Instance();
    LookAtController view;
    PerspectiveController lens(FOV, 1.0f, NEAR_CLIP, FAR_CLIP);
    Camera camera;
    camera.SetViewController(&view);
    camera.SetProjectionController(&lens);
    view.position = LevelFlight::EyeAt(0.5f);
    view.target = LevelFlight::TargetAt(0.5f);
    camera.Update(0.0f);
    camera.Apply();
    level->frustumCullingEnabled = true;
    level->currentCameraFrustum.FromMatrix4(camera.viewMatrix * camera.projectionMatrix);
    level->currentCameraFrustum.Normalize();
    level->SetSectorIndicator(view.position);
    world->SetCameraPosition(view.position);

    RenderQueue* const queue = RenderQueue::Instance();
    for (auto _ : state) {
        world->Update(FRAME_TIME);
        world->Render();
        world->RenderTransparent();
    }
    const u32 polygons = queue->GetPolyCount();
    // The same frame queued once more and counted instead of drawn.
    level->Render();
    const u32 batches = queue->GetOpaqueCount() + queue->GetTransparentCount();
    queue->Clear(0);
    state.counters["sectors_drawn"] = static_cast<double>(level->GetRenderSectors().size());
    state.counters["batches"] = batches;
    state.counters["polygons"] = polygons;
    camera.SetViewController(nullptr);
    camera.SetProjectionController(nullptr);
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

}  // namespace
