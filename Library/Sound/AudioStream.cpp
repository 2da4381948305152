/*
 * A streamed sample with two handles: the sample's own, and a stream handle attached from it after
 * each play. Volume and overlay pausing go to both handles. Pause drives only the sample's handle
 * and records the game's own pause, which decides whether the overlay's end resumes the stream.
 */
#include "Library/Sound/AudioStream.h"

#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/SoundOverlay.h"

AudioStream::AudioStream(unsigned long soundId) : streamSoundHandle(&soundHandle) {
    sid = soundId;
    priority = STREAM_PRIORITY;
}

AudioStream::~AudioStream() {
    Stop();
}

void AudioStream::Play(bool looping) {
    Sample::Play(looping);
    streamSoundHandle.AttachFrom(&soundHandle);
}

void AudioStream::SetVolume(float volume) {
    seqVol = volume;
    const SoundEngine* engine = SoundEngine::Instance();
    // A group outside 0 to SG_MAX−1 falls back to the music group's settings.
    const SoundEngine::SoundGroup soundGroup =
        group >= 0 && group < SoundEngine::SG_MAX ? static_cast<SoundEngine::SoundGroup>(group)
                                                  : SoundEngine::SG_MUSIC;
    // With volume 0.5, group volume 0.8 and master 1.0, the handles get 0.4.
    const float effective =
        volume * engine->GetGroupSettings(soundGroup).volume * engine->GetMasterVolume();
    if (!SoundOverlay::IsShown()) {
        soundHandle.SetVolume(effective, 0);
        streamSoundHandle.SetVolume(effective, 0);
        // Resuming only when the game has not paused the stream itself keeps a game pause in place
        // through an overlay.
        if (soundHandle.IsPause() && !paused)
            soundHandle.Pause(false, 0);
        if (streamSoundHandle.IsPause() && !paused)
            streamSoundHandle.Pause(false, 0);
        return;
    }
    soundHandle.SetVolume(0.0f, 0);
    streamSoundHandle.SetVolume(0.0f, 0);
    if (!soundHandle.IsPause())
        soundHandle.Pause(true, 0);
    if (!streamSoundHandle.IsPause())
        streamSoundHandle.Pause(true, 0);
}

void AudioStream::Pause(bool pause, float fadeTime) {
    paused = pause;
    const int frames = static_cast<int>(fadeTime * 30.0f);
    soundHandle.Pause(pause, frames);
}
