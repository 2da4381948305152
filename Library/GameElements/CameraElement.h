#pragma once
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Util/String.h"

#include <memory>
#include <vector>

class Camera;
class LookAtController;
class PerspectiveController;

// A camera flown along a path: one spline carries the camera, a second one the point it looks
// at, and one parameter in [0, 1] runs along both at once. It eases in and out near the ends,
// waits at the first and the last point, runs forward, backward or back and forth, and rolls
// the camera by an angle given per path point. The element owns its camera and registers it
// with the camera manager under its object name, where the discipline states and cutscenes
// find and activate it.
class CameraElement : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "CameraElement";

    enum MovementMode : int {
        MM_FORWARD = 0,
        MM_BACKWARD = 1,
        MM_PINGPONG = 2,
        MM_COUNT = 3,
    };

    // Longer frames move the camera no further: a stall must not make it jump along its path.
    static constexpr float MAX_TIME_STEP = 0.1f;
    // Inside an ease window the camera never goes slower than this share of its speed.
    static constexpr float MIN_EASE_FACTOR = 0.05f;

    CameraElement();
    ~CameraElement() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    // The camera is drawn through, not drawn.
    void Render() override;
    void Reset() override;
    // Freezes or resumes the element; the status flags are left alone.
    void SetActive(bool isActive) override;

    // The camera path's points come first, then the look-at path's.
    unsigned int GetNumPositionableSubObjects() const override;
    // Point 0 of the camera path is also the element's position.
    void SetSubPosition(const Vector3& position, unsigned int index) override;
    // The element's own rotation, whatever the index.
    void SetSubRotation(const Quaternion& rotation, unsigned int index) override;
    Vector3 GetSubPosition(unsigned int index) const override;
    Quaternion GetSubRotation(unsigned int index) const override;
    bool DeleteSubObject(unsigned int index) override;
    bool InsertSubObject(unsigned int index) override;

    // Makes the camera and its controllers and registers the element; nothing when they exist.
    void Create();
    // Unregisters the element and deletes the camera and its controllers.
    void Destroy();

    void UpdateMovement(float deltaTime);
    // Uses up the step while a wait runs; true when the element waited this frame.
    bool WaitTime(float deltaTime);
    // Advances the parameter, slowed inside the windows easeIn (at parameter 0) and easeOut
    // (at parameter 1). multiplicator is +1 forward, -1 backward.
    void Move(float deltaTime, float multiplicator, float easeIn, float easeOut);

    Vector3 ComputePosition() const;
    Vector3 ComputeTarget() const;
    // The world up vector rolled about the viewing direction by the path's angle here.
    Vector3 ComputeUpVector(const Vector3& position, const Vector3& target) const;

    // A node after the addressed one of either path; false for an index beyond both.
    bool InsertWayPoint(int index);
    bool DeleteWayPoint(int index);

    Camera* GetCamera() const { return camera.get(); }
    LookAtController* GetLookAtController() const { return lookAtController.get(); }
    PerspectiveController* GetPerspectiveController() const { return perspectiveController.get(); }
    // The roll at camera path point index; 0 for a point without an angle.
    float GetAngle(unsigned int index) const;
    void SetAngle(unsigned int index, float angle);

    MovementMode movementMode = MM_PINGPONG;
    bool movementEnabled = true;
    // Forward and backward: the end was reached. Ping-pong: on the way back towards 0.
    bool direction = false;
    bool active = true;
    bool activeOnStart = true;
    Vector3 targetPosition = Vector3::ZERO;
    // Public so that a cutscene can place the element on its path after Reset.
    float splinePos = 0.0f;
    float splineSpeed = 0.1f;
    float firstPointDelay = 0.0f;
    float lastPointDelay = 0.0f;
    bool skipInitialDelay = false;
    float waitTime = 0.0f;
    float easeOutTime = 0.0f;
    float easeInTime = 0.0f;
    EditableSpline spline;
    EditableSpline lookAtSpline;

private:
    // The path holding sub-object index and the index within it; null beyond both paths.
    EditableSpline* AddressWayPoint(int index, int& local);
    const EditableSpline* AddressWayPoint(int index, int& local) const;
    void SerializeAngles(Serializer* serializer, unsigned int pointCountBefore);

    std::unique_ptr<Camera> camera;
    std::unique_ptr<LookAtController> lookAtController;
    std::unique_ptr<PerspectiveController> perspectiveController;
    // One roll angle per camera path point.
    std::vector<float> angles;
    // The id the camera manager knows the element by; the element may be renamed meanwhile.
    String registeredId;
    bool registered = false;
};
