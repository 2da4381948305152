/*
 * While enabled, counts a timer down each frame and plays a random cheer when it runs out. It then
 * restarts the timer at delay plus a random offset within ±variance.
 */
#include "Library/Sound/CeremonyAudience.h"

#include "Library/Math/Random.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Sound/SoundEngine.h"

CeremonyAudience::CeremonyAudience()
    : cheerSounds{{String("WSD_CROWD_2D_CHEER"), 4}, {String("WSD_CHEER_ONESHOT"), 2}} {}

CeremonyAudience::~CeremonyAudience() = default;

void CeremonyAudience::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("CeremonyAudience", section);
    serializer->Update("UpdateEnabled", &updateEnabled);
    serializer->Update("Delay", &delay);
    serializer->Update("Variance", &variance);
    serializer->SectionEnd();
}

void CeremonyAudience::TriggerCheer() {
    const CeremonyAudienceInfo& cheer = cheerSounds[Random::Int(0, 2)];
    // The variant count and CHEER_INTERVAL go to the engine's random play of the chosen event.
    SoundEngine::Instance()->PlaySfxRandom(cheer.name.c_str(), cheer.count, CHEER_INTERVAL, 1.0f);
}

void CeremonyAudience::Update(float deltaTime) {
    if (!updateEnabled) {
        return;
    }
    timer -= deltaTime;
    if (timer <= 0.0f) {
        TriggerCheer();
        const float r = static_cast<float>(Random::Int()) / 32767.0f;
        // With delay 1 and variance 0.5, r = 0 gives 0.5 s and r = 1 gives 1.5 s. The timer is
        // overwritten, so overshoot past zero is dropped, not carried.
        timer = delay + variance * (2.0f * r - 1.0f);
    }
}
