#pragma once

class Color;
class Vector2;

// Menu files come from the disc: what an effect reads from one is brought into the range its
// arithmetic can take before it is used. A value that is not a number falls back to the
// effect's default; a value beyond the range is held at its edge.
class MenuEffectBounds {
public:
    // An hour is longer than any menu animation.
    static constexpr float MAX_TIME = 3600.0f;
    // Far beyond any screen, scale or turn a menu shows, yet small enough that the arithmetic
    // of a frame stays finite.
    static constexpr float MAX_MAGNITUDE = 100000.0f;

    // A duration: 0 … MAX_TIME.
    static void BoundTime(float* value, float fallback);
    // An offset, angle, scale or speed: −MAX_MAGNITUDE … MAX_MAGNITUDE.
    static void BoundScalar(float* value, float fallback);
    static void BoundVector(Vector2* value, const Vector2& fallback);
    // Every channel 0 … 1.
    static void BoundColor(Color* value, const Color& fallback);

private:
    static void Bound(float* value, float min, float max, float fallback);
};
