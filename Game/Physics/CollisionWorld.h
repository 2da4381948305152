#pragma once
#include <btBulletDynamicsCommon.h>

// The collision world, answering ray queries in a fixed order: it walks its objects in the
// order they were added (not the broadphase's), skips those whose filter group shares no bit
// with the callback's mask and those whose bounds the segment misses, tests boxes with the
// exact slab test, triangle meshes through the library's tree but each triangle relative to its
// own corner (CornerRelativeRayCallback), and everything else with the library's single-object
// test. Callers rely on that order for hits at equal distance.
class CollisionWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void rayTest(const btVector3& rayFromWorld, const btVector3& rayToWorld,
                 RayResultCallback& resultCallback) const override;

private:
    static void RayTestBox(const btVector3& rayFromWorld, const btVector3& rayToWorld, btCollisionObject* object,
                           RayResultCallback& resultCallback);
    static void RayTestMesh(const btVector3& rayFromWorld, const btVector3& rayToWorld,
                            btCollisionObject& object, RayResultCallback& resultCallback);
};
