#pragma once
#include "Console/os/OSTypes.h"
#include "Console/pad/PadReadingClock.h"

// A remote's swing from one button (remote 1's swing key, a game pad's right stick click),
// made as a program reading the arm's motion from the accelerometer expects it. A press jerks
// the remote: a burst of strength g along its z and up its y for swingFrames (a jump's jerk, a
// shake when pressed again and again; the readings before a frame's newest shake it up and
// down its y), and swings it back. Held past that burst, the remote stays swung back, pointing
// down behind the player and still; letting go then swings it forward, a burst along z, back to
// the tilt it had (a curling throw). The forward swing is timed in seconds, as an arm's is: it
// lasts throwSeconds after a hold of throwHoldSeconds or longer and that share of them after a
// shorter one, so the longer the hold, the stronger the throw, at any frame rate. A press let
// go within the first burst is a jerk alone.
class PadSwingMotion {
public:
    PadSwingMotion() = default;
    PadSwingMotion(f32 strength, s32 swingFrames, f32 throwSeconds, f32 throwHoldSeconds);

    // One frame of frameSeconds: its readings, oldest first, each hold the tilt of the frame and
    // come back with the swing in them.
    void Next(bool held, f32 frameSeconds, const PadReadingClock::Readings& readings,
              f32 (*motion)[3]);

private:
    void TakeButton(bool held, f32 frameSeconds);
    void Move(bool held, bool jerkUp, f32 readingSeconds, f32* acc);

    f32 strength = 0.0f;
    s32 swingFrames = 0;
    f32 throwSeconds = 0.0f;
    f32 throwHoldSeconds = 0.0f;
    bool wasHeld = false;
    s32 heldFrames = 0;
    f32 heldSeconds = 0.0f;
    s32 jerkFramesLeft = 0;
    f32 throwSecondsLeft = 0.0f;
};
