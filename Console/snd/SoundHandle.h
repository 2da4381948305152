#pragma once
#include "Console/os/OSTypes.h"

namespace snd {

class BasicSound;

// The game's hold on a playing sound. The player attaches it when it starts a sound and the
// sound detaches it when it ends, so "attached" means "still playing". Every control does
// nothing while detached. A sound has one such handle at a time: attaching another takes it
// over.
class SoundHandle {
public:
    SoundHandle() = default;
    SoundHandle(const SoundHandle&) = delete;
    SoundHandle& operator=(const SoundHandle&) = delete;
    ~SoundHandle() { DetachSound(); }

    bool IsAttachedSound() const { return sound != nullptr; }
    // The attached sound's id; SOUND_ID_INVALID when none.
    u32 GetId() const;
    void DetachSound();

    void Stop(int fadeFrames);
    void Pause(bool pause, int fadeFrames);
    bool IsPause() const;
    void SetVolume(f32 volume, int fadeFrames = 0);
    void SetPitch(f32 pitch);
    void SetPan(f32 pan);
    void SetPlayerPriority(int priority);
    // See BasicSound on the remote's speaker.
    void SetOutputLine(u32 line);

    void detail_AttachSound(BasicSound* sound);
    BasicSound* detail_GetAttachedSound() const { return sound; }

private:
    BasicSound* sound = nullptr;
};

}  // namespace snd
