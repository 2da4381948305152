#include "Game/Physics/Physics.h"

#include "Game/Physics/AllRayResultsCallback.h"
#include "Game/Physics/CollisionObject.h"
#include "Game/Physics/CollisionWorld.h"
#include "Game/Physics/PhysicsDebugDisplay.h"
#include "Game/Physics/PhysicsUtil.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Library/Platform/AllocScope.h"

#include <algorithm>

Physics::Physics() = default;

Physics::~Physics() {
    Exit();
}

bool Physics::Init() {
    if (world != nullptr) {
        return true;
    }
    // The world's memory is booked to physics, from the second arena.
    const AllocScope scope({.hint = HEAPHINT_MEM2, .group = ALLOCGROUP_PHYSICS});
    // The pools are given as counts; the library sizes their elements for its own manifolds
    // and algorithms, which are larger than they once were.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = MANIFOLD_POOL_SIZE;
    info.m_defaultMaxCollisionAlgorithmPoolSize = ALGORITHM_POOL_SIZE;
    collisionConfiguration = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher = std::make_unique<btCollisionDispatcher>(collisionConfiguration.get());
    const btVector3 extent(WORLD_EXTENT, WORLD_EXTENT, WORLD_EXTENT);
    pairCache = std::make_unique<btAxisSweep3>(-extent, extent, MAX_HANDLES, nullptr);
    constraintSolver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<CollisionWorld>(dispatcher.get(), pairCache.get(), constraintSolver.get(),
                                             collisionConfiguration.get());
    debugRenderer = std::make_unique<PhysicsDebugDisplay>();
    world->setDebugDrawer(debugRenderer.get());
    return true;
}

bool Physics::Exit() {
    for (StaticTriangleMesh* const mesh : staticMeshes) {
        if (world != nullptr) {
            world->removeRigidBody(mesh->GetBulletBody());
        }
        mesh->registered = false;
    }
    staticMeshes.clear();
    for (CollisionObject* const object : collisionObjects) {
        if (world != nullptr) {
            world->removeCollisionObject(object->GetBulletObject());
        }
        delete object;
    }
    collisionObjects.clear();
    world.reset();
    debugRenderer.reset();
    constraintSolver.reset();
    pairCache.reset();
    dispatcher.reset();
    collisionConfiguration.reset();
    return true;
}

bool Physics::AddStaticTriangleMesh(StaticTriangleMesh* triangleMesh) {
    if (world == nullptr || triangleMesh == nullptr || !triangleMesh->HasBody() || triangleMesh->registered) {
        return false;
    }
    world->addRigidBody(triangleMesh->GetBulletBody());
    staticMeshes.push_back(triangleMesh);
    triangleMesh->registered = true;
    return true;
}

void Physics::RemoveStaticTriangleMesh(StaticTriangleMesh* triangleMesh) {
    const auto found = std::find(staticMeshes.begin(), staticMeshes.end(), triangleMesh);
    if (found == staticMeshes.end()) {
        return;
    }
    world->removeRigidBody(triangleMesh->GetBulletBody());
    staticMeshes.erase(found);
    triangleMesh->registered = false;
}

bool Physics::FindAllIntersections(const Vector3& start, const Vector3& end, std::vector<RaycastResult>& resultArray,
                                   bool clearResult, CollisionFilterMask collisionFilterMask) {
    if (world == nullptr) {
        return false;
    }
    // The mask is a 16-bit one; -1 stays all bits.
    // Each thread's own list, kept from query to query.
    thread_local std::vector<AllRayResultsCallback::Hit> hits = HitList<AllRayResultsCallback::Hit>();
    // A mesh whose tree is still being built beside the load is not walked before it is done.
    for (StaticTriangleMesh* const mesh : staticMeshes) {
        mesh->WaitForTree();
    }
    AllRayResultsCallback callback(PhysicsUtil::Vector3ToBullet(start), PhysicsUtil::Vector3ToBullet(end),
                                   static_cast<short>(collisionFilterMask), hits);
    world->rayTest(PhysicsUtil::Vector3ToBullet(start), PhysicsUtil::Vector3ToBullet(end), callback);
    if (!callback.hasHit()) {
        return false;
    }
    if (clearResult) {
        resultArray.clear();
    }
    for (const AllRayResultsCallback::Hit& hit : callback.Hits()) {
        RaycastResult result;
        result.collisionPoint = hit.pointWorld;
        result.collisionNormal = hit.normalWorld;
        result.collisionNormal.Normalize();
        result.body = FindPhysicsBody(hit.object);
        result.object = FindCollisionObject(hit.object);
        result.triangleIndex = hit.triangleIndex;
        resultArray.push_back(result);
    }
    return true;
}

PhysicsBody* Physics::FindPhysicsBody(const btCollisionObject* object) const {
    if (object == nullptr) {
        return nullptr;
    }
    for (StaticTriangleMesh* const mesh : staticMeshes) {
        if (mesh->GetBulletBody() == object) {
            return mesh;
        }
    }
    return nullptr;
}

// Only the registered objects are answered: a library object's user pointer may be anyone's,
// and taken for one of ours it would be read as something it is not.
CollisionObject* Physics::FindCollisionObject(const btCollisionObject* object) const {
    if (object == nullptr) {
        return nullptr;
    }
    for (CollisionObject* const registered : collisionObjects) {
        if (registered->GetBulletObject() == object) {
            return registered;
        }
    }
    return nullptr;
}
