/*
 * Drives one OpenAL source through a sound's lifetime: Begin resets the controls, Update runs once
 * per player frame, and Stop, Pause and Finish change course. Every audible change goes through
 * ApplyGain as volume times fade. Stopping or pausing a playing source first sets its gain to 0
 * and records a glide with its mix watch. Update ends the glide once the watch has seen the mix
 * play the source enough, and only then stops or pauses the source. Subclasses supply the end
 * test, the data handling and the position.
 */
#include "Console/snd/BasicSound.h"

#include "Console/snd/SoundHandle.h"
#include "Console/snd/StrmSoundHandle.h"

#include <AL/al.h>

#include <cmath>

namespace snd {

BasicSound::~BasicSound() {
    DeleteSource();
}

bool BasicSound::CreateSource() {
    if (source != 0)
        return true;
    ALuint name = 0;
    // Clears any earlier error so the check after alGenSources sees only its own.
    alGetError();
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR)
        return false;
    source = name;
    // Placed relative to the listener, so the pan alone decides where a sound is heard.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return true;
}

void BasicSound::DeleteSource() {
    if (source == 0)
        return;
    Cut();
    const ALuint name = source;
    alDeleteSources(1, &name);
    source = 0;
}

void BasicSound::Begin(u32 soundId) {
    active = true;
    id = soundId;
    priority = 64;
    outputLine = OUTPUT_LINE_MAIN;
    volume = 1.0f;
    pitch = 1.0f;
    pan = 0.0f;
    fade = 1.0f;
    fadeTarget = 1.0f;
    fadeFrames = 0;
    stopping = false;
    pauseRequested = false;
    sourcePaused = false;
    isHoldSound = false;
    heldThisFrame = false;
    // Pushes the reset pitch, pan and gain to the source, which may still hold values from its
    // previous sound.
    SetPitch(1.0f);
    SetPan(0.0f);
    ApplyGain();
}

void BasicSound::Stop(int frames) {
    if (!active)
        return;
    // A paused source is silent already, so a fade would change nothing that is heard, and the
    // sound ends now.
    if (frames <= 0 || sourcePaused) {
        Finish();
        return;
    }
    stopping = true;
    fadeTarget = 0.0f;
    fadeFrames = frames;
}

void BasicSound::Pause(bool pause, int frames) {
    // Repeating the current request, or pausing a sound that is stopping, changes nothing.
    if (!active || stopping || pause == pauseRequested)
        return;
    pauseRequested = pause;
    if (pause) {
        fadeTarget = 0.0f;
        fadeFrames = frames;
        if (frames <= 0) {
            fade = 0.0f;
            ApplyGain();
            PauseSource();
        }
        return;
    }
    if (sourcePaused) {
        // Asked back before the mix played at the gain of 0: it never left the mix.
        const bool neverLeft = glide == Glide::TO_PAUSE && MixMovesSinceGlide() == 0;
        if (neverLeft) {
            glide = Glide::NONE;
        } else {
            if (glide == Glide::TO_PAUSE)
                EndGlide();
            // From the gain of 0 it left at, the mix glides up to the new one.
            fade = frames > 0 ? 0.0f : 1.0f;
            ApplyGain();
            ApplyPause(false);
        }
        sourcePaused = false;
    }
    fadeTarget = 1.0f;
    fadeFrames = frames;
    if (frames <= 0)
        fade = 1.0f;
    ApplyGain();
}

void BasicSound::SetVolume(f32 value) {
    volume = value;
    ApplyGain();
}

void BasicSound::SetPitch(f32 value) {
    pitch = value;
    if (source != 0 && value > 0.0f)
        alSourcef(source, AL_PITCH, value);
}

void BasicSound::SetPan(f32 value) {
    pan = value;
    if (source == 0)
        return;
    // Left -1 to right 1 on a half circle in front of the listener, at unit distance.
    const f32 x = std::fmax(-1.0f, std::fmin(1.0f, value));
    alSource3f(source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
}

void BasicSound::SetPlayerPriority(int value) {
    priority = value;
}

void BasicSound::SetOutputLine(u32 line) {
    outputLine = line;
}

void BasicSound::MarkHeld() {
    isHoldSound = true;
    heldThisFrame = true;
}

bool BasicSound::Update() {
    // This runs before the active check, so a finished sound still gliding to its stop is stopped
    // here.
    if (glide != Glide::NONE && MixMovesSinceGlide() >= AXMixWatch::SURELY_PLAYED)
        EndGlide();
    if (!active)
        return false;
    // A held sound that was not marked since the last Update ends here. The flag is cleared so the
    // next frame must mark it again.
    if (isHoldSound && !heldThisFrame) {
        Finish();
        return false;
    }
    heldThisFrame = false;
    AdvanceFade();
    if (active && !sourcePaused && HasEnded())
        Finish();
    return active;
}

void BasicSound::AdvanceFade() {
    if (fadeFrames > 0) {
        // Each frame moves a share of the remaining gap: fading from 1 to 0 over 4 frames gives
        // 0.75, 0.5, 0.25, then 0.
        fade += (fadeTarget - fade) / static_cast<f32>(fadeFrames);
        --fadeFrames;
        ApplyGain();
    }
    if (fadeFrames > 0)
        return;
    fade = fadeTarget;
    ApplyGain();
    if (stopping) {
        Finish();
    } else if (pauseRequested && !sourcePaused) {
        PauseSource();
    }
}

// The gain is 0 already; a source that is heard is paused once the mix has glided it there.
void BasicSound::PauseSource() {
    sourcePaused = true;
    // A source that is not playing cannot click, so it is paused at once.
    if (IsSourcePlaying())
        BeginGlide(Glide::TO_PAUSE);
    else
        ApplyPause(true);
}

bool BasicSound::IsSourcePlaying() const {
    ALint state = AL_STOPPED;
    if (source != 0)
        alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void BasicSound::BeginGlide(Glide kind) {
    glide = kind;
    glideWatch.Start(GetPosition());
}

int BasicSound::MixMovesSinceGlide() {
    const bool playing = IsSourcePlaying();
    return glideWatch.Moves(playing, playing ? GetPosition() : 0);
}

void BasicSound::EndGlide() {
    const Glide ended = glide;
    glide = Glide::NONE;
    // A glide to stop ends in StopSource, which also drops the data unless the sound keeps it.
    if (ended == Glide::TO_STOP) {
        StopSource();
        return;
    }
    // A sound that reached its end while gliding to its pause is over.
    if (active && HasEnded()) {
        Finish();
        return;
    }
    ApplyPause(true);
    // Rewinding to where the glide began makes a resume go on from where the pause was asked, not
    // from where the mix carried it.
    Rewind(glideWatch.GetStart());
}

void BasicSound::ApplyPause(bool pause) {
    if (pause)
        alSourcePause(source);
    else
        alSourcePlay(source);
}

void BasicSound::ApplyGain() {
    if (source != 0)
        alSourcef(source, AL_GAIN, std::fmax(0.0f, volume * fade));
}

s64 BasicSound::GetPosition() const {
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

void BasicSound::Rewind(s64 position) {
    alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(position));
}

void BasicSound::StopSource() {
    glide = Glide::NONE;
    if (source == 0)
        return;
    alSourceStop(source);
    if (!KeepsDataWhenStopped())
        DetachData();
}

void BasicSound::DetachData() {
    if (source != 0)
        alSourcei(source, AL_BUFFER, 0);
    OnDataDetached();
}

void BasicSound::Finish() {
    if (!active)
        return;
    active = false;
    OnFinish();
    // A sound gliding to its pause is already silent, so the same glide simply ends as a stop.
    if (glide == Glide::TO_PAUSE) {
        glide = Glide::TO_STOP;
    } else if (IsSourcePlaying()) {
        // Silences the source at once, bypassing the fade, and lets the mix glide it out before
        // StopSource.
        alSourcef(source, AL_GAIN, 0.0f);
        BeginGlide(Glide::TO_STOP);
    } else {
        StopSource();
    }
    if (generalHandle != nullptr)
        generalHandle->DetachSound();
    if (strmHandle != nullptr)
        strmHandle->DetachSound();
}

void BasicSound::Cut() {
    Finish();
    StopSource();
    // Stopping let go of the data already, unless the sound keeps it for its next start.
    if (KeepsDataWhenStopped())
        DetachData();
}

}  // namespace snd
