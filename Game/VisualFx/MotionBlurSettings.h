#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/String.h"

// How strongly the picture smears with the rider's speed, and how the owner blends to the
// boost look. Filled from the discipline's settings file; the discipline state reads it every
// frame and drives the image-space motion blur with the result.
class MotionBlurSettings : public Object {
public:
    void Serialize(Serializer* serializer, const char* name) override;

    // The eased strength at a speed between the two velocities.
    float GetInterpolatedStrength(float velocity) const;

    String maskName = "<CP>/Misc/Textures/motionBlurMask.tga";
    float minVelocity = 0.0f;
    float maxVelocity = 1.0f;
    float minStrength = 0.0f;
    float maxStrength = 1.0f;
    float boostStrength = 1.0f;
    float boostFadeTime = 0.2f;
    float maskSize = 0.5f;
    float boostMaskSize = 0.5f;
};
