/*
 * Drives the slope race's sense of speed: motion blur and screen shake on the level's image-space
 * parameters, two speed-line sets and two snow glitters. UpdateImageSpaceFx detects a change of
 * boost state and restarts two fade timers in the static boostFade. UpdateBlur and UpdateShake
 * count those timers down and turn what remains into an eased weight between the boost values and
 * the speed curves. The blur's weight also sets the speed lines' alphas. UpdateGlitter moves both
 * glitters ahead of the rider and picks which ones show by speed.
 */
#include "Game/Disciplines/Skiing/SkiingSpeedEffects.h"

#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/VisualFx/GlitterFx.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/MotionBlurSettings.h"
#include "Game/VisualFx/ScreenShakeSettings.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Library/Main/Cast.h"
#include "Library/Math/Math.h"
#include "Library/Math/Vector2.h"

#include <cmath>

namespace {

// The level's image-space parameters; null outside a level.
ImageSpaceParameters::LocalParameters* LocalParameters() {
    // Null both when the image space has no parameters and when those have no local part.
    ImageSpaceParameters* const params = VisualFxImageSpace::Instance()->params;
    return params != nullptr ? params->local : nullptr;
}

// A fade timer's step towards 0, and where it then stands between the boost (0) and the
// speed-dependent look (1).
float Countdown(float& timer, float deltaTime, float fadeTime, bool boosting) {
    // Example: timer 0.3, deltaTime 0.1 and fadeTime 0.5 leave timer 0.2 and share 0.4, giving 0.4
    // while boosting and 0.6 after a boost. A boost just begun starts at 1 and sinks to 0; a boost
    // just ended starts at 0 and climbs to 1.
    timer = std::fmax(timer - deltaTime, 0.0f);
    const float share = Math::Clamp(timer / fadeTime, 0.0f, 1.0f);
    return boosting ? share : 1.0f - share;
}

float Blend(float boostValue, float speedValue, float t) {
    // Example: a boost value of 0.8, a speed value of 0.2 and t = 0.5 ease to 0.5 and blend to
    // 0.5.
    const float e = SkiingSpeedEffects::Ease(t);
    return boostValue * (1.0f - e) + speedValue * e;
}

}  // namespace

// One shared state for every instance, so it is not reset when a race makes its effects anew.
SkiingSpeedEffects::BoostFade SkiingSpeedEffects::boostFade;

SkiingSpeedEffects::SkiingSpeedEffects()
    : motionBlurSettings(std::make_unique<MotionBlurSettings>()),
      screenShakeSettings(std::make_unique<ScreenShakeSettings>()),
      glitterFx(std::make_unique<GlitterFx>()),
      glitterFxFast(std::make_unique<GlitterFx>()) {}

SkiingSpeedEffects::~SkiingSpeedEffects() = default;

float SkiingSpeedEffects::Ease(float t) {
    // Ease(0) is 0, Ease(0.5) is 0.5 and Ease(1) is 1, with a slow start and a slow end.
    return 0.5f * (1.0f - std::cos(Math::PI * t));
}

void SkiingSpeedEffects::AddToCast(Cast& cast) {
    cast.AddMember(motionBlurSettings.get(), "MotionBlurSettings", false, false);
    cast.AddMember(screenShakeSettings.get(), "ScreenShakeSettings", false, false);
    cast.AddMember(glitterFx.get(), "GlitterFx", false, false);
    cast.AddMember(glitterFxFast.get(), "GlitterFxFast", false, false);
}

void SkiingSpeedEffects::PrepareImageSpace() const {
    VisualFxImageSpace::Instance()->SetMotionBlurMaskTexture(motionBlurSettings->maskName);
    ImageSpaceParameters* const params = VisualFxImageSpace::Instance()->params;
    if (params == nullptr || params->local == nullptr) {
        return;
    }
    params->SetMotionBlurIntensity(0.0f, 0.0f);
    params->local->useMotionBlurMask = true;
    params->SetMotionBlurMaskPosition(Vector2(0.5f, 0.5f));
    params->SetMotionBlurMaskSize(0.5f);
}

void SkiingSpeedEffects::SwitchOff() {
    ImageSpaceParameters::LocalParameters* const local = LocalParameters();
    if (local == nullptr) {
        return;
    }
    local->motionBlurIntensity.FadeTo(0.0f, 0.0f);
    StopShake();
}

void SkiingSpeedEffects::StopShake() {
    ImageSpaceParameters::LocalParameters* const local = LocalParameters();
    if (local == nullptr) {
        return;
    }
    local->shakeStrength.FadeTo(0.0f, 0.0f);
    local->shakeOpacity.FadeTo(0.0f, 0.0f);
}

// ---- blur, shake and speed lines ----

void SkiingSpeedEffects::UpdateImageSpaceFx(float deltaTime, const SkiingCharacterController& controller,
                                            SpeedLine& speedLine) {
    const bool boosting = controller.isBoosting;
    const float speed = SPEED_SCALE * controller.GetSpeed();
    // Any change, into a boost or out of it, restarts both fades at their full time. With a fade
    // time of 0, the timer never rises above 0 and the switch is immediate.
    if (boosting != boostFade.wasBoosting) {
        boostFade.blurFadeTimer = motionBlurSettings->boostFadeTime;
        boostFade.shakeFadeTimer = screenShakeSettings->boostFadeTime;
    }
    const float t = UpdateBlur(deltaTime, boosting, speed);
    // Set 0 fades in with the speed look and set 1 with the boost look, so their alphas always add
    // up to 1.
    speedLine.SetBaseAlpha(t, 0);
    speedLine.SetBaseAlpha(1.0f - t, 1);
    UpdateShake(deltaTime, boosting, speed);
    // Stored after both updates so that the next frame compares against this one.
    boostFade.wasBoosting = boosting;
}

float SkiingSpeedEffects::UpdateBlur(float deltaTime, bool boosting, float speed) {
    const MotionBlurSettings& blur = *motionBlurSettings;
    // Outside a fade the look is all boost (t = 0) or all speed (t = 1).
    float t = boosting ? 0.0f : 1.0f;
    float intensity = boosting ? blur.boostStrength : blur.GetInterpolatedStrength(speed);
    if (boostFade.blurFadeTimer > 0.0f) {
        t = Countdown(boostFade.blurFadeTimer, deltaTime, blur.boostFadeTime, boosting);
        intensity = Blend(blur.boostStrength, blur.GetInterpolatedStrength(speed), t);
    }
    ImageSpaceParameters* const params = VisualFxImageSpace::Instance()->params;
    // Without parameters, the timer is still counted down and t is still returned for the speed
    // lines.
    if (params != nullptr && params->local != nullptr) {
        params->SetMotionBlurIntensity(intensity, 0.0f);
        params->SetMotionBlurMaskSize(Blend(blur.boostMaskSize, blur.maskSize, t));
    }
    return t;
}

void SkiingSpeedEffects::UpdateShake(float deltaTime, bool boosting, float speed) {
    const ScreenShakeSettings& shake = *screenShakeSettings;
    ImageSpaceParameters::LocalParameters* const local = LocalParameters();
    // A disabled shake is zeroed every frame, and its fade timer is left untouched.
    if (!shake.isEnabled) {
        StopShake();
        return;
    }
    float strength = boosting ? shake.boostStrength : shake.GetInterpolatedStrength(speed);
    float opacity = boosting ? shake.boostOpacity : shake.GetInterpolatedOpacity(speed);
    if (boostFade.shakeFadeTimer > 0.0f) {
        const float t = Countdown(boostFade.shakeFadeTimer, deltaTime, shake.boostFadeTime, boosting);
        strength = Blend(shake.boostStrength, shake.GetInterpolatedStrength(speed), t);
        opacity = Blend(shake.boostOpacity, shake.GetInterpolatedOpacity(speed), t);
    }
    if (local != nullptr) {
        local->shakeStrength.FadeTo(strength, 0.0f);
        local->shakeOpacity.FadeTo(opacity, 0.0f);
    }
}

// ---- glitter ----

void SkiingSpeedEffects::UpdateGlitter(float deltaTime, const SkiingCharacterController& controller) {
    const Vector3 origin = controller.GetPosition();
    const Vector3 ahead = -controller.GetMatrix().GetDir();
    for (GlitterFx* glitter : {glitterFx.get(), glitterFxFast.get()}) {
        glitter->UpdateParams(origin, ahead);
        glitter->Update(deltaTime);
    }
    SetGlitterAlphas(controller.GetSpeed());
}

void SkiingSpeedEffects::SetGlitterAlphas(float speed) {
    // Example: speed 14 gives share 0.2 and only the slow glitter, 35 gives 0.5 and both, and 56
    // gives 0.8 and only the fast one. Speeds of 70 or more count as 1.
    const float share = Math::Clamp(speed / GLITTER_TOP_SPEED, 0.0f, 1.0f);
    glitterFx->additionalAlpha = share < GLITTER_FAST_FROM ? 1.0f : 0.0f;
    glitterFxFast->additionalAlpha = share >= GLITTER_BOTH_FROM ? 1.0f : 0.0f;
}

void SkiingSpeedEffects::RenderGlitter() {
    glitterFx->Render();
    glitterFxFast->Render();
}
