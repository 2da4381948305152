/*
 * Drives one stream from the music player through three states. Play creates and starts it at full
 * volume. Switch restarts, cancels a queued change, or fades out and queues the next name. Update
 * advances fades each frame and starts the queued stream with a fade-in once the fade-out drops
 * below zero. The channel volume set here is the stream's own; the stream scales it by group and
 * master volume.
 */
#include "Library/Sound/MusicChannel.h"

#include "Library/Sound/AudioStream.h"
#include "Library/Sound/MusicPlayer.h"

#include <algorithm>

void MusicChannel::Play(const char* musicStreamName, bool shouldLoop) {
    // Any current stream is stopped and handed back before a new one is made.
    if (musicStream != nullptr) {
        Stop();
    }
    musicStream = MusicPlayer::Instance()->CreateAudioStream(musicStreamName);
    if (musicStream == nullptr) {
        return;
    }
    currentMusic = musicStreamName;
    volume = 1.0f;
    playState = STEADY;
    musicStream->Reset();
    musicStream->SetVolume(1.0f);
    musicStream->Play(shouldLoop);
    musicStream->SetVolume(1.0f);
    playPosition = 0.0f;
}

void MusicChannel::Switch(const char* musicStreamName, bool shouldLoop) {
    if (!IsPlaying()) {
        Play(musicStreamName, shouldLoop);
        return;
    }
    // Switching to the current name drops a queued change and turns a fade-out into a fade-in from
    // the present volume.
    if (currentMusic == musicStreamName) {
        nextMusic.Free();
        if (playState == FADING_OUT) {
            playState = FADING_IN;
        }
        return;
    }
    // A paused stream is replaced at once and the new one is paused too, so the channel stays
    // paused.
    if (musicStream->IsPaused()) {
        Play(musicStreamName, shouldLoop);
        if (musicStream != nullptr) {
            musicStream->Pause(true, 0.0f);
        }
        return;
    }
    // At speed 1.5 and 60 updates a second, volume falls 0.025 a frame, reaching silence after
    // about 40 frames.
    FadeOut(SWITCH_FADE_SPEED);
    nextMusic = musicStreamName;
    nextLoop = shouldLoop;
}

void MusicChannel::Stop() {
    if (musicStream != nullptr) {
        musicStream->Stop();
        MusicPlayer::Instance()->DestroyAudioStream(musicStream);
    }
    playPosition = 0.0f;
}

void MusicChannel::Pause(bool pause) {
    if (musicStream != nullptr) {
        musicStream->Pause(pause, 0.0f);
    }
}

void MusicChannel::FadeIn(float speed) {
    if (!IsPlaying()) {
        return;
    }
    fadeSpeed = speed;
    volume = 0.0f;
    musicStream->SetVolume(0.0f);
    playState = FADING_IN;
}

void MusicChannel::FadeOut(float speed) {
    if (!IsPlaying()) {
        return;
    }
    fadeSpeed = speed;
    playState = FADING_OUT;
}

bool MusicChannel::IsPlaying() const { return musicStream != nullptr && musicStream->IsPlaying(); }

void MusicChannel::UpdateVolume() {
    if (IsPlaying()) {
        musicStream->SetVolume(1.0f);
    }
}

void MusicChannel::SetStreamVolume(float value) {
    if (musicStream != nullptr) {
        musicStream->SetVolume(std::clamp(value, 0.0f, 1.0f));
    }
}

void MusicChannel::Update(float deltaTime) {
    hasLooped = false;
    // playPosition advances even without a stream.
    playPosition += deltaTime;
    if (musicStream == nullptr) {
        return;
    }
    switch (playState) {
        case FADING_IN:
            volume = std::min(volume + deltaTime * fadeSpeed, 1.0f);
            SetStreamVolume(volume);
            break;
        case FADING_OUT:
            volume -= deltaTime * fadeSpeed;
            if (volume < 0.0f) {
                volume = 0.0f;
                if (!nextMusic.IsEmpty()) {
                    const String queued = nextMusic;
                    nextMusic.Free();
                    // The fade-in reuses the fade-out's speed; it does nothing when Play found no
                    // stream.
                    Play(queued.c_str(), nextLoop);
                    FadeIn(fadeSpeed);
                }
            }
            // After a queued start, FadeIn has set volume to 0, so the new stream starts silent.
            SetStreamVolume(volume);
            break;
        default:
            // STEADY reapplies full channel volume every frame, overriding volume set between
            // updates.
            SetStreamVolume(1.0f);
            break;
    }
}
