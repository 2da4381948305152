#include "Game/Physics/CollisionObject.h"
#include "Game/Physics/CollisionShape.h"
#include "Game/Physics/CollisionWorld.h"
#include "Game/Physics/PhysicsUtil.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Game/CollisionWorld/ColbinSamples.h"
#include "Tests/Game/CollisionWorld/CollisionDisc.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

class PhysicsTest : public CollisionDisc {
protected:
    std::unique_ptr<StaticTriangleMesh> Registered(const char* name, const ColbinWriter& writer) {
        auto mesh = std::make_unique<StaticTriangleMesh>(Put(name, writer).c_str());
        EXPECT_TRUE(Physics::Instance()->AddStaticTriangleMesh(mesh.get())) << name;
        return mesh;
    }

    static bool Cast(const Vector3& start, const Vector3& end, std::vector<RaycastResult>& results,
                     Physics::CollisionFilterMask mask = Physics::COLLISION_FILTER_UNSPECIFIED) {
        return Physics::Instance()->FindAllIntersections(start, end, results, true, mask);
    }
};

// A ray down through three stacked planes: one result per crossed triangle, each with its
// point, unit normal, mesh and triangle.
TEST_F(PhysicsTest, AnswersEveryCrossingOfARay) {
    const auto mesh = Registered("stack.colbin", ColbinSamples::StackedPlanes());
    std::vector<RaycastResult> results;
    ASSERT_TRUE(Cast(Vector3(2, 20, -6), Vector3(2, -20, -6), results));
    ASSERT_EQ(results.size(), 3u);
    bool seen[3] = {};
    for (const RaycastResult& hit : results) {
        const unsigned int level = hit.triangleIndex / 2;
        ASSERT_LT(level, 3u);
        seen[level] = true;
        // The point (2, -6) lies in the second triangle of each square.
        EXPECT_EQ(hit.triangleIndex % 2, 1u);
        ExpectNear(hit.collisionPoint, Vector3(2, 5.0f * static_cast<float>(level), -6), "point");
        ExpectNear(hit.collisionNormal, Vector3(0, 1, 0), "normal");
        EXPECT_EQ(hit.body, mesh.get());
        EXPECT_EQ(hit.object, nullptr);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// Far from the origin a ray aimed at the edge two triangles share meets one of them, wherever
// along the edge it points: the ice of a bobsled channel is a strip of thin triangles hundreds of
// metres out, and a sled whose ray slipped between two of them crashed on smooth ice. The
// triangles are two of the sample track's, the first ray one that slipped through.
TEST_F(PhysicsTest, ARayAtTheEdgeTwoTrianglesShareFarOutMeetsOneOfThem) {
    const Vector3 corners[] = {{0x1.02677ap+9f, 0x1.eaeb58p+3f, -0x1.4a2f42p+10f},
                               {0x1.026ec4p+9f, 0x1.e8c742p+3f, -0x1.4a187cp+10f},
                               {0x1.036a12p+9f, 0x1.e35b1ep+3f, -0x1.4a2ea6p+10f},
                               {0x1.037238p+9f, 0x1.e35b1ep+3f, -0x1.4a178ap+10f}};
    ColbinWriter ice;
    for (const Vector3& corner : corners) {
        ice.AddVertex(corner.x, corner.y, corner.z);
    }
    ice.AddTriangle(0, 1, 2);
    ice.AddTriangle(1, 3, 2);
    ice.models.push_back({"ice", 0, 1});
    const auto mesh = Registered("ice.colbin", ice);
    const Vector3 start(0x1.036deep+9f, 0x1.118b6cp+4f, -0x1.4a2312p+10f);
    const Vector3 end(0x1.035602p+9f, 0x1.496a48p+2f, -0x1.4a687cp+10f);
    std::vector<RaycastResult> results;
    EXPECT_TRUE(Cast(start, end, results)) << "the ray that slipped through";
    // The same start, aimed at points along the shared edge.
    constexpr int RAYS = 2000;
    int missed = 0;
    const float reach = (end - start).Length();
    for (int i = 1; i < RAYS; ++i) {
        const Vector3 target = corners[1] + (corners[2] - corners[1]) * (static_cast<float>(i) / RAYS);
        Vector3 direction = target - start;
        direction.Normalize();
        if (!Cast(start, start + direction * reach, results)) {
            ++missed;
        }
    }
    EXPECT_EQ(missed, 0) << "of " << RAYS - 1 << " rays at the shared edge";
}

// The broadphase covers 1000 units each way; a mesh beyond is found all the same, since
// queries walk the objects themselves.
TEST_F(PhysicsTest, FindsMeshesBeyondTheBroadphaseBounds) {
    ColbinWriter far;
    ColbinSamples::AddQuad(far, -1500.0f, 3000.0f);
    const auto mesh = Registered("far.colbin", far);
    std::vector<RaycastResult> results;
    ASSERT_TRUE(Cast(Vector3(2500, -1000, 1200), Vector3(2500, -2000, 1200), results));
    ASSERT_EQ(results.size(), 1u);
    ExpectNear(results[0].collisionPoint, Vector3(2500, -1500, 1200), "far point", 1e-2f);
}

// Meshes are static: the default group's mask finds none of them.
TEST_F(PhysicsTest, HonoursTheFilterMask) {
    const auto mesh = Registered("ground.colbin", ColbinSamples::FlatQuad());
    const struct {
        Physics::CollisionFilterMask mask;
        bool found;
    } cases[] = {{Physics::COLLISION_FILTER_UNSPECIFIED, true},
                 {Physics::COLLISION_FILTER_STATIC, true},
                 {Physics::COLLISION_FILTER_ALL, true},
                 {Physics::COLLISION_FILTER_DEFAULT, false},
                 {Physics::COLLISION_FILTER_KINEMATIC, false}};
    for (const auto& c : cases) {
        std::vector<RaycastResult> results;
        EXPECT_EQ(Cast(Vector3(1, 5, 3), Vector3(1, -5, 3), results, c.mask), c.found) << c.mask;
        EXPECT_EQ(results.size(), c.found ? 1u : 0u) << c.mask;
    }
}

// A miss leaves the results as they were, even when asked to clear them; a hit without
// clearing appends.
TEST_F(PhysicsTest, LeavesTheResultsAloneOnAMiss) {
    const auto mesh = Registered("ground.colbin", ColbinSamples::FlatQuad());
    std::vector<RaycastResult> results(2);
    results[0].triangleIndex = 77;
    EXPECT_FALSE(Cast(Vector3(50, 5, 0), Vector3(50, -5, 0), results));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].triangleIndex, 77u);
    EXPECT_TRUE(Physics::Instance()->FindAllIntersections(Vector3(1, 5, 3), Vector3(1, -5, 3), results, false,
                                                          Physics::COLLISION_FILTER_ALL));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].triangleIndex, 77u);
    EXPECT_EQ(results[2].body, mesh.get());
    // A segment that ends above the ground does not reach it.
    EXPECT_FALSE(Cast(Vector3(1, 5, 3), Vector3(1, 1, 3), results));
    EXPECT_EQ(results.size(), 3u);
    // A hit that clears keeps only its own.
    EXPECT_TRUE(Cast(Vector3(1, 5, 3), Vector3(1, -5, 3), results));
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(PhysicsTest, RemovingAMeshTwiceDoesNothingTheSecondTime) {
    const auto mesh = Registered("ground.colbin", ColbinSamples::FlatQuad());
    EXPECT_FALSE(Physics::Instance()->AddStaticTriangleMesh(mesh.get()));  // not twice
    Physics::Instance()->RemoveStaticTriangleMesh(mesh.get());
    EXPECT_FALSE(mesh->IsRegistered());
    Physics::Instance()->RemoveStaticTriangleMesh(mesh.get());
    std::vector<RaycastResult> results;
    EXPECT_FALSE(Cast(Vector3(1, 5, 3), Vector3(1, -5, 3), results));
    EXPECT_EQ(Physics::Instance()->FindPhysicsBody(nullptr), nullptr);
    EXPECT_EQ(Physics::Instance()->FindCollisionObject(nullptr), nullptr);
}

// A mesh's owner may delete it before the world is shut down or after: a registered mesh
// takes itself out, and shutting down only unregisters what is left.
TEST_F(PhysicsTest, MeshesAndTheWorldEndInEitherOrder) {
    for (const bool meshFirst : {true, false}) {
        auto mesh = Registered("ground.colbin", ColbinSamples::FlatQuad());
        ASSERT_TRUE(mesh->IsRegistered());
        if (meshFirst) {
            mesh.reset();
            std::vector<RaycastResult> results;
            EXPECT_FALSE(Cast(Vector3(1, 5, 3), Vector3(1, -5, 3), results)) << "deleted mesh still hit";
            Physics::Instance()->Exit();
        } else {
            Physics::Instance()->Exit();
            EXPECT_FALSE(mesh->IsRegistered());
            EXPECT_TRUE(mesh->HasBody());
            mesh.reset();
        }
        ASSERT_TRUE(Physics::Instance()->Init());
    }
}

// The world is made and destroyed repeatedly with meshes in it (the sanitizer build checks
// that nothing leaks).
TEST_F(PhysicsTest, InitAndExitRepeatedly) {
    for (int round = 0; round < 5; ++round) {
        const auto mesh = Registered("ground.colbin", ColbinSamples::FlatQuad());
        std::vector<RaycastResult> results;
        EXPECT_TRUE(Cast(Vector3(1, 5, 3), Vector3(1, -5, 3), results)) << round;
        EXPECT_TRUE(Physics::Instance()->Exit());
        EXPECT_FALSE(Physics::Instance()->IsInitialised());
        EXPECT_FALSE(Cast(Vector3(1, 5, 3), Vector3(1, -5, 3), results)) << round;
        EXPECT_TRUE(Physics::Instance()->Init());
    }
}

// The library's error messages reach the log.
TEST_F(PhysicsTest, ReportsTheLibrarysWarnings) {
    btIDebugDraw* const drawer = Physics::Instance()->GetWorld()->getDebugDrawer();
    ASSERT_NE(drawer, nullptr);
    const int warnings = WarningCount();
    drawer->reportErrorWarning("overflow");
    EXPECT_EQ(WarningCount(), warnings + 1);
    EXPECT_EQ(drawer->getDebugMode(), 0);
}

// The world answers only for its registered collision objects: a library object is no collision
// object because its user pointer leads somewhere, be it to one of ours or to anything else.
TEST_F(PhysicsTest, OnlyRegisteredObjectsAreCollisionObjects) {
    const std::unique_ptr<CollisionShape> shape(PhysicsUtil::CreateCollisionShapeBox(Vector3(1, 1, 1)));
    const std::unique_ptr<CollisionObject> unregistered(PhysicsUtil::CreateCollisionObject(shape.get()));
    int somethingElse = 7;
    btCollisionObject stranger;
    stranger.setUserPointer(&somethingElse);
    const auto mesh = Registered("ground.colbin", ColbinSamples::FlatQuad());
    const struct {
        const char* what;
        const btCollisionObject* object;
    } cases[] = {
        {"an object of ours never registered", unregistered->GetBulletObject()},
        {"a library object pointing at something else", &stranger},
        {"a mesh's body", mesh->GetBulletBody()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Physics::Instance()->FindCollisionObject(c.object), nullptr) << c.what;
    }
}

// What the physics library allocates, with the heap hint and allocation group in force at each
// allocation: installed as the library's allocator while the world is down, so that every
// block it frees is one of its own.
class PhysicsMemoryTest : public PhysicsTest {
protected:
    struct Booking {
        AllocGroup group;
        HeapHint hint;
    };

    void SetUp() override {
        PhysicsTest::SetUp();
        Physics::Instance()->Exit();
        count = 0;
        btAlignedAllocSetCustomAligned(&Record, &Release);
    }
    void TearDown() override {
        Physics::Instance()->Exit();
        btAlignedAllocSetCustomAligned(nullptr, nullptr);
        ASSERT_TRUE(Physics::Instance()->Init());
        PhysicsTest::TearDown();
    }

    static void* Record(size_t size, int alignment) {
        if (count < CAPACITY) {
            bookings[count] = {GetCurrentAllocGroup(), GetCurrentHint()};
        }
        ++count;
        const auto unit = static_cast<size_t>(alignment);
        return std::aligned_alloc(unit, (size + unit - 1) / unit * unit);
    }
    static void Release(void* block) { std::free(block); }

    // How many of the allocations from the first one on were booked so.
    static int CountFrom(int first, AllocGroup group, HeapHint hint) {
        int n = 0;
        for (int i = first; i < count && i < CAPACITY; ++i) {
            n += bookings[i].group == group && bookings[i].hint == hint ? 1 : 0;
        }
        return n;
    }

    static constexpr int CAPACITY = 4096;
    static inline Booking bookings[CAPACITY];
    static inline int count = 0;
};

// The world comes from the second arena and is booked to physics; the boxes of props are
// physics too, from whichever arena the caller is in.
TEST_F(PhysicsMemoryTest, TheWorldAndItsBoxesAreBookedToPhysics) {
    ASSERT_TRUE(Physics::Instance()->Init());
    const int world = count;
    EXPECT_GT(world, 0);
    EXPECT_EQ(CountFrom(0, ALLOCGROUP_PHYSICS, HEAPHINT_MEM2), world);
    const std::unique_ptr<CollisionShape> shape(PhysicsUtil::CreateCollisionShapeBox(Vector3(1, 2, 3)));
    const std::unique_ptr<CollisionObject> box(PhysicsUtil::CreateCollisionObject(shape.get()));
    const CollisionObject direct(shape.get(), false, true);
    EXPECT_GE(count - world, 3);
    EXPECT_EQ(CountFrom(world, ALLOCGROUP_PHYSICS, GetCurrentHint()), count - world);
    EXPECT_LT(count, CAPACITY);
}

// A collision mesh is collision geometry: its body and its tree, built on a thread of its own,
// are booked so, and its triangles and normals come from the second arena.
TEST_F(PhysicsMemoryTest, AMeshIsBookedToTheCollisionGeometryOnTheSecondArena) {
    const std::vector<std::uint8_t> bytes = ColbinSamples::Grid(8).Build();
    u32 blocks = 0;
    u32 freeBefore = 0;
    u32 biggest = 0;
    GetMemoryStatistics(HEAPHINT_MEM2, blocks, freeBefore, biggest);
    const auto mesh = std::make_unique<StaticTriangleMesh>(bytes.data(), bytes.size(), "grid");
    ASSERT_TRUE(mesh->HasBody());
    u32 freeAfter = 0;
    GetMemoryStatistics(HEAPHINT_MEM2, blocks, freeAfter, biggest);
    // Three floats for each point and each normal, three indices for each triangle.
    const u32 kept = mesh->GetVertexCount() * 2u * 12u + mesh->GetTriangleCount() * 12u;
    EXPECT_GE(freeBefore - freeAfter, kept);
    mesh->WaitForTree();
    EXPECT_GT(count, 0);
    EXPECT_EQ(CountFrom(0, ALLOCGROUP_COLLISION_GEOMETRY, GetCurrentHint()), count);
}

// Boxes put straight into the world are tested exactly, through the face the ray enters.
class PhysicsBoxTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        shape.reset(PhysicsUtil::CreateCollisionShapeBox(Vector3(1, 2, 3)));
        box.reset(PhysicsUtil::CreateCollisionObject(shape.get()));
    }

    void TearDown() override {
        Physics::Instance()->GetWorld()->removeCollisionObject(box->GetBulletObject());
        PhysicsTest::TearDown();
    }

    void Place(const Vector3& position, const Matrix4& rotation) {
        box->SetPosition(position);
        box->SetRotation(rotation);
        Physics::Instance()->GetWorld()->addCollisionObject(box->GetBulletObject(), btBroadphaseProxy::StaticFilter);
    }

    std::unique_ptr<CollisionShape> shape;
    std::unique_ptr<CollisionObject> box;
};

TEST_F(PhysicsBoxTest, HitsABoxThroughItsEntryFace) {
    Matrix4 quarterTurn;  // right = +z, up = +y, dir = -x
    quarterTurn.SetRight(Vector3(0, 0, 1));
    quarterTurn.SetUp(Vector3(0, 1, 0));
    quarterTurn.SetDir(Vector3(-1, 0, 0));
    // An eighth turn about y: the box's bounds reach out to x = 2.83 on the x axis, the box
    // itself to 1.41.
    const float c45 = std::sqrt(0.5f);
    Matrix4 eighthTurn;
    eighthTurn.SetRight(Vector3(c45, 0, -c45));
    eighthTurn.SetUp(Vector3(0, 1, 0));
    eighthTurn.SetDir(Vector3(c45, 0, c45));
    const struct {
        const char* what;
        Matrix4 rotation;
        Vector3 start, end;
        bool hit;
        Vector3 point, normal;
    } cases[] = {
        {"along -x into the +x face", Matrix4(), Vector3(10, 0, 0), Vector3(-10, 0, 0), true, Vector3(1, 0, 0),
         Vector3(1, 0, 0)},
        {"along +x into the -x face", Matrix4(), Vector3(-10, 0, 0), Vector3(10, 0, 0), true, Vector3(-1, 0, 0),
         Vector3(-1, 0, 0)},
        {"down onto the top", Matrix4(), Vector3(0.5f, 10, 2), Vector3(0.5f, -10, 2), true, Vector3(0.5f, 2, 2),
         Vector3(0, 1, 0)},
        {"turned: along -x into the local -z face", quarterTurn, Vector3(10, 0, 0), Vector3(-10, 0, 0), true,
         Vector3(3, 0, 0), Vector3(1, 0, 0)},
        {"starting inside: the entry lies behind the start", Matrix4(), Vector3(0, 0, 0), Vector3(10, 0, 0), true,
         Vector3(-1, 0, 0), Vector3(-1, 0, 0)},
        {"box beyond the segment's end", Matrix4(), Vector3(10, 0, 0), Vector3(5, 0, 0), false, {}, {}},
        {"turned box past the segment's end, which lies within its bounds", eighthTurn, Vector3(10, 0, 0),
         Vector3(2, 0, 0), false, {}, {}},
        {"box behind the start", Matrix4(), Vector3(5, 0, 0), Vector3(10, 0, 0), false, {}, {}},
        {"parallel beside the box", Matrix4(), Vector3(10, 2.5f, 0), Vector3(-10, 2.5f, 0), false, {}, {}},
    };
    for (const auto& c : cases) {
        Place(Vector3(0, 0, 0), c.rotation);
        std::vector<RaycastResult> results;
        ASSERT_EQ(Cast(c.start, c.end, results, Physics::COLLISION_FILTER_STATIC), c.hit) << c.what;
        if (c.hit) {
            ASSERT_EQ(results.size(), 1u) << c.what;
            ExpectNear(results[0].collisionPoint, c.point, c.what);
            ExpectNear(results[0].collisionNormal, c.normal, c.what);
            // Put straight into the world, the box is no collision object the world answers for.
            EXPECT_EQ(results[0].object, nullptr) << c.what;
            EXPECT_EQ(results[0].body, nullptr) << c.what;
            EXPECT_EQ(results[0].triangleIndex, 0u) << c.what;
        }
        Physics::Instance()->GetWorld()->removeCollisionObject(box->GetBulletObject());
    }
}

// Objects are answered in the order they were added, whatever their distance along the ray.
TEST_F(PhysicsBoxTest, AnswersInTheOrderObjectsWereAdded) {
    Place(Vector3(0, -10, 0), Matrix4());
    const auto mesh = Registered("ground.colbin", ColbinSamples::FlatQuad());
    std::vector<RaycastResult> results;
    ASSERT_TRUE(Cast(Vector3(0.5f, 10, 2), Vector3(0.5f, -20, 2), results));
    ASSERT_EQ(results.size(), 2u);
    // The box's top lies at -8, the ground at 0.
    EXPECT_EQ(results[0].body, nullptr);
    ExpectNear(results[0].collisionPoint, Vector3(0.5f, -8, 2), "box");
    EXPECT_EQ(results[1].body, mesh.get());
}

}  // namespace
