#include "Tools/SampleDisc/SampleLevelModel.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Tools/SampleDisc/SampleChaseCamera.h"
#include "Tools/SampleDisc/SampleCourse.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleLongSlope.h"
#include "Tools/SampleDisc/SampleRunBend.h"
#include "Tools/SampleDisc/SampleSlopeEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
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

// The flag posts as the slopes' levels draw them: the meshes of their sectors named so.
std::vector<GimgWriter::Mesh> LevelFlagPosts() {
    std::vector<GimgWriter::Mesh> posts;
    for (const SampleLevel::Part& part : SampleLevel::Parts(SampleLevelModel::Shape{})) {
        for (const GimgWriter::Mesh& mesh : part.model.meshes) {
            if (mesh.name.rfind("Flag", 0) == 0) {
                posts.push_back(mesh);
            }
        }
    }
    return posts;
}

// How far from a rider the chase camera may stand across the snow, and the rider's own half
// width: a post further than this outside the width the riders use is never brushed by either.
float FlagPostClearance() {
    return std::hypot(SampleChaseCamera::EYE.x, SampleChaseCamera::EYE.z) + SampleChaseCamera::RIDER_HALF_WIDTH;
}

// Every slope race's racing line, the line its whole-run scripts steer along.
std::vector<std::vector<Vector3>> EverySlopeRacingLine() {
    EventLogic events;
    events.Init();
    std::vector<std::vector<Vector3>> lines;
    for (unsigned int i = 0; i < EventLogic::EVENT_COUNT; ++i) {
        const DisciplineEvent* const event = events.GetEventByIndex(i);
        if (event != nullptr && SampleSlopeEvents::IsSlopeRace(event->competitionType)) {
            lines.push_back(SampleSlopeEvents::RacingLine(SampleSlopeEvents::LayoutOf(*event)));
        }
    }
    return lines;
}

// The flag posts stand outside the width every rider uses, with the chase camera's reach
// beside it: the ground between the nets of every family's run, the sample slope's own course
// and every slope race's racing line. Where they stood (8 m either side of the fall line) the
// long runs' riders rode between and into them, and the camera swept through one a few seconds
// after the start.
TEST(SampleLevelModelTest, TheFlagPostsStandOffEveryRidersWayAndTheChaseCamerasReach) {
    const std::vector<GimgWriter::Mesh> posts = LevelFlagPosts();
    ASSERT_GE(posts.size(), 2u);
    const float clear = FlagPostClearance();
    const std::vector<std::vector<Vector3>> lines = EverySlopeRacingLine();
    ASSERT_FALSE(lines.empty());
    for (const GimgWriter::Mesh& post : posts) {
        SCOPED_TRACE(post.name);
        for (const Vector3& corner : post.positions) {
            EXPECT_GT(std::fabs(corner.x), SampleCourse::COURSE_HALF_WIDTH + clear) << "the sample course";
            for (const SampleRunBend::Family family : SampleRunBend::FAMILIES) {
                const SampleRunBend& bend = SampleRunBend::Of(family);
                EXPECT_GT(std::fabs(corner.x - bend.X(corner.z)), SampleLongSlope::RIDDEN_HALF_WIDTH + clear)
                    << bend.Name() << " at z " << corner.z;
            }
            for (const std::vector<Vector3>& line : lines) {
                for (const Vector3& point : line) {
                    EXPECT_GT(std::hypot(corner.x - point.x, corner.z - point.z), clear);
                }
            }
        }
    }
}

// The pair beside the start still frames it: one post either side of the fall line, mirrored,
// level with the start and near enough to it to read as its posts rather than the forest's.
TEST(SampleLevelModelTest, TheStartsFlagPostsFrameTheStart) {
    const Vector3 start = SampleLevel::StartPosition();
    std::vector<Vector3> middles;
    for (const GimgWriter::Mesh& post : LevelFlagPosts()) {
        if (post.name == "FlagLeft" || post.name == "FlagRight") {
            Vector3 middle(0.0f, 0.0f, 0.0f);
            for (const Vector3& corner : post.positions) {
                middle += corner * (1.0f / static_cast<float>(post.positions.size()));
            }
            middles.push_back(post.name == "FlagLeft" ? middle : Vector3(-middle.x, middle.y, middle.z));
        }
    }
    ASSERT_EQ(middles.size(), 2u);
    for (const Vector3& middle : middles) {
        EXPECT_LT(middle.x, 0.0f);
        EXPECT_GT(middle.x, -30.0f);
        EXPECT_NEAR(middle.z, start.z, 8.0f);
    }
    EXPECT_NEAR(middles[0].x, middles[1].x, 0.5f);
    EXPECT_NEAR(middles[0].z, middles[1].z, 0.5f);
}

}  // namespace
