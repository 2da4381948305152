#pragma once

// The arithmetic of the library's time-driven menu effects: where a value stands part of the
// way along its run, and the cosine ease of the pulsing effects.
class MenuEffectRamp {
public:
    // start + fraction · (target − start).
    static float Lerp(float start, float target, float fraction);

    // The part of the way a run of the given length has come after elapsed seconds. A run with
    // no length is either not begun (elapsed 0 or less) or done, so nothing divides by zero.
    static float Fraction(float elapsed, float length);

    // (1 − cos(phase)) / 2: 0 at phase 0, 1 at π, back to 0 at 2π, with soft turns at both
    // ends.
    static float CosineEase(float phase);
};
