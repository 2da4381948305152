// The throw of the curling tutorial made at a PC: with the keyboard (the swing key held back and
// let go while B is held) and with a game pad (its right stick click and its B), through the
// live remote, as the curling mapper sees it frame by frame.

#include "Game/Disciplines/Curling/CurlingInputMapper.h"
#include "Tests/Support/LiveRemote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
    float force = 0.0f;
};

// Frames of the live remote with the mapper reading them, as the curling state's frame does.
void CurlingFrames(CurlingInputMapper& mapper, int count, ThrowSeen& seen, float frameTime = CURLING_FRAME) {
    for (int i = 0; i < count; ++i) {
        LiveRemote::Frames(1, frameTime);
        mapper.Update(frameTime);
        seen.heldBack = seen.heldBack || mapper.ReadInput(CurlingInputMapper::ACTION_HELD_BACK, 0) != 0.0f;
        seen.released = seen.released || mapper.ReadInput(CurlingInputMapper::ACTION_RELEASE, 0) != 0.0f;
        seen.strength = std::max(seen.strength, mapper.ReadInput(CurlingInputMapper::ACTION_STRENGTH, 0));
        seen.force = std::max(seen.force, mapper.accumulatedForce);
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
        // Held 1.5 s: the swing back's hold sets the throw's strength.
        controls.swing(remote, true);
        CurlingFrames(mapper, 90, seen);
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

// The keys as the player presses them, at one frame time: the swing key held that long, B
// pressed the last part of it and held on after the swing key is let go for a second.
ThrowSeen KeyThrow(float frameTime, float holdSeconds, float bSeconds) {
    LiveRemote remote;
    CurlingInputMapper mapper;
    mapper.EnableThrow(true);
    ThrowSeen seen;
    const auto frames = [frameTime](float seconds) { return static_cast<int>(std::lround(seconds / frameTime)); };
    CurlingFrames(mapper, frames(0.5f), seen, frameTime);
    remote.Hold(PadLiveMapping::SWING);
    CurlingFrames(mapper, frames(holdSeconds - bSeconds), seen, frameTime);
    remote.Hold(PadLiveMapping::KEY_B);
    CurlingFrames(mapper, frames(bSeconds), seen, frameTime);
    remote.Release(PadLiveMapping::SWING);
    CurlingFrames(mapper, frames(1.0f), seen, frameTime);
    return seen;
}

// The presses (the swing key held 1.5 s, B pressed for its last 0.6 s) and a shorter
// and a longer hold, at the game's frame times of 60, 30 and 20 frames a second: the swing is
// timed in seconds, so the force the mapper adds up from it is the same within a few percent.
// Counted in frames, the swing gave twice the force at 30 frames a second as at 60.
TEST(CurlingLiveThrow, TheSameKeysThrowWithTheSameForceAtEveryFrameRate) {
    constexpr float B_BEFORE_LETTING_GO = 0.6f;
    for (const float hold : {1.0f, 1.5f, 2.0f}) {
        const ThrowSeen at60 = KeyThrow(1.0f / 60.0f, hold, B_BEFORE_LETTING_GO);
        EXPECT_TRUE(at60.released) << hold;
        for (const float frameTime : {1.0f / 30.0f, 1.0f / 20.0f}) {
            const ThrowSeen seen = KeyThrow(frameTime, hold, B_BEFORE_LETTING_GO);
            EXPECT_TRUE(seen.released) << hold << " s at " << frameTime;
            EXPECT_NEAR(seen.force, at60.force, 0.03f * at60.force) << hold << " s at " << frameTime;
        }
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
