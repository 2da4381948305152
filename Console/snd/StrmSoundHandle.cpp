/*
 * Provides a stream-only handle that borrows the sound from a general handle and links to it
 * through the stream's strmHandle. It follows the same attach and detach rules as the general
 * handle.
 */
#include "Console/snd/StrmSoundHandle.h"

#include "Console/snd/SoundHandle.h"
#include "Console/snd/StreamSound.h"

namespace snd {

void StrmSoundHandle::AttachFrom(SoundHandle* handle) {
    DetachSound();
    if (handle == nullptr)
        return;
    // dynamic_cast gives null for a sound that is not a stream, which leaves this handle detached.
    StreamSound* stream = dynamic_cast<StreamSound*>(handle->detail_GetAttachedSound());
    if (stream == nullptr)
        return;
    // A stream has one such handle, so the previous one is detached first.
    if (stream->strmHandle != nullptr)
        stream->strmHandle->DetachSound();
    sound = stream;
    sound->strmHandle = this;
}

void StrmSoundHandle::DetachSound() {
    // Only a back link that names this handle is cleared.
    if (sound != nullptr && sound->strmHandle == this)
        sound->strmHandle = nullptr;
    sound = nullptr;
}

void StrmSoundHandle::Stop(int fadeFrames) {
    if (sound != nullptr)
        sound->Stop(fadeFrames);
}

void StrmSoundHandle::Pause(bool pause, int fadeFrames) {
    if (sound != nullptr)
        sound->Pause(pause, fadeFrames);
}

bool StrmSoundHandle::IsPause() const {
    return sound != nullptr && sound->IsPause();
}

// The fade length is ignored.
void StrmSoundHandle::SetVolume(f32 volume, int /*fadeFrames*/) {
    if (sound != nullptr)
        sound->SetVolume(volume);
}

}  // namespace snd
