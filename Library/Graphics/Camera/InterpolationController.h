#pragma once
#include "Library/Graphics/Camera/CameraController.h"
#include "Library/Graphics/Camera/CameraEasing.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector3.h"

class Matrix4;

// The view of a camera stack's own camera while it blends from one camera to another: the
// orientation turns along the shorter arc and the position moves straight, both eased. After
// the blend's time it keeps giving the end pose.
class InterpolationController : public CameraController {
public:
    InterpolationController() = default;
    ~InterpolationController() override = default;

    void Serialize(Serializer* serializer, const char* section) override;
    // Advances the blend by dt and sets the camera's view to the blended pose.
    void Update(float deltaTime, Camera* camera) override;

    void Reset() { easing.Reset(); }
    // Takes the orientation and position of a camera's world matrix (BaseCamera::GetTransformation).
    void SetInterpolationStart(const Matrix4& transformation);
    void SetInterpolationEnd(const Matrix4& transformation);
    void SetInterpolationTime(float seconds) { easing.interpolationTime = seconds; }
    bool IsInterpolationFinished() const { return easing.IsFinished(); }

    Quaternion quatFrom = Quaternion::ZERO;
    Vector3 translationFrom = Vector3::ZERO;
    Quaternion quatTo = Quaternion::ZERO;
    Vector3 translationTo = Vector3::ZERO;
    CameraEasing easing;
};
