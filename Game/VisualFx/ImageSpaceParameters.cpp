/*
 * Holds two settings objects, one per level and one for the whole game, each entered under a fixed
 * name in a cast so that settings can be read into it through Serialize. The constructor creates,
 * names and owns both. AddToLevelCast and AddToGlobalCast hand them to the casts "Level" and
 * "Global". Update advances the three faders in local each frame, and the setters retarget them,
 * with the shake scaled by the global maxima. Reading either object resets the faders of
 * VisualFxImageSpace.
 */
#include "Game/VisualFx/ImageSpaceParameters.h"

#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Math.h"
#include "Library/Serialization/Serializer.h"

namespace {

constexpr const char* LOCAL_NAME = "VisualFx|ImageSpaceLocal";
constexpr const char* GLOBAL_NAME = "VisualFx|ImageSpaceGlobal";

// When the named cast does not exist, the object is entered nowhere and nothing reports it.
void AddToCast(const char* castName, Object* object, const char* memberName) {
    if (Cast* cast = CastManager::Instance()->GetCast(castName)) {
        cast->AddMember(object, memberName, false, false);
    }
}

}  // namespace

ImageSpaceParameters::LocalParameters::~LocalParameters() = default;

void ImageSpaceParameters::LocalParameters::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("LocalParameters", name);
    serializer->Section("HDR", name);
    serializer->Update("Enabled", &enableHDR);
    serializer->Update("Inner bloom color", &bloomColor1);
    serializer->Update("Middle bloom color", &bloomColor2);
    serializer->Update("Outer bloom color", &bloomColor3);
    serializer->Update("Brightness Threshold", &bloomThreshold);
    serializer->SectionEnd();
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        shakeStrength.SetFade(0.0f);
        shakeOpacity.SetFade(0.0f);
        motionBlurIntensity.SetFade(0.0f);
        // VisualFxImageSpace::Instance() is used without a check, so the image space must exist
        // whenever local parameters are read.
        VisualFxImageSpace::Instance()->ResetFaders();
    }
}

ImageSpaceParameters::GlobalParameters::~GlobalParameters() = default;

void ImageSpaceParameters::GlobalParameters::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("GlobalParameters", name);
    serializer->Section("Screen Shake", name);
    serializer->Update("Turn on globally", &turnOnGlobally);
    serializer->Update("Shake strength", &maxShakeStrength);
    serializer->Update("Shake Opacity", &maxShakeOpacity);
    serializer->SectionEnd();
    serializer->Section("Sensing effect", name);
    serializer->Update("Fog skydome on sensing", &fogSkydomeOnSensing);
    serializer->Update("Skydome color", &skydomeColor);
    serializer->SectionEnd();
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        VisualFxImageSpace* const imageSpace = VisualFxImageSpace::Instance();
        // The image space may not have its parameters yet; the faders are reset either way.
        if (imageSpace->params != nullptr) {
            // A time of 0 jumps the shake straight to its target; SetScreenShake scales the 1 or 0
            // by the global maxima.
            imageSpace->params->SetScreenShake(turnOnGlobally ? 1.0f : 0.0f, 0.0f);
        }
        imageSpace->ResetFaders();
    }
}

ImageSpaceParameters::ImageSpaceParameters()
    : local(new LocalParameters()), global(new GlobalParameters()) {
    local->SetName(LOCAL_NAME);
    global->SetName(GLOBAL_NAME);
}

// Both objects are owned here, and copying is deleted so each is deleted only once.
ImageSpaceParameters::~ImageSpaceParameters() {
    delete local;
    delete global;
}

void ImageSpaceParameters::AddToLevelCast() {
    AddToCast("Level", local, LOCAL_NAME);
}

void ImageSpaceParameters::AddToGlobalCast() {
    AddToCast("Global", global, GLOBAL_NAME);
}

void ImageSpaceParameters::Update(float deltaTime) {
    local->motionBlurIntensity.Update(deltaTime);
    local->shakeStrength.Update(deltaTime);
    local->shakeOpacity.Update(deltaTime);
}

void ImageSpaceParameters::SetMotionBlurIntensity(float value, float time) {
    local->motionBlurIntensity.FadeTo(value, time);
}

void ImageSpaceParameters::SetMotionBlurMaskPosition(Vector2 position) {
    // Example: (1.3, -0.2) is stored as (1, 0).
    local->motionBlurMaskPosition = Vector2(Math::Clamp(position.x, 0.0f, 1.0f),
                                            Math::Clamp(position.y, 0.0f, 1.0f));
}

void ImageSpaceParameters::SetMotionBlurMaskSize(float size) {
    local->motionBlurMaskSize = size;
}

void ImageSpaceParameters::SetScreenShake(float amount, float time) {
    // Example: amount 0.5 with maxShakeStrength 4 and maxShakeOpacity 1 fades the strength toward
    // 2 and the opacity toward 0.5 over time.
    local->shakeStrength.FadeTo(amount * global->maxShakeStrength, time);
    local->shakeOpacity.FadeTo(amount * global->maxShakeOpacity, time);
}
