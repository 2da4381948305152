#include "Game/Disciplines/Biathlon/BiathlonCameraController.h"

#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Library/Math/Math.h"

// Laid flat and made unit, so that the offsets keep their length on slopes; a skier heading
// straight up or down keeps the default heading.
Matrix3 BiathlonCameraController::HeadingFrame() const {
    Vector3 flat(character->direction.x, 0.0f, character->direction.z);
    const float length = flat.Length();
    flat = length > MIN_HEADING_LENGTH ? flat * (1.0f / length) : Vector3(0.0f, 0.0f, -1.0f);
    return Math::MatrixFromForwardVector(flat);
}

Vector3 BiathlonCameraController::SkierPosition() const { return character->GetPosition(); }
