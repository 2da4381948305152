#include "Tools/SampleDisc/SampleHut.h"

#include "Tools/SampleDisc/SampleCourse.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleLongSlope.h"
#include "Tools/SampleDisc/SampleRunBend.h"
#include "Tools/SampleDisc/SampleRunStart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Every hut of the slopes' levels: the sample slope's own and each family's start hut or shed.
std::vector<GimgWriter::Mesh> EveryHutOnTheSlopes() {
    std::vector<GimgWriter::Material> materials;
    std::vector<GimgWriter::Model> models;
    SampleLevelModel::Describe(SampleLevelModel::Shape{}, materials, models);
    std::vector<GimgWriter::Mesh> huts;
    for (const GimgWriter::Mesh& mesh : models.back().meshes) {
        if (mesh.name.rfind("Hut", 0) == 0) {
            huts.push_back(mesh);
        }
    }
    for (const SampleRunBend::Family family : SampleRunBend::FAMILIES) {
        for (const GimgWriter::Mesh& mesh : SampleRunStart::Part(SampleRunBend::Of(family)).model.meshes) {
            if (mesh.name == "Hut" || mesh.name == "Shed") {
                huts.push_back(mesh);
            }
        }
    }
    return huts;
}

// The corners a batch of the mesh draws.
std::vector<Vector3> HutBatchCorners(const GimgWriter::Mesh& mesh, std::size_t batch) {
    std::vector<Vector3> corners;
    for (const GimgWriter::Triangle& triangle : mesh.batches[batch].triangles) {
        for (const u16 index : triangle) {
            corners.push_back(mesh.positions[index]);
        }
    }
    return corners;
}

struct HutBounds {
    Vector3 low{1e9f, 1e9f, 1e9f};
    Vector3 high{-1e9f, -1e9f, -1e9f};

    explicit HutBounds(const std::vector<Vector3>& corners) {
        for (const Vector3& corner : corners) {
            low = Vector3(std::min(low.x, corner.x), std::min(low.y, corner.y), std::min(low.z, corner.z));
            high = Vector3(std::max(high.x, corner.x), std::max(high.y, corner.y), std::max(high.z, corner.z));
        }
    }
};

// A hut stands on the snow: its planked walls reach down to the lowest snow under them, within a
// few centimetres, and no corner of their foot floats over the snow under it; a roof of its own
// colour covers them, higher than the walls and reaching out over them; and it has a hut's
// size, a few metres each way with its ridge a storey and a half over the snow. The huts were
// plain boxes of planks, the size of a house and with no roof, which read as floating crates.
TEST(SampleHut, EveryHutOfTheSlopesStandsOnTheSnowUnderItsRoof) {
    const std::vector<GimgWriter::Mesh> huts = EveryHutOnTheSlopes();
    ASSERT_GE(huts.size(), 4u);
    for (const GimgWriter::Mesh& hut : huts) {
        SCOPED_TRACE(hut.name);
        ASSERT_EQ(hut.batches.size(), 2u);
        EXPECT_EQ(hut.batches[0].materialIndex, SampleHut::WOOD_MATERIAL);
        const std::vector<Vector3> walls = HutBatchCorners(hut, 0);
        const std::vector<Vector3> painted = HutBatchCorners(hut, 1);
        ASSERT_FALSE(walls.empty());
        ASSERT_FALSE(painted.empty());
        const HutBounds wall(walls);
        const HutBounds paint(painted);
        float lowest = 0.0f;
        float highest = 0.0f;
        SampleHut::SnowUnder((wall.low.x + wall.high.x) / 2.0f, (wall.low.z + wall.high.z) / 2.0f,
                             (wall.high.x - wall.low.x) / 2.0f, (wall.high.z - wall.low.z) / 2.0f, lowest, highest);
        EXPECT_NEAR(wall.low.y, lowest, 0.05f);
        for (const Vector3& corner : walls) {
            if (corner.y == wall.low.y) {
                EXPECT_LE(corner.y, SampleLevelModel::Height(corner.x, corner.z) + 1e-3f) << corner.x << ", " << corner.z;
            }
        }
        for (const float across : {wall.high.x - wall.low.x, wall.high.z - wall.low.z}) {
            EXPECT_GE(across, 2.5f);
            EXPECT_LE(across, 7.0f);
        }
        EXPECT_GT(paint.high.y, wall.high.y);
        EXPECT_GE(paint.high.y - highest, 3.0f);
        EXPECT_LE(paint.high.y - highest, 5.5f);
        EXPECT_LT(paint.low.x, wall.low.x);
        EXPECT_GT(paint.high.x, wall.high.x);
        EXPECT_LT(paint.low.z, wall.low.z);
        EXPECT_GT(paint.high.z, wall.high.z);
    }
}

// The sample slope's huts stand outside the sample race's course and, on every family's level,
// outside the ground a rider may ride between the nets, eaves and all.
TEST(SampleHut, TheSlopesHutsStandOffEveryRidersWay) {
    for (const SampleLevelModel::Hut& placed : SampleLevelModel::Huts()) {
        SCOPED_TRACE(placed.name);
        const GimgWriter::Mesh hut = SampleHut::Build(placed.name, placed.x, placed.z, placed.shape);
        const HutBounds bounds(hut.positions);
        const float nearest = std::min(std::fabs(bounds.low.x), std::fabs(bounds.high.x));
        EXPECT_GT(nearest, SampleCourse::COURSE_HALF_WIDTH);
        for (const SampleRunBend::Family family : SampleRunBend::FAMILIES) {
            const SampleRunBend& bend = SampleRunBend::Of(family);
            for (const float z : {bounds.low.z, bounds.high.z}) {
                for (const float x : {bounds.low.x, bounds.high.x}) {
                    EXPECT_GT(std::fabs(x - bend.X(z)), SampleLongSlope::RIDDEN_HALF_WIDTH) << bend.Name();
                }
                EXPECT_FALSE(bounds.low.x < bend.X(z) && bounds.high.x > bend.X(z)) << bend.Name();
            }
        }
    }
}

}  // namespace
