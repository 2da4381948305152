#pragma once

class Vector3;

// A camera-facing picture standing on the ground: the quad of its two foot corners and two
// head corners, sent straight to the graphics stream with the whole texture on it (foot
// corners along the texture's bottom edge). Matrices and states are the caller's.
class BillboardQuad {
public:
    static void Draw(const Vector3& footRight, const Vector3& footLeft, const Vector3& headRight,
                     const Vector3& headLeft);
    // The level unit direction from the eye to the picture's foot, which the picture faces
    // against; straight above or below its foot the eye sees it along the z axis.
    static Vector3 FacingDirection(const Vector3& eye, const Vector3& foot);
};
