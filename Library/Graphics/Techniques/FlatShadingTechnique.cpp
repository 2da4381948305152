/*
 * Owns one directional light and puts it into slot 0 for the draw. Colour comes from the lit
 * vertex colour and alpha from a white constant. End empties the slot again.
 */
#include "Library/Graphics/Techniques/FlatShadingTechnique.h"

#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"

namespace {

using RS = RenderStates;

}  // namespace

FlatShadingTechnique::FlatShadingTechnique() : Technique(1) {
    // Default: white diffuse and a dim ambient.
    Init(Color::WHITE, Color(10, 10, 10, 255));
}

FlatShadingTechnique::~FlatShadingTechnique() = default;

void FlatShadingTechnique::Init(const Color& diffuse, const Color& ambient) {
    // The previous light, if any, is destroyed here.
    light = std::make_unique<Light>();
    light->SetType(Light::LIGHTTYPE_DIRECTIONAL);
    light->SetDiffuse(diffuse);
    light->SetAmbient(ambient);
    light->Enable(true);
    light->position = Vector3(0.0f, 0.0f, 0.0f);
    Vector3 direction(1.0f, 1.0f, 1.0f);
    // Normalised, (1, 1, 1) becomes about (0.577, 0.577, 0.577).
    direction.Normalize();
    light->direction = direction;
}

bool FlatShadingTechnique::Begin(RenderStatesBuffer* rs) {
    GraphicsManager::Instance()->SetActiveLight(0, light.get());
    rs->Set(RS::LIGHTING, 1);
    // This global ambient is fixed and separate from the light's own ambient colour.
    rs->Set(RS::AMBIENT, Color(30, 30, 30, 255));
    CombinerStage::Color(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_COLOR);
    // A white constant gives every fragment full alpha.
    CombinerStage::Alpha(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_CONSTANT);
    rs->Set(RS::COMBINER_CONSTANT, Color::WHITE, 0);
    CombinerStage::Off(rs, 1);
    return Technique::Begin(rs);
}

void FlatShadingTechnique::End() {
    // Slot 0 is left empty and is not restored to whatever it held before Begin.
    GraphicsManager::Instance()->SetActiveLight(0, nullptr);
    Technique::End();
}
