#pragma once
#include "Library/Base/Object.h"

// How much the picture shakes with the rider's speed: a strength and an opacity, each eased
// between two speeds, and the values the owner blends to while a boost is on. The opacity's
// upper end is 0 by default, so a settings file that only switches the shake on shows none.
class ScreenShakeSettings : public Object {
public:
    void Serialize(Serializer* serializer, const char* name) override;

    float GetInterpolatedStrength(float velocity) const;
    float GetInterpolatedOpacity(float velocity) const;

    bool isEnabled = false;
    float minVelocityStrength = 0.0f;
    float maxVelocityStrength = 1.0f;
    float minStrength = 0.0f;
    float maxStrength = 1.0f;
    float minVelocityOpacity = 0.0f;
    float maxVelocityOpacity = 1.0f;
    float minOpacity = 0.0f;
    float maxOpacity = 0.0f;
    float boostStrength = 1.0f;
    float boostOpacity = 1.0f;
    float boostFadeTime = 0.2f;
};
