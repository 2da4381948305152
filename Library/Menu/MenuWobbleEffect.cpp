/*
 * Drives one swing of a scaling effect: the clock runs over half of scaleTime, turns the direction
 * at its top end and marks the effect finished when it comes back to its bottom end.
 */
#include "Library/Menu/MenuWobbleEffect.h"

void MenuWobbleEffect::Serialize(Serializer* serializer, const char* section) {
    SerializeScales(serializer, "MenuWobbleEffect", section);
}

void MenuWobbleEffect::End() {}

void MenuWobbleEffect::Update(float deltaTime) {
    if (isFinished) {
        return;
    }
    // Out in the first half of the time, back in the second.
    switch (RunClock(deltaTime, 0.5f * scaleTime)) {
        case ClockEnd::TOP:
            currentDirection = -1.0f;
            break;
        case ClockEnd::BOTTOM:
            isFinished = true;
            break;
        case ClockEnd::NONE:
            break;
    }
}

MenuEffect* MenuWobbleEffect::Clone() const {
    return new MenuWobbleEffect(*this);
}
