/*
 * Runs a colour pulse. Start rewinds the wave, and each Update advances it and blends the four
 * channels between fadeStart and fadeTarget by a cosine ease. End only marks that the wave's next
 * low point should finish the effect. Reset puts the start colour back and leaves the effect at
 * rest.
 */
#include "Library/Menu/MenuColorPulseEffect.h"

#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Menu/MenuEffectRamp.h"
#include "Library/Serialization/Serializer.h"

MenuColorPulseEffect::MenuColorPulseEffect(const MenuColorPulseEffect& other)
    : MenuTintEffect(other), effectSpeed(other.effectSpeed) {}

void MenuColorPulseEffect::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("MenuColorPulseEffect", section);
    SerializeColors(serializer);
    serializer->Update("Speed", &effectSpeed);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        MenuEffectBounds::BoundScalar(&effectSpeed, DEFAULT_SPEED);
    }
}

void MenuColorPulseEffect::Start() {
    MenuDirectionalEffect::Start();
    effectTime = 0.0f;
    returnToStart = false;
}

void MenuColorPulseEffect::End() {
    MenuDirectionalEffect::End();
    // The effect is not finished here; Update keeps pulsing until the wave comes back near the
    // start colour.
    returnToStart = true;
}

void MenuColorPulseEffect::Reset() {
    currentValue = fadeStart;
    Rest();
    effectTime = 0.0f;
    returnToStart = false;
}

void MenuColorPulseEffect::Update(float deltaTime) {
    if (isFinished) {
        return;
    }
    effectTime += deltaTime;
    const float ease = MenuEffectRamp::CosineEase(effectTime * effectSpeed);
    // This is checked before blending, so a finished pulse shows exactly fadeStart rather than its
    // last blend. With RETURN_EASE at 0.1, an ended pulse stops on the first update whose ease
    // falls below a tenth of the way to the target.
    if (returnToStart && ease < RETURN_EASE) {
        effectTime = 0.0f;
        currentValue = fadeStart;
        isFinished = true;
        returnToStart = false;
        return;
    }
    currentValue.Set(MenuEffectRamp::Lerp(fadeStart.red, fadeTarget.red, ease),
                     MenuEffectRamp::Lerp(fadeStart.green, fadeTarget.green, ease),
                     MenuEffectRamp::Lerp(fadeStart.blue, fadeTarget.blue, ease),
                     MenuEffectRamp::Lerp(fadeStart.alpha, fadeTarget.alpha, ease));
}

MenuEffect* MenuColorPulseEffect::Clone() const {
    return new MenuColorPulseEffect(*this);
}
