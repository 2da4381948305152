#pragma once
#include "Game/GameElements/Area.h"

// A region that launches the rider: an active one on the player's jump input, a passive one
// by itself over a lip whose gradient changes by more than the threshold. The race picks the
// factors and boost points by the trigger's own kind.
class JumpTriggerArea : public Area {
public:
    static constexpr const char* CLASS_NAME = "JumpTriggerArea";

    JumpTriggerArea() = default;
    ~JumpTriggerArea() override = default;

    void Serialize(Serializer* serializer, const char* name) override;

    bool isActive = false;
    float jumpFactor = 1.0f;
    float gravityFactor = 1.0f;
    float passiveJumpFactor = 0.5f;
    float passiveGravityFactor = 0.5f;
    float passiveJumpThreshold = 0.01f;
    float boostPoints = 0.2f;
    float passiveBoostPoints = 0.1f;
};
