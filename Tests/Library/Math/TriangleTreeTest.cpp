#include "Library/Debug/Debug.h"
#include "Library/Math/TriangleTree.h"
#include "Library/Math/TriangleTreeCallback.h"
#include "Tools/TriangleTree/TriangleTreeWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <memory>
#include <vector>

namespace {

// Positions in host or console byte order, counting its locks.
class RecordingPositions : public VertexPositionSource {
public:
    RecordingPositions(const std::vector<Vector3>& positions, bool bigEndian, int* locks, int* unlocks)
        : bigEndian(bigEndian), count(static_cast<u32>(positions.size())), locks(locks), unlocks(unlocks) {
        bytes.resize(positions.size() * STRIDE);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            for (int c = 0; c < 3; ++c) {
                u32 bits = 0;
                std::memcpy(&bits, &positions[i].tuple[c], 4);
                if (bigEndian) {
                    bits = __builtin_bswap32(bits);
                }
                std::memcpy(&bytes[i * STRIDE + 4 * c], &bits, 4);
            }
        }
    }

    u32 GetVertexCount() const override { return count; }
    u32 GetStride() const override { return STRIDE; }
    bool IsBigEndian() const override { return bigEndian; }
    const u8* Lock() override {
        ++*locks;
        return bytes.data();
    }
    void Unlock() override { ++*unlocks; }

    // A vertex with a colour after its position, as meshes hold them.
    static constexpr u32 STRIDE = 16;

private:
    std::vector<u8> bytes;
    bool bigEndian;
    u32 count;
    int* locks;
    int* unlocks;
};

// Notes each triangle by the x of its first vertex; stops after `limit` calls.
class Recorder : public TriangleTreeCallback {
public:
    bool ProcessTriangle(Vector3* v0, Vector3*, Vector3*) override {
        found.push_back(v0->x);
        return static_cast<int>(found.size()) < limit;
    }

    std::vector<float> found;
    int limit = 1000;
};

// Seven triangles along x in a level 16 long, each of its own three vertices and named by
// its lowest x. The root splits x at 8: B, A and G cross it; C and D lie below, F and E above.
struct Level {
    std::vector<Vector3> positions;
    std::vector<TriangleTreeWriter::Triangle> triangles;

    void Add(float lo, float hi) {
        const u16 first = static_cast<u16>(positions.size());
        positions.push_back(Vector3(lo, 0.0f, 0.0f));
        positions.push_back(Vector3(hi, 0.5f, 1.0f));
        positions.push_back(Vector3(lo, 1.0f, 2.0f));
        triangles.push_back({first, static_cast<u16>(first + 1), static_cast<u16>(first + 2)});
    }

    Level() {
        Add(7.0f, 9.0f);    // A
        Add(0.0f, 1.0f);    // C
        Add(15.0f, 16.0f);  // E
        Add(6.0f, 10.0f);   // B
        Add(5.0f, 7.0f);    // D
        Add(9.0f, 12.0f);   // F
        Add(7.5f, 8.5f);    // G
    }
};

// Byte offsets in the writer's blob of the level, split down to single triangles.
constexpr u32 ROOT = 64;
constexpr u32 ROOT_TRIANGLES = ROOT + 15;

class TriangleTreeTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { ASSERT_TRUE(TriangleTreeWriter(1).Write(level.positions, level.triangles, blob)); }

    bool Load(const std::vector<u8>& data, std::size_t vertexCount) {
        std::vector<Vector3> positions(level.positions.begin(), level.positions.begin() + vertexCount);
        return tree.SetData(data.data(), static_cast<u32>(data.size()),
                            std::make_unique<RecordingPositions>(positions, GetParam(), &locks, &unlocks));
    }
    bool Load(const std::vector<u8>& data) { return Load(data, level.positions.size()); }

    std::vector<float> Find(const AABB& box, int limit = 1000) {
        Recorder recorder;
        recorder.limit = limit;
        tree.ProcessTriangles(&recorder, box);
        return recorder.found;
    }

    static AABB AlongX(float lo, float hi) { return AABB(Vector3(lo, -1.0f, -1.0f), Vector3(hi, 2.0f, 3.0f)); }

    Level level;
    std::vector<u8> blob;
    TriangleTree tree;
    int locks = 0;
    int unlocks = 0;
};

TEST_P(TriangleTreeTest, TheHeaderGivesTheRootBox) {
    ASSERT_TRUE(Load(blob));
    EXPECT_EQ(tree.GetRootAABB().minVertex, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(tree.GetRootAABB().maxVertex, Vector3(16.0f, 1.0f, 2.0f));
    EXPECT_EQ(tree.GetQuantAabbMax(), Vector3(16.0f, 1.0f, 2.0f));
    EXPECT_FLOAT_EQ(tree.GetBvhQuantization().x, 65535.0f / 16.0f);
}

TEST_P(TriangleTreeTest, ACellsOwnTrianglesComeFirstThenTheLowerThenTheUpperChild) {
    ASSERT_TRUE(Load(blob));
    EXPECT_EQ(Find(AlongX(-100.0f, 100.0f)), (std::vector<float>{6.0f, 7.0f, 7.5f, 0.0f, 5.0f, 9.0f, 15.0f}));
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(unlocks, 1);
}

TEST_P(TriangleTreeTest, OnlyTrianglesWhoseBoxesOverlapAreFound) {
    ASSERT_TRUE(Load(blob));
    EXPECT_EQ(Find(AlongX(8.6f, 9.5f)), (std::vector<float>{6.0f, 7.0f, 9.0f}));
    // Touching a face counts.
    EXPECT_EQ(Find(AlongX(-5.0f, 0.0f)), (std::vector<float>{0.0f}));
    EXPECT_EQ(Find(AABB(Vector3(0.0f, 1.5f, 0.0f), Vector3(16.0f, 2.0f, 2.0f))), std::vector<float>{});
}

TEST_P(TriangleTreeTest, ABoxBesideTheRootLocksNothing) {
    ASSERT_TRUE(Load(blob));
    EXPECT_EQ(Find(AlongX(17.0f, 20.0f)), std::vector<float>{});
    EXPECT_EQ(locks, 0);
}

TEST_P(TriangleTreeTest, TheCallbackCanStopTheSearch) {
    ASSERT_TRUE(Load(blob));
    EXPECT_EQ(Find(AlongX(-100.0f, 100.0f), 1), (std::vector<float>{6.0f}));
    EXPECT_EQ(Find(AlongX(-100.0f, 100.0f), 4), (std::vector<float>{6.0f, 7.0f, 7.5f, 0.0f}));
    EXPECT_EQ(locks, 2);
    EXPECT_EQ(unlocks, 2);
}

TEST_P(TriangleTreeTest, ACellsScanEndsAtTheFirstTriangleStartingAboveTheBox) {
    // The root's triangles start at 6, 7 and 7.5; the third is made C (0 to 1) against the
    // order. A box up to 6.5 takes B, and the scan ends at A: C is found only in its leaf.
    std::vector<u8> patched = blob;
    const u8 c[6] = {0, 3, 0, 4, 0, 5};
    std::memcpy(&patched[ROOT_TRIANGLES + 12], c, sizeof(c));
    ASSERT_TRUE(Load(patched));
    EXPECT_EQ(Find(AlongX(0.0f, 6.5f)), (std::vector<float>{6.0f, 0.0f, 5.0f}));
}

TEST_P(TriangleTreeTest, ARootLeafHoldsEveryTriangleInStoredOrder) {
    ASSERT_TRUE(TriangleTreeWriter(100).Write(level.positions, level.triangles, blob));
    ASSERT_TRUE(Load(blob));
    EXPECT_EQ(Find(AlongX(-100.0f, 100.0f)), (std::vector<float>{7.0f, 0.0f, 15.0f, 6.0f, 5.0f, 9.0f, 7.5f}));
    EXPECT_EQ(Find(AlongX(5.5f, 6.5f)), (std::vector<float>{6.0f, 5.0f}));
}

struct BadBlob {
    const char* name;
    u32 offset;     // where the bytes go
    std::vector<u8> bytes;
    std::size_t size;  // the blob is cut to this many bytes (0: kept whole)
    std::size_t vertexCount;
};

TEST_P(TriangleTreeTest, ABadBlobIsRefusedWithAReport) {
    const std::size_t all = level.positions.size();
    const BadBlob cases[] = {
        {"shorter than its header", 0, {}, 40, all},
        {"root beyond the end", 0, {0x00, 0x01, 0x00, 0x00}, 0, all},
        {"root inside the header", 0, {0x00, 0x00, 0x00, 0x10}, 0, all},
        {"split along a fourth axis", ROOT + 2, {3}, 0, all},
        {"lower child beyond the end", ROOT + 3, {0x00, 0x10, 0x00, 0x00}, 0, all},
        {"upper child before the start", ROOT + 7, {0xFF, 0xFF, 0xFF, 0x00}, 0, all},
        {"child is its own parent", ROOT + 3, {0x00, 0x00, 0x00, 0x00}, 0, all},
        {"triangles past the end", ROOT, {0xFF, 0xFF}, 0, all},
        {"cut inside the last cell", 0, {}, blob.size() - 1, all},
        {"vertex beyond the mesh", 0, {}, 0, all - 1},
    };
    for (const BadBlob& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u8> bad = blob;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + c.offset);
        if (c.size != 0) {
            bad.resize(c.size);
        }
        const int errors = Debug::Instance()->GetErrorCount();
        EXPECT_FALSE(Load(bad, c.vertexCount));
        EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
        EXPECT_FALSE(tree.IsLoaded());
        EXPECT_EQ(Find(AlongX(-100.0f, 100.0f)), std::vector<float>{});
    }
    EXPECT_EQ(locks, 0);
    // The same tree takes a good blob afterwards.
    EXPECT_TRUE(Load(blob));
    EXPECT_EQ(Find(AlongX(-100.0f, 100.0f)).size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, TriangleTreeTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ConsoleOrder" : "HostOrder";
                         });

TEST(TriangleTreeWriterTest, RefusesWhatTheTreeCannotHold) {
    std::vector<u8> blob;
    const std::vector<Vector3> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    EXPECT_FALSE(TriangleTreeWriter().Write(positions, {}, blob));
    EXPECT_FALSE(TriangleTreeWriter().Write(positions, {{0, 1, 3}}, blob));
    EXPECT_TRUE(blob.empty());
    EXPECT_TRUE(TriangleTreeWriter().Write(positions, {{0, 1, 2}}, blob));
    // Header and a leaf of one triangle.
    EXPECT_EQ(blob.size(), 64u + 2u + 6u);
}

}  // namespace

namespace {

// A chain of inner cells without triangles, each with its lower child at the next cell and
// its upper child at the next one too (shared) or at the leaf that ends the chain.
std::vector<u8> Chain(int length, bool shared) {
    std::vector<u8> blob(64 + length * 15 + 2, 0);
    blob[3] = 64;
    for (int i = 0; i < length; ++i) {
        u8* cell = &blob[64 + 15 * i];
        cell[0] = 0x80;
        cell[6] = 15;
        const u32 toLeaf = static_cast<u32>((length - i) * 15);
        cell[9] = shared ? 0 : static_cast<u8>(toLeaf >> 8);
        cell[10] = shared ? 15 : static_cast<u8>(toLeaf);
    }
    return blob;
}

bool LoadChain(const std::vector<u8>& blob) {
    int locks = 0;
    int unlocks = 0;
    TriangleTree tree;
    return tree.SetData(blob.data(), static_cast<u32>(blob.size()),
                        std::make_unique<RecordingPositions>(std::vector<Vector3>{}, false, &locks, &unlocks));
}

TEST(TriangleTreeLoadTest, CellsSharedOrNestedTooDeepAreRefused) {
    EXPECT_TRUE(LoadChain(Chain(TriangleTree::MAX_DEPTH, false)));
    const int errors = Debug::Instance()->GetErrorCount();
    // A search would visit the last cell of this one 2^40 times.
    EXPECT_FALSE(LoadChain(Chain(40, true)));
    // This one would recurse as deep as the blob is long.
    EXPECT_FALSE(LoadChain(Chain(TriangleTree::MAX_DEPTH + 1, false)));
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 2);
}

}  // namespace

namespace {

// Collects the triangles found by the index of their first vertex.
class Collector : public TriangleTreeCallback {
public:
    explicit Collector(const std::vector<Vector3>& positions) : positions(positions) {}
    bool ProcessTriangle(Vector3* v0, Vector3*, Vector3*) override {
        const auto at = std::find(positions.begin(), positions.end(), *v0);
        found.push_back(static_cast<int>(at - positions.begin()));
        return true;
    }
    const std::vector<Vector3>& positions;
    std::vector<int> found;
};

TEST(TriangleTreeSearchTest, FindsWhatAScanOfEveryTriangleFinds) {
    // Triangles of all sizes strewn over a level; each of its own three vertices.
    std::mt19937 generator(3);
    std::uniform_real_distribution<float> place(0.0f, 100.0f);
    std::uniform_real_distribution<float> spread(-6.0f, 6.0f);
    std::vector<Vector3> positions;
    std::vector<TriangleTreeWriter::Triangle> triangles;
    for (int i = 0; i < 600; ++i) {
        const Vector3 centre(place(generator), place(generator) * 0.2f, place(generator));
        const u16 first = static_cast<u16>(positions.size());
        for (int corner = 0; corner < 3; ++corner) {
            positions.push_back(centre + Vector3(spread(generator), spread(generator), spread(generator)));
        }
        triangles.push_back({first, static_cast<u16>(first + 1), static_cast<u16>(first + 2)});
    }
    std::vector<u8> blob;
    ASSERT_TRUE(TriangleTreeWriter(4).Write(positions, triangles, blob));
    int locks = 0;
    int unlocks = 0;
    TriangleTree tree;
    ASSERT_TRUE(tree.SetData(blob.data(), static_cast<u32>(blob.size()),
                             std::make_unique<RecordingPositions>(positions, true, &locks, &unlocks)));
    std::uniform_real_distribution<float> size(0.0f, 30.0f);
    for (int query = 0; query < 200; ++query) {
        const Vector3 lo(place(generator), place(generator) * 0.2f, place(generator));
        const AABB box(lo, lo + Vector3(size(generator), size(generator), size(generator)));
        std::vector<int> expected;
        for (const TriangleTreeWriter::Triangle& t : triangles) {
            AABB bounds(positions[t[0]], positions[t[0]]);
            bounds.AddVertex(positions[t[1]]);
            bounds.AddVertex(positions[t[2]]);
            if (bounds.Intersects(box)) {
                expected.push_back(t[0]);
            }
        }
        Collector collector(positions);
        tree.ProcessTriangles(&collector, box);
        std::sort(collector.found.begin(), collector.found.end());
        EXPECT_EQ(collector.found, expected) << "query " << query;
    }
}

}  // namespace
