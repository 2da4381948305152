#pragma once
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"

#include <LinearMath/btTransform.h>

class CollisionObject;
class CollisionShape;

// Conversions between the game's math and the library's. Game matrices and library
// transforms correspond row for row: a matrix's right, up and dir are the basis rows.
class PhysicsUtil {
public:
    // A box of exactly these half extents (the library's margin is not taken off them).
    static CollisionShape* CreateCollisionShapeBox(const Vector3& halfExtent);
    // A static collision object of the shape; the shape stays the caller's.
    static CollisionObject* CreateCollisionObject(CollisionShape* shape);

    static Vector3 BulletToVector3(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
    static btVector3 Vector3ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
    static btTransform Vector3ToTransform(const Vector3& v) {
        return btTransform(btMatrix3x3::getIdentity(), Vector3ToBullet(v));
    }
    static Matrix4 TransformToMatrix(const btTransform& transform);
};
