/*
 * Animates the hit-counter wheel. CalcAngle maps a hit count to an angle, and SetTarget stores the
 * count. Update turns rotation the shorter way towards that angle, and Render applies it as a z
 * rotation for one draw.
 */
#include "Game/Disciplines/Biathlon/BiathlonWheel.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/Granny/GrannyModel.h"

#include <cmath>

namespace {

constexpr float PI = 3.14159265f;
constexpr float TWO_PI = 2.0f * PI;

// Brings a difference into about (-π, π], so the wheel takes the short way: 0.2 minus 6.0 gives
// -5.8, which becomes about 0.48.
float WrapSigned(float angle) {
    angle = std::fmod(angle, TWO_PI);
    if (angle > PI) {
        angle -= TWO_PI;
    } else if (angle < -PI) {
        angle += TWO_PI;
    }
    return angle;
}

// The full turn itself is kept: it is the position of no hit.
float WrapPositive(float angle) {
    if (angle >= 0.0f && angle <= TWO_PI) {
        return angle;
    }
    angle = std::fmod(angle, TWO_PI);
    return angle < 0.0f ? angle + TWO_PI : angle;
}

}  // namespace

void BiathlonWheel::Register() { FactoryRegister<GameElement, BiathlonWheel>::RegisterOnce(CLASS_NAME); }

// One sixth of a turn per hit, counted down from a full turn: 0 hits give 2π, 2 give about 4.19, 6
// give 0.
float BiathlonWheel::CalcAngle(int hits) { return (TWO_PI / POSITIONS) * static_cast<float>(POSITIONS - hits); }

void BiathlonWheel::SetTarget(int hits, bool animated) {
    target = hits;
    if (!animated) {
        rotation = CalcAngle(hits);
    }
}

void BiathlonWheel::Update(float deltaTime) {
    const float d = WrapSigned(CalcAngle(target) - rotation);
    float speed = TURN_SPEED;
    if (std::fabs(d) < SLOW_ANGLE) {
        // Inside SLOW_ANGLE the speed shrinks with the remaining angle, so the wheel eases onto
        // the mark.
        speed *= std::fabs(d) / SLOW_ANGLE;
    }
    const float step = deltaTime * speed;
    if (std::fabs(d) <= step) {
        // Arrived: exactly on the mark, so that no rounding carries a full turn over to 0.
        rotation = CalcAngle(target);
    } else {
        rotation = WrapPositive(rotation + (d < 0.0f ? -step : step));
    }
    Prop::Update(deltaTime);
}

void BiathlonWheel::Render() {
    GrannyModel* const active = GetActiveModel();
    if (active == nullptr) {
        return;
    }
    const Matrix4 placed = active->GetMatrix();
    Matrix4 turn;
    turn.BuildRotationZ(rotation);
    active->SetMatrix(turn * placed);
    Prop::Render();
    // The prop's own matrix is restored, so the turn never piles up across frames.
    active->SetMatrix(placed);
}
