/*
 * Moves the current colour between fadeStart and fadeTarget with Advance, channel by channel, in
 * the direction that Start or End set. It reads its settings through the tint's colour keys plus
 * FadeTime.
 */
#include "Library/Menu/MenuFadeEffect.h"

#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Serialization/Serializer.h"

void MenuFadeEffect::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("MenuFadeEffect", section);
    SerializeColors(serializer);
    serializer->Update("FadeTime", &fadeTime);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        // Bounded after reading: a NaN time from a file becomes 1 second, and a negative one
        // becomes 0, which Advance treats as an instant fade.
        MenuEffectBounds::BoundTime(&fadeTime, DEFAULT_TIME);
    }
}

void MenuFadeEffect::Reset() {
    currentValue = fadeStart;
    // Rest leaves the effect finished, so Update holds the start colour until Start or End is
    // called.
    Rest();
}

void MenuFadeEffect::Update(float deltaTime) {
    if (isFinished) {
        return;
    }
    // Every channel moves in every frame; the fade is over when the last one arrives.
    const float starts[4] = {fadeStart.red, fadeStart.green, fadeStart.blue, fadeStart.alpha};
    const float targets[4] = {fadeTarget.red, fadeTarget.green, fadeTarget.blue, fadeTarget.alpha};
    float* const channels[4] = {&currentValue.red, &currentValue.green, &currentValue.blue, &currentValue.alpha};
    bool arrived = true;
    for (int i = 0; i < 4; ++i) {
        // &= rather than && so that no channel skips its step once an earlier one has arrived.
        arrived &= Advance(channels[i], starts[i], targets[i], fadeTime, currentDirection, deltaTime);
    }
    isFinished = arrived;
}

MenuEffect* MenuFadeEffect::Clone() const {
    return new MenuFadeEffect(*this);
}
