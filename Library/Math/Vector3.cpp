/*
 * Holds the out-of-line Vector3 math: lengths, normalisation, a frame built around one direction,
 * rotations and a linear blend. Length uses the double square root, while FastLength and
 * FastNormalize start from Math::InvSqrt instead, and FastLength refines that estimate with Newton
 * steps.
 */
#include "Library/Math/Vector3.h"

#include "Library/Math/Math.h"

#include <cmath>

float Vector3::Length() const {
    return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y + z * z)));
}

float Vector3::FastLength() const {
    const float s = x * x + y * y + z * z;
    // A zero s returns at once, because 1/√s, the value the steps refine, has no finite value at
    // 0.
    if (s == 0.0f) {
        return 0.0f;
    }
    // Newton steps on the reciprocal square root, in double, from the estimate.
    const double sd = s;
    double e = Math::InvSqrt(s);
    for (int i = 0; i < 3; ++i) {
        // Newton's step for 1/√s: with s = 4 and e = 0.6 it gives 0.468, then about 0.497, heading
        // for 0.5, so that s·e comes to 2.
        e = 0.5 * e * (3.0 - sd * e * e);
    }
    return static_cast<float>(sd * e);
}

void Vector3::Normalize() {
    const float len = Length();
    if (len < 0.0f - Math::FLOAT_EPSILON || len > 0.0f + Math::FLOAT_EPSILON) {
        // One reciprocal and three multiplies; a length within FLOAT_EPSILON of 0 never reaches
        // this division.
        const float inv = 1.0f / len;
        x *= inv;
        y *= inv;
        z *= inv;
    }
}

void Vector3::FastNormalize() {
    const float k = Math::InvSqrt(x * x + y * y + z * z);
    x *= k;
    y *= k;
    z *= k;
}

Vector3 Vector3::UnitCrossProduct(const Vector3& v) const {
    Vector3 result = CrossProduct(v);
    result.Normalize();
    return result;
}

void Vector3::GenerateOrthonormalBasis(Vector3& u, Vector3& v, Vector3& w) {
    w.Normalize();
    // Taking the larger of |x| and |y| keeps the sum under the root at or above 1/2 for a unit w,
    // and u = (−z, 0, x)·k has a zero dot product with w.
    if (std::fabs(w.x) >= std::fabs(w.y)) {
        const float k = Math::InvSqrt(w.x * w.x + w.z * w.z);
        u.Set(-w.z * k, 0.0f, w.x * k);
    } else {
        const float k = Math::InvSqrt(w.y * w.y + w.z * w.z);
        u.Set(0.0f, w.z * k, -w.y * k);
    }
    v = w.CrossProduct(u);
}

Vector3& Vector3::RotateY(float angle) {
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    // The old x and z are kept because x is overwritten before z's formula reads it; at angle π/2,
    // (0, 0, 1) becomes (1, 0, 0).
    const float ox = x;
    const float oz = z;
    x = c * ox + s * oz;
    z = c * oz - s * ox;
    return *this;
}

Vector3& Vector3::RotateAbout(const Vector3& axis, float angle) {
    const Vector3 v = *this;
    Vector3 n = axis;
    n.Normalize();
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    const float t = 1.0f - c;
    // This is Rodrigues' matrix cI + (1−c)nnᵀ + s[n]×, read from the saved copy v; for n = Y at
    // π/2 it maps (x, y, z) to (z, y, −x), as RotateY does.
    x = (t * n.x * n.x + c) * v.x + (t * n.x * n.y - s * n.z) * v.y + (t * n.x * n.z + s * n.y) * v.z;
    y = (t * n.x * n.y + s * n.z) * v.x + (t * n.y * n.y + c) * v.y + (t * n.y * n.z - s * n.x) * v.z;
    z = (t * n.x * n.z - s * n.y) * v.x + (t * n.y * n.z + s * n.x) * v.y + (t * n.z * n.z + c) * v.z;
    return *this;
}

void Vector3::Interpolate(const Vector3& a, const Vector3& b, float t) {
    const float s = 1.0f - t;
    x = s * a.x + t * b.x;
    y = s * a.y + t * b.y;
    z = s * a.z + t * b.z;
}
