#include "Tools/SampleDisc/SampleBiathlonLevel.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct Texel {
    int brightness;
    int alpha;
};

// The track's picture at the share u across the band (the first row).
Texel Across(const SampleTextures::Picture& picture, float u) {
    const std::uint32_t x = static_cast<std::uint32_t>(u * static_cast<float>(picture.width));
    const std::uint8_t* const p = &picture.rgba[4 * x];
    return {p[0] + p[1] + p[2], p[3]};
}

// The groomed track shows on the white field: pressed snow with two darker grooves a ski's
// width apart in the middle, fading out at the band's edges so that it has no hard border.
TEST(SampleBiathlonLevel, TheTracksPictureHasTwoDarkGroovesInPressedSnowWithSoftEdges) {
    const SampleTextures::Picture picture = SampleBiathlonLevel::TrackPicture();
    ASSERT_EQ(picture.rgba.size(), 4u * picture.width * picture.height);
    const Texel middle = Across(picture, 0.5f);
    const Texel groove = Across(picture, 0.5f - 0.09f);
    const Texel otherGroove = Across(picture, 0.5f + 0.09f);
    EXPECT_EQ(middle.alpha, 255);
    EXPECT_LT(groove.brightness + 60, middle.brightness);
    EXPECT_LT(otherGroove.brightness + 60, middle.brightness);
    EXPECT_LT(Across(picture, 0.0f).alpha, 20);
    EXPECT_LT(Across(picture, 0.99f).alpha, 20);
    EXPECT_GT(Across(picture, 0.1f).alpha, Across(picture, 0.03f).alpha);
}

}  // namespace
