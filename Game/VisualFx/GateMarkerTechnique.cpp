/*
 * Draws course markers in one pass whose states Begin sets. A texture is scrolled by moving the
 * first texture matrix with the total running time, tinted by a constant colour and by the vertex
 * colour, then blended with the configured factors without writing depth. End must follow Begin to
 * put the texture matrix back, because that matrix is held by the graphics manager rather than in
 * the states buffer.
 */
#include "Game/VisualFx/GateMarkerTechnique.h"

#include "Game/VisualFx/ShaderStates.h"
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

GateMarkerTechnique::GateMarkerTechnique() : Technique(1) {}

GateMarkerTechnique::~GateMarkerTechnique() = default;

bool GateMarkerTechnique::Begin(RenderStatesBuffer* buffer) {
    Matrix4 scroll;
    // The offset grows with total time: with dir (0.1, 0.1), after 5 seconds the texture is
    // shifted by (0.5, 0.5), and the wrap addressing below makes the shift repeat the texture.
    CalcTranslationMatrix(dir * TimeInfo::Instance()->totalTime, scroll);
    GraphicsManager::Instance()->SetTextureMatrix(scroll, 0);
    ShaderStates::Both(buffer, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CONSTANT);
    // The tint's own alpha is not used: the weight is the opacity.
    buffer->Set(RS::COMBINER_CONSTANT, Color(blendColor.red, blendColor.green, blendColor.blue, blendWeight), 0);
    // Stage 1 multiplies the tinted texture by the vertex colour, in colour and in alpha.
    ShaderStates::Both(buffer, 1, RS::COMBINEROP_MODULATE, RS::COMBINERARG_COLOR, RS::COMBINERARG_CURRENT);
    CombinerStage::Off(buffer, 2);
    CombinerStage::Address(buffer, 0, RS::ADDRESS_WRAP);
    // Stage 0 takes coordinates from set 0 and passes them through the matrix loaded above;
    // without this, the scroll would have no effect.
    buffer->Set(RS::COMBINER_TRANSFORM, RenderDevice::TRANSFORM_MATRIX, 0);
    buffer->Set(RS::COMBINER_TEXCOORDSOURCE, 0, 0);
    // Culling value 2 when backfaceCulling is set, otherwise 0, the value the double-sided
    // techniques use.
    buffer->Set(RS::CULLING, backfaceCulling ? 2 : 0);
    buffer->Set(RS::ZTEST, 1);
    buffer->Set(RS::ZWRITE, 0);
    buffer->Set(RS::ALPHA_BLENDING, 1);
    buffer->Set(RS::ALPHA_TEST, 0);
    buffer->Set(RS::SOURCE_BLEND, int(sourceBlend));
    buffer->Set(RS::DESTINATION_BLEND, int(destinationBlend));
    return Technique::Begin(buffer);
}

void GateMarkerTechnique::End() {
    GraphicsManager::Instance()->SetTextureMatrix(Matrix4::IDENTITY, 0);
    Technique::End();
}

void GateMarkerTechnique::InitParameters(Parameters& parameters) {
    parameters.CopyStartToDynamicValues();
    parameters.AddParameter("blendColor", blendColor, -1);
    parameters.AddParameter("sourceBlend", int(sourceBlend), -1);
    parameters.AddParameter("destinationBlend", int(destinationBlend), -1);
    parameters.AddParameter("Dir", dir, -1);
    parameters.AddParameter("backfaceCulling", backfaceCulling, -1);
}

void GateMarkerTechnique::ApplyParameters(const Parameters& parameters) {
    TechniqueParameter::Read(parameters, "blendColor", blendColor);
    // The factors are kept as integers in the table.
    int source = int(sourceBlend);
    int destination = int(destinationBlend);
    TechniqueParameter::Read(parameters, "sourceBlend", source);
    TechniqueParameter::Read(parameters, "destinationBlend", destination);
    // Whatever integer was read is cast straight to a Blend value.
    sourceBlend = RenderStates::Blend(source);
    destinationBlend = RenderStates::Blend(destination);
    TechniqueParameter::Read(parameters, "Dir", dir);
    TechniqueParameter::Read(parameters, "backfaceCulling", backfaceCulling);
}
