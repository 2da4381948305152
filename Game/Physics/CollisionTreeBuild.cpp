#include "Game/Physics/CollisionTreeBuild.h"

#include "Library/Platform/AllocScope.h"
#include "Library/Platform/MemoryLayer.h"

namespace {

// The normal priority of the game's own threads.
constexpr OSPriority BUILD_PRIORITY = 16;

}  // namespace

CollisionTreeBuild::CollisionTreeBuild(const btStridingMeshInterface& triangles, const btVector3& minimum,
                                       const btVector3& maximum)
    : triangles(triangles),
      minimum(minimum),
      maximum(maximum),
      hint(GetCurrentHint()),
      tree(std::make_unique<btOptimizedBvh>()) {
    started = OSCreateThread(&thread, Run, this, nullptr, 0, BUILD_PRIORITY, 0) != FALSE;
    if (started) {
        OSResumeThread(&thread);
    } else {
        // Without a thread the tree is built here: the load waits, but gets the same tree.
        Build();
    }
}

CollisionTreeBuild::~CollisionTreeBuild() {
    Wait();
}

btOptimizedBvh* CollisionTreeBuild::Wait() {
    if (started) {
        OSJoinThread(&thread, nullptr);
        started = false;
    }
    return tree.get();
}

// The tree is booked to the collision geometry and comes from the loader's heap, like the rest of
// its mesh: a thread of its own starts with the default heap. The library reads the triangles
// through a view it does not write through.
void CollisionTreeBuild::Build() {
    const AllocScope scope({.hint = hint, .group = ALLOCGROUP_COLLISION_GEOMETRY});
    tree->build(const_cast<btStridingMeshInterface*>(&triangles), true, minimum, maximum);
}

// The thread allocates from the program heaps like the one that loads.
void* CollisionTreeBuild::Run(void* build) {
    GetCurrentThreadIndex();
    static_cast<CollisionTreeBuild*>(build)->Build();
    UnregisterCurrentThread();
    return nullptr;
}
