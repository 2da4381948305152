#include "Library/Sound/AudioStream.h"

#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/SoundOutput.h"

namespace {

constexpr float FRAMES_PER_SECOND = 30.0f;

}  // namespace

AudioStream::AudioStream(SoundOutput& _output, unsigned long id) : Sample(_output) {
    sid = id;
    priority = 100;
}

AudioStream::~AudioStream() { output.Stop(soundHandle); }

void AudioStream::SetVolume(float value) {
    seqVol = value;
    if (IsOverlayShown()) {
        output.SetVolume(soundHandle, 0.0f);
        if (!output.IsPaused(soundHandle)) {
            output.Pause(soundHandle, true, 0);
        }
        return;
    }
    const SoundEngine* const engine = SoundEngine::Instance();
    const int safeGroup = group >= 0 && group < SoundEngine::SG_MAX ? group : SoundEngine::SG_MUSIC;
    const float heard = value * engine->GetGroupSettings(static_cast<SoundEngine::SoundGroup>(safeGroup)).volume *
                        engine->GetMasterVolume();
    output.SetVolume(soundHandle, heard);
    if (!paused && output.IsPaused(soundHandle)) {
        output.Pause(soundHandle, false, 0);
    }
}

void AudioStream::Pause(bool pause, float fadeTime) {
    paused = pause;
    output.Pause(soundHandle, pause, static_cast<int>(fadeTime * FRAMES_PER_SECOND));
}
