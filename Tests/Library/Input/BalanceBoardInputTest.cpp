#include "ScriptedPads.h"

#include "Console/pad/PadBoardScale.h"
#include "Library/Input/wii/BalanceBoardInput.h"

#include <gtest/gtest.h>

namespace {

// A board on channel 3 from frame 0; the zero point is asked for after frame 0, the
// temperature comes with frame 1, and frames of 0.25 s reach the 2 s of sampling in frame 8.
// The empty board weighs 0 kg in frames 1 to 4 and 1 kg a sensor from frame 5 on.
constexpr const char* BOARD =
    "0 0 type=core\n"
    "0 3 type=board weights=0,0,0,0 temp=25 battery=150\n"
    "5 3 weights=1,1,1,1\n";

class BalanceBoardTest : public testing::Test {
protected:
    explicit BalanceBoardTest(const char* script = BOARD) : pads(script) {
        WiiInput::Instance()->Init();
        board->Activate();
    }

    void MeasureZeroPoint() {
        ScriptedPads::Frames(1, STEP);
        board->SetZeroPoint(false);
        ScriptedPads::Frames(8, STEP);
    }

    static constexpr float STEP = 0.25f;
    ScriptedPads pads;
    BalanceBoardInput* board = BalanceBoardInput::Instance();
};

TEST_F(BalanceBoardTest, TheZeroPointIsTheMeanOfTwoSecondsOfSamples) {
    ScriptedPads::Frames(1, STEP);
    ASSERT_TRUE(board->IsConnected());
    board->SetZeroPoint(false);
    ScriptedPads::Frames(7, STEP);
    EXPECT_FALSE(board->IsReady());
    ScriptedPads::Frames(1, STEP);
    EXPECT_TRUE(board->IsReady());
    EXPECT_DOUBLE_EQ(board->GetZeroPoint()[0], PAD_BOARD_RAW_EMPTY + 0.5 * PAD_BOARD_RAW_PER_KG);
}

// A zero point asked for with waiting, on a board whose calibration never comes back, gives
// up after the five seconds of its bound (the test waits them out) instead of holding the
// program for good.
TEST_F(BalanceBoardTest, AWaitedZeroPointGivesUpWhenTheCalibrationNeverComes) {
    ScriptedPads::Frames(1, STEP);
    ASSERT_TRUE(board->IsConnected());
    WBCHostReset();
    WBCHostRefuseCalibration(true);
    board->SetZeroPoint(true);
    EXPECT_FALSE(board->IsZeroPointSet());
}

class BalanceBoardColdTest : public BalanceBoardTest {
protected:
    // No valid temperature until frame 4: the board is asked again until one comes.
    BalanceBoardColdTest() : BalanceBoardTest("0 3 type=board weights=0,0,0,0 temp=127\n4 3 temp=25\n") {}
};

TEST_F(BalanceBoardColdTest, SamplingWaitsForAValidTemperature) {
    MeasureZeroPoint();
    EXPECT_FALSE(board->IsReady());
    ScriptedPads::Frames(2, STEP);
    EXPECT_FALSE(board->IsReady());
    ScriptedPads::Frames(1, STEP);
    EXPECT_TRUE(board->IsReady());
}

class BalanceBoardWeightTest : public BalanceBoardTest {
protected:
    BalanceBoardWeightTest()
        : BalanceBoardTest("0 3 type=board weights=0,0,0,0 temp=25 battery=109\n"
                           "9 3 weights=10,20,30,40\n"
                           "10 3 err=1\n"
                           "11 3 err=0 battery=110\n") {}
};

TEST_F(BalanceBoardWeightTest, WeightsAnswerOnlyForAReadyBoardSomeoneStandsOn) {
    EXPECT_FLOAT_EQ(board->GetWeightValue(), 1.0f);
    MeasureZeroPoint();
    ASSERT_TRUE(board->IsReady());
    EXPECT_FALSE(board->ShouldCloseLowBatteryMessage());
    ScriptedPads::Frames(1, STEP);
    EXPECT_TRUE(board->IsStandingOn());
    EXPECT_FLOAT_EQ(board->GetWeightValue(1), 20.0f);
    EXPECT_FLOAT_EQ(board->GetWeightValue(), 100.0f);
    ScriptedPads::Frames(1, STEP);
    EXPECT_FALSE(board->IsStandingOn());
    EXPECT_FLOAT_EQ(board->GetWeightValue(2), 0.0001f);
    EXPECT_FLOAT_EQ(board->GetWeightValue(), 1.0f);
    ScriptedPads::Frames(1, STEP);
    EXPECT_TRUE(board->ShouldCloseLowBatteryMessage());
    EXPECT_EQ(board->GetBatteryLevel(), 1);
}

TEST_F(BalanceBoardWeightTest, ADriftedZeroPointIsAppliedAgain) {
    MeasureZeroPoint();
    // The board library's zero point drifts far above the empty board's values.
    const double drifted[4] = {5000.0, 5000.0, 5000.0, 5000.0};
    WBCSetZEROPoint(drifted, 4);
    ScriptedPads::Frames(1, STEP);
    EXPECT_FALSE(board->IsStandingOn());
    // The frame's update found the weights below the limit and handed the zero point back.
    board->ReadStatus();
    EXPECT_TRUE(board->IsStandingOn());
    EXPECT_FLOAT_EQ(board->GetWeightValue(3), 40.0f);
}

TEST_F(BalanceBoardWeightTest, TheTotalFallsBackToOneWhenTheLibraryRefusesIt) {
    MeasureZeroPoint();
    ScriptedPads::Frames(1, STEP);
    const s32 refusals[] = {WBC_ERROR_BAD_WEIGHT, WBC_ERROR_NEED_TEMPERATURE, WBC_ERROR_NOT_READY};
    for (s32 refusal : refusals) {
        WBCHostForceTGCResult(refusal);
        EXPECT_FLOAT_EQ(board->GetWeightValue(), 1.0f) << refusal;
    }
}

class BalanceBoardReconnectTest : public BalanceBoardTest {
protected:
    BalanceBoardReconnectTest()
        : BalanceBoardTest("0 3 type=board weights=1,1,1,1 temp=25\n"
                           "10 3 type=none\n"
                           "11 3 type=board weights=3,3,3,3\n") {}
};

TEST_F(BalanceBoardReconnectTest, AReconnectedBoardGetsItsZeroPointBackAfterTwoSeconds) {
    MeasureZeroPoint();
    ASSERT_TRUE(board->IsReady());
    const double zero = board->GetZeroPoint()[0];
    ScriptedPads::Frames(2, STEP);
    EXPECT_FALSE(board->IsReady());
    ScriptedPads::Frames(1, STEP);
    EXPECT_TRUE(board->IsConnected());
    EXPECT_FALSE(board->IsReady());
    ScriptedPads::Frames(9, STEP);
    EXPECT_TRUE(board->IsReady());
    EXPECT_DOUBLE_EQ(board->GetZeroPoint()[0], zero);
}

TEST(BalanceBoardConnection, ARefusedCalibrationLeavesTheBoardNotConnected) {
    ScriptedPads pads("0 3 type=board\n");
    WBCHostRefuseCalibration(true);
    WiiInput::Instance()->Init();
    BalanceBoardInput* board = BalanceBoardInput::Instance();
    board->Activate();
    ScriptedPads::Frames(3);
    EXPECT_FALSE(board->IsConnected());
    EXPECT_EQ(board->GetBatteryLevel(), 0);
}

TEST(BalanceBoardConnection, ABoardIsRefusedUntilTheGameActivatesIt) {
    ScriptedPads pads("0 3 type=board battery=150\n");
    WiiInput::Instance()->Init();
    BalanceBoardInput* board = BalanceBoardInput::Instance();
    ScriptedPads::Frames(2);
    EXPECT_FALSE(board->IsConnected());
    EXPECT_EQ(board->GetBatteryLevel(), 0);
    u32 type = 0;
    EXPECT_EQ(WPADProbe(3, &type), WPAD_ERR_NO_CONTROLLER);
}

TEST(BalanceBoardConnection, ARemoteOnTheBoardsChannelIsSentAwayOnceTheBoardIsActivated) {
    ScriptedPads pads("0 3 type=core\n1 3 type=core\n");
    WiiInput::Instance()->Init();
    BalanceBoardInput* board = BalanceBoardInput::Instance();
    ScriptedPads::Frames(1);
    board->Activate();
    u32 type = 0;
    EXPECT_EQ(WPADProbe(3, &type), WPAD_ERR_NO_CONTROLLER);
    ScriptedPads::Frames(2);
    EXPECT_EQ(WPADProbe(3, &type), WPAD_ERR_NO_CONTROLLER);
    EXPECT_FALSE(board->IsConnected());
}

}  // namespace
