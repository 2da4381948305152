/*
 * Implements quaternion rotation: conversion from a rotation matrix and from an axis and angle,
 * the Hamilton product, rotation of vectors, the matching Matrix3, and linear and spherical
 * blends. Equality compares each component within Math::FLOAT_EPSILON; assignment and BuildMatrix
 * both rely on that comparison.
 */
#include "Library/Math/Quaternion.h"

#include "Library/Math/Math.h"
#include "Library/Math/Matrix3.h"

#include <cmath>

Quaternion::Quaternion(const Matrix3& m) : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {
    const float trace = m[0][0] + m[1][1] + m[2][2];
    // With a positive trace, w is the largest part, so w = √(trace+1)/2 stays away from 0 and the
    // others divide by 4w; e.g. the identity matrix gives trace 3, root 2, w = 1 and x = y = z =
    // 0.
    if (trace > 0.0f + Math::FLOAT_EPSILON) {
        const float root = static_cast<float>(std::sqrt(static_cast<double>(trace + 1.0f)));
        const float r = 0.5f / root;
        Assign((m[1][2] - m[2][1]) * r, (m[2][0] - m[0][2]) * r, (m[0][1] - m[1][0]) * r, 0.5f * root);
        return;
    }
    // Otherwise the component of the largest diagonal entry is computed first, keeping the
    // square-root argument and the divisor away from 0.
    int i = 0;
    if (m[1][1] > m[0][0]) {
        i = 1;
    }
    if (m[2][2] > m[i][i]) {
        i = 2;
    }
    // j and k follow i cyclically: i = 2 gives j = 0 and k = 1.
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    const float root = static_cast<float>(std::sqrt(static_cast<double>(m[i][i] - m[j][j] - m[k][k] + 1.0f)));
    const float r = 0.5f / root;
    tuple[i] = 0.5f * root;
    w = (m[j][k] - m[k][j]) * r;
    tuple[j] = (m[i][j] + m[j][i]) * r;
    tuple[k] = (m[i][k] + m[k][i]) * r;
}

Quaternion::Quaternion(const Vector3& axis, float angle) : Quaternion() { FromAxisAngle(axis, angle); }

Quaternion& Quaternion::operator=(const Quaternion& other) {
    if (this != &other && !(*this == other)) {
        Assign(other.x, other.y, other.z, other.w);
    }
    return *this;
}

bool Quaternion::operator==(const Quaternion& other) const {
    if (this == &other) {
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        const float o = other.tuple[i];
        // Because the range test is negated, a not-a-number component on either side makes the
        // quaternions unequal.
        if (!(tuple[i] >= o - Math::FLOAT_EPSILON && tuple[i] <= o + Math::FLOAT_EPSILON)) {
            return false;
        }
    }
    return true;
}

Quaternion Quaternion::operator*(const Quaternion& b) const {
    // Vector part s·c + t·a + a × c, scalar part s·t − a·c, with this = (a, s), b = (c, t).
    return Quaternion(w * b.x + b.w * x + (y * b.z - z * b.y),
                      w * b.y + b.w * y + (z * b.x - x * b.z),
                      w * b.z + b.w * z + (x * b.y - y * b.x),
                      w * b.w - (x * b.x + y * b.y + z * b.z));
}

float Quaternion::GetLength() const { return static_cast<float>(std::sqrt(static_cast<double>(GetSquaredLength()))); }

void Quaternion::Normalize() {
    const float length = GetLength();
    if (length == 0.0f) {
        return;
    }
    const float inv = 1.0f / length;
    Assign(x * inv, y * inv, z * inv, w * inv);
}

void Quaternion::Negate() { Assign(-x, -y, -z, -w); }

Vector3 Quaternion::Rotate(const Vector3& v) const {
    return Vector3((1.0f - 2.0f * y * y - 2.0f * z * z) * v.x + (2.0f * x * y - 2.0f * z * w) * v.y +
                       (2.0f * x * z + 2.0f * y * w) * v.z,
                   (2.0f * x * y + 2.0f * z * w) * v.x + (1.0f - 2.0f * x * x - 2.0f * z * z) * v.y +
                       (2.0f * y * z - 2.0f * x * w) * v.z,
                   (2.0f * x * z - 2.0f * y * w) * v.x + (2.0f * y * z + 2.0f * x * w) * v.y +
                       (1.0f - 2.0f * x * x - 2.0f * y * y) * v.z);
}

Matrix3 Quaternion::BuildMatrix() const {
    // Since == tolerates FLOAT_EPSILON, quaternions this close to (0, 0, 0, 1) yield the exact
    // identity matrix.
    if (*this == IDENTITY) {
        return Matrix3::IDENTITY;
    }
    return Matrix3(1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y + 2.0f * z * w, 2.0f * x * z - 2.0f * y * w,
                   2.0f * x * y - 2.0f * z * w, 1.0f - 2.0f * x * x - 2.0f * z * z, 2.0f * y * z + 2.0f * x * w,
                   2.0f * x * z + 2.0f * y * w, 2.0f * y * z - 2.0f * x * w, 1.0f - 2.0f * x * x - 2.0f * y * y);
}

Quaternion Quaternion::Lerp(const Quaternion& other, float factor) const {
    // Factor 0 gives this quaternion normalised, and factor 1 gives other normalised.
    Quaternion result = *this * (1.0f - factor) + other * factor;
    result.Normalize();
    return result;
}

Quaternion Quaternion::Slerp(const Quaternion& other, float factor) const {
    float d = DotProduct(other);
    // Nearly equal rotations: the arc formula loses precision, a linear blend does not.
    if (static_cast<double>(d) > 0.999) {
        return Lerp(other, factor);
    }
    // Clamping keeps acos defined when rounding pushes the dot product outside [-1, 1].
    d = d > 1.0f ? 1.0f : (d < -1.0f ? -1.0f : d);
    Quaternion o = other;
    // q and -q are the same rotation; flipping other on a negative dot product picks the shorter
    // arc.
    if (d < 0.0f) {
        o.Negate();
        d = DotProduct(o);
        // Rounding can carry the recomputed product just past 1, where acos has no value.
        d = d > 1.0f ? 1.0f : d;
    }
    const float theta = static_cast<float>(std::acos(static_cast<double>(d))) * factor;
    // perp is other's part orthogonal to this; for a unit this, this·cos θ + perp·sin θ moves
    // along the great circle toward other by factor times the full angle.
    Quaternion perp = o - *this * d;
    perp.Normalize();
    const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
    const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
    return *this * c + perp * s;
}

void Quaternion::FromAxisAngle(const Vector3& axis, const float& angle) {
    const float half = 0.5f * angle;
    const float s = static_cast<float>(std::sin(static_cast<double>(half)));
    // Half the angle feeds the sine and cosine; e.g. angle π about the unit z axis gives (0, 0, 1,
    // ≈0).
    Assign(axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(static_cast<double>(half))));
}
