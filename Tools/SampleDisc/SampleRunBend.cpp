/*
 * Builds each family's run centre line from a few corners, each changing the line's slope across
 * the fall line, blended in linearly over CORNER metres. Slope sums each corner's blended change
 * and X sums their integrals, so the line is straight between corners and curved through them. The
 * four runs are built once, on the first call to Of. FamilyOfLevel picks one of them from a
 * level's name, and OnRun, CentreLine and FarthestZ all read positions through X.
 */
#include "Tools/SampleDisc/SampleRunBend.h"

#include "Tools/SampleDisc/SampleCourse.h"

#include <algorithm>
#include <cmath>

namespace {

// The skiers' and boarders' runs swing this far out over the length between their two outer
// corners, half of it each way.
constexpr float SWING = 48.0f;
// 48 over half the 700 m between the outer corners gives about 0.137 m across per metre down, so a
// 350 m leg moves 48 m across; WIDE_SLOPE is 60 / 350, about 0.171.
constexpr float SWING_SLOPE = SWING / ((SampleRunBend::BOTTOM_Z - SampleRunBend::TOP_Z) / 2.0f);
constexpr float SWING_MIDDLE_Z = (SampleRunBend::TOP_Z + SampleRunBend::BOTTOM_Z) / 2.0f;
// The sleds' run swings out to the same side as the skiers', further out: its legs lie at a
// steeper angle to the fall line.
constexpr float WIDE_SWING = 60.0f;
constexpr float WIDE_SLOPE = WIDE_SWING / ((SampleRunBend::BOTTOM_Z - SampleRunBend::TOP_Z) / 2.0f);

// The share of a corner's change reached at t corners past its middle, and its integral.
float Reached(float t) { return std::clamp(t + 0.5f, 0.0f, 1.0f); }

// Zero before the blend starts, 0.5(t+0.5)² through it and t after it; at t = 0.5 both pieces give
// 0.5, so X has no jump.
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

SampleRunBend::SampleRunBend(const char* name, float side, std::vector<Corner> corners)
    : name(name), side(side), corners(std::move(corners)) {}

// Each run's corner changes sum to zero, so past BOTTOM_Z both the slope and X return to zero; for
// the skis, 0.137(z−160) − 0.274(z−510) + 0.137(z−860) = 0. Any unlisted family gets the skiers'
// run.
const SampleRunBend& SampleRunBend::Of(Family family) {
    static const SampleRunBend skis("Ski", 1.0f,
                                    {{TOP_Z, SWING_SLOPE}, {SWING_MIDDLE_Z, -2.0f * SWING_SLOPE}, {BOTTOM_Z, SWING_SLOPE}});
    static const SampleRunBend boards("Board", -1.0f,
                                      {{TOP_Z, -SWING_SLOPE}, {SWING_MIDDLE_Z, 2.0f * SWING_SLOPE}, {BOTTOM_Z, -SWING_SLOPE}});
    static const SampleRunBend sleds("Sled", 1.0f,
                                     {{TOP_Z, WIDE_SLOPE}, {SWING_MIDDLE_Z, -2.0f * WIDE_SLOPE}, {BOTTOM_Z, WIDE_SLOPE}});
    static const SampleRunBend mirroredSleds(
        "SledMirrored", -1.0f, {{TOP_Z, -WIDE_SLOPE}, {SWING_MIDDLE_Z, 2.0f * WIDE_SLOPE}, {BOTTOM_Z, -WIDE_SLOPE}});
    switch (family) {
        case Family::BOARDS:
            return boards;
        case Family::SLEDS:
            return sleds;
        case Family::SLEDS_MIRRORED:
            return mirroredSleds;
        case Family::SKIS:
        default:
            return skis;
    }
}

SampleRunBend::Family SampleRunBend::FamilyOfLevel(const std::string& level) {
    const auto startsWith = [&level](const char* word) { return level.rfind(word, 0) == 0; };
    if (startsWith("Snowboard")) {
        return Family::BOARDS;
    }
    if (startsWith("Sled") || startsWith("Toboggan")) {
        return !level.empty() && level.back() == '2' ? Family::SLEDS_MIRRORED : Family::SLEDS;
    }
    return Family::SKIS;
}

float SampleRunBend::X(float z) const {
    float x = 0.0f;
    for (const Corner& corner : corners) {
        x += corner.change * CORNER * ReachedIntegral((z - corner.z) / CORNER);
    }
    return x;
}

float SampleRunBend::Slope(float z) const {
    float slope = 0.0f;
    for (const Corner& corner : corners) {
        slope += corner.change * Reached((z - corner.z) / CORNER);
    }
    return slope;
}

Vector3 SampleRunBend::OnRun(float across, float z, float above) const {
    return SampleCourse::OnSlope(X(z) + across, z, above);
}

std::vector<Vector3> SampleRunBend::CentreLine(float from, float to, float step) const {
    std::vector<Vector3> points;
    for (float z = from; z < to; z += step) {
        points.push_back(OnRun(0.0f, z));
    }
    points.push_back(OnRun(0.0f, to));
    return points;
}

float SampleRunBend::FarthestZ() const {
    float farthest = TOP_Z;
    // Steps through whole metres, and the strict comparison keeps the first of equal distances;
    // for the skis the slope is zero at 510, where X is about 46.6 rather than 48, because the
    // middle corner's rounding takes the rest.
    for (float z = TOP_Z; z <= BOTTOM_Z; z += 1.0f) {
        farthest = std::fabs(X(z)) > std::fabs(X(farthest)) ? z : farthest;
    }
    return farthest;
}
