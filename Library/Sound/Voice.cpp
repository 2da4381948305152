/*
 * Plays one sound event through a borrowed sample. Create copies the event and draws the base
 * volume and pitch. Play only marks a start, which Update carries out once the sample manager
 * hands out a free sample for the name. SetSample starts an attached sample or lets it go. Volume,
 * pitch and pan are stored on the voice and pushed to the sample only while one is attached, each
 * combined with the event's group settings.
 */
#include "Library/Sound/Voice.h"

#include "Library/Math/Random.h"
#include "Library/Sound/AudioEvent.h"
#include "Library/Sound/Sample.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"

#include <algorithm>

namespace {

const SoundEngine::GroupSettings& GroupOf(const AudioEventSettings& event) {
    // A group index outside [0, SG_MAX) falls back to the effects group, so an event with a bad
    // group still finds settings.
    const int group = event.soundGroup >= 0 && event.soundGroup < SoundEngine::SG_MAX ? event.soundGroup
                                                                                        : SoundEngine::SG_SFX;
    return SoundEngine::Instance()->GetGroupSettings(static_cast<SoundEngine::SoundGroup>(group));
}

}  // namespace

void Voice::InitVariables() {
    playPosition = 0.0f;
    sample = nullptr;
    baseVolume = 1.0f;
    basePitch = 1.0f;
    volume = 1.0f;
    pitch = 1.0f;
    pan = 0.0f;
    scheduledToPlay = false;
    playRemote = false;
}

void Voice::Create(const AudioEvent* event) {
    InitVariables();
    settings = *event;
    soundName = event->GetName();
    // The variation spreads the volume evenly around the event's value. For example, volume 0.8,
    // variation 0.3 and Random::Unit() = 0.75 give 0.8 + 0.3 × 0.5 = 0.95. Results outside [0, 1]
    // are clamped.
    baseVolume = std::clamp(settings.volume + settings.volumeVariation * (2.0f * Random::Unit() - 1.0f), 0.0f, 1.0f);
    SetVolume(1.0f);
    // Pitch gets only a floor of 0, no ceiling.
    basePitch = std::max(settings.pitch + settings.pitchVariation * (2.0f * Random::Unit() - 1.0f), 0.0f);
    SetPitch(1.0f);
    playRemote = settings.playRemote;
}

void Voice::Destroy() { SetSample(nullptr, true); }

void Voice::SetVolume(float value) {
    volume = value;
    if (sample != nullptr) {
        sample->SetVolume(GroupOf(settings).volume * volume * baseVolume);
    }
}

void Voice::SetPitch(float value) {
    pitch = value;
    if (sample != nullptr) {
        sample->SetPitch(GroupOf(settings).pitch * pitch * basePitch);
    }
}

void Voice::SetPan(float value) {
    pan = value;
    if (sample != nullptr) {
        sample->SetPan(std::clamp(pan + GroupOf(settings).pan, -1.0f, 1.0f));
    }
}

void Voice::ApplyAll() {
    // Each setter re-sends its stored value, so a newly attached sample picks up the group and
    // base factors. Without a sample, the setters only store.
    SetVolume(volume);
    SetPitch(pitch);
    SetPan(pan);
}

void Voice::Play() {
    scheduledToPlay = true;
    ApplyAll();
}

void Voice::Stop() {
    // A start requested and stopped before the next update must not happen then.
    scheduledToPlay = false;
    if (sample != nullptr) {
        sample->Stop();
        SetSample(nullptr, false);
    }
}

bool Voice::IsPlaying() const { return sample != nullptr && sample->IsPlaying(); }

void Voice::SetSample(Sample* newSample, bool force) {
    if (newSample != nullptr) {
        sample = newSample;
        // The values are applied before Play so that the sample starts with them, and applied
        // again after starting and choosing the remote output.
        ApplyAll();
        if (!sample->IsPlaying()) {
            sample->Play(settings.isLooping);
            scheduledToPlay = false;
            if (playRemote) {
                sample->SetOutput(Sample::OUTPUT_REMOTE);
            }
        }
        ApplyAll();
        return;
    }
    // When released with null, a still-playing one-shot plays out unless force is set. A looping
    // sound is stopped because it would never end by itself.
    if (sample != nullptr && ((sample->IsPlaying() && sample->IsLooping()) || force)) {
        sample->Stop();
    }
    sample = nullptr;
}

void Voice::Update(float deltaTime) {
    playPosition += deltaTime;
    // A sample is taken only for a pending start. playPosition restarts at 0 on that frame, so it
    // counts from the real start rather than from Play.
    if (scheduledToPlay && sample == nullptr) {
        Sample* const freeSample = SampleManager::Instance()->FindFreeSample(soundName);
        if (freeSample != nullptr) {
            SetSample(freeSample, false);
            playPosition = 0.0f;
        }
    }
    // A sound that has ended gives its slot back, so the sample manager can hand it out again.
    if (sample != nullptr && !sample->IsPlaying()) {
        SetSample(nullptr, false);
    }
}
