#include "Game/Disciplines/Bobsledding/BobsleddingState.h"

#include "Game/Disciplines/Bobsledding/BobsleddingSettings.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Math/Matrix3.h"

#include <cmath>

BobsleddingState::BobsleddingState() = default;

BobsleddingState::~BobsleddingState() = default;

// The race's own objects come from its casts; until a state sets them up it has none, and the
// physics leaves a state without them alone.
bool BobsleddingState::OnInit() { return true; }

bool BobsleddingState::OnUpdate(float) { return true; }

BobsleddingSettings* BobsleddingState::GetSettings() const {
    return BalanceBoardInput::Instance()->IsActivated() ? settingsWbc : settings;
}

float BobsleddingState::InterpolateValue(float target, float current, float rate, float deltaTime) {
    return current + deltaTime * ((target - current) * rate);
}

void BobsleddingState::InterpolateVector(float deltaTime, const Vector3& target, Vector3& current, float rate) {
    current += (target - current) * (rate * deltaTime);
}

Matrix4 BobsleddingState::RotationFromVector(const Vector3& dir, float rollAngle) {
    Vector3 d = dir;
    d.Normalize();
    // Straight up or down the world's up cannot be the reference; a horizontal axis can.
    Vector3 up = (d.x != 0.0f || d.z != 0.0f) ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(-d.y, 0.0f, 0.0f);
    Vector3 right = up.CrossProduct(d);
    right.Normalize();
    up = d.CrossProduct(right);
    up.Normalize();
    Matrix4 orientation = Matrix4::IDENTITY;
    orientation.SetRight(right);
    orientation.SetUp(up);
    orientation.SetDir(d);
    Matrix4 roll = Matrix4::IDENTITY;
    roll.BuildRotationZ(rollAngle);
    return roll * orientation;
}
