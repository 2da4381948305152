#include "Tools/SampleDisc/SampleBirds.h"

#include "Game/GameElements/BoidGroup.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleModels.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <cstdint>

namespace {

// Light grey feathers with a paler band across the middle, so the wings read against the snow
// and the sky alike without showing as black holes in the pale sky.
std::vector<std::uint8_t> FeatherPixels() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool band = y == 1 || y == 2;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(band ? 200 : 150), static_cast<std::uint8_t>(band ? 205 : 155),
                                     static_cast<std::uint8_t>(band ? 215 : 168), 255});
        }
    }
    return rgba;
}

}  // namespace

const std::vector<ModelBuilder::Bone>& SampleBirds::Bones() {
    static const std::vector<ModelBuilder::Bone> bones{
        {"body", -1, {0, 0, 0}}, {"wingL", 0, {0.08f, 0, 0}}, {"wingR", 0, {-0.08f, 0, 0}}};
    return bones;
}

Vector3 SampleBirds::Centre() {
    return Vector3(CENTRE_X, SampleLevelModel::Height(CENTRE_X, CENTRE_Z) + HEIGHT, CENTRE_Z);
}

Gr2ObjectPtr SampleBirds::Model() {
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    SampleCharacter::AddBox(vertices, indices, {-0.08f, -0.06f, -0.25f}, {0.08f, 0.06f, 0.25f}, 0);     // body
    SampleCharacter::AddBox(vertices, indices, {-0.05f, -0.02f, 0.25f}, {0.05f, 0.08f, 0.36f}, 0);      // head
    SampleCharacter::AddBox(vertices, indices, {-0.09f, -0.01f, -0.42f}, {0.09f, 0.01f, -0.25f}, 0);    // tail
    SampleCharacter::AddBox(vertices, indices, {0.08f, -0.01f, -0.12f}, {HALF_SPAN, 0.01f, 0.14f}, 1);  // left wing
    SampleCharacter::AddBox(vertices, indices, {-HALF_SPAN, -0.01f, -0.12f}, {-0.08f, 0.01f, 0.14f}, 2);  // right wing
    return SampleCharacter::SkinnedFile("SampleBird", MODEL_NAME, Bones(), vertices, indices,
                                        {"feathers", 4, 4, FeatherPixels()});
}

Gr2ObjectPtr SampleBirds::Flap() {
    const auto& b = Bones();
    const auto about = SampleCharacter::AboutZ;
    // Turning about the body's length: up lifts the left wing's tip (+x towards +y) and the
    // right one's by the opposite turn.
    return SampleCharacter::AnimationFile(
        MODEL_NAME, "Fly", FLAP_DURATION,
        {SampleCharacter::Turning(b[1], FLAP_DURATION, {about(0), about(WING_UP), about(0), about(WING_DOWN), about(0)}),
         SampleCharacter::Turning(b[2], FLAP_DURATION,
                                  {about(0), about(-WING_UP), about(0), about(-WING_DOWN), about(0)})});
}

void SampleBirds::AddTo(TextSettingsWriter& writer) {
    BoidGroup flock;
    flock.SetName(ELEMENT_NAME);
    flock.SetPosition(Centre());
    flock.count = COUNT;
    flock.radius = RADIUS;
    flock.GROUP_TARGET_FACTOR = PULL;
    flock.MAX_SPEED = TOP_SPEED;
    flock.scaleFactor = SCALE;
    // Grey birds to pale ones.
    flock.fromColor = Color(FROM_SHADE, FROM_SHADE, FROM_SHADE + 0.05f, 1.0f);
    flock.toColor = Color(0.9f, 0.9f, 0.95f, 1.0f);
    // Half of them beat their wings, the rest glide.
    flock.MAX_ANIMS = COUNT / 2;
    writer.AddObject(&flock, true);
}

bool SampleBirds::Write(const std::filesystem::path& root, std::string& error) {
    return SampleModels::Save(root, MODEL_FILE, Model(), error) && SampleModels::Save(root, ANIMATION_FILE, Flap(), error);
}
