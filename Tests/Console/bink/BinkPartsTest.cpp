/*
 * Tests two parts of the video player on their own, without a clip. BinkPlaneWriter lays a plane
 * out in tiles 8 texels wide and 4 lines tall, 32 bytes each. Within a tile, lines run in row
 * order, and tiles run across the padded width before moving down. BinkClock answers whether a
 * frame is early or late against a start frame, a start time and a rate given as a pair of
 * numbers.
 */
#include "Console/bink/BinkClock.h"
#include "Console/bink/BinkPlaneWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TileCase {
    u32 width;
    u32 height;
    u32 x;
    u32 y;
    // The expected byte offset is tile * 32 + (y % 4) * 8 + x % 8, with the tile counted across
    // the padded width.
    u32 offset;  // where texel (x, y) lies in the written plane
};

// Lines of distinct values (value = 16 y + x), so every texel is known.
std::vector<u8> Numbered(u32 width, u32 height) {
    // Every case is at most 16 wide and 8 tall, so 16 * y + x stays distinct and below 256.
    std::vector<u8> plane(width * height);
    for (u32 y = 0; y < height; ++y) {
        for (u32 x = 0; x < width; ++x) {
            plane[y * width + x] = u8(16 * y + x);
        }
    }
    return plane;
}

TEST(BinkPlaneWriter, WritesTilesOfEightByFourAndRepeatsTheEdgesIntoThePadding) {
    // 16 x 8 at (9, 5) falls in tile (5 / 4) * 2 + 9 / 8 = 3, at offset 96 + 8 + 1. A 10-wide
    // plane pads to 16 and gives the same offset.
    const TileCase cases[] = {
        {8, 4, 0, 0, 0},        {8, 4, 7, 0, 7},        {8, 4, 0, 1, 8},         {8, 4, 7, 3, 31},
        {16, 8, 8, 0, 32},      {16, 8, 0, 4, 64},      {16, 8, 9, 5, 64 + 32 + 8 + 1},
        {10, 6, 9, 5, 2 * 32 + 32 + 8 + 1},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.x << "," << c.y);
        const std::vector<u8> source = Numbered(c.width, c.height);
        // Filled with 0xEE, so a byte the writer skipped shows up.
        std::vector<u8> out(BinkPlaneWriter::PlaneBytes(c.width, c.height), 0xEE);
        BinkPlaneWriter::Write(source.data(), int(c.width), c.width, c.height, out.data());
        EXPECT_EQ(out[c.offset], u8(16 * c.y + c.x));
    }
    // A 10 x 6 plane pads to 16 x 8: texel (15, 7) repeats the last column and line.
    const std::vector<u8> source = Numbered(10, 6);
    std::vector<u8> out(BinkPlaneWriter::PlaneBytes(10, 6), 0xEE);
    BinkPlaneWriter::Write(source.data(), 10, 10, 6, out.data());
    // (15, 7) falls in tile 3, at offset 96 + 24 + 7. It holds the value of (9, 5), the last real
    // texel.
    EXPECT_EQ(out[3 * 32 + 3 * 8 + 7], u8(16 * 5 + 9));
}

TEST(BinkClock, FramesAreDueOneFrameTimeApartFromTheStart) {
    BinkClock clock;
    const OSTime second = OS_TIMER_CLOCK;
    // Frame 1 is due at time 0, and each later frame comes due 1001/30000 of a second after the
    // one before.
    clock.Start(30000, 1001, 1, 0);
    EXPECT_FALSE(clock.IsEarly(1, 0));
    EXPECT_TRUE(clock.IsEarly(2, second * 1001 / 30000 - 1));
    EXPECT_FALSE(clock.IsEarly(2, second * 1001 / 30000));
    EXPECT_FALSE(clock.IsLate(1, second * 1001 / 30000 - 1));
    // Frame 1 becomes late at the instant frame 2 comes due.
    EXPECT_TRUE(clock.IsLate(1, second * 1001 / 30000));
    // A restart at frame 10 makes it due at the restart.
    clock.Start(30000, 1001, 10, 5 * second);
    EXPECT_FALSE(clock.IsEarly(10, 5 * second));
    EXPECT_TRUE(clock.IsEarly(11, 5 * second));
}

TEST(BinkClock, ARateOfZeroPlaysAtThirtyFramesASecond) {
    BinkClock clock;
    // Both numbers of the rate are 0. The expectations below hold only at 30 frames a second.
    clock.Start(0, 0, 1, 0);
    EXPECT_TRUE(clock.IsEarly(2, OS_TIMER_CLOCK / 30 - 1));
    EXPECT_FALSE(clock.IsEarly(2, OS_TIMER_CLOCK / 30));
}

}  // namespace
