#pragma once
#include "Library/Util/FRect.h"

// A menu item's rectangle in its parent's space with its rotation (radians) about the
// rectangle's centre.
struct MenuRect {
    FRect rect;
    float angle = 0.0f;
};
