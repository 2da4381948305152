#pragma once

// The soft mapping of a speed onto a setting: the value leaves the first result and reaches
// the second with zero slope at both ends of the speed range, so effects swell and settle
// without a visible kink.
class SpeedEase {
public:
    SpeedEase() = delete;

    // t = (value − low) / (high − low) held to 0..1, s = (1 − cos(π t)) / 2, from·(1 − s) + to·s.
    // Equal ends are a step: from below them, to at and above them.
    static float Interpolate(float value, float low, float high, float from, float to);
};
