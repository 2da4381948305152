#include "Tools/SampleDisc/SampleMenus.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The pointer is drawn at a fixed share of its picture's size over every screen, pale buttons
// and snow among them: a white arrow large enough to find at a glance, whose white never
// touches the clear texels round it, so a dark rim shows on white and a white core on dark.
TEST(SampleMenusPointer, IsALargeWhiteArrowWithADarkRimAllRound) {
    const SampleTextures::Picture pointer = SampleMenus::CursorPicture();
    ASSERT_EQ(pointer.rgba.size(), std::size_t{pointer.width} * pointer.height * 4);
    const auto texel = [&](int x, int y) -> const std::uint8_t* {
        return &pointer.rgba[(static_cast<std::size_t>(y) * pointer.width + static_cast<std::size_t>(x)) * 4];
    };
    const auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < static_cast<int>(pointer.width) && y < static_cast<int>(pointer.height) &&
               texel(x, y)[3] == 255;
    };
    const auto whiteAt = [&](int x, int y) { return opaque(x, y) && texel(x, y)[0] == 255 && texel(x, y)[2] == 255; };
    // The tip, the hot spot, at the top-left corner.
    EXPECT_TRUE(opaque(1, 1));
    int whites = 0;
    int rims = 0;
    int lowest = 0;
    for (int y = 0; y < static_cast<int>(pointer.height); ++y) {
        for (int x = 0; x < static_cast<int>(pointer.width); ++x) {
            if (!opaque(x, y)) {
                EXPECT_EQ(texel(x, y)[3], 0) << x << ", " << y;
                continue;
            }
            lowest = y;
            if (!whiteAt(x, y)) {
                ++rims;
                EXPECT_EQ(texel(x, y)[0], SampleMenus::RIM_COLOUR[0]) << x << ", " << y;
                continue;
            }
            ++whites;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    EXPECT_TRUE(opaque(x + dx, y + dy)) << x << ", " << y;
                }
            }
        }
    }
    // Drawn at seven tenths of its texels, the arrow stands well over thirty pixels tall.
    EXPECT_GE(lowest, 48);
    EXPECT_GT(whites, 300);
    EXPECT_GT(rims, 200);
}

}  // namespace
