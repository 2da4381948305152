#include "Library/Main/GameSpeedFactor.h"

#include "Library/CommonSettings.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from the default speed and gives the shared setting back.
class GameSpeedFactorTest : public testing::Test {
protected:
    void SetUp() override { speed() = 1.0f; }
    void TearDown() override { speed() = 1.0f; }

    static float& speed() { return CommonSettings::Instance()->gameSpeedFactor; }
};

TEST_F(GameSpeedFactorTest, StartsIdleAtOne) {
    GameSpeedFactor factor;
    EXPECT_EQ(factor.GetFadeValue(), 1.0f);
    EXPECT_TRUE(factor.FinishedFading());
    EXPECT_FALSE(factor.accelerationMode);
    EXPECT_EQ(factor.factorBeforeAcceleration, 1.0f);
}

TEST_F(GameSpeedFactorTest, IdleUpdatesLeaveTheSettingAlone) {
    GameSpeedFactor factor;
    speed() = 0.5f;  // as the global settings file may set it
    for (int frame = 0; frame < 3; ++frame) {
        factor.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(speed(), 0.5f);
}

TEST_F(GameSpeedFactorTest, FadeStartsFromTheSettingAndWritesEveryFrame) {
    GameSpeedFactor factor;
    speed() = 0.5f;
    factor.FadeTo(1.5f, 2.0f);
    EXPECT_EQ(speed(), 0.5f);  // nothing written before the first frame
    for (const float expected : {0.75f, 1.0f, 1.25f}) {
        factor.Update(0.5f);
        EXPECT_FLOAT_EQ(speed(), expected);
    }
    factor.Update(0.5f);
    EXPECT_EQ(speed(), 1.5f);
    EXPECT_TRUE(factor.FinishedFading());
    // After the fade the setting is somebody else's again.
    speed() = 0.2f;
    factor.Update(0.5f);
    EXPECT_EQ(speed(), 0.2f);
}

TEST_F(GameSpeedFactorTest, NewFadeDropsTheRunningOneAndStartsFromTheSetting) {
    GameSpeedFactor factor;
    factor.FadeTo(0.0f, 1.0f);
    factor.Update(0.5f);
    EXPECT_FLOAT_EQ(speed(), 0.5f);
    speed() = 2.0f;             // changed by someone else meanwhile
    factor.FadeTo(0.0f, 1.0f);  // same target: still restarted, from 2.0 at -2 a second
    factor.Update(0.25f);
    EXPECT_FLOAT_EQ(speed(), 1.5f);
}

TEST_F(GameSpeedFactorTest, ZeroTimeSetsTheSpeedAtOnce) {
    GameSpeedFactor factor;
    factor.FadeTo(0.25f, 0.0f);
    EXPECT_EQ(speed(), 0.25f);
    EXPECT_TRUE(factor.FinishedFading());
}

TEST_F(GameSpeedFactorTest, CallsThroughTheFaderReachTheOverrides) {
    GameSpeedFactor factor;
    Fader& fader = factor;
    speed() = 0.5f;
    fader.FadeTo(1.0f, 1.0f);
    fader.Update(0.5f);
    EXPECT_FLOAT_EQ(speed(), 0.75f);
}

}  // namespace
