#include "Tools/SampleDisc/SampleBiathlonLevel.h"

#include "Tests/Tools/SampleDisc/PictureTexels.h"

#include <gtest/gtest.h>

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

}  // namespace
