/*
 * Builds a character's drawable avatar from a character set and a look, and keeps it in step as
 * the look changes. LoadAssets drops everything and creates the skinned base model from the look's
 * skeleton and body files. It then binds the face, equipment and hair meshes, applies the skin,
 * eye, mouth and outfit textures, and only then copies the look into options. UpdateAvatar
 * compares a new look with options and reruns only the steps that changed; it does a full
 * LoadAssets instead when the gender differs or no model exists. Meshes come from the owned
 * GrannyScene and are attached to baseModel. Textures are reference-counted handles, dropped
 * through Release.
 */
#include "Game/Disciplines/Player/CharacterModel.h"

#include "Game/Assets/AssetManager.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Graphics/Granny/GrannyScene.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Serialization/Serializer.h"

#include <cstring>

namespace {

// Texture folder for the body model and for every mesh added through AddMesh; the face mesh is
// created with no texture path.
constexpr const char* BODY_TEXTURE_PATH = "<CP>\\Characters\\Textures";
constexpr const char* HAIR_TEXTURE_PATH = "<CP>\\Characters\\Textures\\Face";

// The discipline's gear: its file and meshes, in load order.
struct Gear {
    const char* file;
    const char* meshes[3];
};

// The rows are indexed by CharacterType, so their order has to follow that enum. A null entry is
// an unused mesh slot.
constexpr Gear GEAR[CHARACTER_COUNT] = {
    {"<CP>\\Characters\\Skiing\\meshGear.gr2", {"Neutral_SkisShape", "SkiBindingsShape", "Neutral_PolesShape"}},
    {"<CP>\\Characters\\Snowboarding\\meshGear.gr2", {"SnowboardShape", "BindingsShape", nullptr}},
    {"<CP>\\Characters\\Sledding\\meshGear.gr2", {"sleddShape", nullptr, nullptr}},
    {"<CP>\\Characters\\Bobsledding\\meshGear.gr2", {"Bobsled_legsShape", "BobsleddShape", nullptr}},
    {"<CP>\\Characters\\Curling\\meshGear.gr2", {"brushShape", "stickShape", nullptr}},
    {"<CP>\\Characters\\Biathlon\\meshGear.gr2", {"RifleShape", "BiathlonSkisShape", "BiathlonPolesShape"}},
    {"<CP>\\Characters\\tubeRacing\\meshGear.gr2", {"TireShape", nullptr, nullptr}},
};

// Compares only as many characters as the prefix has, so "HairShape1" matches "Hair".
bool HasPrefix(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Gives "" for a null mesh or a null name, so the strcmp and HasPrefix callers never see null.
const char* NameOf(const GrannyMesh* mesh) {
    const char* name = mesh != nullptr ? mesh->GetMeshTemplate()->GetName() : nullptr;
    return name != nullptr ? name : "";
}

// The hat and the helmet hair belong to the sets whose riders wear a cap or a helmet.
bool WearsHat(CharacterType type) {
    return type == CHARACTER_SNOWBOARDING || type == CHARACTER_SLEDDING || type == CHARACTER_TUBERACING;
}

}  // namespace

// The scene lives as long as the object, and UnloadAssets only empties it. baseModel starts null,
// so the update and visibility calls do nothing until LoadAssets succeeds.
CharacterModel::CharacterModel(CharacterType type, bool isFreeStyleCharacter_, bool isTeamMode_)
    : characterType(type), isFreeStyleCharacter(isFreeStyleCharacter_), isTeamMode(isTeamMode_),
      grannyScene(std::make_unique<GrannyScene>()) {}

CharacterModel::~CharacterModel() { UnloadAssets(); }

// The name argument is ignored. Each of the four choices gets its own nested section, in the order
// body, face, hair, special gear.
void CharacterModel::Serialize(Serializer* serializer, const char*) {
    struct Choice {
        const char* section;
        TechniqueManager::TechniqueType* type;
        Parameters* parameters;
    };
    const Choice choices[] = {
        {"BodyTechnique", &techniqueTypeBody, &techniqueParametersBody},
        {"FaceTechnique", &techniqueTypeFace, &techniqueParametersFace},
        {"HairTechnique", &techniqueTypeHair, &techniqueParametersHair},
        {"SpecialGearTechnique", &techniqueTypeSpecialGear, &techniqueParametersSpecialGear},
    };
    serializer->Section("CharacterModel", "CharacterModel");
    for (const Choice& choice : choices) {
        serializer->Section(choice.section, choice.section);
        TechniqueManager::Instance()->Update(serializer, choice.type, choice.parameters);
        serializer->SectionEnd();
    }
    serializer->SectionEnd();
}

void CharacterModel::LoadAssets(const CustomizationOptions& newOptions, bool) {
    // Clears the old meshes, textures and bone indices so that nothing from a previous set or
    // gender stays attached.
    UnloadAssets();
    const String skeletonFile = newOptions.GetSelectedSkeletonFile(characterType, isFreeStyleCharacter);
    const String bodyFile = newOptions.GetSelectedBodyMeshFile(characterType);
    baseModel.reset(AssetManager::CreateGrannyModelMesh(skeletonFile.c_str(), bodyFile.c_str(), BODY_TEXTURE_PATH,
                                                        false, grannyScene.get()));
    // options still records the requested look. Because baseModel stays null, the next
    // UpdateAvatar retries a full load.
    if (baseModel == nullptr) {
        options = newOptions;
        return;
    }
    baseModel->SetFrustumCullingEnabled(false);
    const String faceFile = newOptions.GetSelectedFaceMeshFile(characterType);
    // Not rigid, so the face is added skinned. faceBoneIndex gets its single bone, or -1.
    faceMesh = CreateBoundMesh("HeadShape", faceFile.c_str(), nullptr, false, faceBoneIndex);
    // Must come before UpdateOutfitColor, which textures the equipment list through
    // UpdateEquipment.
    LoadEquipment();
    // No hair yet, so the hair style is compared with nothing and always loaded.
    UpdateHairStyle(newOptions);
    // Skin, eye and mouth use face stages 0, 1 and 2. When the material has fewer stages, each
    // call appends, so this order keeps the indices right: with no textures, skin lands at 0, eye
    // at 1 and mouth at 2.
    UpdateSkinColor(newOptions);
    UpdateEyeShape(newOptions);
    UpdateMouthShape(newOptions);
    UpdateOutfitColor(newOptions);
    // Poses the new model at the stored transform without advancing time.
    PassWorldMatrix(0.0f);
    for (const char* hidden : {"HeadShape", "SnowBoard_HatShape", "Goggles_UpShape", "Goggles_DownShape"}) {
        SetMeshVisible(hidden, false);
    }
    // Stored last, because the update steps compare their argument against the previous options.
    options = newOptions;
}

void CharacterModel::UnloadAssets() {
    faceBoneIndex = hairBoneIndex = helmHairBoneIndex = -1;
    // Meshes are detached while baseModel still exists, since RemoveFromModel needs it. Each
    // pointer is nulled either way.
    RemoveFromModel(faceMesh);
    RemoveFromModel(hairMesh);
    RemoveFromModel(helmHairMesh);
    for (GrannyMesh*& mesh : equipment) {
        RemoveFromModel(mesh);
    }
    equipment.clear();
    equipmentBoneIndices.clear();
    baseModel.reset();
    // Emptied after the model that referenced its meshes is gone.
    grannyScene->UnloadAll();
    for (Texture** texture : {&skinTexture, &outfitTexture, &hatTexture, &gearTexture}) {
        Release(*texture);
    }
    ReleaseExpressions(eyeTexture);
    ReleaseExpressions(mouthTexture);
}

// LoadAssets runs UnloadAssets itself and overwrites options. The copy taken here keeps the look
// intact and avoids passing the member as its own argument.
void CharacterModel::SwitchType(CharacterType type) {
    characterType = type;
    const CustomizationOptions current = options;
    UnloadAssets();
    LoadAssets(current);
}

void CharacterModel::UpdateAvatar(const CustomizationOptions& newOptions, bool) {
    // A new gender changes the skeleton and every mesh, so nothing can be patched in place.
    if (baseModel == nullptr || newOptions.gender != options.gender) {
        LoadAssets(newOptions);
        return;
    }
    // Each choice is compared with the stored options; hairColor is not checked here.
    if (newOptions.hairStyle != options.hairStyle) {
        UpdateHairStyle(newOptions);
    }
    if (newOptions.eyeShape != options.eyeShape) {
        UpdateEyeShape(newOptions);
    }
    if (newOptions.mouthShape != options.mouthShape) {
        UpdateMouthShape(newOptions);
    }
    if (newOptions.skinColor != options.skinColor) {
        UpdateSkinColor(newOptions);
    }
    if (newOptions.outfitColor != options.outfitColor) {
        UpdateOutfitColor(newOptions);
    }
    // Updated only after the steps, because UpdateHairStyle compares against the old style.
    options = newOptions;
    PassWorldMatrix(0.0f);
}

void CharacterModel::UpdateHairStyle(const CustomizationOptions& newOptions) {
    if (baseModel == nullptr) {
        return;
    }
    // On the first load hairMesh is null, so the style is not compared and both hair meshes are
    // created.
    if (hairMesh != nullptr) {
        if (newOptions.hairStyle == options.hairStyle) {
            return;
        }
        hairBoneIndex = helmHairBoneIndex = -1;
        RemoveFromModel(hairMesh);
        RemoveFromModel(helmHairMesh);
    }
    const String file = newOptions.GetSelectedHairMeshFile(characterType);
    const String name = newOptions.GetSelectedHairMeshName();
    // Rigid, so the hair is attached to its bone when it binds to just one. hairBoneIndex records
    // that bone.
    hairMesh = CreateBoundMesh(name.c_str(), file.c_str(), HAIR_TEXTURE_PATH, true, hairBoneIndex);
    // Bobsled and curling riders get no helm hair, and helmHairMesh stays null from the removal or
    // the unload.
    if (characterType != CHARACTER_BOBSLEDDING && characterType != CHARACTER_CURLING) {
        const String helmName = newOptions.GetSelectedHelmHairMeshName();
        helmHairMesh = CreateBoundMesh(helmName.c_str(), file.c_str(), HAIR_TEXTURE_PATH, true, helmHairBoneIndex);
    }
    // Both are drawn by Render with the hair technique, never with the body.
    for (GrannyMesh* mesh : {hairMesh, helmHairMesh}) {
        if (mesh != nullptr) {
            baseModel->SetMeshVisible(baseModel->FindMesh(mesh), false);
        }
    }
}

void CharacterModel::UpdateEyeShape(const CustomizationOptions& newOptions) {
    // Every expression slot is released, but only the normal one, slot 0, is loaded and set on
    // face stage 1.
    ReleaseExpressions(eyeTexture);
    Reload(eyeTexture[0], newOptions.GetSelectedEyeShapeTexture(CustomizationOptions::EYE_EXPRESSION_NORMAL).c_str());
    ChangeMeshTexture(faceMesh, eyeTexture[0], 1);
}

void CharacterModel::UpdateMouthShape(const CustomizationOptions& newOptions) {
    // Same scheme as the eyes, on face stage 2.
    ReleaseExpressions(mouthTexture);
    Reload(mouthTexture[0],
           newOptions.GetSelectedMouthShapeTexture(CustomizationOptions::MOUTH_EXPRESSION_NORMAL).c_str());
    ChangeMeshTexture(faceMesh, mouthTexture[0], 2);
}

void CharacterModel::UpdateSkinColor(const CustomizationOptions& newOptions) {
    Reload(skinTexture, newOptions.GetSelectedSkinColorTexture().c_str());
    ChangeMeshTexture(faceMesh, skinTexture, 0);
}

void CharacterModel::UpdateOutfitColor(const CustomizationOptions& newOptions) {
    // In curling team mode the team outfit replaces the player's own colour choice.
    const String file = characterType == CHARACTER_CURLING && isTeamMode
                            ? newOptions.GetCurlingTeamOutfitTexture()
                            : newOptions.GetSelectedOutfitTexture(characterType);
    Reload(outfitTexture, file.c_str());
    // The outfit goes on first; the hat and gear textures then replace stage 0 on their own
    // meshes.
    SetOutfitTexture();
    UpdateHat(newOptions);
    UpdateEquipment(newOptions);
}

void CharacterModel::SetOutfitTexture() {
    if (baseModel == nullptr) {
        return;
    }
    // Walks every mesh of the base model, including the added face, hair and equipment meshes, and
    // sets stage 0 unless the name is skipped.
    for (int i = 0; i < baseModel->GetMeshCount(); ++i) {
        const char* name = NameOf(baseModel->GetGrannyMesh(i));
        // "Snowboard_HatShape" is the hat's name as the outfit rule has always spelt it.
        const bool skipped = HasPrefix(name, "Hair") || HasPrefix(name, "Helm") || std::strcmp(name, "HeadShape") == 0 ||
                             std::strcmp(name, "Snowboard_HatShape") == 0 ||
                             (WearsHat(characterType) && std::strcmp(name, "HeadGearShape") == 0);
        // HeadGearShape is skipped only for hat-wearing sets, whose hat texture UpdateHat sets.
        // For other sets it takes the outfit texture.
        if (!skipped) {
            ChangeMeshTexture(baseModel->GetMesh(i), outfitTexture, 0);
        }
    }
}

void CharacterModel::UpdateHat(const CustomizationOptions& newOptions) {
    // Other sets keep hatTexture as it was; UnloadAssets releases it.
    if (!WearsHat(characterType)) {
        return;
    }
    Reload(hatTexture, newOptions.GetSelectedHatTexture(characterType).c_str());
    ChangeMeshTexture("HeadGearShape", hatTexture, 0);
    // The snowboarder's goggles share the hat texture.
    if (characterType == CHARACTER_SNOWBOARDING) {
        ChangeMeshTexture("Goggles_UpShape", hatTexture, 0);
        ChangeMeshTexture("Goggles_DownShape", hatTexture, 0);
    }
}

void CharacterModel::UpdateEquipment(const CustomizationOptions& newOptions) {
    // Released first, so a set with no gear texture (the default case) ends with none.
    Release(gearTexture);
    const char* gender = newOptions.GetSelectedGender();
    // File numbers start at 1, so outfit colour 2 picks file _3.
    const int colour = newOptions.outfitColor + 1;
    String file;
    switch (characterType) {
    case CHARACTER_SNOWBOARDING:
        file = String::Create("<CP>\\Characters\\<TP>\\%s_Snowboards_%d.tga", gender, colour);
        break;
    case CHARACTER_SLEDDING:
        // Sled gear ignores the colour and always uses file 1.
        file = String::Create("<CP>\\Characters\\<TP>\\%s_Sledd_1.tga", gender);
        break;
    case CHARACTER_BOBSLEDDING:
        file = String::Create("<CP>\\Characters\\<TP>\\%s_BobSledd_%d.tga", gender, colour);
        break;
    // From colour 2 on, the gendered file is used, numbered colour + 1: colour 4 gives
    // CurlingGear_5.
    case CHARACTER_CURLING:
        // The first two colours share one gear texture for both genders.
        file = newOptions.outfitColor == 0   ? String("<CP>\\Characters\\<TP>\\F_CurlingGear_7.tga")
               : newOptions.outfitColor == 1 ? String("<CP>\\Characters\\<TP>\\F_CurlingGear_8.tga")
                                             : String::Create("<CP>\\Characters\\<TP>\\%s_CurlingGear_%d.tga", gender, colour);
        break;
    case CHARACTER_BIATHLON:
        file = String::Create("<CP>\\Characters\\<TP>\\%s_Riffle_%d.tga", gender, colour);
        break;
    case CHARACTER_TUBERACING:
        file = String::Create("<CP>\\Characters\\<TP>\\%s_Tire_%d.tga", gender, colour);
        break;
    default:
        return;
    }
    Reload(gearTexture, file.c_str());
    // The biathlete's skis and poles keep their own textures.
    const char* only = characterType == CHARACTER_BIATHLON     ? "RifleShape"
                       : characterType == CHARACTER_TUBERACING ? "TireShape"
                                                               : nullptr;
    // With no name to match, every equipment mesh gets the gear texture. Otherwise only the named
    // mesh does.
    for (GrannyMesh* mesh : equipment) {
        if (only == nullptr || std::strcmp(NameOf(mesh), only) == 0) {
            ChangeMeshTexture(mesh, gearTexture, 0);
        }
    }
}

void CharacterModel::LoadEquipment() {
    // A type out of range falls back to row 0.
    const Gear& gear = GEAR[characterType >= 0 && characterType < CHARACTER_COUNT ? characterType : 0];
    // Names the file lacks are skipped, so equipment can be shorter than the row, though it keeps
    // the row's order.
    for (const char* name : gear.meshes) {
        if (name == nullptr) {
            continue;
        }
        if (GrannyMesh* mesh = AddMesh(name, gear.file)) {
            equipment.push_back(mesh);
        }
    }
}

// Kept even without a model, so PassWorldMatrix can reapply it after a reload.
void CharacterModel::SetMatrix(const Matrix4& t) {
    transform = t;
    if (baseModel != nullptr) {
        baseModel->SetMatrix(t);
    }
}

void CharacterModel::Update(float deltaTime) { PassWorldMatrix(deltaTime); }

void CharacterModel::PassWorldMatrix(float deltaTime) {
    if (baseModel != nullptr) {
        baseModel->SetMatrix(transform);
        baseModel->Update(deltaTime);
    }
}

void CharacterModel::SetMeshVisible(const char* name, bool visible) {
    if (baseModel != nullptr) {
        baseModel->SetMeshVisible(baseModel->FindGrannyMesh(name), visible);
    }
}

void CharacterModel::EnableHeadGear(bool enable) {
    // Remembered so that ShowTransparentItems can show transparent parts only while head gear is
    // on.
    headGearVisible = enable;
    ApplyHeadGear(enable);
}

void CharacterModel::ApplyHeadGear(bool enable) {
    SetMeshVisible("HeadGearShape", enable);
    switch (characterType) {
    case CHARACTER_SKIING:
        SetMeshVisible("SkiHelmetShape", enable);
        break;
    case CHARACTER_SNOWBOARDING:
        SetMeshVisible("SnowBoard_HatShape", enable);
        SetMeshVisible("Goggles_DownShape", enable);
        // Only the lowered goggles follow the flag; the raised pair stays hidden.
        SetMeshVisible("Goggles_UpShape", false);
        break;
    case CHARACTER_SLEDDING:
        SetMeshVisible("SnowBoard_HatShape", enable);
        break;
    default:
        break;
    }
}

void CharacterModel::EnableEquipment(bool enable) {
    if (baseModel == nullptr) {
        return;
    }
    for (GrannyMesh* mesh : equipment) {
        baseModel->SetMeshVisible(baseModel->FindMesh(mesh), enable);
    }
}

// Turning it off only clears the indices; it does not show the equipment again, which
// EnableEquipment(true) does. Turning it on hides the equipment and stores one bone per mesh in
// equipment order, with -1 for a mesh bound to more than one bone.
void CharacterModel::UseSpecialEquipment(bool use) {
    useSpecialEquipment = use;
    equipmentBoneIndices.clear();
    if (!use) {
        return;
    }
    EnableEquipment(false);
    for (GrannyMesh* mesh : equipment) {
        equipmentBoneIndices.push_back(FindSingleBone(mesh));
    }
}

void CharacterModel::ShowTransparentItems(bool show) {
    // Both the request and the head gear flag must be set. Sets other than skiing and snowboarding
    // are left unchanged.
    const bool visible = show && headGearVisible;
    if (characterType == CHARACTER_SKIING) {
        SetMeshVisible("HeadGearShape", visible);
    } else if (characterType == CHARACTER_SNOWBOARDING) {
        SetMeshVisible("Goggles_DownShape", visible);
    }
}

GrannyMesh* CharacterModel::AddMesh(const char* meshName, const char* filename) {
    // The bone is discarded here; UseSpecialEquipment finds it again when needed.
    int bone = -1;
    return CreateBoundMesh(meshName, filename, BODY_TEXTURE_PATH, true, bone);
}

GrannyMesh* CharacterModel::CreateBoundMesh(const char* meshName, const char* filename, const char* texturePath,
                                            bool rigid, int& boneIndex) {
    // Reset first, so every failure path leaves -1.
    boneIndex = -1;
    if (baseModel == nullptr) {
        return nullptr;
    }
    GrannyMesh* mesh = AssetManager::CreateGrannyMesh(meshName, filename, texturePath, false, grannyScene.get());
    if (mesh == nullptr) {
        return nullptr;
    }
    // Only a mesh bound to exactly one bone is added rigid. The face, passed with rigid false, is
    // always skinned.
    const bool single = mesh->GetBoneBindingCount() == 1;
    baseModel->AddMesh(mesh, rigid && single);
    boneIndex = FindSingleBone(mesh);
    return mesh;
}

int CharacterModel::FindSingleBone(const GrannyMesh* mesh) const {
    // A null mesh, a missing model or a binding count other than one gives -1.
    if (mesh == nullptr || baseModel == nullptr || mesh->GetBoneBindingCount() != 1) {
        return -1;
    }
    const GrannySkeleton* skeleton =
        baseModel->GetModelTemplate() != nullptr ? baseModel->GetModelTemplate()->GetSkeleton() : nullptr;
    return skeleton != nullptr ? skeleton->FindBone(mesh->GetBoundBoneName(0), -1) : -1;
}

void CharacterModel::RemoveFromModel(GrannyMesh*& mesh) {
    if (mesh != nullptr && baseModel != nullptr) {
        baseModel->RemoveMesh(mesh);
    }
    mesh = nullptr;
}

void CharacterModel::ChangeMeshTexture(const char* name, Texture* texture, unsigned texStage) {
    if (baseModel != nullptr) {
        ChangeMeshTexture(baseModel->GetMesh(baseModel->FindGrannyMesh(name)), texture, texStage);
    }
}

void CharacterModel::ChangeMeshTexture(unsigned index, Texture* texture, unsigned texStage) {
    if (baseModel != nullptr) {
        ChangeMeshTexture(baseModel->GetMesh(static_cast<int>(index)), texture, texStage);
    }
}

void CharacterModel::ChangeMeshTexture(Mesh* mesh, Texture* texture, unsigned texStage) {
    BaseMaterial* material = mesh != nullptr ? mesh->GetBatchMaterial(0) : nullptr;
    // A null mesh, material or texture changes nothing, so a failed texture load leaves the old
    // texture in place.
    if (material == nullptr || texture == nullptr) {
        return;
    }
    // An out-of-range stage is appended at the end: with one texture, stage 2 becomes stage 1.
    if (texStage >= material->GetTextureCount()) {
        material->AddTexture(texture, true);
    } else {
        material->SetTexture(texStage, texture, true);
    }
}

void CharacterModel::Reload(Texture*& texture, const char* fileName) {
    Release(texture);
    texture = TextureManager::Instance()->Load(fileName, 1, true, true);
}

// Drops the handle's reference and nulls the pointer, so a second Release does nothing.
void CharacterModel::Release(Texture*& texture) {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

void CharacterModel::ReleaseExpressions(Texture* (&textures)[EXPRESSION_COUNT]) {
    for (Texture*& texture : textures) {
        Release(texture);
    }
}
