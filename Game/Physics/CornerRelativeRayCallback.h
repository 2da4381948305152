#pragma once
#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

// A ray's test against each triangle of a mesh, done relative to the triangle's first corner,
// whose hits go to the world's result callback as the library's own mesh test hands them on.
//
// Why: the library tests a triangle in the mesh's coordinates. Hundreds of metres from the
// origin a float's rounding there is as large as the tolerance it allows at a triangle's edges,
// so a ray aimed at the edge two triangles share can miss both: a bobsled channel's ice, thin
// triangles far out, let the sled's ray through and the sled crashed on smooth ice. Relative
// to a corner, the ray's ends and the corners are differences of nearby numbers, which floats
// hold exactly, and the test keeps the precision of the triangle's own size. The hit's fraction
// along the ray and its normal are the same either way.
//
// Made on the querying thread for one ray and one mesh; it keeps pointers to the result
// callback and the object, which outlive it.
class CornerRelativeRayCallback : public btTriangleRaycastCallback {
public:
    // The ray in the mesh's coordinates; hits go to the result callback with their normal turned
    // into world space by the object's transform.
    CornerRelativeRayCallback(const btVector3& fromLocal, const btVector3& toLocal,
                              btCollisionWorld::RayResultCallback& resultCallback, const btCollisionObject& object);

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override;
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override;

private:
    btCollisionWorld::RayResultCallback& resultCallback;
    const btCollisionObject& object;
};
