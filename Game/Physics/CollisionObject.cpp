/*
 * Wraps a library collision object, allocated under the physics group, around a shape that stays
 * its caller's. Position and rotation write straight into the object's world transform, so the
 * next ray test sees them.
 */
#include "Game/Physics/CollisionObject.h"

#include "Game/Physics/CollisionShape.h"
#include "Game/Physics/PhysicsUtil.h"
#include "Library/Platform/AllocScope.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace {

std::unique_ptr<btCollisionObject> NewLibraryObject() {
    const AllocScope scope({.group = ALLOCGROUP_PHYSICS});
    return std::make_unique<btCollisionObject>();
}

}  // namespace

CollisionObject::CollisionObject(CollisionShape* shape_, bool isStatic, bool isKinematic)
    : shape(shape_), object(NewLibraryObject()) {
    // An identity basis means an object that is never rotated has no rotation. SetPosition changes
    // only the origin.
    object->getWorldTransform().setBasis(btMatrix3x3::getIdentity());
    object->setCollisionShape(shape != nullptr ? shape->GetBulletShape() : nullptr);
    object->setUserPointer(this);
    // Both flags may be set together. With neither set, the flags are 0.
    int flags = 0;
    if (isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (isStatic) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    object->setCollisionFlags(flags);
}

CollisionObject::~CollisionObject() = default;

void CollisionObject::SetPosition(const Vector3& position) {
    object->getWorldTransform().setOrigin(PhysicsUtil::Vector3ToBullet(position));
}

void CollisionObject::SetRotation(const Matrix4& rotationMatrix) {
    // Only the three axes are read, so the origin set by SetPosition is kept.
    const Vector3 right = rotationMatrix.GetRight();
    const Vector3 up = rotationMatrix.GetUp();
    const Vector3 dir = rotationMatrix.GetDir();
    object->getWorldTransform().setBasis(btMatrix3x3(right.x, right.y, right.z, up.x, up.y, up.z, dir.x, dir.y, dir.z));
}
