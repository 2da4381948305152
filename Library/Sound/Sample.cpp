/*
 * Wraps one archive sound handle as a reusable slot. Play starts the stored id on player 0, and
 * Update re-holds a looping sound each frame and re-applies its settings. Every volume passes
 * through EffectiveVolume on its way to the handle, and Update does nothing for a slot whose id is
 * still NO_ID.
 */
#include "Library/Sound/Sample.h"

#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/SoundOverlay.h"
#include "Library/Sound/wii/WiiSound.h"

Sample::~Sample() = default;

float Sample::EffectiveVolume(float volume) {
    // For example, volume 0.5 with master 0.8 gives 0.4; while the overlay is shown the result is
    // 0 whatever the two values are.
    return SoundOverlay::IsShown() ? 0.0f : volume * SoundEngine::Instance()->GetMasterVolume();
}

bool Sample::IsPlaying() {
    // A looping slot counts as playing even while its handle holds no sound, until Stop clears
    // loop.
    return soundHandle.IsAttachedSound() || loop;
}

void Sample::Play(bool looping) {
    loop = looping;
    snd::SoundArchivePlayer* player = WiiSound::Instance()->GetPlayer(0);
    if (player == nullptr)
        return;
    player->detail_StartSound(&soundHandle, static_cast<u32>(sid), nullptr);
    if (soundHandle.IsAttachedSound())
        soundHandle.SetPlayerPriority(priority);
}

void Sample::Stop() {
    soundHandle.Stop(0);
    loop = false;
}

void Sample::SetPitch(float value) {
    pitch = value;
    soundHandle.SetPitch(value);
}

void Sample::SetVolume(float volume) {
    seqVol = volume;
    soundHandle.SetVolume(EffectiveVolume(volume), 0);
}

void Sample::SetPan(float value) {
    pan = value;
    soundHandle.SetPan(value);
}

void Sample::Update(float /*deltaTime*/) {
    if (sid == NO_ID)
        return;
    if (loop) {
        snd::SoundArchivePlayer* player = WiiSound::Instance()->GetPlayer(0);
        if (player != nullptr)
            player->detail_HoldSound(&soundHandle, static_cast<u32>(sid), nullptr);
        SetPan(pan);
        SetVolume(seqVol);
        SetPitch(pitch);
    }
    SetVolume(seqVol);
}

void Sample::SetId(unsigned long id) {
    // Stop runs after the id changes, so nothing from the previous sound keeps playing on the
    // re-aimed slot.
    sid = id;
    Stop();
}

void Sample::SetOutput(OutputChannel channel) {
    soundHandle.SetOutputLine(static_cast<u32>(channel));
}
