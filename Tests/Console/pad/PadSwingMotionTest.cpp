#include "Console/pad/PadSwingMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The swing button's frames ('1' held, '0' let go) and, per frame, what the remote did: 'j'
// the press's jerk (up and along z), 'b' the forward swing's burst along z alone, 'h' held back
// (pointing down and still), '.' the tilt as the keys left it.
std::string SwingMotionOf(const std::string& held) {
    PadSwingMotion swing(3.0f, 2, 5);
    std::string seen;
    for (const char frame : held) {
        f32 acc[3] = {0.0f, -1.0f, 0.0f};
        swing.Next(frame == '1', acc);
        if (acc[2] > 2.0f) {
            seen += acc[1] > 1.8f ? 'j' : (acc[1] < 0.0f ? 'b' : '?');
        } else if (acc[1] > 0.0f && acc[2] > 0.9f) {
            seen += 'h';
        } else {
            seen += acc[1] == -1.0f && acc[2] == 0.0f ? '.' : '?';
        }
    }
    return seen;
}

TEST(PadSwingMotionTest, ATapShakesAndAHeldSwingStaysBackUntilItsLongerForwardSwing) {
    struct Case {
        const char* held;
        const char* motion;
    };
    const Case cases[] = {
        // A tap: the press's jerk alone, however early the button is let go.
        {"1000000", "jj....."},
        {"1100000", "jj....."},
        // Held: the jerk back, held back still, and let go the forward swing, longer than the
        // jerk and along the remote alone.
        {"11110000000", "jjhhbbbbb.."},
        {"1111110000000", "jjhhhhbbbbb.."},
        // Pressed again during the forward swing: a new jerk, here a tap.
        {"1110011000000", "jjhbbjj......"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwingMotionOf(c.held), c.motion) << c.held;
    }
}

TEST(PadSwingMotionTest, HeldBackTheRemotePointsPastStraightDown) {
    PadSwingMotion swing(3.0f, 1, 4);
    f32 acc[3] = {0.5f, -1.0f, 0.0f};
    swing.Next(true, acc);
    f32 held[3] = {0.5f, -1.0f, 0.0f};
    swing.Next(true, held);
    // Pitched past a right angle: a program reading the pitch as atan2(z, -y) sees more than 90 degrees.
    EXPECT_GT(std::atan2(held[2], -held[1]), 3.14159265f / 2.0f);
    EXPECT_NEAR(held[0], 0.0f, 1e-6f);
    EXPECT_NEAR(std::hypot(held[1], held[2]), 1.0f, 1e-5f);
}

}  // namespace
