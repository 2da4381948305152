#pragma once
#include "Library/Graphics/Camera/CameraController.h"
#include "Library/Math/Vector3.h"

class CurlingStone;

// The view that follows the sliding stone from above and behind, with the direction of play
// at the top of the picture. Without a target stone it leaves the view as it is.
class CurlingSlideCameraController : public CameraController {
public:
    CurlingSlideCameraController() : CurlingSlideCameraController("CurlingSlideCameraController") {}
    ~CurlingSlideCameraController() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime, Camera* camera) override;

    CurlingStone* targetStone = nullptr;
    Vector3 positionOffset{0.0f, 10.0f, 10.0f};
    Vector3 targetOffset{0.0f, 0.0f, 0.0f};

protected:
    explicit CurlingSlideCameraController(const char* newSectionType) : sectionType(newSectionType) {}
    // The point the offsets are taken from; there is a target stone.
    virtual Vector3 CalcCentre() const;

private:
    const char* sectionType;
};
