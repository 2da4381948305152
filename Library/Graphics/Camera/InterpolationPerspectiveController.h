#pragma once
#include "Library/Graphics/Camera/CameraEasing.h"
#include "Library/Graphics/Camera/PerspectiveController.h"

// The projection of a camera stack's own camera while it blends from one camera to another:
// field of view, aspect and clip distances move from the first camera's to the second's with
// the same easing as the view.
class InterpolationPerspectiveController : public PerspectiveController {
public:
    struct Params {
        float fov;
        float aspect;
        float nearClip;
        float farClip;
    };

    InterpolationPerspectiveController();
    ~InterpolationPerspectiveController() override = default;

    void Serialize(Serializer* serializer, const char* section) override;
    // Advances the blend by dt and sets the camera's projection to the blended values.
    void Update(float deltaTime, Camera* camera) override;

    void Reset() { easing.Reset(); }
    void SetInterpolationStart(float fov, float aspect, float nearClip, float farClip);
    void SetInterpolationEnd(float fov, float aspect, float nearClip, float farClip);
    void SetInterpolationTime(float seconds) { easing.interpolationTime = seconds; }

    Params paramsFrom = {1.0f, 1.0f, 0.1f, 1000.0f};
    Params paramsTo = {1.0f, 1.0f, 0.1f, 1000.0f};
    CameraEasing easing;
};
