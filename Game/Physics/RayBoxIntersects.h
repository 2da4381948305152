#pragma once
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"

// Exact ray test against an oriented box, used by the collision world's ray queries in place
// of the physics library's general convex cast: a slab test in the box's own frame is exact,
// cheap and tells which face the ray enters through.
//
// The line runs from rayFrom (parameter 0) through rayTo (parameter 1), in world space. The
// box has the given half extents, is centred on boxTransform's translation and turned by its
// rows (right, up, dir; a rigid transform in the game's row-vector convention).
//
// True when the line meets the box and the box does not lie entirely behind rayFrom. Then
// fraction is the line parameter of the entry point (below 0 when rayFrom is inside the box,
// 1 or more when the box lies beyond rayTo; the caller keeps only what it wants) and normal
// is the world-space unit normal of the entry face. On false neither output is written.
// A segment of no length in the box's frame has no entry face and counts as a miss, as does a
// box whose transform cannot be inverted.
bool RayBoxIntersects(const Vector3& rayFrom, const Vector3& rayTo, const Vector3& halfExtents,
                      const Matrix4& boxTransform, Vector3& normal, float& fraction);
