/*
 * Forwards sound controls to the attached BasicSound and keeps a two-way link with it: the
 * handle's sound pointer and the sound's generalHandle. Attaching and detaching update both sides
 * together, so a sound never points at a handle that has let go of it.
 */
#include "Console/snd/SoundHandle.h"

#include "Console/snd/BasicSound.h"
#include "Console/snd/SoundArchiveFormat.h"

namespace snd {

u32 SoundHandle::GetId() const {
    return sound != nullptr ? sound->GetId() : SOUND_ID_INVALID;
}

void SoundHandle::DetachSound() {
    // The back link is cleared only while it still names this handle, since another handle may
    // have taken the sound over.
    if (sound != nullptr && sound->generalHandle == this)
        sound->generalHandle = nullptr;
    sound = nullptr;
}

void SoundHandle::detail_AttachSound(BasicSound* newSound) {
    // The old sound is released first, so it keeps no pointer to this handle after the switch.
    DetachSound();
    if (newSound == nullptr)
        return;
    // A sound has one general handle, so the sound's previous handle is detached before this one
    // takes it.
    if (newSound->generalHandle != nullptr)
        newSound->generalHandle->DetachSound();
    sound = newSound;
    sound->generalHandle = this;
}

void SoundHandle::Stop(int fadeFrames) {
    if (sound != nullptr)
        sound->Stop(fadeFrames);
}

void SoundHandle::Pause(bool pause, int fadeFrames) {
    if (sound != nullptr)
        sound->Pause(pause, fadeFrames);
}

bool SoundHandle::IsPause() const {
    return sound != nullptr && sound->IsPause();
}

// The fade length is ignored and the volume changes at once.
void SoundHandle::SetVolume(f32 volume, int /*fadeFrames*/) {
    if (sound != nullptr)
        sound->SetVolume(volume);
}

void SoundHandle::SetPitch(f32 pitch) {
    if (sound != nullptr)
        sound->SetPitch(pitch);
}

void SoundHandle::SetPan(f32 pan) {
    if (sound != nullptr)
        sound->SetPan(pan);
}

void SoundHandle::SetPlayerPriority(int priority) {
    if (sound != nullptr)
        sound->SetPlayerPriority(priority);
}

void SoundHandle::SetOutputLine(u32 line) {
    if (sound != nullptr)
        sound->SetOutputLine(line);
}

}  // namespace snd
