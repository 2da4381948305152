#pragma once
#include "Game/Physics/RaycastResult.h"
#include "Library/Util/Singleton.h"

#include <cstddef>
#include <memory>
#include <vector>

class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class CollisionWorld;
class PhysicsDebugDisplay;
class StaticTriangleMesh;

// The level-collision world, used for ray queries only: nothing steps it. Static triangle
// meshes are registered between Init and Exit and every crossing of a ray is answered.
class Physics : public Singleton<Physics> {
public:
    // The filter mask of a query against the groups of the objects: meshes are static (2).
    enum CollisionFilterMask {
        COLLISION_FILTER_UNSPECIFIED = -1,
        COLLISION_FILTER_DEFAULT = 1,
        COLLISION_FILTER_STATIC = 2,
        COLLISION_FILTER_KINEMATIC = 4,
        COLLISION_FILTER_ALL = 7,
    };

    // The bounds of the broadphase and its handle count.
    static constexpr float WORLD_EXTENT = 1000.0f;
    static constexpr unsigned short MAX_HANDLES = 256;
    static constexpr int MANIFOLD_POOL_SIZE = 100;
    static constexpr int ALGORITHM_POOL_SIZE = 100;
    // The hits of one ray that each thread's kept lists of hits have room for from their first
    // ray on: a few times what a ray meets in the game's levels (a handful, 8 at most), so that
    // the ray of a race that meets more than any before it takes nothing from the heaps.
    static constexpr std::size_t RAY_HIT_ROOM = 32;

    // An empty list with room for RAY_HIT_ROOM hits, to start a thread's list kept from ray to ray.
    template <class Hit>
    static std::vector<Hit> HitList() {
        std::vector<Hit> hits;
        hits.reserve(RAY_HIT_ROOM);
        return hits;
    }

    ~Physics() override;

    bool Init();
    // Takes every mesh still registered out of the world (their owners delete them) and
    // destroys the world.
    bool Exit();
    bool IsInitialised() const { return world != nullptr; }

    // Only a mesh with a body, while the world exists and not twice; answers whether it was added.
    bool AddStaticTriangleMesh(StaticTriangleMesh* triangleMesh);
    // Nothing for a mesh that is not registered.
    void RemoveStaticTriangleMesh(StaticTriangleMesh* triangleMesh);

    // Every crossing of the segment start..end with an object whose group shares a bit with the
    // mask, in the world's order. On a miss: false, and the results are left as they were.
    bool FindAllIntersections(const Vector3& start, const Vector3& end, std::vector<RaycastResult>& resultArray,
                              bool clearResult, CollisionFilterMask collisionFilterMask);

    PhysicsBody* FindPhysicsBody(const btCollisionObject* object) const;
    // The registered collision object of that library object; null for any other.
    CollisionObject* FindCollisionObject(const btCollisionObject* object) const;

    // The library world, for objects put into it directly; null outside Init..Exit.
    CollisionWorld* GetWorld() const { return world.get(); }

private:
    friend class Singleton<Physics>;
    Physics();

    std::unique_ptr<btDefaultCollisionConfiguration> collisionConfiguration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> pairCache;
    std::unique_ptr<btConstraintSolver> constraintSolver;
    std::unique_ptr<CollisionWorld> world;
    std::unique_ptr<PhysicsDebugDisplay> debugRenderer;
    std::vector<StaticTriangleMesh*> staticMeshes;
    // The collision objects the world answers for; owned, deleted by Exit.
    std::vector<CollisionObject*> collisionObjects;
};
