/*
 * Animates the heart picture and plays its beats. Update toggles heartCounter between the two
 * beats of a pair, playing a sound and restarting the timer each time the matching BeatInterval
 * passes. It then rescales the heart about the centre of the rectangle saved at construction.
 */
#include "Game/Hud/HudPulseIndicator.h"

#include "Library/Math/Math.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Sound/SoundEngine.h"

#include <algorithm>
#include <cmath>

HudPulseIndicator::HudPulseIndicator(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic), heart(ChildAs<MenuImage>("Heart")) {
    if (heart != nullptr) {
        rect = heart->rect.rect;
    }
}

void HudPulseIndicator::SetHeartbeat(float value) {
    heartbeat = Math::Clamp(value, 0.0f, 1.0f);
}

float HudPulseIndicator::BeatInterval(bool second) const {
    // BeatInterval(false) runs from 0.265 s at rest to 0.165 s at the limit; BeatInterval(true)
    // runs from 0.68 s to 0.18 s.
    return second ? 0.5f * (1.0f - heartbeat) + 0.18f : 0.1f * (1.0f - heartbeat) + 0.165f;
}

float HudPulseIndicator::BeatVolume() const {
    // Zero up to a rate of 0.5, then rising linearly to 1 at the limit; for example, a rate of
    // 0.75 gives 0.5.
    return 2.0f * std::max(heartbeat - 0.5f, 0.0f);
}

void HudPulseIndicator::Update(float deltaTime) {
    if (!IsVisible()) {
        return;
    }
    timer += deltaTime;
    // A triangle that peaks halfway through the shortest beat.
    const float t = timer / minHeartbeat;
    float pulse = t < 1.0f ? 1.0f - 2.0f * std::fabs(0.5f - t) : 0.0f;
    SoundEngine* const sound = SoundEngine::Instance();
    if (heartCounter == 0) {
        if (timer > BeatInterval(false)) {
            sound->PlaySfx(FIRST_BEAT_SOUND, BeatVolume(), 0.0f);
            heartCounter = 1;
            timer = 0.0f;
        }
    } else {
        if (timer > BeatInterval(true)) {
            sound->PlaySfx(SECOND_BEAT_SOUND, BeatVolume(), 0.0f);
            heartCounter = 0;
            timer = 0.0f;
        }
        // The second beat of a pair pulses at half size.
        pulse *= 0.5f;
    }
    const float a = 0.1f * heartbeat + 0.2f;
    // Worked examples: at rate 0 with no pulse, a is 0.2 and k is 0.5 × 0.8 = 0.4. At rate 1 with
    // a full pulse, a is 0.3 and k is 1, the loaded size.
    const float k = (0.5f * heartbeat + 0.5f) * (1.0f - a + pulse * a);
    if (heart != nullptr) {
        heart->rect.rect = FRect(rect.x + 0.5f * rect.width * (1.0f - k), rect.y + 0.5f * rect.height * (1.0f - k),
                                 rect.width * k, rect.height * k);
    }
}
