#pragma once
#include "Library/Math/Vector3.h"

class AABB;
class Ray;

// Sphere: centre and radius. The reset sphere is the origin with radius 0.
class Sphere {
public:
    Vector3 position;
    float radius;

    Sphere() : position(), radius(0.0f) {}
    Sphere(const Vector3& position_, float radius_) : position(position_), radius(radius_) {}

    void Set(const Vector3& position_, float radius_) {
        position = position_;
        radius = radius_;
    }
    void Reset() { Set(Vector3::ZERO, 0.0f); }

    // The ray as the segment origin … origin + direction·length crosses the surface; a
    // segment wholly inside does not, a line touching the sphere anywhere does.
    bool Intersects(const Ray& ray) const;
    // As above, with the entry and exit points; a segment crossing once reports that
    // point in both. Nothing is written on a miss.
    bool Intersects(const Ray& ray, Vector3& intersection1, Vector3& intersection2) const;
    // Touching counts.
    bool Intersects(const AABB& aabb) const;

    // Centre at the mean of the vertices, radius to the farthest one. With no vertices the
    // result is the reset sphere.
    static void FromVertices(const Vector3* vertices, int numVertices, Sphere& resultSphere);
    // Grows to enclose the other sphere.
    void Grow(const Sphere& sphere);
};
