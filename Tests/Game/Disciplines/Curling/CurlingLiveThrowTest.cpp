// The throw of the curling tutorial made at a PC: with the keyboard (the swing key held back and
// let go while B is held) and with a game pad (its right stick click and its B), through the
// live remote, as the curling mapper sees it frame by frame.

#include "Game/Disciplines/Curling/CurlingInputMapper.h"
#include "Tests/Support/LiveRemote.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr float CURLING_FRAME = 1.0f / 60.0f;

// What a player at a PC presses for the remote's swing and its B button.
struct CurlingControls {
    const char* name;
    bool usesPad;
    void (*swing)(LiveRemote&, bool held);
    void (*holdB)(LiveRemote&, bool held);
};

const CurlingControls CURLING_CONTROLS[] = {
    {"keyboard", false, [](LiveRemote& remote, bool held) { remote.Hold(PadLiveMapping::SWING, held); },
     [](LiveRemote& remote, bool held) { remote.Hold(PadLiveMapping::KEY_B, held); }},
    {"game pad", true,
     [](LiveRemote& remote, bool held) { remote.Pad()->Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, held); },
     [](LiveRemote& remote, bool held) { remote.Pad()->Button(SDL_CONTROLLER_BUTTON_B, held); }},
};

struct ThrowSeen {
    bool heldBack = false;
    bool released = false;
    float strength = 0.0f;
};

// Frames of the live remote with the mapper reading them, as the curling state's frame does.
void CurlingFrames(CurlingInputMapper& mapper, int count, ThrowSeen& seen) {
    for (int i = 0; i < count; ++i) {
        LiveRemote::Frames(1, CURLING_FRAME);
        mapper.Update(CURLING_FRAME);
        seen.heldBack = seen.heldBack || mapper.ReadInput(CurlingInputMapper::ACTION_HELD_BACK, 0) != 0.0f;
        seen.released = seen.released || mapper.ReadInput(CurlingInputMapper::ACTION_RELEASE, 0) != 0.0f;
        seen.strength = std::max(seen.strength, mapper.ReadInput(CurlingInputMapper::ACTION_STRENGTH, 0));
    }
}

// The tutorial's throw: held forward, swung back and held still, then swung forward with B.
// Before the swing stand-in, the keyboard's swing was a burst the mapper never took for a
// swing back, and a pad had no swing at all: the throw never came.
TEST(CurlingLiveThrow, TheTutorialsSwingWithBThrowsFromTheKeyboardAndFromAPad) {
    for (const CurlingControls& controls : CURLING_CONTROLS) {
        LiveRemote remote;
        if (controls.usesPad) {
            ASSERT_TRUE(remote.PlugPad()) << SDL_GetError();
        }
        CurlingInputMapper mapper;
        mapper.EnableThrow(true);
        ThrowSeen seen;
        CurlingFrames(mapper, 30, seen);
        EXPECT_FALSE(seen.heldBack) << controls.name;
        controls.swing(remote, true);
        CurlingFrames(mapper, 40, seen);
        EXPECT_TRUE(seen.heldBack) << controls.name;
        EXPECT_FALSE(seen.released) << controls.name;
        controls.holdB(remote, true);
        controls.swing(remote, false);
        CurlingFrames(mapper, 40, seen);
        EXPECT_TRUE(seen.released) << controls.name;
        EXPECT_GT(seen.strength, 0.2f) << controls.name;
        controls.holdB(remote, false);
    }
}

// Swung without B the stone stays in the hand: the release wants B during the forward swing.
TEST(CurlingLiveThrow, ASwingWithoutBThrowsNothing) {
    LiveRemote remote;
    CurlingInputMapper mapper;
    mapper.EnableThrow(true);
    ThrowSeen seen;
    CurlingFrames(mapper, 30, seen);
    remote.Hold(PadLiveMapping::SWING);
    CurlingFrames(mapper, 40, seen);
    remote.Release(PadLiveMapping::SWING);
    CurlingFrames(mapper, 40, seen);
    EXPECT_TRUE(seen.heldBack);
    EXPECT_FALSE(seen.released);
}

}  // namespace
