// The slope races' and the freestyle's gestures made at a PC, through the live remote: steering
// by tilting left and right, the jump's jerk and the power start's A, from the keyboard and from
// a game pad.

#include "Game/Disciplines/Skiing/FreeStyleInputMapper.h"
#include "Game/Disciplines/Skiing/SkiingInputMapper.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Tests/Support/LiveRemote.h"

#include <gtest/gtest.h>

namespace {

// How a player at a PC tilts the remote left (-1) or right (+1), jerks it and presses A.
struct SlopeControls {
    const char* name;
    bool usesPad;
    void (*tilt)(LiveRemote&, int side);
    void (*jerk)(LiveRemote&, bool held);
    void (*pressA)(LiveRemote&, bool held);
};

const SlopeControls SLOPE_CONTROLS[] = {
    {"keyboard", false,
     [](LiveRemote& remote, int side) {
         remote.Hold(PadLiveMapping::TILT_LEFT, side < 0);
         remote.Hold(PadLiveMapping::TILT_RIGHT, side > 0);
     },
     [](LiveRemote& remote, bool held) { remote.Hold(PadLiveMapping::SWING, held); },
     [](LiveRemote& remote, bool held) { remote.Hold(PadLiveMapping::KEY_A, held); }},
    {"game pad", true,
     [](LiveRemote& remote, int side) {
         remote.Pad()->Axis(SDL_CONTROLLER_AXIS_RIGHTX, static_cast<Sint16>(side * 32767));
     },
     [](LiveRemote& remote, bool held) { remote.Pad()->Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, held); },
     [](LiveRemote& remote, bool held) { remote.Pad()->Button(SDL_CONTROLLER_BUTTON_A, held); }},
};

// Tilted left the rider steers left (below 0), as a board leaning left does; right, right.
// Before, the keyboard's left and right rolled the remote about an axis no event reads.
TEST(SlopeLiveRemote, TiltingLeftAndRightSteersFromKeysAndFromAPad) {
    for (const SlopeControls& controls : SLOPE_CONTROLS) {
        LiveRemote remote;
        if (controls.usesPad) {
            ASSERT_TRUE(remote.PlugPad()) << SDL_GetError();
        }
        SkiingSettings settings;
        SkiingInputMapper mapper(&settings);
        controls.tilt(remote, -1);
        LiveRemote::Frames(2);
        EXPECT_LT(mapper.ReadInput(SkiingInputMapper::ACTION_STEER, 0), -0.5f) << controls.name;
        controls.tilt(remote, 1);
        LiveRemote::Frames(2);
        EXPECT_GT(mapper.ReadInput(SkiingInputMapper::ACTION_STEER, 0), 0.5f) << controls.name;
        controls.tilt(remote, 0);
        LiveRemote::Frames(2);
        EXPECT_EQ(mapper.ReadInput(SkiingInputMapper::ACTION_STEER, 0), 0.0f) << controls.name;
    }
}

// A jerk jumps in the races and off the freestyle's kicker; before, the swing moved the remote
// along its length alone and no jump came.
TEST(SlopeLiveRemote, TheSwingsJerkJumpsAndAPressIsThePowerStart) {
    for (const SlopeControls& controls : SLOPE_CONTROLS) {
        LiveRemote remote;
        if (controls.usesPad) {
            ASSERT_TRUE(remote.PlugPad()) << SDL_GetError();
        }
        SkiingSettings settings;
        SkiingInputMapper race(&settings);
        LiveRemote::Frames(2);
        EXPECT_EQ(race.ReadInput(SkiingInputMapper::ACTION_JUMP, 0), 0.0f) << controls.name;
        controls.jerk(remote, true);
        LiveRemote::Frames(1);
        EXPECT_NE(race.ReadInput(SkiingInputMapper::ACTION_JUMP, 0), 0.0f) << controls.name;
        EXPECT_NE(FreeStyleInputMapper::ReadRemote(FreeStyleInputMapper::ACTION_JUMP, 0), 0.0f) << controls.name;
        controls.jerk(remote, false);
        LiveRemote::Frames(8);
        EXPECT_EQ(race.ReadInput(SkiingInputMapper::ACTION_JUMP, 0), 0.0f) << controls.name;
        controls.pressA(remote, true);
        LiveRemote::Frames(1);
        EXPECT_NE(race.ReadInput(SkiingInputMapper::ACTION_POWER_START, 0), 0.0f) << controls.name;
        controls.pressA(remote, false);
    }
}

}  // namespace
