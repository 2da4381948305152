#pragma once
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/Math/Matrix4.h"

// One bone's transform as the runtime keeps it: a position, a unit orientation quaternion
// (x, y, z, w) and a 3 x 3 scale-shear, applied to a row vector as scale-shear, then rotation,
// then translation. Products keep that split exactly: for parent A and child B the product's
// rotation is the product of the two rotations and its scale-shear is B's scale-shear times A's
// scale-shear turned into B's rotated frame (SS' = SS_B · R_B · SS_A · R_B^T).
struct KitTransform {
    float position[3] = {0.0f, 0.0f, 0.0f};
    float orientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float scaleShear[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    static KitTransform FromStored(const Gr2Transform& stored);
    // result = parent · child: the child's transform expressed in the parent's parent space.
    // result may be either operand.
    static void Multiply(KitTransform& result, const KitTransform& parent, const KitTransform& child);
    static void BuildInverse(KitTransform& result, const KitTransform& source);
    // The transform as a matrix in the engine's row-vector layout.
    void BuildComposite4x4(Matrix4& out) const;
    // The rotation as a 3 x 3 matrix for row vectors.
    void RotationMatrix(float out[9]) const;
    void NormalizeOrientation();
};
