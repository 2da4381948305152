/*
 * Chase camera for the bobsled. CalculateCameraTargets derives eye, up and look-at from the
 * character controller's matrix and the serialised offsets, with the eye pulled towards the track.
 * Update eases the eye and the up towards those targets at their own rates, while the look-at
 * takes its target at once, and builds the view from the eased eye to it. ResetCamera snaps all
 * three, so calling it before the first Update keeps the eye from sweeping in from the origin.
 */
#include "Game/Disciplines/Bobsledding/BobsleddingCameraController.h"

#include "Game/Disciplines/Bobsledding/BobsleddingCharacterController.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>

BobsleddingCameraController::BobsleddingCameraController(BobsleddingCharacterController* characterController,
                                                         EditableSplineElement* raceTrack,
                                                         EditableSplineElement* idealLine)
    : raceTrack(raceTrack), idealLine(idealLine), characterController(characterController) {}

void BobsleddingCameraController::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("BobsleddingCameraController", name);
    // The section is opened first so the base object's keys are stored inside it.
    Object::Serialize(serializer, name);
    serializer->Update("EyeOffset", &cameraOffset);
    serializer->Update("LookAtOffset", &lookAtOffset);
    serializer->Update("FollowTightnessPos", &followTightnessPos);
    serializer->Update("FollowTightnessUp", &followTightnessUp);
    serializer->Update("FollowTightnessLookAt", &followTightnessLookAt);
    serializer->SectionEnd();
}

Vector3 BobsleddingCameraController::PullTowardsTrack(const Vector3& eye) const {
    const EditableSpline* const track = raceTrack != nullptr ? raceTrack->GetSpline() : nullptr;
    if (track == nullptr || track->GetNodeCount() < 2) {
        return eye;
    }
    // The closest-point value is clamped to 0..1 before it is turned back into a position.
    const float t = std::clamp(track->GetClosestPointOnSpline(eye), 0.0f, 1.0f);
    // With TRACK_PULL 0.25, an eye 4 m from the centre line ends up 3 m from it.
    return track->GetPosition(t) * TRACK_PULL + eye * (1.0f - TRACK_PULL);
}

void BobsleddingCameraController::CalculateCameraTargets(Vector3& pos, Vector3& up, Vector3& lookAt) const {
    // Without a controller the outputs keep what they held, and Update passes the eased values in,
    // so the camera holds still.
    if (characterController == nullptr) {
        return;
    }
    const Matrix4& sled = characterController->GetMatrix();
    const Vector3 position = sled.GetTranslation();
    up = sled.GetUp();
    // cameraOffset.x is not read; the default (0, 2, -2) puts the eye 2 m above the sled and 2 m
    // behind it.
    pos = PullTowardsTrack(position + sled.GetDir() * cameraOffset.z + sled.GetUp() * cameraOffset.y);
    lookAt = position + sled.GetRight() * lookAtOffset.x + sled.GetUp() * lookAtOffset.y +
             sled.GetDir() * lookAtOffset.z;
}

void BobsleddingCameraController::ResetCamera() { CalculateCameraTargets(currentPos, currentUp, currentLookAt); }

void BobsleddingCameraController::Update(float deltaTime, Camera* camera) {
    // Seeding pos and up with the eased values is what keeps them unchanged when no targets are
    // computed.
    Vector3 pos = currentPos;
    Vector3 up = currentUp;
    CalculateCameraTargets(pos, up, currentLookAt);
    // At 10 per second and 60 frames a second, each frame closes a sixth of the gap.
    currentPos += (pos - currentPos) * (followTightnessPos * deltaTime);
    currentUp += (up - currentUp) * (followTightnessUp * deltaTime);
    Vector3 direction = currentLookAt - currentPos;
    direction.Normalize();
    Matrix4 view;
    view.BuildLookDir(currentPos, direction, currentUp);
    if (camera != nullptr) {
        camera->SetViewMatrix(view);
    }
}
