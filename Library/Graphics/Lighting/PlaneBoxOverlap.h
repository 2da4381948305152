#pragma once

// Whether the plane n . x + d = 0 meets the axis-aligned box centred on the origin with the
// half extents h (touching counts): 1 when it does, 0 when the whole box lies on one side.
// The normal need not have unit length; the extents are non-negative. The shadow receivers
// use it as the plane step of the triangle-box overlap test, after moving the triangle into
// the box's frame. Nothing is written.
int PlaneBoxOverlap(const float* normal, float d, const float* halfExtents);
