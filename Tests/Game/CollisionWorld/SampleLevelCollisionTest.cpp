#include "Game/Physics/StaticTriangleMesh.h"
#include "Tests/Game/CollisionWorld/CollisionDisc.h"
#include "Tools/SampleDisc/SampleLevelModel.h"

#include <algorithm>
#include <string>

namespace {

using SampleLevelCollisionTest = CollisionDisc;

// The sample level's collision mesh holds the level's own triangles: a ray down finds the
// slope's surface on open snow and the ridge of a hut's low roof where a hut stands, each in its
// model.
TEST_F(SampleLevelCollisionTest, RaysDownFindTheSlopeAndTheObjectsOnIt) {
    std::string error;
    ASSERT_TRUE(SampleLevelModel::Write(folder.Path(), error)) << error;
    StaticTriangleMesh mesh(SampleLevelModel::COLLISION_FILE);
    ASSERT_TRUE(Physics::Instance()->AddStaticTriangleMesh(&mesh));
    const struct {
        float x, z;
        const char* model;
        float aboveSurface;  // how far the nearest hit lies above the slope
    } cases[] = {{0.0f, -40.0f, "Slope", 0.0f}, {20.0f, 50.0f, "Slope", 0.0f}, {-30.0f, 20.0f, "Objects", 4.1f}};
    for (const auto& c : cases) {
        const float surface = SampleLevelModel::Height(c.x, c.z);
        std::vector<RaycastResult> results;
        ASSERT_TRUE(Physics::Instance()->FindAllIntersections(Vector3(c.x, 500, c.z), Vector3(c.x, -500, c.z), results,
                                                              true, Physics::COLLISION_FILTER_ALL))
            << c.model;
        const RaycastResult& top = *std::max_element(
            results.begin(), results.end(),
            [](const RaycastResult& a, const RaycastResult& b) { return a.collisionPoint.y < b.collisionPoint.y; });
        const ModelInfo* const model = mesh.GetModelInfo(top.triangleIndex);
        ASSERT_NE(model, nullptr) << c.model;
        EXPECT_STREQ(model->name.c_str(), c.model);
        EXPECT_NEAR(top.collisionPoint.y - surface, c.aboveSurface, 0.5f) << c.model;
        EXPECT_GT(mesh.GetTriangleNormalBarycentric(top.triangleIndex, top.collisionPoint).y, 0.9f) << c.model;
    }
    Physics::Instance()->RemoveStaticTriangleMesh(&mesh);
}

}  // namespace
