#pragma once
#include "Library/Math/Vector3.h"

// The capsule's contact normal; a capsule is a segment with a radius.
class Capsule {
public:
    // Outward unit normal at a contact. t is the parameter of the axis point nearest the
    // contact (0 at bottom, 1 at top) and contact the vector from that point toward it: on
    // the end caps the contact vector itself, on the wall its part across the axis.
    static Vector3 GetCapsuleNormal(const Vector3& bottom, const Vector3& top, float radius, float t,
                                    const Vector3& contact);
};
