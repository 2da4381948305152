#pragma once
#include "Library/Graphics/Camera/CameraController.h"

// A parallel projection of a fixed width and height, for cameras that must not shrink what is
// far away.
class OrthogonalController : public CameraController {
public:
    OrthogonalController(float width, float height, float nearClip, float farClip);
    ~OrthogonalController() override = default;

    void Serialize(Serializer* serializer, const char* section) override;
    void Update(float deltaTime, Camera* camera) override;

    float width;
    float height;
    float nearClip;
    float farClip;
};
