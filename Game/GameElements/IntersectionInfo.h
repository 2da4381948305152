#pragma once
#include "Library/Math/Vector3.h"

// One contact of a rider's sphere with a course element.
struct IntersectionInfo {
    Vector3 position;
    // From the element towards the sphere.
    Vector3 normal;
    // How deep the sphere reaches into the element.
    float distance = 0.0f;
};
