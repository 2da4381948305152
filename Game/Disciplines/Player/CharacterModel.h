#pragma once
#include "Game/Disciplines/Player/CharacterType.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Library/Base/Object.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Parameters.h"

#include <memory>
#include <vector>

class GrannyMesh;
class GrannyModel;
class GrannyScene;
class Mesh;
class Texture;

// The drawable avatar of a character: a skinned body with its skeleton, a face mesh with skin,
// eye and mouth textures, a hair mesh (and a second one worn under a helmet), the outfit and hat
// textures and the discipline's equipment. It is built from a character set and a look, and a
// changed look is applied in place: only what changed is loaded again, except a new gender,
// whose meshes and skeleton are all different. Face and hair are drawn with techniques of their
// own so that they can be lit and coloured apart from the body; the hair colour is only a
// parameter of the hair technique.
//
// The owner animates it through its base model, which a gender change (or a new character set)
// replaces; the model's destruction tells the animation system to drop its trackers.
class CharacterModel : public Object {
public:
    static constexpr int EXPRESSION_COUNT = 4;
    static constexpr int PARAMETER_COUNT = 64;

    CharacterModel(CharacterType type, bool isFreeStyleCharacter, bool isTeamMode);
    ~CharacterModel() override;
    CharacterModel(const CharacterModel&) = delete;
    CharacterModel& operator=(const CharacterModel&) = delete;

    // Section "CharacterModel" with the body, face, hair and special-gear technique choices.
    void Serialize(Serializer* serializer, const char* name) override;

    void LoadAssets(const CustomizationOptions& newOptions, bool unused = false);
    void UnloadAssets();
    void SwitchType(CharacterType type);
    // A new gender (or no model yet) reloads everything; otherwise only the changed choices.
    void UpdateAvatar(const CustomizationOptions& newOptions, bool unused = false);

    void UpdateHairStyle(const CustomizationOptions& newOptions);
    void UpdateEyeShape(const CustomizationOptions& newOptions);
    void UpdateMouthShape(const CustomizationOptions& newOptions);
    void UpdateSkinColor(const CustomizationOptions& newOptions);
    // Also the hat and the equipment, whose textures follow the outfit colour.
    void UpdateOutfitColor(const CustomizationOptions& newOptions);
    void UpdateHat(const CustomizationOptions& newOptions);
    void UpdateEquipment(const CustomizationOptions& newOptions);

    void SetMatrix(const Matrix4& t);
    void Update(float deltaTime);
    // A name the base model lacks is ignored.
    void SetMeshVisible(const char* name, bool visible);

    // Body, face and hair, then the head gear after everything opaque.
    void Render();
    void RenderSilhouette();
    void RenderBody();
    void RenderMesh(GrannyMesh* mesh, const TechniqueManager::TechniqueType& type, const Parameters& params,
                    int boneIndex);

    void EnableHeadGear(bool enable);
    void EnableEquipment(bool enable);
    // Special equipment is hidden in the base model and drawn on its own at its bone.
    void UseSpecialEquipment(bool use);
    void ShowTransparentItems(bool show);

    // Null when the file lacks the mesh or there is no base model.
    GrannyMesh* AddMesh(const char* meshName, const char* filename);
    void ChangeMeshTexture(const char* name, Texture* texture, unsigned texStage);
    void ChangeMeshTexture(unsigned index, Texture* texture, unsigned texStage);
    // Appends the stage when the mesh's first material lacks it, else replaces its texture.
    void ChangeMeshTexture(Mesh* mesh, Texture* texture, unsigned texStage);

    GrannyModel* GetBaseModel() const { return baseModel.get(); }
    GrannyScene* GetScene() const { return grannyScene.get(); }
    CharacterType GetCharacterType() const { return characterType; }
    bool IsFreeStyleCharacter() const { return isFreeStyleCharacter; }
    const CustomizationOptions& GetOptions() const { return options; }
    GrannyMesh* GetFaceMesh() const { return faceMesh; }
    GrannyMesh* GetHairMesh() const { return hairMesh; }
    GrannyMesh* GetHelmHairMesh() const { return helmHairMesh; }
    int GetFaceBoneIndex() const { return faceBoneIndex; }
    int GetHairBoneIndex() const { return hairBoneIndex; }
    int GetHelmHairBoneIndex() const { return helmHairBoneIndex; }
    const std::vector<GrannyMesh*>& GetEquipment() const { return equipment; }
    const std::vector<int>& GetEquipmentBoneIndices() const { return equipmentBoneIndices; }
    bool IsHeadGearVisible() const { return headGearVisible; }
    Parameters& GetHairParameters() { return techniqueParametersHair; }
    Parameters& GetFaceParameters() { return techniqueParametersFace; }
    Parameters& GetSpecialGearParameters() { return techniqueParametersSpecialGear; }
    void SetOpacity(float value) { opacity = value; }
    // The choices Serialize reads, for owners that pick them in code.
    void SetTechniqueTypes(TechniqueManager::TechniqueType body, TechniqueManager::TechniqueType face,
                           TechniqueManager::TechniqueType hair, TechniqueManager::TechniqueType specialGear) {
        techniqueTypeBody = body;
        techniqueTypeFace = face;
        techniqueTypeHair = hair;
        techniqueTypeSpecialGear = specialGear;
    }
    void SetEnhancedFaceLighting(bool enable) { useEnhancedFaceLighting = enable; }

private:
    // Creates a mesh of the scene and adds it to the base model; boneIndex becomes its single
    // bound bone, or -1.
    GrannyMesh* CreateBoundMesh(const char* meshName, const char* filename, const char* texturePath, bool rigid,
                                int& boneIndex);
    void RenderWholeModel(TechniqueManager::TechniqueType type, const Parameters& params);
    int FindSingleBone(const GrannyMesh* mesh) const;
    void RemoveFromModel(GrannyMesh*& mesh);
    void LoadEquipment();
    // Releases the old texture, then loads the new one (one mip level, missing replaced).
    static void Reload(Texture*& texture, const char* fileName);
    static void Release(Texture*& texture);
    void ReleaseExpressions(Texture* (&textures)[EXPRESSION_COUNT]);
    void SetOutfitTexture();
    void ApplyHeadGear(bool enable);
    void PassWorldMatrix(float deltaTime);

    CharacterType characterType;
    bool isFreeStyleCharacter;
    bool isTeamMode;
    CustomizationOptions options;
    std::unique_ptr<GrannyScene> grannyScene;
    std::unique_ptr<GrannyModel> baseModel;
    GrannyMesh* faceMesh = nullptr;
    GrannyMesh* hairMesh = nullptr;
    GrannyMesh* helmHairMesh = nullptr;
    int faceBoneIndex = -1;
    int hairBoneIndex = -1;
    int helmHairBoneIndex = -1;
    Texture* skinTexture = nullptr;
    Texture* outfitTexture = nullptr;
    Texture* hatTexture = nullptr;
    Texture* gearTexture = nullptr;
    Texture* eyeTexture[EXPRESSION_COUNT] = {};
    Texture* mouthTexture[EXPRESSION_COUNT] = {};
    float opacity = 1.0f;
    bool useEnhancedFaceLighting = false;
    TechniqueManager::TechniqueType techniqueTypeBody = TechniqueManager::TT_CHARACTER;
    TechniqueManager::TechniqueType techniqueTypeHair = TechniqueManager::TT_HAIR;
    TechniqueManager::TechniqueType techniqueTypeFace = TechniqueManager::TT_FACE;
    TechniqueManager::TechniqueType techniqueTypeSpecialGear = TechniqueManager::TT_CHARACTER;
    Parameters techniqueParametersBody{PARAMETER_COUNT};
    Parameters techniqueParametersHair{PARAMETER_COUNT};
    Parameters techniqueParametersFace{PARAMETER_COUNT};
    Parameters techniqueParametersSpecialGear{PARAMETER_COUNT};
    Matrix4 transform;
    bool headGearVisible = false;
    std::vector<GrannyMesh*> equipment;
    std::vector<int> equipmentBoneIndices;
    bool useSpecialEquipment = false;
};
