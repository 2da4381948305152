/*
 * These tests put a PadLiveSource in as PadHost's source and read it as a game does, through
 * WPADProbe and KPADRead. HeldKeys stands in for the keyboard and lambdas stand in for the mouse.
 * Each test first parses mapping text to change the defaults, then holds mapped keys or moves
 * virtual pads, and checks the buttons, stick, pointer, tilt, swing, board weights and rumble that
 * result. The fixture clears HeldKeys and resets PadHost before each test, and resets PadHost
 * after it, because both are process-wide singletons that would otherwise carry state from one
 * test into the next.
 */
#include "Console/pad/KPAD.h"
#include "Console/pad/PadBoardScale.h"
#include "Console/pad/PadHost.h"
#include "Console/pad/PadLiveSource.h"
#include "Console/pad/WPAD.h"
#include "Tests/Console/pad/HeldKeys.h"
#include "Tests/Console/pad/VirtualPad.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace {

// Holds whatever SDL key code the mapping binds to the key, so the test follows the mapping's
// current binding rather than a fixed key.
void Hold(const PadLiveMapping& mapping, PadLiveMapping::Key key) {
    HeldKeys::Get().insert(mapping.keys[key]);
}

class PadLiveTest : public testing::Test {
protected:
    void SetUp() override {
        HeldKeys::Get().clear();
        PadHost::Get().Reset();
    }
    void TearDown() override { PadHost::Get().Reset(); }

    // One game frame: the channel is probed, then up to KPAD_MAX_READ_BUFS samples are read, and
    // the first is returned. The buffer is zeroed, so a read that fills nothing returns an
    // all-zero sample.
    static KPADStatus Frame(s32 chan) {
        KPADStatus samples[KPAD_MAX_READ_BUFS] = {};
        u32 type = 0;
        WPADProbe(chan, &type);
        KPADRead(chan, samples, KPAD_MAX_READ_BUFS);
        return samples[0];
    }
};

TEST_F(PadLiveTest, KeysPressRemoteOnesButtonsAndPushTheStick) {
    PadLiveMapping mapping;
    // Gives remote 1 (channel 0) a nunchuk, which is why the stick key below moves
    // ex_status.fs.stick.
    mapping.Parse("nunchuk_1 1\n");
    PadLiveSource source(mapping);
    source.SetKeyQuery(HeldKeys::Query);
    PadHost::Get().SetSource(&source);
    Hold(mapping, PadLiveMapping::KEY_A);
    Hold(mapping, PadLiveMapping::KEY_HOME);
    Hold(mapping, PadLiveMapping::STICK_LEFT);
    const KPADStatus sample = Frame(0);
    EXPECT_EQ(sample.hold, KPAD_BUTTON_A | KPAD_BUTTON_HOME);
    EXPECT_FLOAT_EQ(sample.ex_status.fs.stick.x, -1.0f);
    u32 type = 0;
    // Only the first remote is played from the keyboard here, so channel 1 has no controller.
    EXPECT_EQ(WPADProbe(1, &type), WPAD_ERR_NO_CONTROLLER);
}

// The mouse over the window points where it is, in -1..1 from the window's middle, and a held
// button presses A or B; away from every window it points nowhere.
TEST_F(PadLiveTest, TheMouseOverTheWindowPointsAndItsButtonsPress) {
    PadLiveMapping mapping;
    PadLiveSource source(mapping);
    source.SetKeyQuery(HeldKeys::Query);
    // Window 640 x 480 with the mouse at (480, 120) gives x = (480 - 320) / 320 = 0.5 and y = (120
    // - 240) / 240 = -0.5; the right button gives B.
    source.SetMouseQuery([] { return PadLiveSource::Mouse{SDL_BUTTON(SDL_BUTTON_RIGHT), 480, 120, 640, 480}; });
    PadHost::Get().SetSource(&source);
    const KPADStatus over = Frame(0);
    EXPECT_EQ(over.hold, KPAD_BUTTON_B);
    EXPECT_EQ(over.dpd_valid_fg, 1);
    EXPECT_FLOAT_EQ(over.pos.x, 0.5f);
    EXPECT_FLOAT_EQ(over.pos.y, -0.5f);
    // A window size of 0 x 0 means the mouse is over no window, so the pointer is marked invalid.
    source.SetMouseQuery([] { return PadLiveSource::Mouse{0, 480, 120, 0, 0}; });
    EXPECT_EQ(Frame(0).dpd_valid_fg, 0);
}

TEST_F(PadLiveTest, ATiltKeyHoldsTheTiltAngle) {
    PadLiveMapping mapping;
    mapping.Parse("tilt_angle 30\n");
    PadLiveSource source(mapping);
    source.SetKeyQuery(HeldKeys::Query);
    PadHost::Get().SetSource(&source);
    Hold(mapping, PadLiveMapping::TILT_FORWARD);
    const KPADStatus sample = Frame(0);
    // With tilt_angle 30, forward tilt gives acc = (0, -cos 30°, sin 30°), which is about (0,
    // -0.866, 0.5).
    const float theta = 30.0f * 3.14159265f / 180.0f;
    EXPECT_NEAR(sample.acc.x, 0.0f, 1e-6f);
    EXPECT_NEAR(sample.acc.y, -std::cos(theta), 1e-6f);
    EXPECT_NEAR(sample.acc.z, std::sin(theta), 1e-6f);
}

TEST_F(PadLiveTest, ASwingIsAShortBurst) {
    PadLiveMapping mapping;
    mapping.Parse("swing_frames 2\nswing_strength 3\n");
    PadLiveSource source(mapping);
    source.SetKeyQuery(HeldKeys::Query);
    PadHost::Get().SetSource(&source);
    Hold(mapping, PadLiveMapping::SWING);
    std::string burst;
    // The swing key stays held for all four frames, but with swing_frames 2 only the first two
    // frames push acc.z above 1 g.
    for (int frame = 0; frame < 4; ++frame) {
        burst += Frame(0).acc.z > 1.0f ? '1' : '0';
    }
    EXPECT_EQ(burst, "1100");
}

TEST_F(PadLiveTest, SteppingOnTheBoardRampsTheWeightAndLeaningShiftsIt) {
    PadLiveMapping mapping;
    // An 80 kg body over four corners is 20 kg per corner. With step_frames 4 the weight ramps up
    // by a quarter of that each frame, and with lean_share 1 a lean moves the whole weight to one
    // side.
    mapping.Parse("board 1\nbody_weight 80\nstep_frames 4\nlean_share 1\n");
    PadLiveSource source(mapping);
    source.SetKeyQuery(HeldKeys::Query);
    PadHost::Get().SetSource(&source);
    Hold(mapping, PadLiveMapping::BOARD_STEP);
    u32 type = 0;
    // board 1 puts the balance board on channel 3.
    EXPECT_EQ(WPADProbe(3, &type), WPAD_ERR_NONE);
    EXPECT_EQ(type, WPAD_DEV_BALANCE_CHECKER);
    Frame(3);
    WPADBLStatus status = {};
    WPADRead(3, &status);
    // After one frame of stepping, each corner carries 20 / 4 = 5 kg.
    EXPECT_EQ(status.press[0], PadBoardRawFromKg(5.0));
    // The step key is let go here, yet the weight keeps ramping to the full 20 kg: stepping on is
    // not undone by the release.
    HeldKeys::Get().clear();
    for (int frame = 0; frame < 5; ++frame) {
        Frame(3);
    }
    WPADRead(3, &status);
    EXPECT_EQ(status.press[0], PadBoardRawFromKg(20.0));
    Hold(mapping, PadLiveMapping::BOARD_RIGHT);
    Frame(3);
    WPADRead(3, &status);
    // All on the right: top right and bottom right share it.
    EXPECT_EQ(status.press[0], PadBoardRawFromKg(40.0));
    EXPECT_EQ(status.press[2], PadBoardRawFromKg(0.0));
}

// Bad lines are rejected one by one: an unknown key name and an out-of-range angle keep their
// defaults, while a valid later line still applies.
TEST_F(PadLiveTest, ABadMappingLineKeepsItsDefault) {
    PadLiveMapping mapping;
    const s32 a = mapping.keys[PadLiveMapping::KEY_A];
    mapping.Parse("A NoSuchKey\ntilt_angle 400\nB Space\n");
    EXPECT_EQ(mapping.keys[PadLiveMapping::KEY_A], a);
    EXPECT_FLOAT_EQ(mapping.tiltAngle, PadLiveMapping().tiltAngle);
    EXPECT_EQ(mapping.keys[PadLiveMapping::KEY_B], SDLK_SPACE);
}

// Counts rumble calls whose low-frequency strength is nonzero. Stopping the rumble passes 0, so it
// is not counted.
std::atomic<int> rumbles{0};

int RecordRumble(void*, Uint16 low, Uint16) {
    rumbles += low != 0 ? 1 : 0;
    return 0;
}

TEST_F(PadLiveTest, AGamePadIsARemoteWithANunchukAndItsRumble) {
    PadLiveMapping mapping;
    // Gives remote 2 (channel 1) a nunchuk, so the second pad reports a freestyle device with a
    // stick.
    mapping.Parse("nunchuk_2 1\n");
    PadLiveSource source(mapping);
    source.SetKeyQuery(HeldKeys::Query);
    // Start must succeed before the virtual pads are attached.
    ASSERT_TRUE(source.Start());
    VirtualPad first(RecordRumble);
    VirtualPad second(RecordRumble);
    ASSERT_TRUE(first.IsValid() && second.IsValid()) << SDL_GetError();
    PadHost::Get().SetSource(&source);
    // The first frame opens the pads; SDL takes an axis's value at opening as its rest.
    Frame(0);
    Frame(1);
    second.Button(SDL_CONTROLLER_BUTTON_X, true);
    second.Button(SDL_CONTROLLER_BUTTON_START, true);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    second.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    first.Button(SDL_CONTROLLER_BUTTON_A, true);
    const KPADStatus one = Frame(0);
    const KPADStatus two = Frame(1);
    EXPECT_EQ(source.GetControllerCount(), 2);
    EXPECT_EQ(one.hold, KPAD_BUTTON_A);
    // Pad buttons map onto remote buttons: the second pad's X gives 1, START gives PLUS, and its
    // right trigger at full gives Z.
    EXPECT_EQ(two.hold, KPAD_BUTTON_1 | KPAD_BUTTON_PLUS | KPAD_BUTTON_Z);
    EXPECT_EQ(two.dev_type, WPAD_DEV_FREESTYLE);
    EXPECT_FLOAT_EQ(two.ex_status.fs.stick.x, 1.0f);
    // SDL's left Y axis at -32767 (pushed up) gives stick.y = 1, so the Y axis is inverted on the
    // way in.
    EXPECT_FLOAT_EQ(two.ex_status.fs.stick.y, 1.0f);
    rumbles = 0;
    WPADControlMotor(1, WPAD_MOTOR_RUMBLE);
    // Channel 1's motor reaches only the second pad, and a single call produces exactly one
    // rumble.
    EXPECT_EQ(rumbles.load(), 1);
    WPADControlMotor(1, WPAD_MOTOR_STOP);
}

}  // namespace
