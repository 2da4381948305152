#pragma once
#include "Library/Math/Vector3.h"

class Sphere;

// Result of the side tests.
enum Side {
    NO_SIDE = 0,
    POSITIVE_SIDE = 1,
    NEGATIVE_SIDE = 2,
};

// Oriented plane: p lies on it when normal·p + distance = 0; the normal points to the
// positive side.
class Plane {
public:
    Vector3 normal;
    float distance;

    Plane() : normal(1.0f, 0.0f, 0.0f), distance(1.0f) {}
    Plane(float a, float b, float c, float d) : normal(a, b, c), distance(d) {}
    // Through three points, the normal along (p1 - p0) × (p2 - p0).
    Plane(const Vector3& p0, const Vector3& p1, const Vector3& p2) : normal(), distance(0.0f) { Set(p0, p1, p2); }

    void Set(float a, float b, float c, float d) {
        normal.Set(a, b, c);
        distance = d;
    }
    // Collinear points leave a (near) zero normal; nothing is reported.
    void Set(const Vector3& p0, const Vector3& p1, const Vector3& p2);

    const Vector3& GetNormal() const { return normal; }
    float GetDistance() const { return distance; }

    // Scales normal and distance so the normal has unit length (a zero normal is not tested).
    void Normalize();
    Side WhichSide(const Vector3& point) const;
    // Expects a normalised plane; a sphere that touches or crosses it is on NO_SIDE.
    Side WhichSide(const Sphere& sphere) const;
};
