#pragma once

// The HUD's fades: a value that follows its target at a bounded speed, never overshooting.
class HudFade {
public:
    // value moved towards target by at most maxStep (a non-positive step leaves it).
    static float Towards(float value, float target, float maxStep) {
        if (!(maxStep > 0.0f)) {
            return value;
        }
        if (value < target) {
            return value + maxStep < target ? value + maxStep : target;
        }
        return value - maxStep > target ? value - maxStep : target;
    }
};
