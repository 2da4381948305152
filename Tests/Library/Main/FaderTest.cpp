/*
 * Checks Fader, a value that starts at 1. FadeTo(target, time) sets a linear rate of (target -
 * value) / time. Each Update(dt) moves the value by rate * dt and stops exactly on the target,
 * after which FinishedFading is true. SetFade places the value at once and ends any fade.
 */
#include "Library/Main/Fader.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(Fader, StartsAtOneAndFinished) {
    Fader fader;
    EXPECT_EQ(fader.GetFadeValue(), 1.0f);
    EXPECT_TRUE(fader.FinishedFading());
    fader.Update(1.0f);
    EXPECT_EQ(fader.GetFadeValue(), 1.0f);
}

// Rate (0 - 1) / 2 = -0.5 a second, so each half-second step takes 0.25 off.
TEST(Fader, FadesLinearlyAndStopsOnTheTarget) {
    Fader fader;
    fader.FadeTo(0.0f, 2.0f);
    EXPECT_FALSE(fader.FinishedFading());
    for (const float expected : {0.75f, 0.5f, 0.25f}) {
        fader.Update(0.5f);
        EXPECT_FLOAT_EQ(fader.GetFadeValue(), expected);
        EXPECT_FALSE(fader.FinishedFading());
    }
    fader.Update(0.5f);
    EXPECT_EQ(fader.GetFadeValue(), 0.0f);
    EXPECT_TRUE(fader.FinishedFading());
    fader.Update(0.5f);
    EXPECT_EQ(fader.GetFadeValue(), 0.0f);
}

// Each dt is longer than the fade: 0 to 0.3 at 0.3 a second over 5 s would reach 1.5. EXPECT_EQ
// demands the exact target, not a near value.
TEST(Fader, StepBeyondTheRestLandsExactlyOnTheTarget) {
    struct Case {
        float from, target, time, dt;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 0.3f, 1.0f, 5.0f},
                                           {1.0f, -0.7f, 0.25f, 1.0f},
                                           {0.1f, 0.2f, 3.0f, 3.5f}}) {
        Fader fader;
        fader.SetFade(c.from);
        fader.FadeTo(c.target, c.time);
        fader.Update(c.dt);
        EXPECT_EQ(fader.GetFadeValue(), c.target);
        EXPECT_TRUE(fader.FinishedFading());
    }
}

TEST(Fader, SameTargetKeepsTheRateOtherTargetRestarts) {
    Fader fader;
    fader.FadeTo(0.0f, 1.0f);
    fader.Update(0.5f);
    fader.FadeTo(0.0f, 10.0f);  // ignored: the running fade keeps its rate of -1 a second
    fader.Update(0.25f);
    EXPECT_FLOAT_EQ(fader.GetFadeValue(), 0.25f);

    fader.FadeTo(1.25f, 2.0f);  // from 0.25 at +0.5 a second
    fader.Update(1.0f);
    // 0.25 + 0.5 * 1 = 0.75; the next second would pass 1.25, so the value stops there.
    EXPECT_FLOAT_EQ(fader.GetFadeValue(), 0.75f);
    fader.Update(1.0f);
    EXPECT_EQ(fader.GetFadeValue(), 1.25f);
    EXPECT_TRUE(fader.FinishedFading());

    // Once finished, the same target starts a new fade.
    fader.SetFade(0.0f);
    fader.FadeTo(1.25f, 1.25f);
    EXPECT_FALSE(fader.FinishedFading());
}

TEST(Fader, ZeroTimeJumpsAndKeepsTheLastTarget) {
    Fader fader;
    fader.FadeTo(0.5f, 1.0f);
    fader.FadeTo(3.0f, 0.0f);
    EXPECT_EQ(fader.GetFadeValue(), 3.0f);
    EXPECT_TRUE(fader.FinishedFading());
    // The last target is still 0.5: fading there from 3 now goes down.
    fader.FadeTo(0.5f, 1.0f);
    // Rate (0.5 - 3) / 1 = -2.5; after half a second, 3 - 1.25 = 1.75.
    fader.Update(0.5f);
    EXPECT_FLOAT_EQ(fader.GetFadeValue(), 1.75f);
}

TEST(Fader, SetFadeEndsARunningFade) {
    Fader fader;
    fader.FadeTo(0.0f, 1.0f);
    fader.SetFade(0.4f);
    EXPECT_TRUE(fader.FinishedFading());
    fader.Update(1.0f);
    EXPECT_EQ(fader.GetFadeValue(), 0.4f);
}

// Nothing is left to fade, so the fade is finished without any Update.
TEST(Fader, TargetEqualToTheValueIsFinishedAtOnce) {
    Fader fader;
    fader.FadeTo(1.0f, 2.0f);
    EXPECT_TRUE(fader.FinishedFading());
    EXPECT_EQ(fader.GetFadeValue(), 1.0f);
}

// A time of -2 gives a rate of (0 - 1) / -2 = +0.5, pointing away from 0. The test expects the
// first Update to land on 0 anyway.
TEST(Fader, NegativeTimeEndsOnTheTargetAtTheNextUpdate) {
    Fader fader;
    fader.FadeTo(0.0f, -2.0f);
    EXPECT_FALSE(fader.FinishedFading());
    fader.Update(0.1f);
    EXPECT_EQ(fader.GetFadeValue(), 0.0f);
    EXPECT_TRUE(fader.FinishedFading());
}

TEST(Fader, RateThatIsNoNumberJumpsInsteadOfFadingForever) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Fader tiny;
    tiny.SetFade(-3.0e38f);
    // 3e38 - (-3e38) lies past the float range, so the rate becomes infinite.
    tiny.FadeTo(3.0e38f, 1.0e-30f);  // the rate overflows
    EXPECT_TRUE(tiny.FinishedFading());
    EXPECT_EQ(tiny.GetFadeValue(), 3.0e38f);

    Fader broken;
    broken.SetFade(nan);
    // NaN minus anything is NaN, so the rate is NaN. The fader jumps to 0.5 at once instead.
    broken.FadeTo(0.5f, 1.0f);
    EXPECT_TRUE(broken.FinishedFading());
    EXPECT_EQ(broken.GetFadeValue(), 0.5f);
}

TEST(Fader, PausedFrameLeavesARunningFadeAsItIs) {
    Fader fader;
    fader.FadeTo(0.0f, 1.0f);
    // A dt of 0 moves nothing but leaves the fade running.
    fader.Update(0.0f);
    EXPECT_EQ(fader.GetFadeValue(), 1.0f);
    EXPECT_FALSE(fader.FinishedFading());
}

}  // namespace
