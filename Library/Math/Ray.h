#pragma once
#include "Library/Math/Vector3.h"

class Matrix4;

// Directed segment from origin to origin + direction·length: the length counts in
// multiples of the direction, which is unit only when normalised here.
class Ray {
public:
    Vector3 origin;
    Vector3 direction;
    float length;

    Ray() : origin(), direction(0.0f, 1.0f, 0.0f), length(1.0f) {}
    // normalize: normalise the direction.
    Ray(const Vector3& origin_, const Vector3& direction_, float length_, bool normalize)
        : origin(origin_), direction(direction_), length(length_) {
        if (normalize) {
            direction.Normalize();
        }
    }

    void SetOrigin(const Vector3& origin_) { origin = origin_; }
    void SetLength(float length_) { length = length_; }
    // Note the sense: the direction is normalised when it is not already.
    void SetDirection(const Vector3& direction_, bool isNormalized) {
        direction = direction_;
        if (!isNormalized) {
            direction.Normalize();
        }
    }

    // Origin as a point, direction by the upper 3×3 only, not renormalised; the length is
    // kept, so the end point is the transformed end point, also under scaling.
    void Transform(const Matrix4& matrix);
    void ToPoints(Vector3& start, Vector3& end) const {
        start = origin;
        end = origin + direction * length;
    }
};
