/*
 * Gives the level direction from an eye to a billboard's foot, ignoring height.
 */
#include "Game/GameElements/BillboardQuad.h"

Vector3 BillboardQuad::FacingDirection(const Vector3& eye, const Vector3& foot) {
    Vector3 d(foot.x - eye.x, 0.0f, foot.z - eye.z);
    if (d.x == 0.0f && d.z == 0.0f) {
        return Vector3(0.0f, 0.0f, 1.0f);
    }
    d.FastNormalize();
    return d;
}
