#pragma once
#include "Game/GameElements/Area.h"

// A checkpoint: when the running discipline's player enters the box, the discipline is told
// the checkpoint's good and bad times, once per entry.
class CheckPointElement : public Area {
public:
    static constexpr const char* CLASS_NAME = "CheckPointElement";

    CheckPointElement() = default;
    ~CheckPointElement() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    // Outside a discipline nothing changes, not even whether the player was inside.
    void Update(float deltaTime) override;

    bool previousIsInside = false;
    float goodTime = 60.0f;
    float badTime = 120.0f;
};
