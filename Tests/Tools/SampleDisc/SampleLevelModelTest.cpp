#include "Tools/SampleDisc/SampleLevelModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The objects standing on the slope (huts and flag posts) reach the snow under every corner of
// their base: the slope falls away under them, and a box set on the snow at its centre would
// float over the downhill side.
TEST(SampleLevelModelTest, ObjectsReachTheSnowUnderEveryCornerOfTheirBase) {
    std::vector<GimgWriter::Material> materials;
    std::vector<GimgWriter::Model> models;
    SampleLevelModel::Describe(SampleLevelModel::Shape{}, materials, models);
    ASSERT_EQ(models.size(), 2u);
    ASSERT_FALSE(models[1].meshes.empty());
    for (const GimgWriter::Mesh& object : models[1].meshes) {
        SCOPED_TRACE(object.name);
        float bottom = object.positions.front().y;
        for (const Vector3& corner : object.positions) {
            bottom = std::min(bottom, corner.y);
        }
        for (const Vector3& corner : object.positions) {
            if (corner.y == bottom) {
                EXPECT_LE(corner.y, SampleLevelModel::Height(corner.x, corner.z) + 1e-4f);
            }
        }
    }
}

}  // namespace
