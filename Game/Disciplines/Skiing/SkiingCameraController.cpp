/*
 * Drives a chase camera behind the slope rider. Each Update averages the rider's slope over a
 * sample window, tilts the camera frame by it and turns its heading toward the rider's, and blends
 * the normal and steep offsets. It then rolls the up vector with the rider's side angle, keeps the
 * eye above terrain and out of invisible walls, and pulls in and widens the field of view with the
 * boost. The field of view is written to DisciplineState::singleInstance's perspective controller.
 * ResetController snaps the camera behind the rider; Serialize reads the tuning and rebuilds the
 * slope history when its length changes.
 */
#include "Game/Disciplines/Skiing/SkiingCameraController.h"

#include "Game/Disciplines/DisciplineState.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/GameElements/InvisibleWall.h"
#include "Game/GameElements/IntersectionInfo.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Sphere.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cmath>

namespace {

// Converts degrees to radians; the default fields of view are 65 and 90 degrees.
constexpr float DEGREES = 3.14159265358979f / 180.0f;

} // namespace

SkiingCameraController::SkiingCameraController(SkiingCharacterController* characterController_)
    : steepSmoother(std::make_unique<ValueSmoother>(DEFAULT_STEEP_SAMPLES)),
      rotationZ(characterController_ != nullptr ? characterController_->rotationAngleZ : 0.0f),
      characterController(characterController_),
      fovWhenBoosting(90.0f * DEGREES),
      fovWhenNormal(65.0f * DEGREES) {}

SkiingCameraController::~SkiingCameraController() = default;

float SkiingCameraController::AngleLerp(float from, float to, float factor) {
    // Moves from the start angle by factor times the difference GetAngleDifference gives, then
    // ShiftAngle wraps the result; a factor of 0.5 goes halfway.
    return Math::ShiftAngle(from + factor * Math::GetAngleDifference(from, to));
}

void SkiingCameraController::SetFov(float fov) {
    DisciplineState* const state = DisciplineState::singleInstance;
    // Does nothing while there is no state instance or it has no perspective controller.
    if (state != nullptr && state->perspectiveController != nullptr) {
        state->perspectiveController->fov = fov;
    }
}

void SkiingCameraController::ResetController() {
    SetFov(fovWhenNormal);
    if (characterController == nullptr) {
        return;
    }
    const Matrix3 heading = Matrix3::CreateRotationY(characterController->rotationAngle);
    currentLookAt = characterController->GetPosition() + heading * lookAtOffset;
    currentPos = currentLookAt + heading * cameraOffset;
    currentUp = Vector3::Y_AXIS;
    // A history of zeros makes the first frames average toward a flat slope.
    steepSmoother->Fill(0.0f);
    rotationY = characterController->rotationAngle;
}

void SkiingCameraController::BlendOffsets(float p, Vector3& eyeOffset, Vector3& targetOffset) const {
    eyeOffset = cameraOffset;
    targetOffset = lookAtOffset;
    if (!enableSteepness) {
        return;
    }
    // Equal limits make a step at the lower one rather than a division by zero.
    const float s = DisciplineHelper::Stretch(-p, minSteepness, maxSteepness, 0.0f, 1.0f);
    DisciplineHelper::Blend(cameraOffset, steepCameraOffset, s, eyeOffset);
    DisciplineHelper::Blend(lookAtOffset, steepLookAtOffset, s, targetOffset);
}

void SkiingCameraController::Update(float deltaTime, Camera* camera) {
    if (characterController == nullptr) {
        return;
    }
    const SkiingCharacterController& rider = *characterController;
    steepSmoother->AddValue(rider.slope);
    const float p = steepSmoother->GetAverage();
    Vector3 eyeOffset;
    Vector3 targetOffset;
    BlendOffsets(p, eyeOffset, targetOffset);
    // The heading follows the rider's by deltaTime times the blend speed each frame, clamped to
    // 0..1 so that a long frame snaps to it instead of overshooting.
    rotationY = AngleLerp(rotationY, rider.rotationAngle, std::clamp(deltaTime * rotationYBlendSpeed, 0.0f, 1.0f));
    const Matrix3 frame = Matrix3::CreateRotationX(p) * Matrix3::CreateRotationY(rotationY);
    const Vector3 riderPos = rider.GetPosition();
    Vector3 target = frame * targetOffset + riderPos;
    Vector3 eye = frame * eyeOffset + riderPos;
    // The roll follows the rider's side angle the same way; it is then clamped to plus or minus
    // maxZRotation before the up vector is rotated about the view direction.
    rotationZ = AngleLerp(rotationZ, rider.rotationAngleZ, std::min(rotationZBlendSpeed * deltaTime, 1.0f));
    Vector3 up = Vector3::Y_AXIS;
    up.RotateAbout(target - eye, std::clamp(rotationZ, -maxZRotation, maxZRotation));
    // Terrain is handled first. The walls are then checked along the way from the rider to the
    // eye, so the eye ends on the rider's side of a wall.
    DisciplineHelper::HandleCameraTerrain(eye, target, deltaTime);
    eye = HandleInvisibleWalls(riderPos, eye);
    currentPos = eye;
    currentUp = up;
    currentLookAt = target;
    const float boost = rider.GetBoostFactor();
    // After the collision checks, the boost pulls the eye toward the target by BOOST_PULL_IN times
    // the boost factor of the distance between them.
    currentPos += (currentLookAt - currentPos) * BOOST_PULL_IN * boost;
    if (camera != nullptr) {
        Matrix4 view;
        view.BuildLookAt(currentPos, currentLookAt, currentUp);
        camera->SetViewMatrix(view);
    }
    // With the default fields of view, a boost of 0.5 gives 77.5 degrees.
    SetFov(fovWhenNormal + (fovWhenBoosting - fovWhenNormal) * boost);
}

Vector3 SkiingCameraController::HandleInvisibleWalls(const Vector3& oldPos, const Vector3& currentPos) const {
    Vector3 result = oldPos;
    const Vector3 way = currentPos - oldPos;
    const float length = way.Length();
    if (length == 0.0f) {
        return result;
    }
    // Walks from the rider in equal steps no longer than WALL_STEP; a distance of 2.5 steps gives
    // 3 steps. Each step's point is pushed out of every wall and the push carries into the next
    // step; with no walls the result reaches the eye position.
    const int steps = static_cast<int>(length / WALL_STEP) + 1;
    const Vector3 step = way / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        result += step;
        if (invisibleWalls == nullptr) {
            continue;
        }
        for (const InvisibleWall* wall : *invisibleWalls) {
            HandleCharacterIntersection(wall, result, WALL_RADIUS);
        }
    }
    return result;
}

int SkiingCameraController::HandleCharacterIntersection(const ISphereIntersection* obstacle, Vector3& currentPos,
                                                        float radius) {
    if (obstacle == nullptr) {
        return 0;
    }
    std::vector<IntersectionInfo> contacts;
    obstacle->GetSphereIntersection(Sphere(currentPos, radius), contacts);
    // Each contact pushes the point along its normal by its distance; the return value is the
    // number of contacts.
    for (const IntersectionInfo& contact : contacts) {
        currentPos += contact.normal * contact.distance;
    }
    return static_cast<int>(contacts.size());
}

void SkiingCameraController::Serialize(Serializer* serializer, const char* name) {
    // The sample count from before reading decides whether the smoother has to be rebuilt.
    const int previousSamples = steepSmootherValues;
    serializer->Section(CLASS_NAME, name);
    serializer->Update("cameraOffset", &cameraOffset);
    serializer->Update("steepCameraOffset", &steepCameraOffset);
    serializer->Update("minSteepness", &minSteepness);
    serializer->Update("maxSteepness", &maxSteepness);
    serializer->Update("enableSteepness", &enableSteepness);
    serializer->Update("steepnessSmoother", &steepSmootherValues);
    serializer->Update("rotationYBlendSpeed", &rotationYBlendSpeed);
    serializer->Update("lookAtOffset", &lookAtOffset);
    serializer->Update("SteepLookAtOffset", &steepLookAtOffset);
    serializer->Update("rotationZBlendSpeed", &rotationZBlendSpeed);
    serializer->Hint("angle", "");
    serializer->Update("maxZRotation", &maxZRotation);
    serializer->Update("Fov when Normal", &fovWhenNormal);
    serializer->Update("Fov when Boosting", &fovWhenBoosting);
    serializer->SectionEnd();
    if (!serializer->IsReading() || steepSmootherValues == previousSamples) {
        return;
    }
    // An out-of-range count is reported, and the old count and history are kept. A valid new count
    // replaces the smoother, and its history is lost.
    if (steepSmootherValues < 1 || steepSmootherValues > MAX_STEEP_SAMPLES) {
        Warning("SkiingCameraController slope history of %d samples is outside 1 ... %d; it keeps %d\n",
                steepSmootherValues, MAX_STEEP_SAMPLES, previousSamples);
        steepSmootherValues = previousSamples;
        return;
    }
    steepSmoother = std::make_unique<ValueSmoother>(static_cast<u32>(steepSmootherValues));
}
