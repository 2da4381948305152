/*
 * Scrolls stage 0's texture by a translation equal to the speed times the game time, loaded as the
 * stage's texture matrix with wrap addressing. End puts the identity back. The offset is computed
 * fresh from the time at each Begin, not accumulated.
 */
#include "Library/Graphics/Techniques/UVScrollingTechnique.h"

#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Techniques/TechniqueParameter.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Math/Matrix4.h"
#include "Library/Util/TimeInfo.h"

namespace {

using RS = RenderStates;


}  // namespace

bool UVScrollingTechnique::Begin(RenderStatesBuffer* rs) {
    const float time = TimeInfo::Instance()->gameTime;
    Matrix4 translation;
    // For example, a speed of (0.1, 0) at gameTime 25 gives an offset of (2.5, 0). With wrapping,
    // the visible shift is 0.5.
    CalcTranslationMatrix(Vector2(linearSpeed.x * time, linearSpeed.y * time), translation);
    GraphicsManager::Instance()->SetTextureMatrix(translation, 0);
    CombinerStage::Address(rs, 0, RS::ADDRESS_WRAP);
    rs->Set(RS::COMBINER_TRANSFORM, RenderDevice::TRANSFORM_MATRIX, 0);
    rs->Set(RS::COMBINER_TEXCOORDSOURCE, 0, 0);
    return Technique::Begin(rs);
}

void UVScrollingTechnique::End() {
    // Without this reset, later techniques drawing on stage 0 would still be scrolled.
    GraphicsManager::Instance()->SetTextureMatrix(Matrix4::IDENTITY, 0);
    Technique::End();
}

void UVScrollingTechnique::InitParameters(Parameters& parameters) {
    // The start values are copied to the dynamic ones before the speed is added, with a default of
    // (0, 0).
    parameters.CopyStartToDynamicValues();
    parameters.AddParameter(TechniqueParameter::LINEAR_SPEED, Vector2(0.0f, 0.0f));
}

void UVScrollingTechnique::ApplyParameters(const Parameters& parameters) {
    TechniqueParameter::Read(parameters, TechniqueParameter::LINEAR_SPEED, linearSpeed);
}
