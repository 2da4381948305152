/*
 * Two looping crowd voices start silent at construction and keep playing. Update moves each loop's
 * timer toward audienceFadeTime while the value is in its band and toward 0 otherwise, and the
 * timer's fraction of the fade time sets that loop's volume.
 */
#include "Library/Sound/SoundAudience.h"

#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"

#include <algorithm>

namespace {

constexpr const char* LOOP_NAMES[SoundAudience::LOOP_COUNT] = {"WSD_CROWD_MED_LOOP", "WSD_CROWD_HIGH_LOOP"};

}  // namespace

SoundAudience::SoundAudience()
    : audienceThresholds{Vector2(500.0f, 1000.0f), Vector2(1000.0f, 1500.0f)} {
    for (int index = 0; index < LOOP_COUNT; ++index) {
        Voice* const voice = SoundEngine::Instance()->CreateSfx(LOOP_NAMES[index]);
        audienceSounds[index].sound = voice;
        if (voice != nullptr) {
            voice->SetVolume(0.0f);
            voice->Play();
        }
    }
}

SoundAudience::~SoundAudience() {
    for (AudienceInfo& info : audienceSounds) {
        if (info.sound != nullptr) {
            info.sound->Stop();
            SoundEngine::Instance()->ReleaseSfx(info.sound);
        }
    }
}

void SoundAudience::Reset() {
    for (AudienceInfo& info : audienceSounds) {
        // The timers go back to 0 so both loops fade in from silence again.
        info.timer = 0.0f;
        if (info.sound != nullptr) {
            info.sound->SetVolume(0.0f);
        }
    }
    muted = false;
}

void SoundAudience::SetAudienceThreshold(int sound, float low, float high) {
    if (sound >= 0 && sound < LOOP_COUNT) {
        audienceThresholds[sound] = Vector2(low, high);
    }
}

void SoundAudience::Update(float deltaTime) {
    for (int index = 0; index < LOOP_COUNT; ++index) {
        AudienceInfo& info = audienceSounds[index];
        const Vector2& band = audienceThresholds[index];
        const bool inBand = !muted && band.x <= value && value <= band.y;
        // Bands are inclusive and may overlap: value 1000 lies in both defaults, [500,1000] and
        // [1000,1500]. With fade 0.5 and dt 0.1 a timer climbs 0.1 per frame, so the volume goes
        // 0.2, 0.4 and so on, reaching full after five frames.
        info.timer = std::clamp(info.timer + (inBand ? deltaTime : -deltaTime), 0.0f, audienceFadeTime);
        if (info.sound != nullptr) {
            info.sound->SetVolume(audienceVolume * info.timer / audienceFadeTime);
        }
    }
}
