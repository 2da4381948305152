#pragma once
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"

// A camera-facing picture standing on the ground: its two foot corners and two head corners,
// with the whole texture on it (foot corners along the texture's bottom edge), and the tint
// the picture's texture is multiplied with. BillboardBatch draws it.
class BillboardQuad {
public:
    Vector3 footRight;
    Vector3 footLeft;
    Vector3 headRight;
    Vector3 headLeft;
    Color tint;

    // The level unit direction from the eye to the picture's foot, which the picture faces
    // against; straight above or below its foot the eye sees it along the z axis.
    static Vector3 FacingDirection(const Vector3& eye, const Vector3& foot);
};
