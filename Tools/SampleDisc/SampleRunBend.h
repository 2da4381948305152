#pragma once
#include "Library/Math/Vector3.h"

#include <vector>

// The long run's centre line: straight down the fall line from the start, then out to one side
// (+x) and back again, each leg straight, each corner rounded, and straight down to the finish.
// Everything that lines the run stands off this line, so that the course itself turns: a rider
// who holds one heading runs off the groomed snow and, further out, off the ground.
class SampleRunBend {
public:
    // The run leaves the fall line at TOP_Z, lies SWING out at MIDDLE_Z (less the rounding) and
    // is back on the fall line at BOTTOM_Z; each corner is rounded over CORNER of the way down.
    static constexpr float TOP_Z = 160.0f;
    static constexpr float MIDDLE_Z = 510.0f;
    static constexpr float BOTTOM_Z = 860.0f;
    static constexpr float SWING = 48.0f;
    static constexpr float CORNER = 40.0f;

    // The centre line's x at z, and how fast it moves across per metre down.
    static float X(float z);
    static float Slope(float z);
    // The point on the snow across from the centre line at z, lifted by above.
    static Vector3 OnRun(float across, float z, float above = 0.0f);
    // Points on the centre line from one z to another, step apart, both ends included.
    static std::vector<Vector3> CentreLine(float from, float to, float step);
};
