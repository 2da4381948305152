#pragma once
#include "Console/os/OSThread.h"
#include "Library/Platform/MemoryLayer.h"

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include <memory>

class btStridingMeshInterface;

// The quantized triangle tree of a collision mesh that came without a sound stored one, built
// on a thread of its own: the level's load goes on (its sectors and their graphics) while the
// tree, most of a load, is built. Only the tree's owner waits, and only when it needs the tree;
// it then sleeps until the build ends rather than polling. The triangles must stay alive and
// unchanged until the build has been waited for; the destructor waits too.
class CollisionTreeBuild {
public:
    // Starts building over the triangles in the box the shape holds them in.
    CollisionTreeBuild(const btStridingMeshInterface& triangles, const btVector3& minimum, const btVector3& maximum);
    ~CollisionTreeBuild();
    CollisionTreeBuild(const CollisionTreeBuild&) = delete;
    CollisionTreeBuild& operator=(const CollisionTreeBuild&) = delete;

    // The finished tree, waiting for it first; it stays the build's own.
    btOptimizedBvh* Wait();

private:
    void Build();
    static void* Run(void* build);

    const btStridingMeshInterface& triangles;
    const btVector3 minimum;
    const btVector3 maximum;
    // The heap the loading thread allocates from when the build starts.
    const HeapHint hint;
    std::unique_ptr<btOptimizedBvh> tree;
    OSThread thread;
    bool started = false;
};
