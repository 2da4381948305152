/*
 * Builds the snowboarder. It picks the slalom drive group when the current competition is the
 * snowboard slalom, and the plain group otherwise. Each update runs the base update, looks up the
 * board bone until it is known, then blends the three parts linearly. The board bone gives the
 * rider's center position; before it is known, the element's position is used.
 */
#include "Game/Disciplines/Skiing/Characters/SnowboardingCharacter.h"

#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/CompetitionType.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

namespace {

constexpr const char* SNOWBOARD_OVERLAYS[] = {"rideHardSlow", "rideHardMid", "rideHardFast"};

}  // namespace

SnowboardingCharacter::SnowboardingCharacter() {
    // Set before Build, which finds the drive group by this name.
    driveGroupName = IsCurrentCompetition(SNOWBOARDING_SLALOM) ? "Drive_slalom" : "Drive";
    Build(CHARACTER_SNOWBOARDING, LIBRARY);
    SetOverlays(SNOWBOARD_OVERLAYS, 3);
    // Drawn even where culling would hide it.
    ClearStatus(STATUS_HIDE_WHEN_CULLED, true);
}

void SnowboardingCharacter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("SnowboardingCharacter", name);
    SkiingBaseCharacter::Serialize(serializer, name);
    serializer->SectionEnd();
}

void SnowboardingCharacter::Update(float deltaTime) {
    SkiingBaseCharacter::Update(deltaTime);
    if (boardBoneIndex == -1) {
        // Looked up every frame while the index is still -1.
        boardBoneIndex = CalcBoneIndex("bjBoard1");
    }
    UpdatePose();
}

void SnowboardingCharacter::UpdatePose() {
    // The overlay speed adds 2/7 to the current speed, and the lean scrubs only 0.7 of the group's
    // range away from its middle.
    BlendThreeParts({2.0f / 7.0f, 0.01f, 0.2f, 0.7f}, PartWeights::LINEAR);
}

void SnowboardingCharacter::Reset() {
    SkiingBaseCharacter::Reset();
    characterModel->SetMatrix(Matrix4::IDENTITY);
}

void SnowboardingCharacter::SetCustomizationOptions(const CustomizationOptions& options) {
    Customize(options, LIBRARY);
}

Vector3 SnowboardingCharacter::GetCenterPosition() const {
    if (boardBoneIndex == -1) {
        return GetPosition();
    }
    // The board bone's world position, without the model's scale.
    return BonePosition(boardBoneIndex);
}

std::vector<String> SnowboardingCharacter::SequencesToMoveOn() const {
    return DriveCycleSequences();
}
