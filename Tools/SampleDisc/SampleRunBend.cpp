#include "Tools/SampleDisc/SampleRunBend.h"

#include "Tools/SampleDisc/SampleCourse.h"

#include <algorithm>

namespace {

// The legs run out and back at this many metres across per metre down.
constexpr float LEG_SLOPE = SampleRunBend::SWING / (SampleRunBend::MIDDLE_Z - SampleRunBend::TOP_Z);

// A corner at z changes the line's slope by change, blended in evenly over the corner's length:
// the share of the change reached at t corners past z, and its integral over the way down.
struct RunCorner {
    float z;
    float change;
};
constexpr RunCorner RUN_CORNERS[] = {
    {SampleRunBend::TOP_Z, LEG_SLOPE},
    {SampleRunBend::MIDDLE_Z, -2.0f * LEG_SLOPE},
    {SampleRunBend::BOTTOM_Z, LEG_SLOPE},
};

float Reached(float t) { return std::clamp(t + 0.5f, 0.0f, 1.0f); }

float ReachedIntegral(float t) {
    if (t < -0.5f) {
        return 0.0f;
    }
    if (t > 0.5f) {
        return t;
    }
    return 0.5f * (t + 0.5f) * (t + 0.5f);
}

}  // namespace

float SampleRunBend::X(float z) {
    float x = 0.0f;
    for (const RunCorner& corner : RUN_CORNERS) {
        x += corner.change * CORNER * ReachedIntegral((z - corner.z) / CORNER);
    }
    return x;
}

float SampleRunBend::Slope(float z) {
    float slope = 0.0f;
    for (const RunCorner& corner : RUN_CORNERS) {
        slope += corner.change * Reached((z - corner.z) / CORNER);
    }
    return slope;
}

Vector3 SampleRunBend::OnRun(float across, float z, float above) {
    return SampleCourse::OnSlope(X(z) + across, z, above);
}

std::vector<Vector3> SampleRunBend::CentreLine(float from, float to, float step) {
    std::vector<Vector3> points;
    for (float z = from; z < to; z += step) {
        points.push_back(OnRun(0.0f, z));
    }
    points.push_back(OnRun(0.0f, to));
    return points;
}
