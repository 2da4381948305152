#include "Library/Main/Fader.h"

#include <cmath>

void Fader::Update(float dt) {
    if (deltaFade == 0.0f) {
        return;
    }
    currentValue += deltaFade * dt;
    // Past the target in the direction of travel: a rate of the wrong sign (from a negative
    // time) gets here on its first step too, so every fade ends.
    if ((deltaFade > 0.0f && currentValue >= requestedValue) ||
        (deltaFade < 0.0f && currentValue <= requestedValue)) {
        currentValue = requestedValue;
        deltaFade = 0.0f;
    }
}

void Fader::FadeTo(float target, float time) {
    if (time == 0.0f) {
        SetFade(target);
        return;
    }
    if (requestedValue == target && deltaFade != 0.0f) {
        return;
    }
    const float rate = (target - currentValue) / time;
    // A time too small for the difference, or a target or value that is no number, gives no
    // usable rate: such a fade would never reach its target (a rate of infinity times a
    // paused frame's dt of 0 is no number), and owners wait for their fades to end.
    if (!std::isfinite(rate)) {
        SetFade(target);
        return;
    }
    requestedValue = target;
    deltaFade = rate;
}

void Fader::SetFade(float value) {
    currentValue = value;
    deltaFade = 0.0f;
}
