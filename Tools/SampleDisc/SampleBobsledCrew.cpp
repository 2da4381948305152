#include "Tools/SampleDisc/SampleBobsledCrew.h"

#include "Library/Math/Math.h"
#include "Tools/SampleDisc/SampleCharacter.h"

namespace {

using CrewVec = SampleCharacter::Vec;

// The livery's white stripe (see SampleBobsled::Livery), for the crew's suits: light against the
// shell's colour, so the brakeman reads as a figure in the hull.
const SampleCharacter::FaceUv SUIT = [](const CrewVec&) { return ModelBuilder::Floats{0.5f, 0.5f}; };

void CrewBox(SampleBobsledCrew::Part& part, const CrewVec& low, const CrewVec& high, const SampleCharacter::FaceUv& uv = nullptr) {
    SampleCharacter::AddBox(part.vertices, part.indices, low, high, 0, uv);
}

}  // namespace

SampleBobsledCrew::Part SampleBobsledCrew::Sled(float raise) {
    // The ground under the sled, in the bind pose's heights.
    const float g = raise;
    const float w = HULL_HALF_WIDTH;
    Part part;
    // Two runners, the floor, the low sides and the back.
    for (const float side : {-1.0f, 1.0f}) {
        CrewBox(part, {side * 0.3f - 0.03f, g - 0.06f, HULL_BACK + 0.1f}, {side * 0.3f + 0.03f, g + 0.02f, HULL_FRONT - 0.1f});
        CrewBox(part, {side > 0 ? w - 0.07f : -w, g + 0.02f, HULL_BACK}, {side > 0 ? w : -w + 0.07f, g + 0.5f, 0.3f});
    }
    CrewBox(part, {-w, g + 0.02f, HULL_BACK}, {w, g + 0.1f, HULL_FRONT - 0.6f});
    CrewBox(part, {-w, g + 0.02f, HULL_BACK}, {w, g + 0.45f, HULL_BACK + 0.07f});
    // The cowl over the driver's legs: the upper half of a long round, its back at the driver's hips.
    const float cowl = 0.5f * (HULL_FRONT - 0.1f);
    SampleCharacter::AddRound(part.vertices, part.indices, {0.0f, g + 0.02f, 0.1f + cowl}, {w, 0.55f, cowl}, 0, 0.5f * Math::PI);
    return part;
}

SampleBobsledCrew::Part SampleBobsledCrew::Crew(float raise) {
    // The brakeman's hips on the seat, his legs forward under the driver's back, his back bent
    // over them and his head low: the driver in front still shows over him.
    const float hips = raise + 0.15f;
    const float z = BRAKEMAN_Z;
    Part part;
    CrewBox(part, {-0.21f, hips, z - 0.15f}, {0.21f, hips + 0.28f, z + 0.15f}, SUIT);
    CrewBox(part, {-0.21f, hips + 0.28f, z - 0.05f}, {0.21f, hips + 0.62f, z + 0.25f}, SUIT);
    CrewBox(part, {-0.2f, hips + 0.55f, z + 0.15f}, {0.2f, hips + 0.8f, z + 0.45f}, SUIT);
    for (const float side : {-1.0f, 1.0f}) {
        // Legs along the floor, arms down to the sides' tops where a brakeman holds on.
        CrewBox(part, {side * 0.12f - 0.08f, hips, z + 0.1f}, {side * 0.12f + 0.08f, hips + 0.16f, z + 0.75f}, SUIT);
        CrewBox(part, {side * 0.3f - 0.06f, hips + 0.3f, z + 0.2f}, {side * 0.3f + 0.06f, hips + 0.72f, z + 0.34f}, SUIT);
    }
    // The helmet: round, its white band at the rim.
    SampleCharacter::AddRound(part.vertices, part.indices, {0.0f, hips + 0.9f, z + 0.45f}, {0.15f, 0.16f, 0.16f}, 0);
    return part;
}
