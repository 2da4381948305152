#include "Library/Graphics/3d/PositionStreamSource.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Math/AABB.h"
#include "Library/Math/TriangleTree.h"
#include "Library/Math/TriangleTreeCallback.h"
#include "Tools/TriangleTree/TriangleTreeWriter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

// Box queries against the triangle tree of a level of 100,352 triangles (a rolling slope of
// 1000 × 1000 units), beside a scan of every triangle of the same level in the same run. Each
// box covers 0.1 % of the level's area over its whole height, as a shadow caster's box or a
// short ray's does. The tree reads its positions from a vertex unit as a mesh holds them (in
// the console's byte order); the scan reads plain host floats, in its favour.

namespace {

constexpr int GRID = 224;  // cells a side: 2 × 224² = 100,352 triangles
constexpr float LEVEL_SIZE = 1000.0f;
constexpr int QUERIES = 64;

struct Level {
    std::vector<Vector3> positions;
    std::vector<TriangleTreeWriter::Triangle> triangles;
    std::vector<unsigned char> vertexBuffer;
    VertexDescriptor descriptor;
    std::unique_ptr<VertexUnit> unit;
    std::vector<std::uint8_t> blob;
    TriangleTree tree;
    std::vector<AABB> boxes;

    Level() {
        const float step = LEVEL_SIZE / GRID;
        for (int z = 0; z <= GRID; ++z) {
            for (int x = 0; x <= GRID; ++x) {
                const float height = -0.3f * z * step + 8.0f * std::sin(x * 0.07f) * std::cos(z * 0.05f);
                positions.push_back(Vector3(x * step, height, z * step));
            }
        }
        for (int z = 0; z < GRID; ++z) {
            for (int x = 0; x < GRID; ++x) {
                const auto at = [](int cx, int cz) { return static_cast<std::uint16_t>(cz * (GRID + 1) + cx); };
                triangles.push_back({at(x, z), at(x, z + 1), at(x + 1, z)});
                triangles.push_back({at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
            }
        }
        descriptor.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        vertexBuffer.resize(positions.size() * sizeof(Vector3));
        unit = std::make_unique<VertexUnit>(std::vector<void*>{vertexBuffer.data()}, descriptor,
                                            static_cast<int>(positions.size()));
        unit->SetFreeBufferHandles(false);
        unit->Fill(positions.data(), descriptor, 0, -1, LOCKFLAG_SAFE);
        TriangleTreeWriter().Write(positions, triangles, blob);
        tree.SetData(blob.data(), static_cast<std::uint32_t>(blob.size()),
                     std::make_unique<PositionStreamSource>(unit.get()));

        const float side = LEVEL_SIZE * std::sqrt(0.001f);
        std::mt19937 generator(7);
        std::uniform_real_distribution<float> corner(0.0f, LEVEL_SIZE - side);
        for (int i = 0; i < QUERIES; ++i) {
            const float x = corner(generator);
            const float z = corner(generator);
            boxes.push_back(AABB(Vector3(x, -400.0f, z), Vector3(x + side, 100.0f, z + side)));
        }
    }
};

Level& TheLevel() {
    static Level level;
    return level;
}

class Counter : public TriangleTreeCallback {
public:
    bool ProcessTriangle(Vector3*, Vector3*, Vector3*) override {
        ++count;
        return true;
    }
    long count = 0;
};

void BM_TriangleTreeBoxQuery(benchmark::State& state) {
    Level& level = TheLevel();
    Counter counter;
    int next = 0;
    for (auto _ : state) {
        level.tree.ProcessTriangles(&counter, level.boxes[next]);
        next = (next + 1) % QUERIES;
    }
    benchmark::DoNotOptimize(counter.count);
    state.counters["triangles"] = benchmark::Counter(static_cast<double>(counter.count) / state.iterations());
}
BENCHMARK(BM_TriangleTreeBoxQuery);

// Every triangle's box against the query box, as a level without a tree would have to.
void BM_BruteForceBoxQuery(benchmark::State& state) {
    Level& level = TheLevel();
    Counter counter;
    int next = 0;
    for (auto _ : state) {
        const AABB& box = level.boxes[next];
        for (const TriangleTreeWriter::Triangle& t : level.triangles) {
            Vector3 corners[3] = {level.positions[t[0]], level.positions[t[1]], level.positions[t[2]]};
            AABB bounds(corners[0], corners[0]);
            bounds.AddVertex(corners[1]);
            bounds.AddVertex(corners[2]);
            if (bounds.Intersects(box)) {
                counter.ProcessTriangle(&corners[0], &corners[1], &corners[2]);
            }
        }
        next = (next + 1) % QUERIES;
    }
    benchmark::DoNotOptimize(counter.count);
    state.counters["triangles"] = benchmark::Counter(static_cast<double>(counter.count) / state.iterations());
}
BENCHMARK(BM_BruteForceBoxQuery);

}  // namespace
