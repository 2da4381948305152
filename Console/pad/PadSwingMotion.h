#pragma once
#include "Console/os/OSTypes.h"

// A remote's swing from one button (remote 1's swing key, a game pad's right stick click),
// made as a program reading the arm's motion from the accelerometer expects it. A press jerks
// the remote: a burst of strength g along its z and up its y for swingFrames (a jump's jerk, a
// shake when pressed again and again), and swings it back. Held past that burst, the
// remote stays swung back, pointing down behind the player and still; letting go then swings
// it forward, a burst along z for throwFrames, back to the tilt it had (a curling throw: the
// longer the burst, the stronger the throw). A press let go within the first burst is a jerk alone.
class PadSwingMotion {
public:
    PadSwingMotion() = default;
    PadSwingMotion(f32 strength, s32 swingFrames, s32 throwFrames);

    // One frame: acc holds the tilt of the frame and comes back with the swing in it.
    void Next(bool held, f32* acc);

private:
    f32 strength = 0.0f;
    s32 swingFrames = 0;
    s32 throwFrames = 0;
    bool wasHeld = false;
    s32 heldFrames = 0;
    s32 burstLeft = 0;
    bool jerking = false;
};
