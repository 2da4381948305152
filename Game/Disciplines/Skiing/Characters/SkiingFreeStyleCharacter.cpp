/*
 * Builds the freestyle skier: the freestyle model and library, a trick layer with its mask, and no
 * poles. The update is only the base update, with no drive blend. A reset plays nothing, leaving
 * every animation to the jump's controller. A new look reloads the library and finds or adds the
 * trick layer again.
 */
#include "Game/Disciplines/Skiing/Characters/SkiingFreeStyleCharacter.h"

#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

SkiingFreeStyleCharacter::SkiingFreeStyleCharacter() {
    Build(CHARACTER_SKIING, LIBRARY, true);
    BuildTrickLayer(layer, trackMask);
    SyncAllAnimationTrackers(false);
    // The jump's camera follows the rider's bones: it is drawn whatever culling would say.
    ClearStatus(STATUS_HIDE_WHEN_CULLED, true);
    HidePoles();
}

void SkiingFreeStyleCharacter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("SkiingFreeStyleCharacter", name);
    SkiingBaseCharacter::Serialize(serializer, name);
    serializer->SectionEnd();
}

void SkiingFreeStyleCharacter::Update(float deltaTime) {
    SkiingBaseCharacter::Update(deltaTime);
}

void SkiingFreeStyleCharacter::Reset() {
    // Calls GameElement's reset directly, passing over SkiingBaseCharacter's.
    GameElement::Reset();
    characterModel->SetMatrix(Matrix4::IDENTITY);
}

void SkiingFreeStyleCharacter::SetCustomizationOptions(const CustomizationOptions& options) {
    CustomizeFreeStyle(options, LIBRARY, true);
    BuildTrickLayer(layer, trackMask);
}
