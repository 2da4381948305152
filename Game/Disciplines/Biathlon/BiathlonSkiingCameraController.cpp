/*
 * Aims the skiing camera each frame from the skier's position and heading frame, with every offset
 * given in that frame. The eye slides between the near and fast offsets by a smoothed pace, which
 * Reset puts back to zero.
 */
#include "Game/Disciplines/Biathlon/BiathlonSkiingCameraController.h"

#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Input/InputController.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>

// The keys match the members they fill; the smoothed pace is not stored.
void BiathlonSkiingCameraController::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("BiathlonSkiingCameraController", name);
    Object::Serialize(serializer, name);
    serializer->Update("CameraOffset", &cameraOffset);
    serializer->Update("CameraOffsetFast", &cameraOffsetFast);
    serializer->Update("FrontCameraOffset", &frontCameraOffset);
    serializer->Update("LookAtOffset", &lookAtOffset);
    serializer->SectionEnd();
}

// The look-back button is read from the first remote whoever skis.
void BiathlonSkiingCameraController::Update(float deltaTime, Camera* camera) {
    if (character == nullptr || camera == nullptr) {
        return;
    }
    const Vector3 p = SkierPosition();
    const Matrix3 frame = HeadingFrame();
    Vector3 lookAt = p + frame * lookAtOffset;
    const Vector3 nearEye = p + frame * cameraOffset;
    const Vector3 farEye = p + frame * cameraOffsetFast;
    // The pace is clamped to 0..1 before smoothing, so a pace held at 1 from rest gives 1 - 0.9^10
    // ≈ 0.65 after ten updates.
    averageSpeed = (1.0f - SPEED_SMOOTHING) * averageSpeed +
                   SPEED_SMOOTHING * std::clamp(character->speed, 0.0f, 1.0f);
    Vector3 eye = nearEye * (1.0f - averageSpeed) + farEye * averageSpeed;
    // Holding look-back replaces the blended eye entirely, while the look-at point stays the same.
    if (InputController::Instance()->ReadInput(LOOK_BACK_ACTION, 0) != 0.0f) {
        eye = p + frame * frontCameraOffset;
    }
    DisciplineHelper::HandleCameraTerrain(eye, lookAt, deltaTime);
    camera->viewMatrix.BuildLookAt(eye, lookAt, Vector3(0.0f, 1.0f, 0.0f));
}
