#include "Tools/SampleDisc/SampleBobsledCrew.h"

#include "Library/Graphics/Lighting/Light.h"
#include "Library/Math/Math.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/SampleDisc/SampleRiderAnimations.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <cmath>
#include <cstddef>

namespace {

using CrewVec = SampleCharacter::Vec;

void CrewBox(SampleBobsledCrew::Part& part, const CrewVec& low, const CrewVec& high) {
    SampleCharacter::AddBox(part.vertices, part.indices, low, high, 0);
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

namespace {

// Where a bone of the sample skeleton sits in the bind pose.
CrewVec Joint(int bone) { return SampleCharacter::Joint(SampleCharacter::Bones(), bone); }

// The bones of the sample skeleton the brakeman's pose turns.
using enum SampleCharacter::Bone;
// The brakeman crouches over his legs, his back bent forward about the small of it, and his arms
// reach forward from the shoulders (a negative turn swings a hanging arm forward) further than
// the crouch tips them back, his hands on the sides' tops where he holds on.
constexpr float CROUCH = 0.6f;
constexpr float ARM_REACH = -1.1f;

// The turns that seat a part of the bone: the legs out ahead as the seated clips hold the
// driver's, the back and with it the arms bent forward.
std::vector<SampleCharacter::Turn> SeatedTurns(int bone) {
    const SampleCharacter::Turn crouch{CROUCH, Joint(SPINE)};
    switch (bone) {
        case LEG_LEFT:
        case LEG_RIGHT:
            return {{SampleRiderAnimations::LEGS_FORWARD, Joint(bone)}};
        case ARM_LEFT:
        case ARM_RIGHT:
            return {{ARM_REACH, Joint(bone)}, crouch};
        case SPINE:
            return {crouch};
        default:
            return {};
    }
}

// The brakeman's suit in the livery's shell colour, the trunk crossed by its white stripe at the
// chest; rows of the livery (see SampleBobsled::Livery) clear of its dark edges.
constexpr SampleCharacter::UvArea SHELL{0.1f, 0.17f, 0.9f, 0.33f};
constexpr SampleCharacter::UvArea STRIPED{0.1f, 0.2f, 0.9f, 0.8f};

}  // namespace

SampleBobsledCrew::Part SampleBobsledCrew::Crew(float raise) {
    // The brakeman is a rider of the same rounded body as the driver, a man's, seated as the
    // seated clips seat the driver (the hips on the floor, the legs out ahead towards the
    // driver's back) and crouched over them, in his seat behind. The clips drop the hips by the seat's
    // drop onto the floor, which lies `raise` above the bind pose's feet. He rides on the
    // driver's hips as the sled does, every part rigid to them: the driver's clips turn the
    // driver's own bones about joints a metre ahead of him.
    const CrewVec seat{0.0f, raise - SampleRiderAnimations::SEAT_DROP, BRAKEMAN_Z};
    Part part;
    for (const SampleCharacterSet::BodyPart& body : SampleCharacterSet::BodyParts('M')) {
        const std::size_t first = part.vertices.size();
        const SampleCharacter::UvArea& area = body.bone == SPINE ? STRIPED : SHELL;
        SampleCharacter::AddTapered(part.vertices, part.indices, body.x, body.rings, 0, area, body.dome);
        SampleCharacter::Pose(part.vertices, first, SeatedTurns(body.bone), seat);
    }
    // The helmet over the whole head, bent forward with the back; the livery's white stripe round
    // its middle.
    const std::size_t helmet = part.vertices.size();
    const CrewVec head = Joint(HEAD);
    SampleCharacter::AddRound(part.vertices, part.indices, {head[0], head[1] + 0.15f, head[2] + 0.02f}, {0.17f, 0.18f, 0.19f}, 0);
    SampleCharacter::Pose(part.vertices, helmet, SeatedTurns(SPINE), seat);
    // He sits with his padded sleeves in against the hull's sides, within them.
    for (const Gr2ObjectPtr& vertex : part.vertices) {
        vertex->members.at("Position").numbers[0] *= BRAKEMAN_NARROWING;
    }
    return part;
}

std::string SampleBobsledCrew::Light() {
    ::Light light;
    light.SetName("Light");
    light.Enable(true);
    // From high up on the side the tracks' run-outs head to, where the finish's camera stands.
    Vector3 direction(-0.45f, -0.75f, 0.35f);
    direction.Normalize();
    light.direction = direction;
    light.SetAmbient(Color(0.5f, 0.52f, 0.58f, 1.0f));
    light.SetDiffuse(Color(0.8f, 0.79f, 0.74f, 1.0f));
    TextSettingsWriter writer;
    writer.AddObject(&light, false);
    return writer.GetText();
}
