// The bobsled's gestures made at a PC, through the live remote: steering by tilting left and
// right and the power start's A, from the keyboard and from a game pad.

#include "Game/Disciplines/Bobsledding/BobsleddingInputMapper.h"
#include "Tests/Support/LiveRemote.h"

#include <gtest/gtest.h>

namespace {

// Left below 0 and right above, as the board's lean steers; before, the keyboard's left and
// right rolled the remote about an axis the sled does not read.
TEST(BobsledLiveRemote, TiltingLeftAndRightSteersAndAStartsFromKeysAndFromAPad) {
    for (const bool usesPad : {false, true}) {
        LiveRemote remote;
        if (usesPad) {
            ASSERT_TRUE(remote.PlugPad()) << SDL_GetError();
        }
        const auto tilt = [&](int side) {
            if (usesPad) {
                remote.Pad()->Axis(SDL_CONTROLLER_AXIS_RIGHTX, static_cast<Sint16>(side * 32767));
            } else {
                remote.Hold(PadLiveMapping::TILT_LEFT, side < 0);
                remote.Hold(PadLiveMapping::TILT_RIGHT, side > 0);
            }
            LiveRemote::Frames(2);
        };
        BobsleddingInputMapper mapper;
        tilt(-1);
        EXPECT_LT(mapper.ReadInput(BobsleddingInputMapper::INPUT_STEER, 0), -0.9f) << usesPad;
        tilt(1);
        EXPECT_GT(mapper.ReadInput(BobsleddingInputMapper::INPUT_STEER, 0), 0.9f) << usesPad;
        tilt(0);
        EXPECT_EQ(mapper.ReadInput(BobsleddingInputMapper::INPUT_STEER, 0), 0.0f) << usesPad;
        if (usesPad) {
            remote.Pad()->Button(SDL_CONTROLLER_BUTTON_A, true);
        } else {
            remote.Hold(PadLiveMapping::KEY_A);
        }
        LiveRemote::Frames(1);
        EXPECT_NE(mapper.ReadInput(BobsleddingInputMapper::INPUT_POWER_START, 0), 0.0f) << usesPad;
    }
}

}  // namespace
