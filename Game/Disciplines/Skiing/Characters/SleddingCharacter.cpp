/*
 * Builds the sled rider: three hard-riding overlays with sharpened part weights, movement from its
 * animations' root motion, and one passive jump and landing for every jump type. Each update runs
 * the base update, moves the element by the root motion, returns a finished bounce to driving, and
 * blends the pose. Jumps, landings and bounces set the state and play a fixed animation; landings
 * and bounces also play a random sound variant. A new look turns the model's Vda back on.
 */
#include "Game/Disciplines/Skiing/Characters/SleddingCharacter.h"

#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

namespace {

constexpr const char* SLED_OVERLAYS[] = {"rideHardSlow", "rideHardMid", "rideHardFast"};
// Every jump of the sled is thrown by the course, and lands the same way.
constexpr const char* JUMP_ANIMATION = "jumpStartLargePassive";
constexpr const char* LANDING_ANIMATION = "jumpEndLargePassive";
constexpr const char* BOUNCE_ANIMATION = "bounce";

}  // namespace

SleddingCharacter::SleddingCharacter() {
    Build(CHARACTER_SLEDDING, LIBRARY);
    SetOverlays(SLED_OVERLAYS, 3);
}

void SleddingCharacter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("SleddingCharacter", name);
    SkiingBaseCharacter::Serialize(serializer, name);
    serializer->SectionEnd();
}

void SleddingCharacter::Update(float deltaTime) {
    SkiingBaseCharacter::Update(deltaTime);
    ApplyRootMotion();
    // A bounce goes back to driving once its animation has ended.
    if (state == STATE_BOUNCING && ActiveAnimationEnded()) {
        Drive();
    }
    UpdatePose();
}

void SleddingCharacter::ApplyRootMotion() {
    GrannyModel* const model = GetModel();
    if (model == nullptr) {
        return;
    }
    // The motion is rotated by the model's rotation before it is added to the element's world
    // position.
    SetPosition(GetPosition() + model->GetRotation().Rotate(model->GetVdaMotion()));
}

void SleddingCharacter::UpdatePose() {
    BlendThreeParts({0.2f, 0.01f, 0.2f, 1.0f}, PartWeights::SHARPENED);
}

void SleddingCharacter::Reset() {
    SkiingBaseCharacter::Reset();
    characterModel->SetMatrix(Matrix4::IDENTITY);
}

void SleddingCharacter::SetCustomizationOptions(const CustomizationOptions& options) {
    Customize(options, LIBRARY);
    if (GrannyModel* const model = GetModel(); model != nullptr) {
        // Turned on again after every new look, since Customize reloads the library.
        model->EnableVda(true);
    }
}

void SleddingCharacter::StartJump(JumpType type) {
    // The type is stored, but the animation is always the large passive jump.
    jumpType = type;
    state = STATE_JUMP;
    PlayAnimation(JUMP_ANIMATION);
}

void SleddingCharacter::Land() {
    state = STATE_LANDING;
    PlayAnimation(LANDING_ANIMATION);
    PlayRiderSound("WSD_SLED_JUMP_LAND", 4);
}

void SleddingCharacter::Bounce(float) {
    PlayAnimation(BOUNCE_ANIMATION);
    state = STATE_BOUNCING;
    PlayRiderSound("WSD_SLED_CRASH_OBSTACLE", 6);
}

// The sled rider never hops; it waits for the end of its landing and of its bounce.
std::vector<String> SleddingCharacter::SequencesToMoveOn() const {
    // Start and stand-up as in the base, plus the sled's own landing and bounce.
    return {String(START_ANIMATION), String(STAND_UP_ANIMATION), String(LANDING_ANIMATION), String(BOUNCE_ANIMATION)};
}
