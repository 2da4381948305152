#include "Game/World/RayTriangleCallback.h"

#include "Library/Collision/CollisionUtil.h"

RayTriangleCallback::RayTriangleCallback(const Ray& ray, std::vector<RaycastResult>& intersections)
    : intersections(intersections), ray(ray) {}

bool RayTriangleCallback::ProcessTriangle(Vector3* a, Vector3* b, Vector3* c) {
    float t = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    // The triangle test answers for the ray's whole line; a crossing behind the origin or past
    // the end is no hit of this ray.
    if (CollisionUtil::IntersectRayTriangle(ray, *a, *b, *c, t, u, v) && t >= 0.0f && t <= ray.length) {
        RaycastResult hit;
        hit.collisionPoint = ray.origin + ray.direction * t;
        hit.collisionNormal = (*b - *a).UnitCrossProduct(*c - *a);
        intersections.push_back(hit);
    }
    return true;
}
