#pragma once
#include "Library/Base/Object.h"

// The thresholds of the biathlon's input mappers: the board's step and crouch range and the
// remote's tilt for a kick.
class BiathlonInputSettings : public Object {
public:
    static constexpr const char* MEMBER_NAME = "BiathlonInputSettings";

    // Both sections carry the name.
    void Serialize(Serializer* serializer, const char* name) override;

    float stepThreshold = 0.75f;
    float steerThreshold = 0.75f;
    float balanceBoardBrake = 0.25f;
    float balanceBoardAccelerate = 0.7f;
};
