#include "Console/os/ByteOrder.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Game/Physics/StoredCollisionTree.h"
#include "Tests/Game/CollisionWorld/ColbinSamples.h"
#include "Tests/Game/CollisionWorld/CollisionDisc.h"

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

// A stored tree is taken only when it is a tree over exactly the file's triangles; the meshes
// answer every ray as meshes whose tree was built at load.
class StoredCollisionTreeTest : public CollisionDisc {
protected:
    // A bumpy grid with a square raised above its middle, so that rays hit more than one surface.
    static ColbinWriter Level() {
        ColbinWriter writer = ColbinSamples::Grid(24);
        ColbinSamples::AddQuad(writer, 3.0f, 4.0f);
        return writer;
    }

    static std::unique_ptr<StaticTriangleMesh> Load(const ColbinWriter& writer) {
        const std::vector<std::uint8_t> bytes = writer.Build();
        return std::make_unique<StaticTriangleMesh>(bytes.data(), bytes.size(), "level.colbin");
    }

    static std::vector<btQuantizedBvhNode> Nodes(StaticTriangleMesh& mesh) {
        mesh.WaitForTree();
        auto* const shape = static_cast<btBvhTriangleMeshShape*>(mesh.GetBulletBody()->getCollisionShape());
        btOptimizedBvh* const tree = shape->getOptimizedBvh();
        const int used = 2 * static_cast<int>(mesh.GetTriangleCount()) - 1;
        std::vector<btQuantizedBvhNode> nodes;
        for (int i = 0; i < used; ++i) {
            nodes.push_back(tree->getQuantizedNodeArray()[i]);
        }
        return nodes;
    }

    static bool SameNodes(const std::vector<btQuantizedBvhNode>& a, const std::vector<btQuantizedBvhNode>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(btQuantizedBvhNode)) == 0;
    }

    // Every hit of rays down, slanted and sideways over the level, in the order the world gives
    // them, with the mesh registered alone.
    static std::vector<RaycastResult> Hits(StaticTriangleMesh& mesh) {
        EXPECT_TRUE(Physics::Instance()->AddStaticTriangleMesh(&mesh));
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-26.0f, 26.0f);
        std::vector<RaycastResult> all;
        for (int i = 0; i < 200; ++i) {
            const Vector3 start(across(random), 20.0f, across(random));
            const Vector3 ends[] = {start + Vector3(0, -40, 0), start + Vector3(across(random), -40, across(random)),
                                    Vector3(start.x, 0.5f, start.z) + Vector3(40, 0, across(random))};
            for (const Vector3& end : ends) {
                std::vector<RaycastResult> results;
                Physics::Instance()->FindAllIntersections(start, end, results, true, Physics::COLLISION_FILTER_ALL);
                all.insert(all.end(), results.begin(), results.end());
            }
        }
        Physics::Instance()->RemoveStaticTriangleMesh(&mesh);
        return all;
    }

    static void ExpectSameHits(const std::vector<RaycastResult>& actual, const std::vector<RaycastResult>& expected,
                               const char* what) {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].triangleIndex, expected[i].triangleIndex) << what << " hit " << i;
            EXPECT_TRUE(actual[i].collisionPoint == expected[i].collisionPoint) << what << " hit " << i;
        }
    }
};

TEST_F(StoredCollisionTreeTest, AStoredTreeIsTheBuiltOneAndAnswersAlike) {
    const std::pair<const char*, ColbinWriter> samples[] = {{"quad", ColbinSamples::FlatQuad()},
                                                            {"stack", ColbinSamples::StackedPlanes()},
                                                            {"opposite", ColbinSamples::OppositeFaces()},
                                                            {"level", Level()}};
    for (const auto& [name, plain] : samples) {
        ColbinWriter stored = plain;
        stored.StoreTree();
        ASSERT_FALSE(stored.bvhBlob.empty()) << name;
        const int warnings = WarningCount();
        const auto built = Load(plain);
        const auto read = Load(stored);
        EXPECT_EQ(WarningCount(), warnings) << name;
        ASSERT_TRUE(read->HasBody()) << name;
        EXPECT_TRUE(SameNodes(Nodes(*read), Nodes(*built))) << name;
        ExpectSameHits(Hits(*read), Hits(*built), name);
    }
}

// The effect of taking the stored tree: a sound tree unlike the one a build makes (a leaf widened
// to its parent's box) is what the mesh walks, and it still answers alike.
TEST_F(StoredCollisionTreeTest, ASoundStoredTreeIsTakenAsItIs) {
    const ColbinWriter plain = Level();
    ColbinWriter stored = plain;
    stored.StoreTree();
    // Node 0 is the root, node 1 its first child, and node 2 that child's first child: the
    // library's build leaves no leaf directly under the root of this many triangles.
    std::uint8_t* const child = &stored.bvhBlob[StoredCollisionTree::HEADER_SIZE + 2 * StoredCollisionTree::NODE_SIZE];
    const std::uint8_t* const parent = &stored.bvhBlob[StoredCollisionTree::HEADER_SIZE + StoredCollisionTree::NODE_SIZE];
    ASSERT_LT(static_cast<std::int32_t>(ReadBig32(parent + 12)), 0);
    std::memcpy(child, parent, 12);
    const auto built = Load(plain);
    const auto read = Load(stored);
    ASSERT_TRUE(read->HasBody());
    EXPECT_FALSE(SameNodes(Nodes(*read), Nodes(*built)));
    std::uint16_t widened[6];
    std::memcpy(widened, Nodes(*read)[2].m_quantizedAabbMin, sizeof widened);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(widened[i], ReadBig16(parent + 2 * i)) << i;
    }
    ExpectSameHits(Hits(*read), Hits(*built), "widened");
}

// Every damage is reported, the tree is built over the triangles instead, and the mesh answers
// as if nothing had been stored.
TEST_F(StoredCollisionTreeTest, ADamagedStoredTreeIsBuiltAnew) {
    using Damage = std::function<void(std::vector<std::uint8_t>&)>;
    const auto node = [](std::vector<std::uint8_t>& blob, int index) {
        return &blob[StoredCollisionTree::HEADER_SIZE + StoredCollisionTree::NODE_SIZE * index];
    };
    const auto firstLeaf = [&node](std::vector<std::uint8_t>& blob) {
        int i = 0;
        while (static_cast<std::int32_t>(ReadBig32(node(blob, i) + 12)) < 0) {
            ++i;
        }
        return i;
    };
    const std::pair<const char*, Damage> damages[] = {
        {"the old console's image", [](auto& blob) { WriteBig32(blob.data(), 0x00000001u); }},
        {"cut short", [](auto& blob) { blob.pop_back(); }},
        {"a byte too many", [](auto& blob) { blob.push_back(0); }},
        {"header only", [](auto& blob) { blob.resize(StoredCollisionTree::HEADER_SIZE); }},
        {"another triangle count", [](auto& blob) { WriteBig32(&blob[4], ReadBig32(&blob[4]) - 1); }},
        {"node count beyond the bytes", [](auto& blob) { WriteBig32(&blob[32], 0xFFFFFFFFu); }},
        {"subtree count beyond the nodes", [](auto& blob) { WriteBig32(&blob[36], 0x7FFFFFFFu); }},
        {"box of no number",
         [](auto& blob) { WriteBig32(&blob[8], 0x7FC00000u); }},
        {"box turned inside out",
         [](auto& blob) { std::swap_ranges(&blob[8], &blob[20], &blob[20]); }},
        {"box too small for the triangles", [](auto& blob) { WriteBig32(&blob[20], 0x00000000u); }},
        {"root escaping past the end",
         [&node](auto& blob) { WriteBig32(node(blob, 0) + 12, static_cast<std::uint32_t>(-(1 << 20))); }},
        {"escape of the most negative number",
         [&node](auto& blob) { WriteBig32(node(blob, 1) + 12, 0x80000000u); }},
        {"escape of one",
         [&node](auto& blob) { WriteBig32(node(blob, 1) + 12, static_cast<std::uint32_t>(-1)); }},
        {"leaf beyond the triangles",
         [&node, &firstLeaf](auto& blob) { WriteBig32(node(blob, firstLeaf(blob)) + 12, 1u << 20); }},
        {"leaf of another mesh part",
         [&node, &firstLeaf](auto& blob) { WriteBig32(node(blob, firstLeaf(blob)) + 12, 1u << 21); }},
        // The first leaf's sibling made its copy, box and all: a sound tree but for the triangle
        // named twice (and the one then missing).
        {"triangle in two leaves",
         [&node, &firstLeaf](auto& blob) {
             const int leaf = firstLeaf(blob);
             std::memcpy(node(blob, leaf + 1), node(blob, leaf), StoredCollisionTree::NODE_SIZE);
         }},
        {"leaf box missing its triangle",
         [&node, &firstLeaf](auto& blob) { std::memset(node(blob, firstLeaf(blob)) + 6, 0, 6); }},
        {"node outside its parent", [&node](auto& blob) { std::memset(node(blob, 0) + 6, 0, 6); }},
        {"subtree past the nodes",
         [](auto& blob) {
             const std::size_t subtrees = blob.size() - StoredCollisionTree::SUBTREE_SIZE * ReadBig32(&blob[36]);
             WriteBig32(&blob[subtrees], ReadBig32(&blob[32]));
         }},
    };
    const ColbinWriter plain = Level();
    const auto built = Load(plain);
    const std::vector<RaycastResult> expected = Hits(*built);
    ASSERT_GT(expected.size(), 300u);
    for (const auto& [what, damage] : damages) {
        ColbinWriter damaged = plain;
        damaged.StoreTree();
        damage(damaged.bvhBlob);
        const int warnings = WarningCount();
        const auto read = Load(damaged);
        EXPECT_EQ(WarningCount(), warnings + 1) << what;
        ASSERT_TRUE(read->HasBody()) << what;
        EXPECT_TRUE(SameNodes(Nodes(*read), Nodes(*built))) << what;
        ExpectSameHits(Hits(*read), expected, what);
    }
}

// A file without a tree has it built beside the load: the first rays come at once, before a
// build of this many triangles is done, and must wait for it, then answer as the stored tree.
TEST_F(StoredCollisionTreeTest, ATreeStillBeingBuiltIsWaitedFor) {
    const ColbinWriter plain = ColbinSamples::Grid(120);
    ColbinWriter stored = plain;
    stored.StoreTree();
    const auto read = Load(stored);
    const std::vector<RaycastResult> expected = Hits(*read);
    ASSERT_GT(expected.size(), 300u);
    for (int round = 0; round < 3; ++round) {
        const auto building = Load(plain);
        ExpectSameHits(Hits(*building), expected, "built beside the load");
    }
    // One deleted while its tree is still being built waits for the build before its triangles go.
    const auto abandoned = Load(plain);
}

}  // namespace
