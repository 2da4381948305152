#pragma once
#include "Console/os/OSTypes.h"

// One video's sound as it enters the console's mix: interleaved 16-bit stereo at the output's
// rate, queued as it is decoded.
class BinkSoundTrack {
public:
    virtual ~BinkSoundTrack() = default;
    virtual void Queue(const s16* frames, u32 frameCount) = 0;
    // 0 (silent) to 32768 (full).
    virtual void SetVolume(s32 volume) = 0;
    virtual void Pause(bool pause) = 0;
    // Drops what is queued and not yet played (after a seek).
    virtual void Flush() = 0;
};

// Where the codec sends video sound: the console's sound layer.
class BinkSoundOutput {
public:
    virtual ~BinkSoundOutput() = default;
    virtual u32 GetSampleRate() const = 0;
    // Null when no voice is free; the video then plays silent.
    virtual BinkSoundTrack* OpenTrack() = 0;
    virtual void CloseTrack(BinkSoundTrack* track) = 0;
    // Once a game frame: the output finishes what it could not at once (tracks closed while
    // heard leave the mix gliding).
    virtual void Update() {}
};
