/*
 * Builds the alpine skier on the shared rider base and gives it its drive blend. Each update runs
 * the base update first (easing, animation chaining) and then blends the drive group's three parts
 * linearly, with the slow, mid and fast hard-riding overlays. The settings hold the trick speeds
 * and scores under keys numbered by trick, ahead of the base's own values.
 */
#include "Game/Disciplines/Skiing/Characters/SkiingCharacter.h"

#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

#include <cstdio>

namespace {

constexpr const char* SKI_OVERLAYS[] = {"rideHardSlow", "rideHardMid", "rideHardFast"};

}  // namespace

SkiingCharacter::SkiingCharacter() {
    Build(CHARACTER_SKIING, LIBRARY);
    SetOverlays(SKI_OVERLAYS, 3);
}

void SkiingCharacter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("SkiingCharacter", name);
    char key[32];
    // Keys run from TrickSpeed0 and TrickScore0 to index 4.
    for (int i = 0; i < TRICK_COUNT; ++i) {
        std::snprintf(key, sizeof(key), "TrickSpeed%d", i);
        serializer->Update(key, &trickSpeeds[i]);
        std::snprintf(key, sizeof(key), "TrickScore%d", i);
        serializer->Update(key, &trickScores[i]);
    }
    SkiingBaseCharacter::Serialize(serializer, name);
    serializer->SectionEnd();
}

void SkiingCharacter::Update(float deltaTime) {
    SkiingBaseCharacter::Update(deltaTime);
    UpdatePose();
}

void SkiingCharacter::UpdatePose() {
    // The overlay speed is the current speed plus 0.2. Overlays start from 0.01 and fade over 0.1,
    // and the lean scrubs the group's full range.
    BlendThreeParts({0.2f, 0.01f, 0.1f, 1.0f}, PartWeights::LINEAR);
}

void SkiingCharacter::Reset() {
    SkiingBaseCharacter::Reset();
    characterModel->SetMatrix(Matrix4::IDENTITY);
}

void SkiingCharacter::SetCustomizationOptions(const CustomizationOptions& options) {
    Customize(options, LIBRARY);
}

std::vector<String> SkiingCharacter::SequencesToMoveOn() const {
    return DriveCycleSequences();
}
