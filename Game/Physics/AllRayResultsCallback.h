#pragma once
#include "Library/Math/Vector3.h"

#include <btBulletCollisionCommon.h>

#include <vector>

// Collects every crossing of a ray, with its triangle. The library takes the answer of
// addSingleResult as the new upper bound of the hit fraction within an object; answering far
// beyond 1 keeps the ray whole, so one pass finds every triangle it crosses.
class AllRayResultsCallback : public btCollisionWorld::RayResultCallback {
public:
    struct Hit {
        Vector3 normalWorld;
        Vector3 pointWorld;
        unsigned int triangleIndex = 0;
        const btCollisionObject* object = nullptr;
    };

    static constexpr btScalar KEEP_WHOLE_RAY = 999999.0f;

    // The hits go to the caller's list, emptied first: a list kept from ray to ray keeps its
    // storage, so a query allocates nothing once it has seen its largest answer.
    AllRayResultsCallback(const btVector3& rayFromWorld, const btVector3& rayToWorld, int filterMask,
                          std::vector<Hit>& hits);

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& rayResult, bool normalInWorldSpace) override;

    const std::vector<Hit>& Hits() const { return hits; }

private:
    btVector3 rayFromWorld;
    btVector3 rayToWorld;
    std::vector<Hit>& hits;
};
