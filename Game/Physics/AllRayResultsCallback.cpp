/*
 * Turns each crossing that Bullet reports into a Hit in the caller's list. The normal is taken to
 * world space, and the point is worked out from the hit fraction along the ray. The ray is kept
 * whole so that later crossings are still reported.
 */
#include "Game/Physics/AllRayResultsCallback.h"

#include "Game/Physics/PhysicsUtil.h"

AllRayResultsCallback::AllRayResultsCallback(const btVector3& rayFromWorld_, const btVector3& rayToWorld_,
                                             int filterMask, std::vector<Hit>& hits_)
    : rayFromWorld(rayFromWorld_), rayToWorld(rayToWorld_), hits(hits_) {
    m_collisionFilterMask = filterMask;
    // The list is emptied here, so it holds only this ray's hits even when it is reused.
    hits.clear();
}

btScalar AllRayResultsCallback::addSingleResult(btCollisionWorld::LocalRayResult& rayResult,
                                                bool normalInWorldSpace) {
    // The base's flag; the closest fraction stays 1 so that no later object is cut off.
    m_collisionObject = rayResult.m_collisionObject;
    Hit hit;
    hit.normalWorld = PhysicsUtil::BulletToVector3(
        normalInWorldSpace ? rayResult.m_hitNormalLocal
                           : rayResult.m_collisionObject->getWorldTransform().getBasis() * rayResult.m_hitNormalLocal);
    const btScalar f = rayResult.m_hitFraction;
    // The point is interpolated along the ray: a fraction of 0.25 lies a quarter of the way from
    // the start to the end.
    hit.pointWorld = PhysicsUtil::BulletToVector3((1.0f - f) * rayFromWorld + f * rayToWorld);
    // Without shape info the index is 0, the same as a real first triangle.
    hit.triangleIndex = rayResult.m_localShapeInfo != nullptr
                            ? static_cast<unsigned int>(rayResult.m_localShapeInfo->m_triangleIndex)
                            : 0u;
    hit.object = rayResult.m_collisionObject;
    hits.push_back(hit);
    return KEEP_WHOLE_RAY;
}
