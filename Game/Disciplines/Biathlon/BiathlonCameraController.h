#pragma once
#include "Library/Graphics/Camera/CameraController.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Vector3.h"

class BiathlonCharacter;

// The base of the biathlon's cameras, which film the skier in his heading frame.
class BiathlonCameraController : public CameraController {
public:
    // A flat heading shorter than this has no direction.
    static constexpr float MIN_HEADING_LENGTH = 1e-4f;

    explicit BiathlonCameraController(BiathlonCharacter* character) : character(character) {}

    virtual void Reset() {}

    // Not owned.
    BiathlonCharacter* character;

protected:
    // The skier's heading frame: his travel direction laid flat.
    Matrix3 HeadingFrame() const;
    Vector3 SkierPosition() const;
};
