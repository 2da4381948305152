#pragma once
#include "Game/GameElements/Area.h"

// A region where a rider crashes and is set back along the course spline by the offset.
class CrashTriggerArea : public Area {
public:
    static constexpr const char* CLASS_NAME = "CrashTriggerArea";

    CrashTriggerArea() = default;
    ~CrashTriggerArea() override = default;

    void Serialize(Serializer* serializer, const char* name) override;

    float respawnSplineOffset = -0.05f;
};
