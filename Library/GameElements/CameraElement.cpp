/*
 * Moves a camera along one editable spline while it looks at the point of a second spline at the
 * same parameter, splinePos, which runs from 0 to 1 on both. Create builds the camera and its
 * perspective and look-at controllers on first use and registers them with the CameraManager under
 * the element's name; Destroy undoes both. Each Update advances splinePos by the movement mode,
 * with its delays and easing, then hands position, target and a rolled up vector to the look-at
 * controller. Editor sub-object indices number the camera path's points first, then the look-at
 * path's.
 */
#include "Library/GameElements/CameraElement.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Math/Math.h"
#include "Library/Math/Quaternion.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float DEFAULT_FOV = Math::PI * 0.25f;
constexpr float DEFAULT_ASPECT = 1.333f;
constexpr float DEFAULT_NEAR_CLIP = 2.0f;
constexpr float DEFAULT_FAR_CLIP = 2000.0f;

// The speed factor inside an ease window of the given size, at the given distance from the
// window's end of the path; 1 outside it. A window of size 0 never applies.
bool EaseFactor(float distanceFromEnd, float window, float& factor) {
    if (window <= 0.0f || distanceFromEnd >= window) {
        return false;
    }
    // The lower bound keeps the camera moving at the very start of the path. There the distance,
    // and so the factor, would be 0, and splinePos could never leave 0. Window 0.2 and distance
    // 0.05 give 0.25, unless MIN_EASE_FACTOR is larger.
    factor = Math::Clamp(distanceFromEnd / window, CameraElement::MIN_EASE_FACTOR, 1.0f);
    return true;
}

}  // namespace

CameraElement::CameraElement()
    : spline(this, true, Vector3::ZERO, Vector3::X_AXIS),
      lookAtSpline(this, true, Vector3::ZERO, Vector3::X_AXIS),
      angles(1, 0.0f) {
    spline.splineColor = Color::GREEN;
    lookAtSpline.splineColor = Color::BLUE;
}

CameraElement::~CameraElement() {
    // Unregisters before the element is gone, so the manager keeps no pointer to it.
    Destroy();
}

void CameraElement::Create() {
    // Returns early, so callers may call it every time.
    if (camera != nullptr) {
        return;
    }
    camera = std::make_unique<Camera>();
    perspectiveController = std::make_unique<PerspectiveController>(DEFAULT_FOV, DEFAULT_ASPECT, DEFAULT_NEAR_CLIP,
                                                                     DEFAULT_FAR_CLIP);
    lookAtController = std::make_unique<LookAtController>();
    camera->SetProjectionController(perspectiveController.get());
    camera->SetViewController(lookAtController.get());

    // The name is copied so that Destroy removes the very entry it added, whatever GetName answers
    // by then.
    registeredId = GetName() != nullptr ? GetName() : "";
    CameraManager* const cameras = CameraManager::Instance();
    // A second element of the same name would share the first one's entry: unregistering
    // either would then leave the manager holding the other's pointer after it is gone.
    registered = !cameras->HasCameraElement(registeredId);
    if (registered) {
        cameras->AddCameraElement(this, camera.get(), registeredId);
    } else {
        Warning("Camera element '%s' is not registered: an element of that name already is\n",
                registeredId.c_str());
    }
}

void CameraElement::Destroy() {
    if (camera != nullptr) {
        if (registered) {
            CameraManager::Instance()->RemoveCameraElement(registeredId);
            registered = false;
        }
        camera.reset();
        perspectiveController.reset();
        lookAtController.reset();
    }
    angles.clear();
}

void CameraElement::Serialize(Serializer* serializer, const char* name) {
    // Builds the camera first, because the PerspectiveController update below needs the controller
    // to exist.
    Create();
    // Counted before the camera path is serialized, so SerializeAngles can see whether reading or
    // editing changed the number of points.
    const unsigned int pointCountBefore = spline.GetPointCount();
    serializer->Section(CLASS_NAME, name);
    GameElement::Serialize(serializer, name);
    Vector3 position = GetPosition();
    serializer->Update("Position", &position);
    serializer->Update("activeOnStart", &activeOnStart);
    serializer->Hint("popup", "");
    spline.Serialize(serializer, name);
    SerializeAngles(serializer, pointCountBefore);
    serializer->Hint("popup", "");
    lookAtSpline.Serialize(serializer, name);

    serializer->Hint("combobox", "[Forward][Backward][PingPong]");
    int mode = movementMode;
    serializer->Update("MovementMode", &mode);
    movementMode = static_cast<MovementMode>(mode);
    serializer->Update("SplineSpeed", &splineSpeed);
    serializer->Update("FirstPointDelay", &firstPointDelay);
    serializer->Update("LastPointDelay", &lastPointDelay);
    serializer->Update("SkipInitialDelay", &skipInitialDelay);
    serializer->Update("EaseInTime", &easeInTime);
    serializer->Update("EaseOutTime", &easeOutTime);
    serializer->Hint("popup", "");
    serializer->Update("PerspectiveController", perspectiveController.get());
    serializer->SectionEnd();

    if (serializer->IsReading()) {
        // The position is applied only once it has been read, and the element starts active as
        // activeOnStart says.
        SetPosition(position);
        active = activeOnStart;
    }
}

void CameraElement::SerializeAngles(Serializer* serializer, unsigned int pointCountBefore) {
    const unsigned int pointCount = spline.GetPointCount();
    if (pointCount != pointCountBefore) {
        serializer->Hint("changed", "");
        // A changed point count sets every angle back to 0 rather than keeping them.
        angles.assign(pointCount, 0.0f);
    }
    // After Destroy the angles are gone while the points stay.
    if (angles.size() < pointCount) {
        angles.resize(pointCount, 0.0f);
    }
    char key[32];
    for (unsigned int i = 0; i < pointCount; ++i) {
        serializer->Hint("angle", "");
        std::snprintf(key, sizeof(key), "SplineAngle%u", i + 1);
        serializer->Update(key, &angles[i]);
    }
}

void CameraElement::Render() {}

void CameraElement::Reset() {
    Create();
    direction = false;
    splinePos = 0.0f;
    // Starts at the path's beginning in the forward leg, waiting firstPointDelay unless
    // skipInitialDelay is set.
    waitTime = skipInitialDelay ? 0.0f : firstPointDelay;
}

void CameraElement::SetActive(bool isActive) {
    active = isActive;
}

void CameraElement::Update(float deltaTime) {
    // Written so that a step that is not a number stands still as well.
    const float step = deltaTime > 0.0f ? std::min(deltaTime, MAX_TIME_STEP) : 0.0f;
    Create();
    if (!active) {
        return;
    }
    if (movementEnabled) {
        UpdateMovement(step);
    }
    // Without nodes on both paths there is nothing to place the camera on; the movement above
    // still runs.
    if (spline.GetNodeCount() == 0 || lookAtSpline.GetNodeCount() == 0) {
        return;
    }
    SetPosition(ComputePosition());
    targetPosition = ComputeTarget();
    lookAtController->position = GetPosition();
    lookAtController->target = targetPosition;
    lookAtController->up = ComputeUpVector(lookAtController->position, targetPosition);
}

bool CameraElement::WaitTime(float deltaTime) {
    if (waitTime > 0.0f) {
        // The frame that uses up the delay still stands still, and the time past 0 is not carried
        // over. A waitTime of 0.05 with a step of 0.1 ends at -0.05, and the camera moves from the
        // next frame.
        waitTime -= deltaTime;
        return true;
    }
    return false;
}

void CameraElement::UpdateMovement(float deltaTime) {
    if (WaitTime(deltaTime)) {
        return;
    }
    switch (movementMode) {
        // In the one-way modes, direction only marks that the end was reached. The end delay is
        // set once, and afterwards the camera stays at the clamped end until Reset.
        case MM_FORWARD:
            Move(deltaTime, 1.0f, easeInTime, easeOutTime);
            if (splinePos >= 1.0f && !direction) {
                direction = true;
                waitTime = lastPointDelay;
            }
            break;
        case MM_BACKWARD:
            // Backward swaps the ease times, since its path ends at splinePos 0, where Move
            // applies its first window.
            Move(deltaTime, -1.0f, easeOutTime, easeInTime);
            if (splinePos <= 0.0f && !direction) {
                direction = true;
                waitTime = firstPointDelay;
            }
            break;
        case MM_PINGPONG:
            if (!direction) {
                Move(deltaTime, 1.0f, easeInTime, easeOutTime);
            } else {
                Move(deltaTime, -1.0f, easeOutTime, easeInTime);
            }
            if (splinePos >= 1.0f && !direction) {
                direction = true;
                // The overshoot is mirrored back: 1.03 becomes 0.97 and -0.02 becomes 0.02, so the
                // step past the end is not lost.
                splinePos = 2.0f - splinePos;
                waitTime = lastPointDelay;
            } else if (splinePos <= 0.0f && direction) {
                direction = false;
                splinePos = -splinePos;
                waitTime = firstPointDelay;
            }
            break;
        default:
            break;
    }
    splinePos = Math::Clamp(splinePos, 0.0f, 1.0f);
}

void CameraElement::Move(float deltaTime, float multiplicator, float easeIn, float easeOut) {
    // Ease times become path lengths covered at full speed over half the time: easeIn 2 with
    // splineSpeed 0.1 gives a window of 0.1. At splinePos 0.05 the factor is then 0.5, which
    // halves the step.
    const float startWindow = easeIn * 0.5f * splineSpeed;
    const float endWindow = easeOut * 0.5f * splineSpeed;
    float factor = 1.0f;
    // The window at 0 is tried first and wins where the two windows overlap.
    if (!EaseFactor(splinePos, startWindow, factor)) {
        EaseFactor(1.0f - splinePos, endWindow, factor);
    }
    splinePos += multiplicator * splineSpeed * factor * deltaTime;
}

Vector3 CameraElement::ComputePosition() const {
    return spline.GetPosition(splinePos);
}

Vector3 CameraElement::ComputeTarget() const {
    return lookAtSpline.GetPosition(splinePos);
}

float CameraElement::GetAngle(unsigned int index) const {
    return index < angles.size() ? angles[index] : 0.0f;
}

void CameraElement::SetAngle(unsigned int index, float angle) {
    if (index >= angles.size()) {
        angles.resize(index + 1, 0.0f);
    }
    angles[index] = angle;
}

Vector3 CameraElement::ComputeUpVector(const Vector3& position, const Vector3& target) const {
    const unsigned int last = spline.GetPointCount() - 1;
    // Maps splinePos to a span between points and interpolates their angles. With 5 points,
    // splinePos 0.6 gives s = 2.4, so the angle is 0.6 of point 2's plus 0.4 of point 3's. At
    // splinePos 1 only the last point's angle is used.
    const float s = splinePos * static_cast<float>(last);
    const unsigned int i = static_cast<unsigned int>(s);
    float angle = GetAngle(i);
    if (i < last) {
        const float t = s - static_cast<float>(i);
        angle = (1.0f - t) * angle + t * GetAngle(i + 1);
    }
    // The roll turns the world up axis about the line from the target to the camera.
    const Vector3 axis = position - target;
    Vector3 up = Vector3::Y_AXIS;
    // A camera on its target has no viewing direction to roll about.
    return axis.SquaredLength() == 0.0f ? up : up.RotateAbout(axis, angle);
}

const EditableSpline* CameraElement::AddressWayPoint(int index, int& local) const {
    const int cameraPoints = static_cast<int>(spline.GetPointCount());
    local = index;
    // Camera points come first, look-at points after them. With 3 and 2 points, index 4 is look-at
    // point 1, while index 5 and any negative index address nothing.
    if (index < 0) {
        return nullptr;
    }
    if (index < cameraPoints) {
        return &spline;
    }
    local = index - cameraPoints;
    return local < static_cast<int>(lookAtSpline.GetPointCount()) ? &lookAtSpline : nullptr;
}

EditableSpline* CameraElement::AddressWayPoint(int index, int& local) {
    return const_cast<EditableSpline*>(static_cast<const CameraElement*>(this)->AddressWayPoint(index, local));
}

bool CameraElement::InsertWayPoint(int index) {
    int local = 0;
    EditableSpline* const path = AddressWayPoint(index, local);
    if (path == nullptr) {
        return false;
    }
    const unsigned int pointCountBefore = spline.GetPointCount();
    const bool inserted = path->InsertNode(local);
    const unsigned int pointCount = spline.GetPointCount();
    // Only an insertion into the camera path changes this count; an insertion into the look-at
    // path leaves the angles as they are.
    if (pointCount != pointCountBefore) {
        // The angles keep their indices; the new last point starts level, whatever a deleted
        // point left behind.
        angles.resize(pointCountBefore, 0.0f);
        angles.resize(pointCount, 0.0f);
    }
    return inserted;
}

bool CameraElement::DeleteWayPoint(int index) {
    int local = 0;
    EditableSpline* const path = AddressWayPoint(index, local);
    // The angles keep their size here. An entry past the last point is not read by ComputeUpVector
    // and is trimmed when InsertWayPoint next changes the count.
    return path != nullptr && path->DeleteNode(local);
}

unsigned int CameraElement::GetNumPositionableSubObjects() const {
    return spline.GetPointCount() + lookAtSpline.GetPointCount();
}

void CameraElement::SetSubPosition(const Vector3& position, unsigned int index) {
    if (index == 0) {
        // Index 0 is the camera path's first point, which also moves the element itself.
        SetPosition(position);
    }
    int local = 0;
    if (EditableSpline* const path = AddressWayPoint(static_cast<int>(index), local)) {
        path->SetPoint(static_cast<unsigned int>(local), position);
    }
}

void CameraElement::SetSubRotation(const Quaternion& rotation, unsigned int) {
    SetRotation(rotation);
}

Vector3 CameraElement::GetSubPosition(unsigned int index) const {
    int local = 0;
    const EditableSpline* const path = AddressWayPoint(static_cast<int>(index), local);
    return path != nullptr ? path->GetPoint(static_cast<unsigned int>(local)) : GetPosition();
}

Quaternion CameraElement::GetSubRotation(unsigned int) const {
    return GetRotation();
}

bool CameraElement::DeleteSubObject(unsigned int index) {
    return DeleteWayPoint(static_cast<int>(index));
}

bool CameraElement::InsertSubObject(unsigned int index) {
    return InsertWayPoint(static_cast<int>(index));
}
