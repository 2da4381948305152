#pragma once
#include "Console/os/OSTypes.h"

namespace snd {

class BasicSound;
class SoundHandle;
class StreamSound;

// A handle on a stream sound alone: built over a general handle, it attaches to the
// handle's sound when that is a stream, and is detached when the stream ends.
class StrmSoundHandle {
public:
    StrmSoundHandle() = default;
    explicit StrmSoundHandle(SoundHandle* handle) { AttachFrom(handle); }
    StrmSoundHandle(const StrmSoundHandle&) = delete;
    StrmSoundHandle& operator=(const StrmSoundHandle&) = delete;
    ~StrmSoundHandle() { DetachSound(); }

    // Attaches to the general handle's sound when that is a stream; detached otherwise.
    void AttachFrom(SoundHandle* handle);
    bool IsAttachedSound() const { return sound != nullptr; }
    void DetachSound();

    void Stop(int fadeFrames);
    void Pause(bool pause, int fadeFrames);
    bool IsPause() const;
    void SetVolume(f32 volume, int fadeFrames = 0);

private:
    StreamSound* sound = nullptr;
};

}  // namespace snd
