#include "Game/Disciplines/Skiing/Characters/SleddingCharacter.h"

#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

namespace {

constexpr const char* SLED_OVERLAYS[] = {"rideHardSlow", "rideHardMid", "rideHardFast"};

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
        model->EnableVda(true);
    }
}

void SleddingCharacter::StartJump(JumpType type) {
    jumpType = type;
    state = STATE_JUMP;
    PlayAnimation("jumpStartLargePassive");
}

void SleddingCharacter::Land() {
    state = STATE_LANDING;
    PlayAnimation("jumpEndLargePassive");
    PlayRiderSound("WSD_SLED_JUMP_LAND", 4);
}

void SleddingCharacter::Bounce(float) {
    PlayAnimation("bounce");
    state = STATE_BOUNCING;
    PlayRiderSound("WSD_SLED_CRASH_OBSTACLE", 6);
}
