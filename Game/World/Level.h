#pragma once
#include "Library/Math/Frustum.h"

// A playable level with its sectors and streamed geometry. So far only what the game element
// container culls against: the frustum of the camera that currently renders the level.
class Level {
public:
    Frustum currentCameraFrustum;
};
