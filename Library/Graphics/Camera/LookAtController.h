#pragma once
#include "Library/Graphics/Camera/CameraController.h"
#include "Library/Math/Vector3.h"

// A fixed eye looking at a fixed target: the level's camera elements and the character
// screens move the two points themselves.
class LookAtController : public CameraController {
public:
    LookAtController() = default;
    ~LookAtController() override = default;

    void Serialize(Serializer* serializer, const char* section) override;
    void Update(float deltaTime, Camera* camera) override;

    Vector3 position = Vector3::ZERO;
    Vector3 up = Vector3::Y_AXIS;
    Vector3 target = Vector3::ZERO;
};
