#include "Game/Disciplines/Player/CharacterModel.h"

#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Technique.h"

namespace {

// Runs every pass of the technique around draw, each with a state buffer of its own.
template <typename Draw>
void RunPasses(Technique* technique, TechniqueManager::TechniqueType type, const Parameters& params, float opacity,
               Draw draw) {
    TechniqueManager* techniques = TechniqueManager::Instance();
    technique->SetBlendWeight(opacity);
    const int passes = technique->GetPassCount();
    RenderStatesBuffer outer;
    techniques->Begin(type, &outer, &params);
    for (int pass = 0; pass < passes; ++pass) {
        RenderStatesBuffer passBuffer;
        techniques->Pass(pass, &passBuffer);
        draw(technique);
        passBuffer.Reset();
    }
    techniques->End();
    outer.Reset();
}

}  // namespace

void CharacterModel::RenderMesh(GrannyMesh* mesh, const TechniqueManager::TechniqueType& type,
                                const Parameters& params, int boneIndex) {
    Technique* technique = TechniqueManager::Instance()->GetTechnique(type);
    if (mesh == nullptr || technique == nullptr || baseModel == nullptr) {
        return;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->MultMatrix(baseModel->GetWorldMatrix(), MATRIXSTACK_WORLD);
    graphics->MultMatrix(Matrix4::CreateScale(baseModel->GetScale()), MATRIXSTACK_WORLD);
    if (boneIndex != -1) {
        Matrix4 bone;
        baseModel->GetCompositeBoneMatrix(boneIndex, bone);
        graphics->MultMatrix(bone, MATRIXSTACK_WORLD);
    }
    RunPasses(technique, type, params, opacity, [mesh](Technique* t) {
        // The mesh is hidden in the base model so that the body passes leave it out.
        const bool wasVisible = mesh->isVisible;
        mesh->isVisible = true;
        mesh->Render(t);
        mesh->isVisible = wasVisible;
    });
    graphics->PopMatrix(MATRIXSTACK_WORLD);
}

void CharacterModel::RenderBody() { RenderWholeModel(techniqueTypeBody, techniqueParametersBody); }

void CharacterModel::RenderWholeModel(TechniqueManager::TechniqueType type, const Parameters& params) {
    Technique* technique = TechniqueManager::Instance()->GetTechnique(type);
    if (baseModel == nullptr || technique == nullptr) {
        return;
    }
    GrannyModel* model = baseModel.get();
    RunPasses(technique, type, params, opacity, [model](Technique* t) { model->Render(t); });
}

void CharacterModel::Render() {
    if (baseModel == nullptr) {
        return;
    }
    if (useSpecialEquipment) {
        for (std::size_t i = 0; i < equipment.size(); ++i) {
            const int bone = i < equipmentBoneIndices.size() ? equipmentBoneIndices[i] : -1;
            RenderMesh(equipment[i], techniqueTypeSpecialGear, techniqueParametersSpecialGear, bone);
        }
    }
    SetMeshVisible("BodyShape", true);
    // The model skins a pose once, on its first draw, and only its visible meshes: the
    // transparent items, drawn in the last pass alone, would keep the vertices of the pose they
    // were last shown in (at first the rest pose, about the model's origin, which a rider
    // carried down a run by its root leaves behind). They are skinned with the rest.
    ShowTransparentItems(true);
    baseModel->DeformMeshes();
    ShowTransparentItems(false);
    RenderBody();
    techniqueParametersFace.AddParameter("EnhancedLighting", useEnhancedFaceLighting);
    RenderMesh(faceMesh, techniqueTypeFace, techniqueParametersFace, faceBoneIndex);
    techniqueParametersHair.AddParameter("Color", options.GetSelectedHairColor());
    // Bobsledders and curlers have no helmet hair: they keep their hair under the head gear.
    if (headGearVisible && helmHairMesh != nullptr) {
        RenderMesh(helmHairMesh, techniqueTypeHair, techniqueParametersHair, helmHairBoneIndex);
    } else {
        RenderMesh(hairMesh, techniqueTypeHair, techniqueParametersHair, hairBoneIndex);
    }
    // The second body pass draws only the head gear's transparent parts, after everything opaque.
    SetMeshVisible("BodyShape", false);
    ShowTransparentItems(true);
    RenderBody();
}

void CharacterModel::RenderSilhouette() {
    constexpr TechniqueManager::TechniqueType SILHOUETTE = TechniqueManager::TT_SILHOUETTE;
    const Parameters none(PARAMETER_COUNT);
    RenderWholeModel(SILHOUETTE, none);
    RenderMesh(faceMesh, SILHOUETTE, none, faceBoneIndex);
    RenderMesh(hairMesh, SILHOUETTE, none, hairBoneIndex);
}
