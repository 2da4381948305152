#include "Benchmarks/WrittenDisc.h"
#include "Console/dvd/DVD.h"
#include "Console/os/HostAllocScope.h"
#include "Game/Physics/ColbinReader.h"
#include "Game/Physics/Physics.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Library/Collision/CollisionUtil.h"
#include "Library/Math/Ray.h"
#include "Tools/Colbin/ColbinWriter.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

// The collision mesh of a level of 200,978 triangles (a rolling slope of 1000 × 1000 units):
// loading it from its file's bytes with the tree stored in the file (as the disc tools write
// it) and with the tree built over the triangles (a file without one); loading it by name from
// a disc folder as a level does, file reading included; loading it and asking the first ray at
// once; and the downward rays
// the terrain queries cast (from 500 units up, 1000 long) through the collision world, beside a
// test of every triangle for the same rays in the same run.

namespace {

constexpr int GRID = 317;  // cells a side: 2 × 317² = 200,978 triangles
constexpr float LEVEL_SIZE = 1000.0f;
constexpr int RAYS = 256;

float Height(float x, float z) {
    return -0.05f * z + 8.0f * std::sin(x * 0.07f) * std::cos(z * 0.05f);
}

ColbinWriter LevelMesh() {
    ColbinWriter writer;
    const float step = LEVEL_SIZE / GRID;
    for (int z = 0; z <= GRID; ++z) {
        for (int x = 0; x <= GRID; ++x) {
            const float wx = x * step - LEVEL_SIZE / 2;
            const float wz = z * step - LEVEL_SIZE / 2;
            writer.AddVertex(wx, Height(wx, wz), wz);
        }
    }
    const auto at = [](int cx, int cz) { return static_cast<std::uint32_t>(cz * (GRID + 1) + cx); };
    for (int z = 0; z < GRID; ++z) {
        for (int x = 0; x < GRID; ++x) {
            writer.AddTriangle(at(x, z), at(x, z + 1), at(x + 1, z));
            writer.AddTriangle(at(x + 1, z), at(x, z + 1), at(x + 1, z + 1));
        }
    }
    writer.models.push_back({"slope", 0, 2u * GRID * GRID - 1});
    return writer;
}

// The file as the disc tools write it: with its tree. The files stand for the disc, outside the
// program's heaps, which hold what the mesh makes of them.
const std::vector<std::uint8_t>& LevelFile() {
    static const std::vector<std::uint8_t> bytes = [] {
        const HostAllocScope host;
        ColbinWriter writer = LevelMesh();
        writer.StoreTree();
        return writer.Build();
    }();
    return bytes;
}

// The file without a tree, which the game builds at load.
const std::vector<std::uint8_t>& LevelFileWithoutTree() {
    static const std::vector<std::uint8_t> bytes = [] {
        const HostAllocScope host;
        return LevelMesh().Build();
    }();
    return bytes;
}

// Both files on a disc folder of their own, as the level's settings name them.
bool WriteLevelFiles(const std::filesystem::path& disc, std::string& error) {
    const std::pair<const char*, const std::vector<std::uint8_t>*> files[] = {
        {"stored.colbin", &LevelFile()}, {"built.colbin", &LevelFileWithoutTree()}};
    for (const auto& [name, bytes] : files) {
        std::ofstream out(disc / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            error = std::string("cannot write ") + name;
            return false;
        }
    }
    return true;
}

std::vector<Vector3> RayStarts() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-LEVEL_SIZE / 2 + 1, LEVEL_SIZE / 2 - 1);
    std::vector<Vector3> starts;
    for (int i = 0; i < RAYS; ++i) {
        starts.push_back(Vector3(across(random), 500.0f, across(random)));
    }
    return starts;
}

const Vector3 RAY_DOWN(0.0f, -1000.0f, 0.0f);

void BM_CollisionMeshLoad(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = state.range(0) != 0 ? LevelFile() : LevelFileWithoutTree();
    unsigned int triangles = 0;
    for (auto _ : state) {
        StaticTriangleMesh mesh(bytes.data(), bytes.size(), "level.colbin");
        triangles = mesh.GetTriangleCount();
        benchmark::DoNotOptimize(mesh.GetBulletBody());
    }
    state.counters["triangles"] = triangles;
    // Seconds per 10,000 triangles (shown in the time unit below).
    state.counters["per10kTriangles"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * triangles / 10000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollisionMeshLoad)->ArgName("storedTree")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// By name through the file system, as the level loads its collision: the main thread's CPU.
void BM_CollisionMeshLoadFile(benchmark::State& state) {
    static const WrittenDisc disc("wg-bench-collision", WriteLevelFiles);
    DVDSetRoot(disc.Root().c_str());
    const char* const name = state.range(0) != 0 ? "stored.colbin" : "built.colbin";
    unsigned int triangles = 0;
    for (auto _ : state) {
        StaticTriangleMesh mesh(name);
        triangles = mesh.GetTriangleCount();
        benchmark::DoNotOptimize(mesh.GetBulletBody());
    }
    DVDSetRoot(nullptr);
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_CollisionMeshLoadFile)->ArgName("storedTree")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Loaded, registered and asked one ray at once, as a race that queries its ground straight after
// the load: the wall time until the first answer, and the CPU time of every thread (the tree
// built beside the load included).
void BM_CollisionMeshLoadToFirstRay(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = state.range(0) != 0 ? LevelFile() : LevelFileWithoutTree();
    Physics& physics = *Physics::Instance();
    physics.Init();
    std::vector<RaycastResult> results;
    for (auto _ : state) {
        StaticTriangleMesh mesh(bytes.data(), bytes.size(), "level.colbin");
        physics.AddStaticTriangleMesh(&mesh);
        benchmark::DoNotOptimize(physics.FindAllIntersections(Vector3(0, 500, 0), Vector3(0, -500, 0), results, true,
                                                              Physics::COLLISION_FILTER_ALL));
        state.PauseTiming();
        physics.RemoveStaticTriangleMesh(&mesh);
        state.ResumeTiming();
    }
    physics.Exit();
}
BENCHMARK(BM_CollisionMeshLoadToFirstRay)
    ->ArgName("storedTree")
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_CollisionMeshTerrainRay(benchmark::State& state) {
    Physics& physics = *Physics::Instance();
    physics.Init();
    StaticTriangleMesh mesh(LevelFile().data(), LevelFile().size(), "level.colbin");
    physics.AddStaticTriangleMesh(&mesh);
    const std::vector<Vector3> starts = RayStarts();
    std::vector<RaycastResult> results;
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const Vector3& start : starts) {
            hits += physics.FindAllIntersections(start, start + RAY_DOWN, results, true,
                                                 Physics::COLLISION_FILTER_ALL)
                        ? results.size()
                        : 0;
        }
    }
    physics.Exit();
    state.counters["hitsPerRay"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * RAYS);
    state.SetItemsProcessed(state.iterations() * RAYS);
}
BENCHMARK(BM_CollisionMeshTerrainRay)->Unit(benchmark::kMicrosecond);

// The file's bytes decoded and checked alone, without normals or tree.
void BM_CollisionMeshRead(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = LevelFile();
    for (auto _ : state) {
        ColbinContents contents;
        std::string problem;
        benchmark::DoNotOptimize(ColbinReader::Read(bytes.data(), bytes.size(), contents, problem));
    }
}
BENCHMARK(BM_CollisionMeshRead)->Unit(benchmark::kMillisecond);

// The library's tree built over the decoded triangles alone: most of a load.
void BM_CollisionMeshTree(benchmark::State& state) {
    ColbinContents contents;
    std::string problem;
    ColbinReader::Read(LevelFile().data(), LevelFile().size(), contents, problem);
    for (auto _ : state) {
        btTriangleIndexVertexArray triangles(static_cast<int>(contents.indices.size() / 3),
                                             reinterpret_cast<int*>(contents.indices.data()), 12,
                                             static_cast<int>(contents.vertices.size() / 3), contents.vertices.data(), 12);
        btBvhTriangleMeshShape shape(&triangles, true, true);
        benchmark::DoNotOptimize(shape.getOptimizedBvh());
    }
}
BENCHMARK(BM_CollisionMeshTree)->Unit(benchmark::kMillisecond);

// The same rays against every triangle, as a mesh without a tree would answer them.
void BM_CollisionMeshTerrainRayEveryTriangle(benchmark::State& state) {
    const StaticTriangleMesh mesh(LevelFile().data(), LevelFile().size(), "level.colbin");
    const std::vector<Vector3> starts = RayStarts();
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const Vector3& start : starts) {
            const Ray ray(start, Vector3(0, -1, 0), 1000.0f, false);
            for (unsigned long triangle = 0; triangle < mesh.GetTriangleCount(); ++triangle) {
                Vector3 p, q, r;
                mesh.GetTriangleCorners(triangle, p, q, r);
                float t = 0, w1 = 0, w0 = 0;
                // Both sides, as the collision world answers.
                if (CollisionUtil::IntersectRayTriangle(ray, p, q, r, t, w1, w0) ||
                    CollisionUtil::IntersectRayTriangle(ray, p, r, q, t, w1, w0)) {
                    hits += (t >= 0.0f && t <= 1000.0f) ? 1 : 0;
                }
            }
        }
    }
    state.counters["hitsPerRay"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * RAYS);
    state.SetItemsProcessed(state.iterations() * RAYS);
}
BENCHMARK(BM_CollisionMeshTerrainRayEveryTriangle)->Unit(benchmark::kMillisecond);

}  // namespace
