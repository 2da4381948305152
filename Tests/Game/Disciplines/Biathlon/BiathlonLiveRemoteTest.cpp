// The biathlon's gestures made at a PC, through the live remote: skating by tilting the remote
// from side to side in a rhythm and reloading by raising it with A, from the keyboard's tilt keys
// and from a game pad's right stick.

#include "Game/Disciplines/Biathlon/BiathlonInputMapper.h"
#include "Game/Disciplines/Biathlon/BiathlonInputSettings.h"
#include "Tests/Support/LiveRemote.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BiathlonMapper = BiathlonInputMapper;

// How a player at a PC tilts the remote the way the skating reads (-1 one side, +1 the other,
// 0 upright) and presses A.
struct BiathlonControls {
    const char* name;
    bool usesPad;
    void (*tilt)(LiveRemote&, int side);
    void (*pressA)(LiveRemote&, bool held);
};

const BiathlonControls BIATHLON_CONTROLS[] = {
    {"keyboard", false,
     [](LiveRemote& remote, int side) {
         remote.Hold(PadLiveMapping::TILT_FORWARD, side < 0);
         remote.Hold(PadLiveMapping::TILT_BACK, side > 0);
     },
     [](LiveRemote& remote, bool held) { remote.Hold(PadLiveMapping::KEY_A, held); }},
    {"game pad", true,
     [](LiveRemote& remote, int side) {
         remote.Pad()->Axis(SDL_CONTROLLER_AXIS_RIGHTY, static_cast<Sint16>(side * 32767));
     },
     [](LiveRemote& remote, bool held) { remote.Pad()->Button(SDL_CONTROLLER_BUTTON_A, held); }},
};

// Each frame's kick (-1, 0, +1) while the tilts are held, four frames each.
std::string KicksOf(LiveRemote& remote, const BiathlonControls& controls, BiathlonMapper& mapper,
                    const std::vector<int>& sides) {
    std::string kicks;
    for (const int side : sides) {
        controls.tilt(remote, side);
        for (int frame = 0; frame < 4; ++frame) {
            LiveRemote::Frames(1);
            mapper.Update(1.0f / 60.0f);
            const bool left = mapper.ReadInput(BiathlonMapper::ACTION_KICK_LEFT, 0) != 0.0f;
            const bool right = mapper.ReadInput(BiathlonMapper::ACTION_KICK_RIGHT, 0) != 0.0f;
            kicks += left ? 'L' : (right ? 'R' : '.');
        }
    }
    return kicks;
}

TEST(BiathlonLiveRemote, TiltingInARhythmKicksAndRaisingWithAReloadsFromKeysAndFromAPad) {
    for (const BiathlonControls& controls : BIATHLON_CONTROLS) {
        LiveRemote remote;
        if (controls.usesPad) {
            ASSERT_TRUE(remote.PlugPad()) << SDL_GetError();
        }
        BiathlonInputSettings settings;
        BiathlonMapper mapper(&settings);
        // One kick a side, each after the tilt went back past the middle.
        EXPECT_EQ(KicksOf(remote, controls, mapper, {-1, 1, -1, 0, 1}), "L...R...L.......R...") << controls.name;
        // Raised (tilted back, the stand-in's full tilt) with A pressed: the rifle is reloaded.
        controls.tilt(remote, 1);
        LiveRemote::Frames(3);
        controls.pressA(remote, true);
        LiveRemote::Frames(1);
        EXPECT_EQ(mapper.ReadInput(BiathlonMapper::ACTION_RELOAD, 0), 1.0f) << controls.name;
        controls.pressA(remote, false);
        controls.tilt(remote, 0);
        LiveRemote::Frames(3);
        // A pressed upright is no reload.
        controls.pressA(remote, true);
        LiveRemote::Frames(1);
        EXPECT_EQ(mapper.ReadInput(BiathlonMapper::ACTION_RELOAD, 0), 0.0f) << controls.name;
        controls.pressA(remote, false);
    }
}

}  // namespace
