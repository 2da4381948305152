/*
 * Builds the shooting view each update from the skier's position and heading frame. The eye sits
 * at cameraOffset, and the look-at point is currentLookAt plus a sway scaled by shakyness and a
 * recoil lift. SetAimTransitionFactor blends currentLookAt from the start offset to the aiming
 * offset.
 */
#include "Game/Disciplines/Biathlon/BiathlonShootingCameraController.h"

#include "Library/Graphics/Camera/Camera.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cmath>

void BiathlonShootingCameraController::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("BiathlonShootingCameraController", name);
    Object::Serialize(serializer, name);
    serializer->Update("CameraOffset", &cameraOffset);
    serializer->Update("LookAtOffsetStart", &lookAtOffsetStart);
    serializer->Update("LookAtOffsetAiming", &lookAtOffsetAiming);
    serializer->Update("TargetFov", &targetFov);
    serializer->Update("TransitionSpeed", &transitionSpeed);
    serializer->Update("ShakeAmountX", &shakeAmountX);
    serializer->Update("ShakeAmountY", &shakeAmountY);
    serializer->Update("ShakeSpeedX", &shakeSpeedX);
    serializer->Update("ShakeSpeedY", &shakeSpeedY);
    serializer->SectionEnd();
    // Serializing in either direction resets the aim to the start view.
    currentLookAt = lookAtOffsetStart;
}

// The second half of a smooth step, stretched over the whole transition: the aim starts
// moving at full pace and settles softly.
void BiathlonShootingCameraController::SetAimTransitionFactor(float factor) {
    const float t = std::clamp(factor * transitionSpeed, 0.0f, 1.0f);
    const float x = 0.5f + 0.5f * t;
    // This maps t = 0 to 0, t = 0.5 to 0.6875 and t = 1 to 1.
    const float e = 2.0f * (3.0f * x * x - 2.0f * x * x * x - 0.5f);
    currentLookAt = lookAtOffsetStart + (lookAtOffsetAiming - lookAtOffsetStart) * e;
}

void BiathlonShootingCameraController::SetShakyness(float amount) { shakyness = std::clamp(amount, 0.0f, 1.0f); }

void BiathlonShootingCameraController::Update(float deltaTime, Camera* camera) {
    // Without a character or a camera, the shake and recoil timers do not advance either.
    if (character == nullptr || camera == nullptr) {
        return;
    }
    const Vector3 p = SkierPosition();
    const Matrix3 frame = HeadingFrame();
    shakeTimer += deltaTime;
    const Vector3 sway(shakyness * shakeAmountX * std::sin(shakeTimer * shakeSpeedX),
                       shakyness * shakeAmountY * std::cos(shakeTimer * shakeSpeedY), 0.0f);
    recoilTimer = std::max(recoilTimer - RECOIL_SPEED * deltaTime, 0.0f);
    // The timer falls from 1 to 0 in 0.1 s. r is 0.5 at both ends and peaks at 1 halfway, so at
    // rest half the lift and push stay applied.
    const float r = 0.5f * (1.0f + std::sin(3.14159265f * recoilTimer));
    const Vector3 lookAt = p + frame * (currentLookAt + sway + Vector3(0.0f, RECOIL_LIFT * r, 0.0f));
    const Vector3 eye = p + frame * (cameraOffset + Vector3(0.0f, 0.0f, RECOIL_PUSH * r));
    camera->viewMatrix.BuildLookAt(eye, lookAt, Vector3(0.0f, 1.0f, 0.0f));
}
