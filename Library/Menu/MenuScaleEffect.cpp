/*
 * Runs a scale effect on the scaling base's clock and scale fields. This class adds only its
 * section name, its finish rule and cloning.
 */
#include "Library/Menu/MenuScaleEffect.h"

void MenuScaleEffect::Serialize(Serializer* serializer, const char* section) {
    SerializeScales(serializer, "MenuScaleEffect", section);
}

void MenuScaleEffect::Update(float deltaTime) {
    if (isFinished) {
        return;
    }
    // Either end of the run finishes it.
    isFinished = RunClock(deltaTime, scaleTime) != ClockEnd::NONE;
}

MenuEffect* MenuScaleEffect::Clone() const {
    return new MenuScaleEffect(*this);
}
