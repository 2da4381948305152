#include "Console/pad/PadReadingClock.h"
#include "Console/pad/PadSwingMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A tenth of a second a frame, one reading each.
constexpr f32 TENTH = 0.1f;
constexpr PadReadingClock::Readings ONE_READING{1, TENTH};

// One frame's reading of the swing, starting from the remote held forward.
void SwingReading(PadSwingMotion& swing, bool held, f32 frameSeconds, const PadReadingClock::Readings& readings,
                  f32 (*motion)[3]) {
    for (s32 i = 0; i < readings.count; ++i) {
        motion[i][0] = 0.0f;
        motion[i][1] = -1.0f;
        motion[i][2] = 0.0f;
    }
    swing.Next(held, frameSeconds, readings, motion);
}

// What one reading showed, for a swing of 3 g: 'j' the press's jerk (along z, and up or down y
// by the whole 3 g), 'b' the forward swing (along z and down y by half as much at most), 'h' held
// back (pointing down and still), '.' the tilt as the keys left it.
char MotionOf(const f32* acc) {
    if (acc[2] > 2.0f && (acc[1] > 1.8f || acc[1] < -2.7f)) {
        return 'j';
    }
    if (acc[1] < -1.0f && acc[2] > 0.0f) {
        return 'b';
    }
    if (acc[1] > 0.0f && acc[2] > 0.9f) {
        return 'h';
    }
    return acc[1] == -1.0f && acc[2] == 0.0f ? '.' : '?';
}

// The swing button's frames ('1' held, '0' let go) and, per frame, what the remote did. The
// forward swing lasts as many seconds as the button was held, up to one.
std::string SwingMotionOf(const std::string& held) {
    PadSwingMotion swing(3.0f, 2, 1.0f, 1.0f);
    std::string seen;
    for (const char frame : held) {
        f32 motion[1][3];
        SwingReading(swing, frame == '1', TENTH, ONE_READING, motion);
        seen += MotionOf(motion[0]);
    }
    return seen;
}

TEST(PadSwingMotionTest, ATapShakesAndAHeldSwingStaysBackUntilItsForwardSwingAsLongAsTheHold) {
    struct Case {
        const char* held;
        const char* motion;
    };
    const Case cases[] = {
        // A tap: the press's jerk alone, however early the button is let go.
        {"1000000", "jj....."},
        {"1100000", "jj....."},
        // Held: the jerk back, held back still, and let go the forward swing along the remote
        // alone, the longer the longer the hold, up to the longest.
        {"11110000000", "jjhhbbbb..."},
        {"1111110000000", "jjhhhhbbbbbb."},
        {"111111111111100000000000000", "jjhhhhhhhhhhhbbbbbbbbbb...."},
        // Pressed again during the forward swing: a new jerk, here a tap.
        {"1110011000000", "jjhbbjj......"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwingMotionOf(c.held), c.motion) << c.held;
    }
}

// The same hold gives the same forward swing in time whatever the frames: held 1.2 s and let
// go, the swing's readings (as the reading clock spreads them) last 0.4 s at every frame rate.
TEST(PadSwingMotionTest, TheForwardSwingLastsTheSameTimeAtEveryFrameRate) {
    const f32 frameTimes[] = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 20.0f, 0.1f};
    for (const f32 frameTime : frameTimes) {
        PadSwingMotion swing(3.0f, 4, 0.8f, 2.4f);
        PadReadingClock clock;
        const int heldFrames = static_cast<int>(std::lround(1.2f / frameTime));
        f32 swungSeconds = 0.0f;
        for (int frame = 0; frame < heldFrames + static_cast<int>(std::lround(1.0f / frameTime)); ++frame) {
            const PadReadingClock::Readings readings = clock.Next(frameTime);
            f32 motion[PadReadingClock::MAX_READINGS][3];
            SwingReading(swing, frame < heldFrames, frameTime, readings, motion);
            for (s32 i = 0; i < readings.count; ++i) {
                swungSeconds += MotionOf(motion[i]) == 'b' ? readings.seconds : 0.0f;
            }
        }
        EXPECT_NEAR(swungSeconds, 0.4f, 1.0f / PadReadingClock::READINGS_PER_SECOND) << frameTime;
    }
}

TEST(PadSwingMotionTest, HeldBackTheRemotePointsPastStraightDown) {
    PadSwingMotion swing(3.0f, 1, 0.1f, 1.0f);
    f32 motion[1][3] = {{0.5f, -1.0f, 0.0f}};
    swing.Next(true, TENTH, ONE_READING, motion);
    f32 held[1][3] = {{0.5f, -1.0f, 0.0f}};
    swing.Next(true, TENTH, ONE_READING, held);
    // Pitched past a right angle: a program reading the pitch as atan2(z, -y) sees more than 90 degrees.
    EXPECT_GT(std::atan2(held[0][2], -held[0][1]), 3.14159265f / 2.0f);
    EXPECT_NEAR(held[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(std::hypot(held[0][1], held[0][2]), 1.0f, 1e-5f);
}

// A remote's readings come at a steady rate however long the frames: over a second, as many at
// every frame rate; a frame faster than the readings still has its newest, and one longer than
// a read can deliver spreads what it can over its own time.
TEST(PadReadingClockTest, ReadingsComeAtTheirOwnRateWhateverTheFrames) {
    struct Case {
        f32 frameTime;
        int frames;
        int readings;
    };
    const int perSecond = static_cast<int>(PadReadingClock::READINGS_PER_SECOND);
    const Case cases[] = {
        {1.0f / 60.0f, 60, perSecond},
        {1.0f / 30.0f, 30, perSecond},
        {1.0f / 20.0f, 20, perSecond},
        {0.1f, 10, perSecond},
        {1.0f / 500.0f, 500, 500},
        {0.25f, 4, 4 * PadReadingClock::MAX_READINGS},
    };
    for (const Case& c : cases) {
        PadReadingClock clock;
        int readings = 0;
        f32 seconds = 0.0f;
        for (int frame = 0; frame < c.frames; ++frame) {
            const PadReadingClock::Readings next = clock.Next(c.frameTime);
            EXPECT_GE(next.count, 1) << c.frameTime;
            EXPECT_LE(next.count, PadReadingClock::MAX_READINGS) << c.frameTime;
            readings += next.count;
            seconds += static_cast<f32>(next.count) * next.seconds;
        }
        EXPECT_NEAR(readings, c.readings, 1) << c.frameTime;
        EXPECT_NEAR(seconds, static_cast<f32>(c.frames) * c.frameTime, 0.01f) << c.frameTime;
    }
}

}  // namespace
