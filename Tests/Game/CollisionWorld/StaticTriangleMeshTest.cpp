#include "Game/Physics/StaticTriangleMesh.h"
#include "Library/File/FileSystem.h"
#include "Tests/Game/CollisionWorld/CollisionDisc.h"
#include "Tests/Game/CollisionWorld/ColbinSamples.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace {

using StaticTriangleMeshTest = CollisionDisc;

TEST_F(StaticTriangleMeshTest, LoadsIntoAStaticBody) {
    const StaticTriangleMesh mesh(Put("ground.colbin", ColbinSamples::FlatQuad()).c_str());
    ASSERT_TRUE(mesh.HasBody());
    EXPECT_EQ(mesh.GetTriangleCount(), 2u);
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    const btRigidBody* const body = mesh.GetBulletBody();
    EXPECT_TRUE(body->isStaticObject());
    EXPECT_NE(body->getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT, 0);
    EXPECT_EQ(body->getInvMass(), 0.0f);
    EXPECT_EQ(body->getFriction(), 1.0f);
    EXPECT_EQ(body->getRestitution(), 1.0f);
    EXPECT_EQ(body->getCollisionShape()->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE);
    EXPECT_TRUE(body->getWorldTransform().getBasis() == btMatrix3x3::getIdentity());
    EXPECT_FALSE(mesh.IsRegistered());
}

// A file too large to be read whole when opened comes through the buffered disc file.
TEST_F(StaticTriangleMeshTest, LoadsAFileLargerThanAWholeFileRead) {
    const ColbinWriter writer = ColbinSamples::Grid(100);
    ASSERT_GT(writer.Build().size(), std::size_t{FileSystem::WHOLE_FILE_LIMIT});
    const StaticTriangleMesh mesh(Put("large.colbin", writer).c_str());
    EXPECT_TRUE(mesh.HasBody());
    EXPECT_EQ(mesh.GetTriangleCount(), 2u * 100 * 100);
}

// A file that is missing or fails a check is reported and leaves a mesh without triangles or
// body, which the world refuses to register.
TEST_F(StaticTriangleMeshTest, ADamagedOrMissingFileLeavesNoMesh) {
    ColbinWriter wrongMagic = ColbinSamples::FlatQuad();
    wrongMagic.magic = 0;
    ColbinWriter longName = ColbinSamples::FlatQuad();
    longName.models[0].name.assign(200, 'x');
    const std::string files[] = {Put("magic.colbin", wrongMagic), Put("name.colbin", longName), "absent.colbin"};
    for (const std::string& file : files) {
        const int warnings = WarningCount();
        StaticTriangleMesh mesh(file.c_str());
        EXPECT_FALSE(mesh.HasBody()) << file;
        EXPECT_EQ(mesh.GetTriangleCount(), 0u) << file;
        EXPECT_EQ(mesh.GetModelInfo(0), nullptr) << file;
        EXPECT_EQ(WarningCount(), warnings + 1) << file;
        EXPECT_FALSE(Physics::Instance()->AddStaticTriangleMesh(&mesh)) << file;
        EXPECT_FALSE(mesh.IsRegistered()) << file;
    }
}

// A sound file without a triangle loads, but the level it belongs to would have no ground: it is
// reported.
TEST_F(StaticTriangleMeshTest, ASoundFileWithoutTrianglesIsReported) {
    ColbinWriter empty;
    empty.models.push_back({"nothing", 0, 0});
    const std::string file = Put("empty.colbin", empty);
    const int warnings = WarningCount();
    StaticTriangleMesh mesh(file.c_str());
    EXPECT_FALSE(mesh.HasBody());
    EXPECT_EQ(mesh.GetModels().size(), 1u);
    EXPECT_EQ(WarningCount(), warnings + 1);
    EXPECT_FALSE(Physics::Instance()->AddStaticTriangleMesh(&mesh));
}

// The first model in file order whose range holds the triangle; both ends belong to it.
TEST_F(StaticTriangleMeshTest, FindsTheModelOfATriangle) {
    ColbinWriter writer = ColbinSamples::StackedPlanes();
    writer.models = {{"first", 1, 3}, {"second", 3, 4}, {"third", 0, 5}};
    const StaticTriangleMesh mesh(Put("models.colbin", writer).c_str());
    const struct {
        unsigned long triangle;
        const char* model;
    } cases[] = {{0, "third"}, {1, "first"}, {3, "first"}, {4, "second"}, {5, "third"}, {6, nullptr}};
    for (const auto& c : cases) {
        const ModelInfo* const model = mesh.GetModelInfo(c.triangle);
        if (c.model == nullptr) {
            EXPECT_EQ(model, nullptr) << c.triangle;
        } else {
            ASSERT_NE(model, nullptr) << c.triangle;
            EXPECT_STREQ(model->name.c_str(), c.model) << c.triangle;
        }
    }
    writer.models.clear();
    const StaticTriangleMesh noModels(Put("none.colbin", writer).c_str());
    EXPECT_EQ(noModels.GetModelInfo(0), nullptr);
}

TEST_F(StaticTriangleMeshTest, GivesCornersAndFaceNormals) {
    const StaticTriangleMesh mesh(Put("ground.colbin", ColbinSamples::FlatQuad()).c_str());
    Vector3 p, q, r;
    mesh.GetTriangleCorners(1, p, q, r);
    ExpectNear(p, Vector3(-10, 0, -10), "p");
    ExpectNear(q, Vector3(10, 0, 10), "q");
    ExpectNear(r, Vector3(10, 0, -10), "r");
    ExpectNear(mesh.GetTriangleNormal(0), Vector3(0, 1, 0), "face normal");
}

// Opposite faces on one vertex cancel: its normal is zero and adds nothing to the smooth
// normal, which then follows the other corners.
TEST_F(StaticTriangleMeshTest, SmoothsNormalsOverTheVertices) {
    const StaticTriangleMesh mesh(Put("opposite.colbin", ColbinSamples::OppositeFaces()).c_str());
    ExpectNear(mesh.GetVertexNormal(0), Vector3(0, 0, 0), "shared vertex");
    ExpectNear(mesh.GetVertexNormal(1), Vector3(0, 1, 0), "upper corner");
    ExpectNear(mesh.GetVertexNormal(3), Vector3(0, -1, 0), "lower corner");
    ExpectNear(mesh.GetTriangleNormalBarycentric(0, Vector3(0.1f, 0, 0.1f)), Vector3(0, 1, 0), "upper face");
    ExpectNear(mesh.GetTriangleNormalBarycentric(1, Vector3(-0.1f, 0, -0.1f)), Vector3(0, -1, 0), "lower face");
}

// A tilted pair of faces: the smooth normal blends the corners' means by weight.
TEST_F(StaticTriangleMeshTest, BlendsTheCornerNormalsByWeight) {
    ColbinWriter writer;
    writer.AddVertex(0, 0, 0);
    writer.AddVertex(0, 0, 1);
    writer.AddVertex(1, 0, 0);
    writer.AddVertex(0, 1, -1);  // a second face folded up along the x axis
    writer.AddTriangle(0, 1, 2);
    writer.AddTriangle(0, 2, 3);
    const StaticTriangleMesh mesh(Put("fold.colbin", writer).c_str());
    const Vector3 second = mesh.GetTriangleNormal(1);
    Vector3 shared = (Vector3(0, 1, 0) + second) * 0.5f;
    ExpectNear(mesh.GetVertexNormal(0), shared, "shared corner, not renormalised");
    Vector3 atShared = mesh.GetTriangleNormalBarycentric(0, Vector3(0, 0, 0));
    shared.Normalize();
    ExpectNear(atShared, shared, "at the shared corner");
    ExpectNear(mesh.GetTriangleNormalBarycentric(0, Vector3(0, 0, 1)), Vector3(0, 1, 0), "at the lone corner");
}

// The mesh hands the library a box it worked out itself: it must be, to the bit, the box the
// library finds over the triangles, and the tree built in it the library's own, or the ray
// queries would round their boxes otherwise.
TEST_F(StaticTriangleMeshTest, TheBoxAndTreeAreTheLibrarysOwn) {
    // Corners no triangle uses lie outside the used ones on every side; the folded pair puts
    // zeros of both signs on the box's low faces, the first one met the one that counts.
    ColbinWriter stray = ColbinSamples::StackedPlanes();
    stray.AddVertex(-50, -60, -70);
    stray.AddVertex(80, 90, 100);
    ColbinWriter zeros;
    zeros.AddVertex(0.0f, 0.0f, -0.0f);
    zeros.AddVertex(-0.0f, -0.0f, 2.0f);
    zeros.AddVertex(2.0f, 0.0f, 0.0f);
    zeros.AddVertex(-0.0f, 1.0f, 0.0f);
    zeros.AddTriangle(0, 1, 2);
    zeros.AddTriangle(1, 0, 3);
    const std::pair<const char*, ColbinWriter> samples[] = {{"quad", ColbinSamples::FlatQuad()},
                                                            {"stray corners", stray},
                                                            {"signed zeros", zeros},
                                                            {"grid", ColbinSamples::Grid(20)}};
    for (const auto& [name, writer] : samples) {
        StaticTriangleMesh mesh(Put("box.colbin", writer).c_str());
        ASSERT_TRUE(mesh.HasBody()) << name;
        mesh.WaitForTree();
        auto* const shape = static_cast<btBvhTriangleMeshShape*>(mesh.GetBulletBody()->getCollisionShape());
        std::vector<float> vertices = writer.vertices;
        std::vector<std::uint32_t> indices = writer.indices;
        btTriangleIndexVertexArray triangles(static_cast<int>(indices.size() / 3), reinterpret_cast<int*>(indices.data()),
                                             12, static_cast<int>(vertices.size() / 3), vertices.data(), 12);
        btBvhTriangleMeshShape library(&triangles, true, true);
        EXPECT_EQ(std::memcmp(&shape->getLocalAabbMin(), &library.getLocalAabbMin(), 3 * sizeof(btScalar)), 0) << name;
        EXPECT_EQ(std::memcmp(&shape->getLocalAabbMax(), &library.getLocalAabbMax(), 3 * sizeof(btScalar)), 0) << name;
        btOptimizedBvh* const built = shape->getOptimizedBvh();
        btOptimizedBvh* const expected = library.getOptimizedBvh();
        const int nodes = 2 * static_cast<int>(mesh.GetTriangleCount()) - 1;
        ASSERT_EQ(built->getQuantizedNodeArray().size(), expected->getQuantizedNodeArray().size()) << name;
        EXPECT_EQ(std::memcmp(&built->getQuantizedNodeArray()[0], &expected->getQuantizedNodeArray()[0],
                              nodes * sizeof(btQuantizedBvhNode)),
                  0)
            << name;
    }
}

}  // namespace
