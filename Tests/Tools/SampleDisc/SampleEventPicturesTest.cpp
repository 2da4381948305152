#include "Tests/Tools/SampleDisc/PictureTexels.h"
#include "Tools/SampleDisc/SampleEventPictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The box around the texels drawn in the caption's pure white: the slope's snow is never quite
// white, so only writing is.
struct EventPicturesWriting {
    int left = 1 << 20;
    int right = -1;
    int bottom = -1;
};

EventPicturesWriting WritingOf(const SampleTextures::Picture& picture) {
    EventPicturesWriting box;
    for (std::size_t y = 0; y < picture.height; ++y) {
        for (std::size_t x = 0; x < picture.width; ++x) {
            const Texel texel = TexelAt(picture, x, y);
            if (texel.r == 255 && texel.g == 255 && texel.b == 255) {
                box.left = std::min(box.left, int(x));
                box.right = std::max(box.right, int(x));
                box.bottom = std::max(box.bottom, int(y));
            }
        }
    }
    return box;
}

// The tiles sit under the event's name in the player's language: a name written into the
// picture would show English under it. Only the number is written, narrow, and in the sky
// above the slope, where white stands out.
TEST(SampleEventPictures, TheTilesCarryOnlyTheEventsNumberAboveTheSnow) {
    using Kind = SampleEventPictures::Kind;
    constexpr int NUMBER_WIDTH = 40;
    constexpr int SNOW_TOP = 64;
    for (const Kind kind : {Kind::BIG, Kind::LONG}) {
        for (int competition = 0; competition < SampleEventPictures::COMPETITIONS; ++competition) {
            for (int number = 1; number <= SampleEventPictures::NUMBERS; ++number) {
                const EventPicturesWriting box = WritingOf(SampleEventPictures::Draw(kind, competition, number));
                ASSERT_GE(box.right, box.left) << "no number on " << competition << " " << number;
                EXPECT_LT(box.right - box.left, NUMBER_WIDTH) << competition << " " << number;
                EXPECT_LT(box.bottom, SNOW_TOP) << competition << " " << number;
            }
        }
    }
}

}  // namespace
