/*
 * Shifts each triangle and the ray so that the triangle's first corner is the origin, runs the
 * library's triangle test, then restores the ray. Each hit goes to the world's callback with its
 * normal turned into world space.
 */
#include "Game/Physics/CornerRelativeRayCallback.h"

CornerRelativeRayCallback::CornerRelativeRayCallback(const btVector3& fromLocal, const btVector3& toLocal,
                                                     btCollisionWorld::RayResultCallback& resultCallback_,
                                                     const btCollisionObject& object_)
    : btTriangleRaycastCallback(fromLocal, toLocal, resultCallback_.m_flags),
      resultCallback(resultCallback_),
      object(object_) {
    // The library's test reports only hits nearer than this fraction, so triangles behind an
    // earlier hit are dropped.
    m_hitFraction = resultCallback.m_closestHitFraction;
}

void CornerRelativeRayCallback::processTriangle(btVector3* triangle, int partId, int triangleIndex) {
    const btVector3 corner = triangle[0];
    btVector3 relative[3] = {btVector3(0.0f, 0.0f, 0.0f), triangle[1] - corner, triangle[2] - corner};
    const btVector3 from = m_from;
    const btVector3 to = m_to;
    m_from = from - corner;
    m_to = to - corner;
    btTriangleRaycastCallback::processTriangle(relative, partId, triangleIndex);
    // The same callback sees every triangle of the mesh, so each triangle must be shifted from the
    // unshifted ray.
    m_from = from;
    m_to = to;
}

btScalar CornerRelativeRayCallback::reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId,
                                              int triangleIndex) {
    btCollisionWorld::LocalShapeInfo shapeInfo;
    shapeInfo.m_shapePart = partId;
    shapeInfo.m_triangleIndex = triangleIndex;
    // Only the basis turns the normal, because a direction takes no translation. The returned
    // fraction bounds the later triangles.
    const btVector3 hitNormalWorld = object.getWorldTransform().getBasis() * hitNormalLocal;
    btCollisionWorld::LocalRayResult result(&object, &shapeInfo, hitNormalWorld, hitFraction);
    return resultCallback.addSingleResult(result, true);
}
