/*
 * Drives the demo camera from the sled's placed matrix. TargetEye puts the eye behind the sled on
 * the race track's closest point, raised by how far the sled is off the ideal line, and Update
 * eases the eye and the up vector towards their targets each frame before it builds the view. The
 * look is first aimed ahead of the sled and then bent onto the ideal line's closest point along
 * it. ResetCamera sets the eye START_DISTANCE back from its target, so the following Updates close
 * that gap at FOLLOW_RATE.
 */
#include "Game/Disciplines/BobSledDemo/DemoBobSledCameraController.h"

#include "Game/Disciplines/BobSledDemo/DemoBobSled.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Math/Matrix4.h"

namespace {

// The spline's closest point, or the point itself without a spline to find it on.
Vector3 ClosestOn(const EditableSplineElement* element, const Vector3& point) {
    const EditableSpline* const spline = element != nullptr ? element->GetSpline() : nullptr;
    // Fewer than two nodes give no curve to search, so the point itself is used.
    if (spline == nullptr || spline->GetNodeCount() < 2) {
        return point;
    }
    return spline->GetPosition(spline->GetClosestPointOnSpline(point));
}

Vector3 Normalised(Vector3 v) {
    v.Normalize();
    return v;
}

}  // namespace

DemoBobSledCameraController::DemoBobSledCameraController(DemoBobSled* sled, EditableSplineElement* raceTrack,
                                                         EditableSplineElement* idealLine)
    : raceTrack(raceTrack), idealLine(idealLine), sled(sled) {}

Vector3 DemoBobSledCameraController::TargetEye() const {
    // After the finish, or with no sled, the target is the current eye, so Update leaves the eye
    // where it is.
    if (raceOver || sled == nullptr) {
        return currentPos;
    }
    const Matrix4& placed = sled->GetMatrix();
    const Vector3 behind = placed.GetTranslation() - placed.GetDir() * BEHIND;
    // With idealLineFactor 1 the eye sits on the centre line; with 0 it rises the full RISE along
    // the sled's up, so 0.5 raises it 0.15.
    return ClosestOn(raceTrack, behind) + placed.GetUp() * (RISE * (1.0f - idealLineFactor));
}

void DemoBobSledCameraController::ResetCamera() {
    const Vector3 direction = sled != nullptr ? sled->GetMatrix().GetDir() : Vector3::ZERO;
    // At FOLLOW_RATE 10 and 60 frames a second, each frame closes a sixth of this 30 m gap.
    currentPos = TargetEye() - direction * START_DISTANCE;
    currentUp = Vector3(0.0f, 1.0f, 0.0f);
}

void DemoBobSledCameraController::Update(float deltaTime, Camera* camera) {
    if (sled == nullptr) {
        return;
    }
    const Matrix4& placed = sled->GetMatrix();
    const Vector3 position = placed.GetTranslation();
    // Moves FOLLOW_RATE times deltaTime of the remaining gap; a frame longer than 0.1 s
    // overshoots.
    currentPos += (TargetEye() - currentPos) * (FOLLOW_RATE * deltaTime);
    Vector3 look = Normalised(position + placed.GetDir() * AIM_AHEAD - currentPos);
    // The look is re-aimed at the ideal line's nearest point to a spot LOOK_REACH ahead along the
    // first guess.
    look = Normalised(ClosestOn(idealLine, currentPos + look * LOOK_REACH) - currentPos);
    // For a unit sled up, the target is the bisector of it and world up, so the view tilts only
    // part of the way into the banks.
    currentUp += (Normalised(placed.GetUp() + Vector3(0.0f, 1.0f, 0.0f)) - currentUp) * (UP_RATE * deltaTime);
    Matrix4 view;
    if (isFrontView) {
        // The look's horizontal part is not normalised, so the eye is pushed less than
        // FRONT_VIEW_DISTANCE the more the look tilts.
        const Vector3 eye = currentPos + Vector3(look.x, 0.0f, look.z) * FRONT_VIEW_DISTANCE;
        view.BuildLookDir(eye, Normalised(position - eye), currentUp);
    } else {
        view.BuildLookDir(currentPos, look, currentUp);
    }
    if (camera != nullptr) {
        camera->SetViewMatrix(view);
    }
}
