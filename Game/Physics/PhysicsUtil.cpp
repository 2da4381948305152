#include "Game/Physics/PhysicsUtil.h"

#include "Game/Physics/CollisionObject.h"
#include "Game/Physics/CollisionShape.h"
#include "Library/Platform/AllocScope.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

CollisionShape* PhysicsUtil::CreateCollisionShapeBox(const Vector3& halfExtent) {
    const AllocScope scope({.group = ALLOCGROUP_PHYSICS});
    // The library keeps the extents less its margin and adds the margin back when asked for
    // the extents with margin: those are the given ones, and the ray test uses them.
    btBoxShape* const box = new btBoxShape(Vector3ToBullet(halfExtent));
    CollisionShape* const shape = new CollisionShape();
    shape->SetBulletShape(box);
    return shape;
}

CollisionObject* PhysicsUtil::CreateCollisionObject(CollisionShape* shape) {
    const AllocScope scope({.group = ALLOCGROUP_PHYSICS});
    return new CollisionObject(shape, true, false);
}

Matrix4 PhysicsUtil::TransformToMatrix(const btTransform& transform) {
    Matrix4 matrix;
    const btMatrix3x3& basis = transform.getBasis();
    matrix.SetRight(BulletToVector3(basis.getRow(0)));
    matrix.SetUp(BulletToVector3(basis.getRow(1)));
    matrix.SetDir(BulletToVector3(basis.getRow(2)));
    const btVector3& origin = transform.getOrigin();
    matrix.SetTranslation(origin.x(), origin.y(), origin.z());
    return matrix;
}
