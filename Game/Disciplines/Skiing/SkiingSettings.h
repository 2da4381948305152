#pragma once
#include "Library/Base/Object.h"
#include "Library/Curves/TweakableFunction.h"

// The discipline-wide tuning of a slope race, shared by the rider controller and the input
// mappers: how the balance board's forward weight maps to braking and acceleration, how far
// the remote tilts for full steering, and the board's steering curve. The freestyle score
// factors are stored beside them; no race reads them.
class SkiingSettings : public Object {
public:
    static constexpr const char* CLASS_NAME = "SkiingSettings";

    SkiingSettings();
    ~SkiingSettings() override;

    void Serialize(Serializer* serializer, const char* name) override;

    float balanceBoardBrake = 0.25f;
    float balanceBoardAccelerate = 0.7f;
    float fsPerfectScoreMultiplicator = 1.2f;
    float fsGoodScoreMultiplicator = 1.0f;
    float fsBadScoreMultiplicator = 0.5f;
    float fsCrashScoreMultiplicator = 0.0f;
    float fsGoodTimeFactor = 1.0f;
    float fsBadTimeFactor = 0.66f;
    float fsCrashTimeFactor = 0.33f;
    float wiimoteMaxAngle;
    TweakableFunction leanFunction;
};
