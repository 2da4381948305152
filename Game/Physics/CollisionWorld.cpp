/*
 * Replaces the library's ray test with a walk over the object array. Each object is culled by
 * filter group and by bounding box, then handed to a box, triangle-mesh or generic test. Every
 * test reports its hits to the caller's callback, whose closest fraction also bounds the culling
 * and the box test.
 */
#include "Game/Physics/CollisionWorld.h"

#include "Game/Physics/CornerRelativeRayCallback.h"
#include "Game/Physics/PhysicsUtil.h"
#include "Game/Physics/RayBoxIntersects.h"

void CollisionWorld::rayTest(const btVector3& rayFromWorld, const btVector3& rayToWorld,
                             RayResultCallback& resultCallback) const {
    const btTransform rayFrom(btMatrix3x3::getIdentity(), rayFromWorld);
    const btTransform rayTo(btMatrix3x3::getIdentity(), rayToWorld);
    // Objects are visited by index, so hits at equal distance reach the callback in this array's
    // order.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* const object = m_collisionObjects[i];
        const btBroadphaseProxy* const proxy = object->getBroadphaseHandle();
        // For example, group 2 against mask 5 (1|4) shares no bit and is skipped. An object
        // without a broadphase handle is skipped too.
        if (proxy == nullptr || (proxy->m_collisionFilterGroup & resultCallback.m_collisionFilterMask) == 0) {
            continue;
        }
        const btCollisionShape* const shape = object->getCollisionShape();
        btVector3 aabbMin, aabbMax;
        shape->getAabb(object->getWorldTransform(), aabbMin, aabbMax);
        // Seeded with the closest fraction so far, so an object whose bounds the ray enters only
        // beyond that fraction is culled. The normal is not used.
        btScalar hitLambda = resultCallback.m_closestHitFraction;
        btVector3 hitNormal;
        if (!btRayAabb(rayFromWorld, rayToWorld, aabbMin, aabbMax, hitLambda, hitNormal)) {
            continue;
        }
        // The casts in RayTestBox and RayTestMesh hold only because the shape type is checked
        // here.
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            RayTestBox(rayFromWorld, rayToWorld, object, resultCallback);
        } else if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            RayTestMesh(rayFromWorld, rayToWorld, *object, resultCallback);
        } else {
            rayTestSingle(rayFrom, rayTo, object, shape, object->getWorldTransform(), resultCallback);
        }
    }
}

void CollisionWorld::RayTestBox(const btVector3& rayFromWorld, const btVector3& rayToWorld,
                                btCollisionObject* object, RayResultCallback& resultCallback) {
    const btBoxShape* const box = static_cast<const btBoxShape*>(object->getCollisionShape());
    Vector3 normal;
    float fraction = 0.0f;
    if (!RayBoxIntersects(PhysicsUtil::BulletToVector3(rayFromWorld), PhysicsUtil::BulletToVector3(rayToWorld),
                          PhysicsUtil::BulletToVector3(box->getHalfExtentsWithMargin()),
                          PhysicsUtil::TransformToMatrix(object->getWorldTransform()), normal, fraction) ||
        fraction >= resultCallback.m_closestHitFraction) {
        return;
    }
    // A box hit carries no shape info, so it has no triangle index.
    btCollisionWorld::LocalRayResult result(object, nullptr, PhysicsUtil::Vector3ToBullet(normal), fraction);
    resultCallback.addSingleResult(result, true);
}

// The library's walk of the mesh's tree, with each triangle tested relative to its corner.
void CollisionWorld::RayTestMesh(const btVector3& rayFromWorld, const btVector3& rayToWorld,
                                 btCollisionObject& object, RayResultCallback& resultCallback) {
    btBvhTriangleMeshShape* const mesh = static_cast<btBvhTriangleMeshShape*>(object.getCollisionShape());
    // The mesh's tree is in local coordinates, so the ray is moved there. A rigid transform keeps
    // each hit's fraction along the segment unchanged.
    const btTransform worldToMesh = object.getWorldTransform().inverse();
    const btVector3 fromLocal = worldToMesh * rayFromWorld;
    const btVector3 toLocal = worldToMesh * rayToWorld;
    CornerRelativeRayCallback callback(fromLocal, toLocal, resultCallback, object);
    mesh->performRaycast(&callback, fromLocal, toLocal);
}
