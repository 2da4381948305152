#include "Tools/SampleDisc/SampleBiathlonLevel.h"

#include "Tests/Tools/SampleDisc/PictureTexels.h"
#include "Tests/Tools/SampleDisc/SceneryRays.h"
#include "Tools/SampleDisc/SampleBiathlon.h"
#include "Tools/SampleDisc/SampleTrees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The track's picture at the share u across the band (the first row).
Texel Across(const SampleTextures::Picture& picture, float u) {
    return TexelAt(picture, static_cast<std::size_t>(u * static_cast<float>(picture.width)), 0);
}

// The groomed track shows on the white field: pressed snow with two darker grooves a ski's
// width apart in the middle, fading out at the band's edges so that it has no hard border.
TEST(SampleBiathlonLevel, TheTracksPictureHasTwoDarkGroovesInPressedSnowWithSoftEdges) {
    const SampleTextures::Picture picture = SampleBiathlonLevel::TrackPicture();
    ASSERT_EQ(picture.rgba.size(), 4u * picture.width * picture.height);
    const Texel middle = Across(picture, 0.5f);
    const Texel groove = Across(picture, 0.5f - 0.09f);
    const Texel otherGroove = Across(picture, 0.5f + 0.09f);
    EXPECT_EQ(middle.a, 255);
    EXPECT_LT(groove.Brightness() + 60, middle.Brightness());
    EXPECT_LT(otherGroove.Brightness() + 60, middle.Brightness());
    EXPECT_LT(Across(picture, 0.0f).a, 20);
    EXPECT_LT(Across(picture, 0.99f).a, 20);
    EXPECT_GT(Across(picture, 0.1f).a, Across(picture, 0.03f).a);
}

// The downhill section (from 0.28 to 0.40 of the loop) runs down the hill steeply enough that
// a crouched skier gets fast enough to fall when he lets the balance go; the uphill before it
// climbs.
TEST(SampleBiathlonLevel, TheDownhillRunsSteeplyDownTheHillThatTheUphillClimbs) {
    constexpr float STEP = 0.002f;
    const float along = 2.0f * 3.14159265f * SampleBiathlonLevel::COURSE_RADIUS * STEP;
    float steepest = 0.0f;
    for (float t = 0.28f; t < 0.40f; t += STEP) {
        const float drop = SampleBiathlonLevel::CoursePoint(t).y - SampleBiathlonLevel::CoursePoint(t + STEP).y;
        steepest = std::max(steepest, drop / along);
    }
    EXPECT_GT(steepest, 0.4f);
    EXPECT_GT(SampleBiathlonLevel::CoursePoint(0.28f).y - SampleBiathlonLevel::CoursePoint(0.40f).y, 8.0f);
    EXPECT_GT(SampleBiathlonLevel::CoursePoint(0.26f).y, SampleBiathlonLevel::CoursePoint(0.14f).y + 1.0f);
}

// How far a point lies from the loop's line, seen from above.
float BiathlonFromTheLoop(const Vector3& p) {
    return std::fabs(std::hypot(p.x, p.z) - SampleBiathlonLevel::COURSE_RADIUS);
}

// How far a point lies from the range's line of fire (the stand to the middle target), seen
// from above.
float BiathlonFromTheLineOfFire(const Vector3& p) {
    const Matrix4 stand = SampleBiathlonLevel::RangePlacement();
    const Vector3 from = stand * Vector3(0.0f, 0.0f, 0.0f);
    const Vector3 to = stand * SampleBiathlon::TargetPosition(2);
    const Vector3 line(to.x - from.x, 0.0f, to.z - from.z);
    const Vector3 rel(p.x - from.x, 0.0f, p.z - from.z);
    const float t = std::clamp(rel.DotProduct(line) / line.DotProduct(line), 0.0f, 1.0f);
    const Vector3 off = rel - line * t;
    return std::hypot(off.x, off.z);
}

// The forest lines the loop on both sides, its trees standing on the snow; no tree's crown
// (at the largest size the collection gives a tree) reaches over the groomed track, and none
// stands in the range's line of fire.
TEST(SampleBiathlonLevel, TheForestLinesTheLoopClearOfTheTrackAndTheLineOfFire) {
    const std::vector<Vector3> trees = SampleBiathlonLevel::TreePlaces();
    ASSERT_GE(trees.size(), 30u);
    constexpr float LARGEST_TREE = 1.2f;
    int inside = 0;
    for (const Vector3& tree : trees) {
        EXPECT_FLOAT_EQ(tree.y, SampleBiathlonLevel::Height(tree.x, tree.z));
        EXPECT_GT(BiathlonFromTheLoop(tree),
                  SampleBiathlonLevel::TRACK_WIDTH * 0.5f + SampleTrees::CROWN_RADIUS * LARGEST_TREE + 1.0f);
        EXPECT_GT(BiathlonFromTheLineOfFire(tree), 5.0f);
        inside += std::hypot(tree.x, tree.z) < SampleBiathlonLevel::COURSE_RADIUS ? 1 : 0;
    }
    EXPECT_GT(inside, static_cast<int>(trees.size()) / 4);
    EXPECT_LT(inside, static_cast<int>(trees.size()) * 3 / 4);
}

// The banners, the range's shelter and fences stand beside the track, not on it: the skier
// never meets them, and the level's collision (the snowfield's model alone) does not hold them.
TEST(SampleBiathlonLevel, TheSceneryStandsBesideTheTrack) {
    const GimgWriter::Model scenery = SampleBiathlonLevel::Scenery();
    int vertices = 0;
    for (const GimgWriter::Mesh& mesh : scenery.meshes) {
        for (const Vector3& p : mesh.positions) {
            EXPECT_GT(BiathlonFromTheLoop(p), SampleBiathlonLevel::TRACK_WIDTH * 0.5f + 0.5f)
                << mesh.name << " at (" << p.x << ", " << p.z << ")";
            ++vertices;
        }
    }
    EXPECT_GT(vertices, 0);
    EXPECT_NE(scenery.name, SampleBiathlonLevel::Model().name);
}

// From anywhere on the loop, looking out level or a little above, every direction meets the
// snow, the far forest or the mountains, turned towards the skier: the sky begins above a
// ridge, not at a white edge of the field.
TEST(SampleBiathlonLevel, TheHorizonIsAForestAndMountainsAllRound) {
    const std::vector<GimgWriter::Model> level = {SampleBiathlonLevel::Model(), SampleBiathlonLevel::Scenery()};
    constexpr int AZIMUTHS = 48;
    for (const float share : {0.0f, 0.3f, 0.55f, 0.8f}) {
        const Vector3 eye = SampleBiathlonLevel::CoursePoint(share) + Vector3(0.0f, 2.0f, 0.0f);
        int open = 0;
        for (int i = 0; i < AZIMUTHS; ++i) {
            const float a = 6.28318531f * static_cast<float>(i) / AZIMUTHS;
            for (const float rise : {0.0f, 0.02f}) {
                Vector3 direction(std::sin(a), rise, std::cos(a));
                direction.Normalize();
                open += SceneryRays::MeetsAFront(level, eye, direction, 5000.0f) ? 0 : 1;
            }
        }
        EXPECT_EQ(open, 0) << "at the share " << share;
    }
}

}  // namespace
