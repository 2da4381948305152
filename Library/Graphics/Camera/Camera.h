#pragma once
#include "Library/Math/Vector3.h"

// A view into the scene. So far only what the game element container reads: the camera's
// world position, from which transparent elements are sorted back to front. Controllers,
// clip distances and the field of view join here with the rest of the cameras.
class Camera {
public:
    Vector3 position;
};
