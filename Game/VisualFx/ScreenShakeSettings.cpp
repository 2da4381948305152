/*
 * Turns the rider's speed into a screen-shake strength and an opacity, each eased by SpeedEase
 * over its own speed range. Serialize reads or writes these ranges together with the on switch and
 * the boost values.
 */
#include "Game/VisualFx/ScreenShakeSettings.h"

#include "Game/VisualFx/SpeedEase.h"
#include "Library/Serialization/Serializer.h"

float ScreenShakeSettings::GetInterpolatedStrength(float velocity) const {
    // Example: speeds 0..1 and strengths 0..1 with a speed of 0.25 give t = 0.25 and s = (1 −
    // cos(π/4)) / 2 ≈ 0.146, since the ease starts slowly.
    return SpeedEase::Interpolate(velocity, minVelocityStrength, maxVelocityStrength, minStrength, maxStrength);
}

float ScreenShakeSettings::GetInterpolatedOpacity(float velocity) const {
    return SpeedEase::Interpolate(velocity, minVelocityOpacity, maxVelocityOpacity, minOpacity, maxOpacity);
}

void ScreenShakeSettings::Serialize(Serializer* serializer, const char* name) {
    // The section keeps the motion blur's type name: existing settings files are written so.
    serializer->Section("MotionBlurSettings", name);
    serializer->Update("Enabled", &isEnabled);
    serializer->Section("Strength", name);
    serializer->Update("MinVelocity", &minVelocityStrength);
    serializer->Update("MaxVelocity", &maxVelocityStrength);
    serializer->Update("MinStrength", &minStrength);
    serializer->Update("MaxStrength", &maxStrength);
    serializer->SectionEnd();
    serializer->Section("Opacity", name);
    // Both groups use the same key names; only their sections tell them apart.
    serializer->Update("MinVelocity", &minVelocityOpacity);
    serializer->Update("MaxVelocity", &maxVelocityOpacity);
    serializer->Update("MinOpacity", &minOpacity);
    serializer->Update("MaxOpacity", &maxOpacity);
    serializer->SectionEnd();
    serializer->Section("Boost", name);
    serializer->Update("Strength", &boostStrength);
    serializer->Update("Opacity", &boostOpacity);
    serializer->Update("FadeTime", &boostFadeTime);
    serializer->SectionEnd();
    serializer->SectionEnd();
}
