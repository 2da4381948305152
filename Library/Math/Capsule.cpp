/*
 * Gives a capsule's outward unit normal at a contact: on a cap it is the contact vector
 * normalised; on the wall it is that vector's part across the axis.
 */
#include "Library/Math/Capsule.h"

Vector3 Capsule::GetCapsuleNormal(const Vector3& bottom, const Vector3& top, float /*radius*/, float t,
                                  const Vector3& contact) {
    if (t <= 0.0f || t >= 1.0f) {
        Vector3 normal = contact;
        normal.Normalize();
        return normal;
    }
    const Vector3 axis = top - bottom;
    return axis.CrossProduct(contact).UnitCrossProduct(axis);
}
