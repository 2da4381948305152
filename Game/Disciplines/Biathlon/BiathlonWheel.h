#pragma once
#include "Game/GameElements/Prop.h"

// The hit counter on the target frame: a wheel with six marks that turns to show how many
// targets are down, at most a full turn a second and slowing over the last 25 degrees.
class BiathlonWheel : public Prop {
public:
    static constexpr const char* CLASS_NAME = "BiathlonWheel";
    static constexpr int POSITIONS = 6;
    static constexpr float TURN_SPEED = 6.28318531f;
    // Within this angle of the target the wheel slows down in proportion.
    static constexpr float SLOW_ANGLE = 0.436332313f;

    static void Register();

    void Update(float deltaTime) override;
    // The prop turned by the wheel's rotation about its own z axis.
    void Render() override;

    // Not animated: the wheel jumps to the position.
    void SetTarget(int hits, bool animated);
    static float CalcAngle(int hits);

    int target = 0;
    // Radians, within [0, 2π].
    float rotation = 0.0f;
};
