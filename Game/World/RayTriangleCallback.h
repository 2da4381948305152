#pragma once
#include "Game/Physics/RaycastResult.h"
#include "Library/Math/Ray.h"
#include "Library/Math/TriangleTreeCallback.h"

#include <vector>

// Turns the triangles a triangle search yields into hits of one ray: each front face the ray's
// line crosses appends its hit point and unit face normal to the caller's list. The search is
// never stopped, so every triangle in the searched box is tried.
class RayTriangleCallback : public TriangleTreeCallback {
public:
    RayTriangleCallback(const Ray& ray, std::vector<RaycastResult>& intersections);

    bool ProcessTriangle(Vector3* a, Vector3* b, Vector3* c) override;

private:
    std::vector<RaycastResult>& intersections;
    Ray ray;
};
