#include "Tools/SampleDisc/SampleBiathlonLevel.h"

#include "Tests/Tools/SampleDisc/PictureTexels.h"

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

}  // namespace
