#pragma once
#include "Console/pad/PadChannelInput.h"

// Where the remotes' frames come from: a scripted file or the live devices. The host asks a
// channel's next frame once per read of that channel.
class PadSource {
public:
    virtual ~PadSource() = default;
    virtual void NextFrame(s32 chan, PadChannelInput& input) = 0;
    // The program switched the channel's motor; a live source passes it to the device.
    virtual void Motor(s32 chan, bool on) {
        (void)chan;
        (void)on;
    }
    // How long, in the program's time, the frame lasts whose reads come next: a live source
    // times its remotes' motion by it (a script's frames carry their readings themselves).
    virtual void SetFrameTime(f32 seconds) { (void)seconds; }
};
