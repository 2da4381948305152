/*
 * Builds, composes and inverts transforms made of a position, a quaternion stored x, y, z, w, and
 * a 3 x 3 scale-shear matrix; every 3 x 3 matrix is a row-major float[9]. Points are row vectors,
 * so a point maps to p · SS · R + position, where R is the orientation's matrix. Multiply puts a
 * child under its parent, BuildInverse undoes one transform, and BuildComposite4x4 writes the same
 * mapping as a 4 x 4 matrix. FromStored and Multiply renormalize the orientation they produce.
 */
#include "Library/GrannyKit/KitTransform.h"

#include <cmath>
#include <cstring>

namespace {

void Multiply3(float out[9], const float a[9], const float b[9]) {
    // The product goes to a temporary first, so out may be a or b, as in Multiply's step that
    // multiplies turned by the transposed child rotation.
    float r[9];
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            r[row * 3 + col] = a[row * 3] * b[col] + a[row * 3 + 1] * b[3 + col] + a[row * 3 + 2] * b[6 + col];
        }
    }
    std::memcpy(out, r, sizeof(r));
}

void Transpose3(float out[9], const float m[9]) {
    float r[9];
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            r[row * 3 + col] = m[col * 3 + row];
        }
    }
    std::memcpy(out, r, sizeof(r));
}

// Inverse of a 3 x 3 matrix; a singular one (a collapsed bone) gives identity rather than
// infinities that would spread through every child.
void Inverse3(float out[9], const float m[9]) {
    const float c0 = m[4] * m[8] - m[5] * m[7];
    const float c1 = m[5] * m[6] - m[3] * m[8];
    const float c2 = m[3] * m[7] - m[4] * m[6];
    // The determinant is the first row dotted with its cofactors; the result is the adjugate,
    // built from cofactors, scaled by its inverse.
    const float det = m[0] * c0 + m[1] * c1 + m[2] * c2;
    if (std::fabs(det) < 1e-12f) {
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::memcpy(out, identity, sizeof(identity));
        return;
    }
    const float inv = 1.0f / det;
    const float r[9] = {c0 * inv,
                        (m[2] * m[7] - m[1] * m[8]) * inv,
                        (m[1] * m[5] - m[2] * m[4]) * inv,
                        c1 * inv,
                        (m[0] * m[8] - m[2] * m[6]) * inv,
                        (m[2] * m[3] - m[0] * m[5]) * inv,
                        c2 * inv,
                        (m[1] * m[6] - m[0] * m[7]) * inv,
                        (m[0] * m[4] - m[1] * m[3]) * inv};
    std::memcpy(out, r, sizeof(r));
}

void Apply3(float out[3], const float v[3], const float m[9]) {
    // Row vector times matrix: each output is v dotted with one column of m.
    const float r[3] = {v[0] * m[0] + v[1] * m[3] + v[2] * m[6], v[0] * m[1] + v[1] * m[4] + v[2] * m[7],
                        v[0] * m[2] + v[1] * m[5] + v[2] * m[8]};
    std::memcpy(out, r, sizeof(r));
}

// Hamilton product a · b: b's rotation first, then a's.
void QuaternionProduct(float out[4], const float a[4], const float b[4]) {
    const float r[4] = {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
                        a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
                        a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
                        a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
    std::memcpy(out, r, sizeof(r));
}

}  // namespace

KitTransform KitTransform::FromStored(const Gr2Transform& stored) {
    KitTransform t;
    const Gr2Transform copy = stored;
    std::memcpy(t.position, copy.Position, sizeof(t.position));
    std::memcpy(t.orientation, copy.Orientation, sizeof(t.orientation));
    std::memcpy(t.scaleShear, copy.ScaleShear, sizeof(t.scaleShear));
    t.NormalizeOrientation();
    return t;
}

void KitTransform::RotationMatrix(float out[9]) const {
    const float x = orientation[0], y = orientation[1], z = orientation[2], w = orientation[3];
    // The usual column-vector rotation, transposed for row vectors.
    out[0] = 1 - 2 * (y * y + z * z);
    out[1] = 2 * (x * y + z * w);
    out[2] = 2 * (x * z - y * w);
    out[3] = 2 * (x * y - z * w);
    out[4] = 1 - 2 * (x * x + z * z);
    out[5] = 2 * (y * z + x * w);
    out[6] = 2 * (x * z + y * w);
    out[7] = 2 * (y * z - x * w);
    out[8] = 1 - 2 * (x * x + y * y);
}

void KitTransform::NormalizeOrientation() {
    const float length = std::sqrt(orientation[0] * orientation[0] + orientation[1] * orientation[1] +
                                   orientation[2] * orientation[2] + orientation[3] * orientation[3]);
    // A zero-length quaternion becomes identity; otherwise e.g. (0, 0, 0, 2) scales to (0, 0, 0,
    // 1).
    if (length < 1e-12f) {
        orientation[0] = orientation[1] = orientation[2] = 0.0f;
        orientation[3] = 1.0f;
        return;
    }
    for (float& c : orientation) {
        c /= length;
    }
}

void KitTransform::Multiply(KitTransform& result, const KitTransform& parent, const KitTransform& child) {
    float parentLinear[9];
    float parentRotation[9];
    parent.RotationMatrix(parentRotation);
    // The parent's linear part SSp · Rp carries the child's position into the parent's frame
    // before the parent's position is added.
    Multiply3(parentLinear, parent.scaleShear, parentRotation);
    KitTransform r;
    Apply3(r.position, child.position, parentLinear);
    for (int i = 0; i < 3; ++i) {
        r.position[i] += parent.position[i];
    }
    // The child's rotation applies first, then the parent's, matching the row-vector order Rc ·
    // Rp.
    QuaternionProduct(r.orientation, parent.orientation, child.orientation);
    r.NormalizeOrientation();
    float childRotation[9];
    float childRotationT[9];
    child.RotationMatrix(childRotation);
    Transpose3(childRotationT, childRotation);
    // The combined linear part is SSc · Rc · SSp · Rp; with the rotation taken as Rc · Rp, the
    // scale-shear left over is SSc · (Rc · SSp · Rc^T), built here in that order.
    float turned[9];
    Multiply3(turned, childRotation, parent.scaleShear);
    Multiply3(turned, turned, childRotationT);
    Multiply3(r.scaleShear, child.scaleShear, turned);
    result = r;
}

void KitTransform::BuildInverse(KitTransform& result, const KitTransform& source) {
    // L = SS · R, so L^-1 = R^T · SS^-1 = (R^T · SS^-1 · R) · R^T.
    float rotation[9];
    float rotationT[9];
    source.RotationMatrix(rotation);
    Transpose3(rotationT, rotation);
    KitTransform r;
    float inverseScale[9];
    Inverse3(inverseScale, source.scaleShear);
    Multiply3(r.scaleShear, rotationT, inverseScale);
    Multiply3(r.scaleShear, r.scaleShear, rotation);
    // For a unit quaternion the conjugate is its inverse.
    r.orientation[0] = -source.orientation[0];
    r.orientation[1] = -source.orientation[1];
    r.orientation[2] = -source.orientation[2];
    r.orientation[3] = source.orientation[3];
    float inverseLinear[9];
    Multiply3(inverseLinear, rotationT, inverseScale);
    // Position maps to -p · L^-1, so identity rotation and scale with position (1, 2, 3) invert to
    // (-1, -2, -3).
    const float negative[3] = {-source.position[0], -source.position[1], -source.position[2]};
    Apply3(r.position, negative, inverseLinear);
    result = r;
}

void KitTransform::BuildComposite4x4(Matrix4& out) const {
    float rotation[9];
    float linear[9];
    RotationMatrix(rotation);
    Multiply3(linear, scaleShear, rotation);
    // Rows 0 to 2 hold the linear part SS · R with 0 appended and row 3 holds the position with 1,
    // so a row vector (x, y, z, 1) maps as the transform does.
    out = Matrix4(linear[0], linear[1], linear[2], 0.0f, linear[3], linear[4], linear[5], 0.0f, linear[6], linear[7],
                  linear[8], 0.0f, position[0], position[1], position[2], 1.0f);
}
