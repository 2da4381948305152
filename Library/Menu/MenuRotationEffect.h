#pragma once
#include "Library/Math/Math.h"
#include "Library/Menu/MenuDirectionalEffect.h"

// Turns an item and its sub-tree about the centre of its rectangle, from rotStart to rotTarget
// (radians) in rotTime seconds.
class MenuRotationEffect : public MenuDirectionalEffect {
public:
    MenuRotationEffect() = default;

    // Section "MenuRotationEffect": "AngleStart", "AngleTarget", "RotationTime". A rotation read
    // from a file rests at its start angle until it is started.
    void Serialize(Serializer* serializer, const char* section) override;

    void Reset() override;
    void Update(float deltaTime) override;
    // Turns the sub-tree in every pass.
    void Push(MenuTraversalState* state) const override;
    void Pop(MenuTraversalState* state) const override;
    MenuEffect* Clone() const override;

    float GetValue() const { return currentValue; }
    void SetAngles(float start, float target, float time);

private:
    static constexpr float DEFAULT_TIME = 1.0f;
    static constexpr float DEFAULT_TARGET = Math::PI / 4.0f;

    float rotStart = 0.0f;
    float rotTarget = DEFAULT_TARGET;
    float rotTime = DEFAULT_TIME;
    float currentValue = 0.0f;
};
