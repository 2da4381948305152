/*
 * Draws two sets of speed lines, base and boost, as models held in front of the camera that fade
 * in and scroll their texture faster as the speed rises. Serialize reads each set's model, offset
 * and speed curves, then rebuilds the models and resets the scroll. Update places the models at
 * the camera each frame and advances the scroll, and Render sets each set's states and draws it.
 * Both the alpha and the texture speed come from SpeedEase over the set's MinSpeed..MaxSpeed, with
 * the alpha scaled by baseAlpha.
 */
#include "Game/VisualFx/SpeedLine.h"

#include "Game/Assets/AssetManager.h"
#include "Game/VisualFx/SpeedEase.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Math/Math.h"
#include "Library/Math/Quaternion.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/Serializer.h"

namespace {

using RS = RenderStates;

}  // namespace

SpeedLine::SpeedLine() {
    Create();
}

SpeedLine::~SpeedLine() {
    Destroy();
}

void SpeedLine::Create() {
    // The models are allocated inside this group, and EndAllocGroup closes it after the loop.
    BeginAllocGroup(ALLOCGROUP_PROPS_GEOMETRY_TEXTURES);
    for (SpeedLineSettings& instance : instances) {
        // A set without a model name gets no model, so Update skips it and Render stops there.
        if (!instance.modelName.IsEmpty()) {
            instance.model = AssetManager::CreateGrannyModel(instance.modelName.c_str(), nullptr, false, nullptr);
            if (instance.model != nullptr) {
                // The lines hang in front of the camera: they are always in view.
                instance.model->SetFrustumCullingEnabled(false);
            }
        }
    }
    EndAllocGroup();
}

void SpeedLine::Destroy() {
    for (SpeedLineSettings& instance : instances) {
        delete instance.model;
        instance.model = nullptr;
    }
}

void SpeedLine::SetBaseAlpha(float alpha, unsigned int idx) {
    // Indexes past the last set are ignored; 1.5 is stored as 1.
    if (idx < INSTANCE_COUNT) {
        instances[idx].baseAlpha = Math::Clamp(alpha, 0.0f, 1.0f);
    }
}

void SpeedLine::UpdateAtLookPosition(Vector3 lookAtPosition) {
    for (SpeedLineSettings& instance : instances) {
        instance.lookAtPosition = lookAtPosition;
    }
}

float SpeedLine::Alpha(unsigned int idx) const {
    const SpeedLineSettings& instance = instances[idx];
    // Example: a speed halfway between the ends, alphas 0..1 and baseAlpha 0.5 give 0.5 × 0.5 =
    // 0.25; idx must be below INSTANCE_COUNT.
    return SpeedEase::Interpolate(speed, instance.minSpeed, instance.maxSpeed, instance.minAlpha, instance.maxAlpha) *
           instance.baseAlpha;
}

void SpeedLine::Update(float deltaTime) {
    // A transition in progress would swing the lines between two views: they follow the
    // camera the frame ends with.
    const Camera* const camera = CameraManager::Instance()->GetActiveCameraIgnore(0);
    if (camera == nullptr) {
        return;
    }
    // The inverse view matrix maps the camera-space offset into the world, so each set keeps its
    // place relative to the camera's position and axes.
    const Matrix4 cameraWorld = camera->viewMatrix.Inverse();
    for (SpeedLineSettings& instance : instances) {
        if (instance.model == nullptr) {
            continue;
        }
        // Each set faces along the line from the camera to lookAtPosition, which
        // UpdateAtLookPosition sets for both sets.
        Vector3 direction = instance.lookAtPosition - camera->position;
        direction.Normalize();
        instance.model->SetPosition(cameraWorld * instance.offset);
        instance.model->SetRotation(Quaternion(Math::MatrixFromForwardVector(direction)));
        instance.model->Update(deltaTime);
        const float textureSpeed = SpeedEase::Interpolate(speed, instance.minSpeed, instance.maxSpeed,
                                                          instance.minTextureSpeed, instance.maxTextureSpeed);
        // The third row's first value is the u offset of every texture coordinate.
        instance.textureMatrix[2][0] -= textureSpeed * deltaTime;
    }
}

void SpeedLine::SetRenderStates(RenderStatesBuffer& states, unsigned int idx) const {
    // Without depth test or write, the lines draw over the whole scene and leave the depth buffer
    // for what follows.
    states.Set(RS::ZWRITE, 0);
    states.Set(RS::ZTEST, 0);
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_SELECTARG1), 0);
    states.Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_TEXTURE), 0);
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_MODULATE), 0);
    states.Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_TEXTURE), 0);
    states.Set(RS::COMBINER_ALPHAARG2, int(RS::COMBINERARG_COLOR), 0);
    // Stage 0 gives the texture colour and texture × vertex alpha; stage 1 multiplies that alpha
    // by this constant's alpha, Alpha(idx), so the lines fade with speed.
    states.Set(RS::COMBINER_CONSTANT, Color(1.0f, 1.0f, 1.0f, Alpha(idx)), 1);
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_SELECTARG1), 1);
    states.Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_CURRENT), 1);
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_MODULATE), 1);
    states.Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_CURRENT), 1);
    states.Set(RS::COMBINER_ALPHAARG2, int(RS::COMBINERARG_CONSTANT), 1);
    CombinerStage::Off(&states, 2);
    // The scroll matrix goes to the graphics manager, and stage 0 is told to transform texture
    // coordinate set 0 by it.
    GraphicsManager::Instance()->SetTextureMatrix(instances[idx].textureMatrix, 0);
    states.Set(RS::COMBINER_TRANSFORM, RenderDevice::TRANSFORM_MATRIX, 0);
    states.Set(RS::COMBINER_TEXCOORDSOURCE, 0, 0);
    states.Set(RS::CULLING, 0);
    states.Set(RS::ALPHA_TEST, 0);
    states.Set(RS::ALPHA_BLENDING, 1);
    states.Set(RS::SOURCE_BLEND, int(RS::BLEND_SOURCEALPHA));
    states.Set(RS::DESTINATION_BLEND, int(RS::BLEND_INVSOURCEALPHA));
    states.Set(RS::FOG, 0);
    states.Set(RS::SAMPLER_ADDRESSU, int(RS::ADDRESS_WRAP), 0);
    states.Set(RS::SAMPLER_ADDRESSV, int(RS::ADDRESS_WRAP), 0);
    states.Set(RS::SAMPLER_MINFILTER, int(RS::FILTER_POINT), 0);
    states.Set(RS::SAMPLER_MAGFILTER, int(RS::FILTER_POINT), 0);
    states.Set(RS::SAMPLER_MIPFILTER, int(RS::FILTER_POINT), 0);
}

void SpeedLine::Render() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    for (unsigned int idx = 0; idx < INSTANCE_COUNT; ++idx) {
        // The boost lines are drawn over the base lines, never alone.
        if (instances[idx].model == nullptr) {
            return;
        }
        RenderStatesBuffer states;
        SetRenderStates(states, idx);
        // The local buffer's states are flushed before the draw and reset after it, so each set's
        // states cover its own model.
        graphics->FlushRenderStates();
        instances[idx].model->Render(nullptr);
        states.Reset();
    }
}

void SpeedLine::SerializeInstance(Serializer* serializer, const char* section, const char* name,
                                  const char* offsetKey, SpeedLineSettings& settings) {
    serializer->Section(section, name);
    serializer->Hint("filename", "");
    serializer->Update("modelName", settings.modelName);
    serializer->Update(offsetKey, &settings.offset);
    serializer->Update("MinSpeed", &settings.minSpeed);
    serializer->Update("MaxSpeed", &settings.maxSpeed);
    serializer->Update("MinTextureSpeed", &settings.minTextureSpeed);
    serializer->Update("MaxTextureSpeed", &settings.maxTextureSpeed);
    serializer->Update("MinAlpha", &settings.minAlpha);
    serializer->Update("MaxAlpha", &settings.maxAlpha);
    serializer->SectionEnd();
}

void SpeedLine::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("SpeedLine", name);
    SerializeInstance(serializer, "BaseSettings", name, "Offset", instances[0]);
    // The boost lines' files spell this one key in lower case.
    SerializeInstance(serializer, "BoostSettings", name, "offset", instances[1]);
    serializer->SectionEnd();
    // After reading, the models are rebuilt from the new names and the scroll restarts from the
    // identity matrix.
    if (serializer->IsReading()) {
        Destroy();
        Create();
        for (SpeedLineSettings& instance : instances) {
            instance.textureMatrix = Matrix4::IDENTITY;
        }
    }
}
