#pragma once
#include "Library/Math/Vector3.h"

class Ray;

// Finite cylinder with flat caps at ±height/2 from the centre along the axis (the axis need
// not be unit length).
class Cylinder {
public:
    Vector3 center;
    Vector3 axis;
    float radius;
    float height;

    Cylinder(const Vector3& center_, const Vector3& axis_, float radius_, float height_)
        : center(center_), axis(axis_), radius(radius_), height(height_) {}

    // Line parameters t (origin + t·direction) of up to two surface points, unsorted and
    // possibly negative; the ray's length is not used. Returns how many were written.
    int GetIntersection(const Ray& ray, float* distances) const;
};
