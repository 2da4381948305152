#include "Tools/SampleDisc/SampleTrophy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Look {
    const char* label;
    float red;
    float green;
    float blue;
};

// Every label the sample cups carry, each on its colour.
constexpr Look LOOKS[] = {{"SKI", 0.15f, 0.35f, 0.8f}, {"SB", 0.1f, 0.6f, 0.55f},   {"TUBE", 0.85f, 0.45f, 0.1f},
                          {"SLED", 0.7f, 0.15f, 0.2f}, {"BOB", 0.45f, 0.2f, 0.7f},   {"B+C", 0.2f, 0.5f, 0.2f},
                          {"WIN", 0.8f, 0.6f, 0.1f},   {"CURL", 0.2f, 0.45f, 0.75f}, {"BIA", 0.2f, 0.5f, 0.2f}};

const std::uint8_t* CupTexel(const SampleTextures::Picture& picture, std::uint32_t x, std::uint32_t y) {
    return &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
}

float FromMiddle(const SampleTextures::Picture& picture, std::uint32_t x, std::uint32_t y) {
    const float middle = static_cast<float>(picture.width) / 2.0f;
    return std::hypot(static_cast<float>(x) + 0.5f - middle, static_cast<float>(y) + 0.5f - middle);
}

}  // namespace

// From the ceremony's cameras the plates are a few dozen pixels across: each label is drawn as
// large as fits inside the coloured face, its letters' box reaching well out towards the rim,
// and the face's own colour still shows all round inside the rim (a letter reaching it would
// run into the white ring).
TEST(SampleTrophy, EveryEmblemsLabelIsLargeAndInsideItsColouredFace) {
    for (const Look& look : LOOKS) {
        SampleTextures::Picture picture;
        std::string error;
        ASSERT_TRUE(SampleTrophy::Emblem(look.label, look.red, look.green, look.blue, picture, error)) << error;
        const float face = SampleTrophy::FACE_RADIUS;
        const int colour[3] = {static_cast<int>(255.0f * look.red), static_cast<int>(255.0f * look.green),
                               static_cast<int>(255.0f * look.blue)};
        int top = static_cast<int>(picture.height), bottom = -1, left = static_cast<int>(picture.width), right = -1;
        for (std::uint32_t y = 0; y < picture.height; ++y) {
            for (std::uint32_t x = 0; x < picture.width; ++x) {
                const std::uint8_t* texel = CupTexel(picture, x, y);
                const float r = FromMiddle(picture, x, y);
                if (r > face - 4.0f && r < face - 2.0f) {
                    for (int c = 0; c < 3; ++c) {
                        ASSERT_LE(std::abs(texel[c] - colour[c]), 12) << look.label << " at " << x << "," << y;
                    }
                }
                if (r < face - 2.0f && texel[0] > 220 && texel[1] > 220 && texel[2] > 220) {
                    top = std::min(top, static_cast<int>(y));
                    bottom = std::max(bottom, static_cast<int>(y));
                    left = std::min(left, static_cast<int>(x));
                    right = std::max(right, static_cast<int>(x));
                }
            }
        }
        ASSERT_GE(bottom, top) << look.label;
        // The letters' box reaches well out towards the rim: the label is as large as fits.
        const float middle = static_cast<float>(picture.width) / 2.0f;
        const float halfWidth = std::max(static_cast<float>(right + 1) - middle, middle - static_cast<float>(left));
        const float halfHeight = 0.5f * static_cast<float>(bottom + 1 - top);
        EXPECT_GT(std::hypot(halfWidth, halfHeight), 0.7f * face) << look.label;
    }
}
