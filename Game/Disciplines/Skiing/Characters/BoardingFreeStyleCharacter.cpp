/*
 * Sets up the freestyle snowboarder on the shared skiing character. The constructor builds the
 * freestyle model with LIBRARY and a trick layer. A new look swaps the library and the avatar,
 * then rebuilds the layer and its mask.
 */
#include "Game/Disciplines/Skiing/Characters/BoardingFreeStyleCharacter.h"

#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

BoardingFreeStyleCharacter::BoardingFreeStyleCharacter() {
    Build(CHARACTER_SNOWBOARDING, LIBRARY, true);
    BuildTrickLayer(layer, trackMask);
    // The jump's camera follows the rider's bones: it is drawn whatever culling would say.
    ClearStatus(STATUS_HIDE_WHEN_CULLED, true);
}

void BoardingFreeStyleCharacter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("BoardingFreeStyleCharacter", name);
    BaseCharacter::Serialize(serializer, name);
    serializer->SectionEnd();
}

void BoardingFreeStyleCharacter::Update(float deltaTime) {
    SkiingBaseCharacter::Update(deltaTime);
}

void BoardingFreeStyleCharacter::Reset() {
    // GameElement::Reset is called past both parent Resets, so state is left as it was and only
    // the model's matrix goes back to identity.
    GameElement::Reset();
    characterModel->SetMatrix(Matrix4::IDENTITY);
}

void BoardingFreeStyleCharacter::SetCustomizationOptions(const CustomizationOptions& options) {
    CustomizeFreeStyle(options, LIBRARY, false);
    // BuildTrickLayer reuses the model's existing layer but gives it a fresh mask after the
    // library swap.
    BuildTrickLayer(layer, trackMask);
}
