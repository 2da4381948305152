#pragma once
#include "Library/Graphics/Camera/CameraController.h"
#include "Library/Math/Vector3.h"

// The throw view: a fixed eye behind the thrower looking along the sheet.
class CurlingThrowCameraController : public CameraController {
public:
    CurlingThrowCameraController()
        : CurlingThrowCameraController("CurlingThrowCameraController", Vector3(0.0f, 3.0f, 20.0f),
                                       Vector3(0.0f, 0.0f, -10.0f)) {}
    ~CurlingThrowCameraController() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime, Camera* camera) override;

    Vector3 position;
    Vector3 lookAt;

protected:
    // A fixed view of its own section type and defaults.
    CurlingThrowCameraController(const char* newSectionType, const Vector3& newPosition, const Vector3& newLookAt)
        : position(newPosition), lookAt(newLookAt), sectionType(newSectionType) {}

private:
    const char* sectionType;
};
