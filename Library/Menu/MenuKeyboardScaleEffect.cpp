/*
 * Reads, writes and animates the scale of a pressed keyboard key. Update first lets the scale
 * effect advance its clock and value, then, while the effect is unfinished and running backward,
 * replaces that value with a two-segment ramp: from scaleStart to scaleMiddle until
 * scaleMiddleTime, then from scaleMiddle to scaleTarget over the rest of scaleTime.
 */
#include "Library/Menu/MenuKeyboardScaleEffect.h"

#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Menu/MenuEffectRamp.h"
#include "Library/Serialization/Serializer.h"

void MenuKeyboardScaleEffect::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("MenuKeyboardScaleEffect", section);
    serializer->Update("ScaleMiddle", &scaleMiddle);
    serializer->Update("ScaleMiddleTime", &scaleMiddleTime);
    MenuScaleEffect::Serialize(serializer, section);
    serializer->SectionEnd();
    // Read values go through MenuEffectBounds, with the class defaults 0.9 and 0.1 handed along.
    if (serializer->IsReading()) {
        MenuEffectBounds::BoundScalar(&scaleMiddle, DEFAULT_MIDDLE);
        MenuEffectBounds::BoundTime(&scaleMiddleTime, DEFAULT_MIDDLE_TIME);
    }
}

void MenuKeyboardScaleEffect::SetMiddle(float middle, float middleTime) {
    scaleMiddle = middle;
    scaleMiddleTime = middleTime;
}

void MenuKeyboardScaleEffect::Update(float deltaTime) {
    MenuScaleEffect::Update(deltaTime);
    // The ends are the scale effect's; only the way back in between springs.
    if (!isFinished && !IsForward()) {
        currentValue = ReleaseScaleAt(currentTime);
    }
}

float MenuKeyboardScaleEffect::ReleaseScaleAt(float time) const {
    // The second segment starts at scaleMiddle, so both segments meet there.
    if (time < scaleMiddleTime) {
        return MenuEffectRamp::Lerp(scaleStart, scaleMiddle, MenuEffectRamp::Fraction(time, scaleMiddleTime));
    }
    return MenuEffectRamp::Lerp(scaleMiddle, scaleTarget,
                                MenuEffectRamp::Fraction(time - scaleMiddleTime, scaleTime - scaleMiddleTime));
}

MenuEffect* MenuKeyboardScaleEffect::Clone() const {
    // The copy carries scaleMiddle and scaleMiddleTime along with the state of the scale effect.
    return new MenuKeyboardScaleEffect(*this);
}
