#pragma once
#include "Library/Math/Vector3.h"

class CollisionObject;
class PhysicsBody;

// One hit of a ray query.
struct RaycastResult {
    Vector3 collisionPoint;
    Vector3 collisionNormal;  // unit, world space
    PhysicsBody* body = nullptr;
    CollisionObject* object = nullptr;
    unsigned int triangleIndex = 0;  // 0 for shapes without triangles
};
