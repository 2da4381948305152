/*
 * Builds a curler's model and animation library from its index, and reports where the held stone
 * sits. Both the constructor and SetCustomizationOptions cache the stone bone's index, which
 * CalcStonePosition reads, so the cache follows each avatar change.
 */
#include "Game/Disciplines/Curling/CurlingCharacter.h"

#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/CharacterType.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"
#include "Library/Serialization/Serializer.h"

#include <cstdio>
#include <numbers>

CurlingCharacter::CurlingCharacter(int newIndex) : isSweeper(newIndex > 0), index(newIndex) {
    characterModel = new CharacterModel(CHARACTER_CURLING, false, true);
    characterModel->LoadAssets(CustomizationOptions(), false);
    stoneBoneIndex = CalcBoneIndex(STONE_BONE);
}

CurlingCharacter::~CurlingCharacter() = default;

void CurlingCharacter::Serialize(Serializer* serializer, const char*) {
    // Always writes the section as "Unknown", whatever name is passed.
    serializer->Section(CLASS_NAME, "Unknown");
    BaseCharacter::Serialize(serializer, "Unknown");
    serializer->SectionEnd();
}

void CurlingCharacter::UpdateModelMatrices() {
    if (characterModel != nullptr) {
        characterModel->SetMatrix(Matrix4::CreateRotationY(std::numbers::pi_v<float>) * GetMatrix());
    }
}

void CurlingCharacter::SetCustomizationOptions(const CustomizationOptions& options) {
    RemoveAnimationLibrary();
    characterModel->UpdateAvatar(options, false);
    ShowEquipment(true);
    characterModel->EnableHeadGear(false);
    char name[32];
    // Index 0 gives "curling1.xml" and index 4 gives "curling5.xml"; indices 0 to 3 load the near
    // library, and 4 and up load the far one.
    std::snprintf(name, sizeof(name), LIBRARY_NAME, index + 1);
    animLibName = name;
    SetAnimationLibrary(index < FAR_LIBRARY_INDEX ? LIBRARY_NEAR : LIBRARY_FAR);
    SyncAllAnimationTrackers(false);
    if (isSweeper) {
        PlayAnimation("Idle");
    }
    // Looked up again because the updated avatar's skeleton decides the bone's index.
    stoneBoneIndex = CalcBoneIndex(STONE_BONE);
}

void CurlingCharacter::ShowEquipment(bool show) {
    characterModel->EnableEquipment(show);
}

Vector3 CurlingCharacter::CalcStonePosition() const {
    // A skeleton without the bone holds the stone at the character's feet.
    if (stoneBoneIndex < 0) {
        return GetMatrix().GetTranslation();
    }
    Matrix4 bone = GetMatrix();
    GetBoneMatrix(stoneBoneIndex, bone, false);
    return bone.GetTranslation();
}
