#pragma once
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"

class Ray;

// Oriented box: the matrix rows right, up and direction are its local axes (taken as unit
// and orthogonal, never normalised here), its translation row the centre; extent holds the
// half sizes along those axes.
class Box {
public:
    Matrix4 matrix;
    Vector3 extent;

    Box() : matrix(), extent() {}
    Box(const Matrix4& mat, const Vector3& ext) : matrix(mat), extent(ext) {}
    Box(const Matrix4& mat, const Vector3& lowCornerPoint, const Vector3& highCornerPoint) {
        Set(mat, lowCornerPoint, highCornerPoint);
    }

    void Set(const Matrix4& mat, const Vector3& ext) {
        matrix = mat;
        extent = ext;
    }
    // The centre moves by the corners' midpoint in world axes, not turned by the rotation.
    void Set(const Matrix4& mat, const Vector3& lowCornerPoint, const Vector3& highCornerPoint);

    // A point on a face is inside.
    bool IsInside(const Vector3& point) const;
    // Slab test. On a hit, intersection is where the line enters the box, behind the
    // origin when the ray starts inside. rayIsLocal says the ray is already in the box's
    // frame.
    bool Intersects(const Ray& ray, Vector3& intersection, bool rayIsLocal) const;
    // The eight local corners (AABB corner order) in world space.
    void GetCorners(Vector3* corners) const;
};
