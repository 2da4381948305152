/*
 * Drives WiiInput through ScriptedPads scripts, whose lines give a frame, a channel and that
 * channel's settings, and checks what the input reports after each Update. The checks cover how
 * many present frames finish a connection, how busy probes and error samples leave earlier
 * readings in place, and when inactive channels are dropped. They also cover how motor time runs
 * out and how stick, aim, buttons and the rotation helper are computed. Each test's ScriptedPads
 * resets the session when built and ends it when destroyed, so no state passes between tests.
 */
#include "ScriptedPads.h"

#include "Library/Input/wii/WiiInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

TEST(WiiInputConnection, CountsThreePresentFramesAndFallsBackOnANoAnswer) {
    ScriptedPads pads("0 0 type=core\n4 0 type=none\n5 0 type=core\n");
    WiiInput* input = WiiInput::Instance();
    // Frame 0 brings a core remote, frame 4 answers no controller and frame 5 brings it back. The
    // third present update finishes the connection. The no-answer in the fifth update clears it,
    // and the returning remote has only one present frame by the sixth update, so it stays false.
    const bool expected[] = {false, false, true, true, false, false};
    for (bool done : expected) {
        ScriptedPads::Frames(1);
        EXPECT_EQ(input->IsPadConnectionDone(0), done);
    }
    EXPECT_EQ(input->GetActiveControllerCount(), 1);
}

TEST(WiiInputConnection, BusyProbesKeepCounterAndPointer) {
    // Frame 0 is present with the pointer at (0.5, 0.25). Frames 1 and 2 answer busy probes, and
    // the pointer of (-1, -1) in frame 1 is ignored. One present frame is short of the three a
    // connection needs, the busy frames do not add to that count, and the raw probe result is the
    // last one scripted.
    ScriptedPads pads("0 0 type=core pos=0.5,0.25\n1 0 probe=-2 pos=-1,-1\n2 0 probe=-3\n");
    WiiInput* input = WiiInput::Instance();
    ScriptedPads::Frames(3);
    float x = 0.0f;
    float y = 0.0f;
    input->GetAimPosition(0, x, y);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FALSE(input->IsPadConnectionDone(0));
    EXPECT_EQ(input->GetProbeResultRaw(0), WPAD_ERR_TRANSFER);
}

// A remote busy identifying an extension sends samples whose device type is not known yet;
// the channel keeps the type it had until the probe answers again.
TEST(WiiInputConnection, ABusyProbeKeepsTheDeviceTypeItHad) {
    ScriptedPads pads("0 0 type=nunchuk\n1 0 probe=-2\n2 0 probe=0\n");
    WiiInput* input = WiiInput::Instance();
    ScriptedPads::Frames(1);
    // A nunchuk remote reports the freestyle device type; frame 1's busy probe then carries no
    // type of its own.
    ASSERT_EQ(input->GetKPADStatusRaw(0, 0)->dev_type, WPAD_DEV_FREESTYLE);
    ScriptedPads::Frames(1);
    EXPECT_EQ(input->GetProbeResultRaw(0), WPAD_ERR_BUSY);
    EXPECT_EQ(input->GetKPADStatusRaw(0, 0)->dev_type, WPAD_DEV_FREESTYLE);
}

struct InactiveCase {
    const char* name;
    const char* script;
    int inactive;
    bool homeMenuShown;
    bool disconnected;
};

class WiiInputInactive : public testing::TestWithParam<InactiveCase> {};

TEST_P(WiiInputInactive, InactiveChannelsAreDisconnected) {
    ScriptedPads pads(GetParam().script);
    WiiInput* input = WiiInput::Instance();
    // The home menu flag is set before the first update. The channel is made inactive only after
    // one update has brought both devices in, and it is probed after two more.
    input->SetHomeMenuShown(GetParam().homeMenuShown);
    ScriptedPads::Frames(1);
    input->SetActive(GetParam().inactive, false);
    ScriptedPads::Frames(2);
    u32 type = 0;
    // A direct probe of the channel is the test's view of whether the input dropped it.
    const bool gone = WPADProbe(GetParam().inactive, &type) == WPAD_ERR_NO_CONTROLLER;
    EXPECT_EQ(gone, GetParam().disconnected);
}

// Remote: an inactive remote is dropped. HomeMenuShown: the same remote is kept while the home
// menu is shown.
INSTANTIATE_TEST_SUITE_P(
    Channels, WiiInputInactive,
    testing::Values(InactiveCase{"Remote", "0 0 type=core\n0 1 type=core\n", 1, false, true},
                    InactiveCase{"HomeMenuShown", "0 0 type=core\n0 1 type=core\n", 1, true, false},
                    // The board on channel 3 is kept; a remote there is not.
                    InactiveCase{"BoardKept", "0 0 type=core\n0 3 type=board\n", 3, false, false},
                    InactiveCase{"RemoteOnThree", "0 0 type=core\n0 3 type=core\n", 3, false, true}),
    [](const testing::TestParamInfo<InactiveCase>& info) { return std::string(info.param.name); });

TEST(WiiInputMotor, StopsInTheUpdateItsTimeRunsOut) {
    ScriptedPads pads("0 0 type=core\n");
    WiiInput* input = WiiInput::Instance();
    // A 0.5 s run checked at 0.2 s steps: 0.4 s after two updates is still inside it and 0.6 s
    // after the third is past it. So the motor stops in that third update, and the device sees one
    // start and one stop.
    input->StartMotor(0, 0.5f);
    ScriptedPads::Frames(2, 0.2f);
    EXPECT_TRUE(input->IsMotorStarted(0));
    ScriptedPads::Frames(1, 0.2f);
    EXPECT_FALSE(input->IsMotorStarted(0));
    EXPECT_EQ(pads.motors, (std::vector<std::pair<s32, bool>>{{0, true}, {0, false}}));
}

TEST(WiiInputMotor, StartingARunningMotorOnlyExtendsIt) {
    ScriptedPads pads("0 0 type=core\n");
    WiiInput* input = WiiInput::Instance();
    input->StartMotor(0, 0.5f);
    ScriptedPads::Frames(2, 0.2f);
    // The second start comes 0.4 s in, with 0.1 s left. Two more 0.2 s updates reach 0.8 s from
    // the first start, past the first run's end, yet the motor still runs and the device got no
    // second start command.
    input->StartMotor(0, 0.5f);
    ScriptedPads::Frames(2, 0.2f);
    EXPECT_TRUE(input->IsMotorStarted(0));
    EXPECT_EQ(pads.motors, (std::vector<std::pair<s32, bool>>{{0, true}}));
}

TEST(WiiInputStick, ReadsZeroWithoutANunchukAndKeepsTheLastPosition) {
    // Frame 1 swaps the nunchuk for a bare core remote, so its stick values have no nunchuk to
    // come from.
    ScriptedPads pads("0 0 type=nunchuk stick=0.5,-0.25\n1 0 type=core stick=0.9,0.9\n");
    WiiInput* input = WiiInput::Instance();
    ScriptedPads::Frames(1);
    float x = 0.0f;
    float y = 0.0f;
    input->GetStickPosition(0, x, y);
    EXPECT_FLOAT_EQ(x, 0.5f);
    ScriptedPads::Frames(1);
    input->GetStickPosition(0, x, y);
    // With no nunchuk the stick reads zero, while the last-position query still answers the
    // nunchuk's final reading.
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    input->GetStickLastPosition(0, x, y);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, -0.25f);
}

TEST(WiiInputAim, DeltaIsPreviousMinusCurrent) {
    // The first update has (0, 0) as its previous aim: 0 - 0.25 = -0.25 and 0 - 0.5 = -0.5. The
    // second goes from (0.25, 0.5) to (0.5, 0): 0.25 - 0.5 = -0.25 and 0.5 - 0 = 0.5.
    ScriptedPads pads("0 0 type=core pos=0.25,0.5\n1 0 pos=0.5,0\n");
    WiiInput* input = WiiInput::Instance();
    ScriptedPads::Frames(1);
    float dx = 0.0f;
    float dy = 0.0f;
    input->GetAimDelta(0, dx, dy);
    EXPECT_FLOAT_EQ(dx, -0.25f);
    EXPECT_FLOAT_EQ(dy, -0.5f);
    ScriptedPads::Frames(1);
    input->GetAimDelta(0, dx, dy);
    EXPECT_FLOAT_EQ(dx, -0.25f);
    EXPECT_FLOAT_EQ(dy, 0.5f);
}

TEST(WiiInputNunchuk, ASampleInErrorLeavesTheOutputs) {
    // The outputs start at 7 so that an untouched call shows. Frame 1's error sample must leave x
    // at 7, while frame 2's error-free core remote writes zero because no nunchuk is attached.
    ScriptedPads pads("0 0 type=nunchuk nacc=0.5,0.25,1\n1 0 err=1\n2 0 type=core err=0\n");
    WiiInput* input = WiiInput::Instance();
    float x = 7.0f;
    float y = 7.0f;
    float z = 7.0f;
    ScriptedPads::Frames(1);
    input->GetNunchukAcceleration(0, x, y, z);
    EXPECT_FLOAT_EQ(x, 0.5f);
    ScriptedPads::Frames(1);
    x = 7.0f;
    input->GetNunchukAcceleration(0, x, y, z);
    EXPECT_FLOAT_EQ(x, 7.0f);
    ScriptedPads::Frames(1);
    input->GetNunchukAcceleration(0, x, y, z);
    EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST(WiiInputButtons, RemoveTriggeredHidesThePressFromLaterReaders) {
    ScriptedPads pads("0 0 type=core buttons=A+B\n");
    WiiInput* input = WiiInput::Instance();
    ScriptedPads::Frames(1);
    // RemoveTriggered clears A only from this frame's newly pressed set; the held set still has
    // both buttons.
    input->RemoveTriggered(0, KPAD_BUTTON_A);
    EXPECT_EQ(input->GetButtonsTriggered(0), KPAD_BUTTON_B);
    EXPECT_EQ(input->GetButtons(0), KPAD_BUTTON_A | KPAD_BUTTON_B);
}

TEST(WiiInputRotation, AngleAboutTheLongAxis) {
    const float pi = std::numbers::pi_v<float>;
    const struct {
        float y, z, angle;
    } cases[] = {{0.0f, 1.0f, pi / 2}, {0.0f, -1.0f, -pi / 2}, {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, pi},
                 {0.001f, 0.001f, 0.0f}};
    // The answers match the angle of (-y, z): z = 1 gives pi/2, y = -1 gives 0 and y = 1 gives pi.
    // A short vector such as (0.001, 0.001) gives 0 rather than its direction of 3pi/4.
    for (const auto& c : cases) {
        EXPECT_NEAR(WiiInput::CalcRotationX(5.0f, c.y, c.z), c.angle, 1e-5f) << c.y << " " << c.z;
    }
}

}  // namespace
