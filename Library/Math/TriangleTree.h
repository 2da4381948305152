#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Math/AABB.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/VertexPositionSource.h"

#include <memory>

class TriangleTreeCallback;

// Finds the triangles of a mesh whose bounding boxes overlap a box: rays against the level's
// render geometry, level triangles under a shadow caster. The tree is a prebuilt, quantised
// blob inside the streamed level models, searched in place; the vertex positions come from
// the mesh.
//
// Blob (big-endian): a 64-byte header (root cell offset, root box minimum and maximum, the
// quantisation box minimum and maximum, the quantisation scale per axis), then cells. A cell
// starts with a 16-bit header (bit 15 set for an inner cell, the low 15 bits its triangle
// count). An inner cell goes on with its split axis (8 bits), the byte offsets of its two
// children from its own first byte (signed 32-bit) and the quantised extent of its own
// triangles along the split axis (two 16-bit values). Then come its triangles, three 16-bit
// vertex indices each. Child boxes are the parent's halved along the split axis; an inner
// cell's triangles are sorted by their minimum along that axis.
//
// The blob comes from a file: SetData checks every cell, offset and vertex index before the
// tree takes it, so a search never leaves the blob or the vertex data.
class TriangleTree {
public:
    static constexpr u32 HEADER_SIZE = 64;
    static constexpr u32 LEAF_HEADER_SIZE = 2;
    static constexpr u32 INNER_HEADER_SIZE = 15;
    static constexpr u32 TRIANGLE_SIZE = 6;
    static constexpr u16 INNER_CELL_FLAG = 0x8000;
    static constexpr u16 TRIANGLE_COUNT_MASK = 0x7FFF;
    // Borders are quantised to 16 bits per axis, so halving a box more than 16 times along
    // each of the three axes distinguishes nothing more: deeper trees are refused, which also
    // bounds the recursion of the search.
    static constexpr int MAX_DEPTH = 48;

    TriangleTree() = default;
    ~TriangleTree() = default;

    TriangleTree(const TriangleTree&) = delete;
    TriangleTree& operator=(const TriangleTree&) = delete;

    // Takes the blob (which must stay in memory, unchanged, while the tree uses it) and the
    // source of the vertex positions, after checking the whole blob against its size and the
    // source's vertex count. A bad blob is reported and refused: false, and the tree is left
    // empty (its searches find nothing).
    bool SetData(const u8* treeData, u32 size, std::unique_ptr<VertexPositionSource> positions);

    // Hands every stored triangle whose bounding box overlaps aabb (touching counts) to the
    // callback, until it answers false: depth first, a cell's own triangles in stored order,
    // then the lower child's subtree, then the upper child's. The positions are locked for
    // the search and unlocked after it, also when the callback stopped it.
    void ProcessTriangles(TriangleTreeCallback* callback, const AABB& aabb);

    bool IsLoaded() const { return root != nullptr; }
    const AABB& GetRootAABB() const { return rootAABB; }
    const Vector3& GetQuantAabbMin() const { return quantAabbMin; }
    const Vector3& GetQuantAabbMax() const { return quantAabbMax; }
    const Vector3& GetBvhQuantization() const { return bvhQuantization; }

private:
    struct Search;

    bool ReadHeader(const u8* treeData, u32 size);
    // Checks the cell at offset and everything below it; cellBudget counts down the cells a
    // blob of this size can hold, so shared or looping children are refused.
    bool CheckCell(const u8* treeData, u32 size, u32 offset, int depth, u32 vertexCount, u32& cellBudget) const;
    void Reset();

    const u8* root = nullptr;
    AABB rootAABB;
    u32 rootOffset = 0;
    std::unique_ptr<VertexPositionSource> positions;
    u32 positionStride = 0;
    Vector3 quantAabbMin;
    Vector3 quantAabbMax;
    Vector3 bvhQuantization;
};
