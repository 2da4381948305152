#pragma once
#include "Library/Graphics/Camera/CameraController.h"

// The projection of nearly every camera: a left-handed perspective whose aspect follows the
// window each update.
class PerspectiveController : public CameraController {
public:
    // Settings files of old levels pulled the far plane in too close for the courses.
    static constexpr float MIN_SERIALIZED_FAR_CLIP = 5000.0f;

    PerspectiveController(float fov, float aspect, float nearClip, float farClip);
    ~PerspectiveController() override = default;

    void Serialize(Serializer* serializer, const char* section) override;
    void Update(float deltaTime, Camera* camera) override;

    // The next update overwrites it with the window's shape.
    void SetAspect(float value) { aspect = value; }

    float fov;  // full vertical field of view, radians
    float aspect;
    float nearClip;
    float farClip;
};
