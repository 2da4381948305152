/*
 * Registers DecalShader with the technique factory and implements it. Begin sets blending from the
 * ColorBlend mode, plus the texture combine, depth and sampler states. It then pushes a projection
 * whose near plane BuildDepthBiasProj moves by the scaled bias. End pops that projection, so every
 * Begin must be paired with one End. ApplyParameters copies the parameters declared by
 * InitParameters into the fields that Begin reads.
 */
#include "Game/VisualFx/DecalShader.h"

#include "Game/VisualFx/ShaderStates.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Techniques/TechniqueParameter.h"
#include "Library/Base/FactoryRegister.h"

namespace {

using RS = RenderStates;

// The factory can make this technique from the name "DecalShader".
FactoryRegister<Technique, DecalShader> decalShaderRegister("DecalShader");

// The bias parameter is given in these units of the near plane.
constexpr float BIAS_SCALE = 0.0008f;

}  // namespace

DecalShader::DecalShader() : Technique(1) {}

DecalShader::~DecalShader() = default;

bool DecalShader::Begin(RenderStatesBuffer* buffer) {
    SetBlendFactors(buffer);
    // With vertex colours the texture is multiplied by them; without them, the texture passes
    // alone.
    if (useVertexColors) {
        ShaderStates::Both(buffer, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_COLOR);
    } else {
        ShaderStates::Both(buffer, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    }
    buffer->Set(RS::FOG, 0);
    // Depth is tested but not written, so the decal hides behind nearer surfaces without covering
    // later draws.
    buffer->Set(RS::ZWRITE, 0);
    buffer->Set(RS::ZTEST, 1);
    buffer->Set(RS::ALPHA_BLENDING, 1);
    buffer->Set(RS::ALPHA_TEST, 0);
    CombinerStage::Off(buffer, 1);
    buffer->Set(RS::SAMPLER_ADDRESSU, int(clampU ? RS::ADDRESS_CLAMP : RS::ADDRESS_WRAP), 0);
    buffer->Set(RS::SAMPLER_ADDRESSV, int(clampV ? RS::ADDRESS_CLAMP : RS::ADDRESS_WRAP), 0);
    CombinerStage::LinearFilters(buffer, 0);
    buffer->Set(RS::SAMPLER_MAXANISOTROPY, 4, 0);
    // The push comes before Technique::Begin and is undone in End before Technique::End. Example:
    // a bias of 10 moves the near plane out by 0.008, while the default of -0.000005 moves it by
    // -4e-9.
    const Matrix4 projection = BuildDepthBiasProj(BIAS_SCALE * bias);
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_PROJECTION);
    graphics->SetMatrix(projection, MATRIXSTACK_PROJECTION);
    return Technique::Begin(buffer);
}

void DecalShader::SetBlendFactors(RenderStatesBuffer* buffer) const {
    switch (colorBlend) {
        case 0:
            buffer->Set(RS::SOURCE_BLEND, int(RS::BLEND_SOURCEALPHA));
            buffer->Set(RS::DESTINATION_BLEND, int(RS::BLEND_INVSOURCEALPHA));
            break;
        case 1:
            // The decal multiplies what is behind it.
            buffer->Set(RS::SOURCE_BLEND, int(RS::BLEND_ZERO));
            buffer->Set(RS::DESTINATION_BLEND, int(RS::BLEND_SOURCECOLOR));
            break;
        case 2:
            // Additive mode: the decal's colour is added to what is behind it.
            buffer->Set(RS::SOURCE_BLEND, int(RS::BLEND_ONE));
            buffer->Set(RS::DESTINATION_BLEND, int(RS::BLEND_ONE));
            break;
        default:
            // The factors in force stay.
            Warning("Unknown decal blend mode!\n");
            break;
    }
}

void DecalShader::End() {
    GraphicsManager::Instance()->PopMatrix(MATRIXSTACK_PROJECTION);
    Technique::End();
}

void DecalShader::InitParameters(Parameters& parameters) {
    parameters.AddParameter("Bias", -0.000005f, -1);
    parameters.AddParameter("ColorBlend", 1, -1);
    parameters.AddParameter("UseVertexColors", false, -1);
    parameters.AddParameter("ClampU", false, -1);
    parameters.AddParameter("ClampV", false, -1);
}

void DecalShader::ApplyParameters(const Parameters& parameters) {
    TechniqueParameter::Read(parameters, "Bias", bias);
    TechniqueParameter::Read(parameters, "ColorBlend", colorBlend);
    TechniqueParameter::Read(parameters, "UseVertexColors", useVertexColors);
    TechniqueParameter::Read(parameters, "ClampU", clampU);
    TechniqueParameter::Read(parameters, "ClampV", clampV);
}

Matrix4 DecalShader::BuildDepthBiasProj(float offset) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    const Camera* camera = CameraManager::Instance()->GetActiveCameraIgnore(0);
    // A camera without a perspective or orthogonal lens leaves the distances as they are.
    float nearClip = 0.0f;
    float farClip = 0.0f;
    if (camera != nullptr) {
        camera->GetNearFarDistance(nearClip, farClip);
    }
    // A missing camera, or one whose far distance is zero or less, returns the current projection
    // unchanged, so the bias has no effect.
    if (farClip <= 0.0f) {
        return graphics->GetMatrix(MATRIXSTACK_PROJECTION);
    }
    // The aspect ratio comes from the window size, not from the camera.
    const float aspect = float(graphics->GetWindowWidth()) / float(graphics->GetWindowHeight());
    Matrix4 projection;
    projection.BuildPerspective(camera->GetFov() * 1.0f, aspect, nearClip + offset, farClip, true);
    return projection;
}
