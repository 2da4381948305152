/*
 * Shakes a menu item. A timer runs between 0 and moveTime in the effect's current direction, and
 * the item is translated by Perlin noise whose size follows a rise-then-fall envelope. Serialize
 * reads ShakeMax, MoveTime and ShakeSpeed, then bounds them against their defaults. Start picks a
 * new noise offset only when starting from rest. Push and Pop apply and remove the translation
 * only in render traversals.
 */
#include "Game/Menu/MenuButtonEffect.h"

#include "Library/Math/Math.h"
#include "Library/Math/Perlin.h"
#include "Library/Math/Random.h"
#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Menu/MenuEffectRamp.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

// Copies the running shake and its noise offset too, so a clone continues the same motion.
MenuButtonEffect::MenuButtonEffect(const MenuButtonEffect& other)
    : MenuDirectionalEffect(other),
      shakeMax(other.shakeMax),
      moveTime(other.moveTime),
      shakeSpeed(other.shakeSpeed),
      currentValue(other.currentValue),
      perlinOffset(other.perlinOffset) {}

void MenuButtonEffect::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    serializer->Update("ShakeMax", &shakeMax);
    serializer->Update("MoveTime", &moveTime);
    serializer->Update("ShakeSpeed", &shakeSpeed);
    serializer->SectionEnd();
    // Bounds are applied only after reading, passing each value to MenuEffectBounds with its
    // default.
    if (serializer->IsReading()) {
        MenuEffectBounds::BoundVector(&shakeMax, DEFAULT_SHAKE);
        MenuEffectBounds::BoundTime(&moveTime, DEFAULT_TIME);
        MenuEffectBounds::BoundScalar(&shakeSpeed, DEFAULT_SPEED);
    }
}

void MenuButtonEffect::SetShake(const Vector2& largest, float time, float speed) {
    shakeMax = largest;
    moveTime = time;
    shakeSpeed = speed;
}

void MenuButtonEffect::Start() {
    // A restart partway through keeps the old offset, so the item keeps the same noise path.
    if (timer <= 0.0f) {
        // In [0, 1], where the noise is sampled finely enough for a smooth shake.
        perlinOffset = Random::Unit();
    }
    MenuDirectionalEffect::Start();
}

void MenuButtonEffect::End() {
    // A shake that has run its full time goes back to zero before the base End sees it; one cut
    // short keeps its timer.
    if (timer >= moveTime) {
        timer = 0.0f;
    }
    MenuDirectionalEffect::End();
}

void MenuButtonEffect::Reset() {
    currentValue = Vector2::ZERO;
    timer = 0.0f;
    Rest();
}

// Rises linearly from 0 to 1 over [0, RISE], then falls to 0 at 1. For example, f = RISE/2 gives
// 0.5, and f = RISE + (1 − RISE)/2 also gives 0.5.
float MenuButtonEffect::Envelope(float f) {
    return f < RISE ? f / RISE : 1.0f - (f - RISE) / (1.0f - RISE);
}

void MenuButtonEffect::Update(float deltaTime) {
    if (isFinished) {
        return;
    }
    // Moves by deltaTime in the sign of currentDirection and stays within [0, moveTime].
    timer = Math::Clamp(timer + deltaTime * currentDirection, 0.0f, moveTime);
    const float envelope = Envelope(MenuEffectRamp::Fraction(timer, moveTime));
    const float along = timer * shakeSpeed;
    // One 1D noise curve is sampled at two different offsets, so x and y follow separate paths.
    const float nx = Perlin::noise.PerlinNoise1D(along + perlinOffset);
    const float ny = Perlin::noise.PerlinNoise1D(0.5f * perlinOffset + along);
    // The envelope is 0 at fractions 0 and 1, so the shake starts and ends with no offset.
    currentValue = Vector2(envelope * shakeMax.x * nx, envelope * shakeMax.y * ny);
    // Finished on reaching the end for the current direction: moveTime going forward, 0 going
    // back.
    isFinished = IsForward() ? timer >= moveTime : timer <= 0.0f;
}

// Push and Pop test the same condition, so every translation pushed is popped.
void MenuButtonEffect::Push(MenuTraversalState* state) const {
    if (state->IsRender()) {
        PushTranslation(state, currentValue);
    }
}

void MenuButtonEffect::Pop(MenuTraversalState* state) const {
    if (state->IsRender()) {
        PopTransform(state);
    }
}

MenuEffect* MenuButtonEffect::Clone() const {
    return new MenuButtonEffect(*this);
}
