/*
 * Checks a stored triangle-tree blob once and then searches it in place. SetData reads the header
 * into a swapped copy and walks every cell through CheckCell. Only after that does it keep the
 * root pointer and the vertex source; any refusal resets the tree to empty. ProcessTriangles locks
 * the positions and builds a Search holding the query box and the vertex layout. The recursive
 * Visit then prunes cells by box, scans their triangles and descends into both children.
 */
#include "Library/Math/TriangleTree.h"

#include "Console/os/ByteOrder.h"
#include "Library/Debug/Debug.h"
#include "Library/Math/TriangleTreeCallback.h"
#include "Library/Util/ByteStream.h"
#include "Library/Util/StreamingUtil.h"

#include <cstring>

namespace {

// Intervals are closed on each axis, so boxes that only touch still overlap.
bool Overlaps(const Vector3& lo, const Vector3& hi, const AABB& aabb) {
    for (int axis = 0; axis < 3; ++axis) {
        if (lo.tuple[axis] > aabb.maxVertex.tuple[axis] || aabb.minVertex.tuple[axis] > hi.tuple[axis]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// One search's fixed inputs, so the recursion passes only the cell and its box.
struct TriangleTree::Search {
    TriangleTreeCallback* callback;
    // This is a reference to the caller's query box, so a Search lives only for one
    // ProcessTriangles call.
    const AABB& aabb;
    const u8* vertices;
    u32 stride;
    bool bigEndian;
    Vector3 rootMin;
    Vector3 quantization;

    Vector3 Fetch(u16 index) const {
        // A position is three consecutive floats at index · stride. A big-endian source is swapped
        // per component; any other source is copied in host order.
        const u8* at = vertices + static_cast<size_t>(index) * stride;
        if (bigEndian) {
            return Vector3(ReadBigF32(at), ReadBigF32(at + 4), ReadBigF32(at + 8));
        }
        Vector3 v;
        std::memcpy(v.tuple, at, sizeof(v.tuple));
        return v;
    }

    // Scans count triangles from `triangles`; with splitAxis 0..2 the scan stops at the first
    // triangle that starts above the box along that axis. False when the callback said stop.
    bool Scan(const u8* triangles, u32 count, int splitAxis) const {
        for (u32 i = 0; i < count; ++i, triangles += TRIANGLE_SIZE) {
            Vector3 corners[3] = {Fetch(ReadBig16(triangles)), Fetch(ReadBig16(triangles + 2)),
                                  Fetch(ReadBig16(triangles + 4))};
            AABB box(corners[0], corners[0]);
            box.AddVertex(corners[1]);
            box.AddVertex(corners[2]);
            // When a triangle misses, a sorted scan may end early: inner cells sort their
            // triangles by minimum along splitAxis, so once one starts above the box's maximum,
            // the rest do too. A leaf passes -1 and tests every triangle.
            if (Overlaps(box.minVertex, box.maxVertex, aabb)) {
                if (!callback->ProcessTriangle(&corners[0], &corners[1], &corners[2])) {
                    return false;
                }
            } else if (splitAxis >= 0 && box.minVertex.tuple[splitAxis] > aabb.maxVertex.tuple[splitAxis]) {
                // The rest start higher still.
                return true;
            }
        }
        return true;
    }

    bool Visit(const u8* cell, const Vector3& lo, const Vector3& hi) const {
        if (!Overlaps(lo, hi, aabb)) {
            return true;
        }
        // Cell bytes: 0-1 header, 2 split axis, 3-6 and 7-10 child offsets, and 11-12 and 13-14
        // the quantised extent of the cell's triangles.
        const u16 header = ReadBig16(cell);
        const u32 count = header & TRIANGLE_COUNT_MASK;
        if ((header & INNER_CELL_FLAG) == 0) {
            return Scan(cell + LEAF_HEADER_SIZE, count, -1);
        }
        const int axis = cell[2];
        Vector3 narrowLo = lo;
        Vector3 narrowHi = hi;
        // Values are dequantised as root minimum + value / scale; for example, a minimum of -100,
        // a scale of 10 and a value of 1500 give 50. Only the split axis is narrowed.
        narrowLo.tuple[axis] = rootMin.tuple[axis] + ReadBig16(cell + 11) / quantization.tuple[axis];
        narrowHi.tuple[axis] = rootMin.tuple[axis] + ReadBig16(cell + 13) / quantization.tuple[axis];
        // A narrow box that misses the query skips only the cell's own triangles; the children are
        // still visited.
        if (Overlaps(narrowLo, narrowHi, aabb) && !Scan(cell + INNER_HEADER_SIZE, count, axis)) {
            return false;
        }
        const float mid = (lo.tuple[axis] + hi.tuple[axis]) * 0.5f;
        Vector3 lowerHi = hi;
        lowerHi.tuple[axis] = mid;
        Vector3 upperLo = lo;
        upperLo.tuple[axis] = mid;
        // Child offsets are signed and relative to the cell's first byte; CheckCell has already
        // bounded them.
        if (!Visit(cell + static_cast<s32>(ReadBig32(cell + 3)), lo, lowerHi)) {
            return false;
        }
        return Visit(cell + static_cast<s32>(ReadBig32(cell + 7)), upperLo, hi);
    }
};

bool TriangleTree::SetData(const u8* data, u32 size, std::unique_ptr<VertexPositionSource> source) {
    // Resetting first means every refusal below leaves the tree empty, with IsLoaded false.
    Reset();
    if (data == nullptr || source == nullptr) {
        Error("TriangleTree: no tree data or no vertex positions\n");
        return false;
    }
    if (!ReadHeader(data, size)) {
        Error("TriangleTree: a tree of %u bytes is shorter than its header\n", size);
        return false;
    }
    // The subtraction cannot wrap, because ReadHeader refused sizes under HEADER_SIZE. Each cell
    // takes at least LEAF_HEADER_SIZE bytes, so this caps how many cells the check visits.
    u32 cellBudget = (size - HEADER_SIZE) / LEAF_HEADER_SIZE;
    if (!CheckCell(data, size, rootOffset, 0, source->GetVertexCount(), cellBudget)) {
        Reset();
        return false;
    }
    root = data + rootOffset;
    // The stride is read before the move, after which source is empty.
    positionStride = source->GetStride();
    positions = std::move(source);
    return true;
}

bool TriangleTree::ReadHeader(const u8* data, u32 size) {
    if (size < HEADER_SIZE) {
        return false;
    }
    // Swapped in a copy (the blob is big-endian, this host little-endian): the blob itself
    // stays as it was stored.
    u8 header[HEADER_SIZE];
    std::memcpy(header, data, HEADER_SIZE);
    ByteStream stream(header, static_cast<int>(HEADER_SIZE), true);
    rootOffset = stream.ReadU32();
    rootAABB = StreamingUtil::ReadAABB(&stream);
    quantAabbMin = StreamingUtil::ReadVector3(&stream);
    quantAabbMax = StreamingUtil::ReadVector3(&stream);
    bvhQuantization = StreamingUtil::ReadVector3(&stream);
    return stream.IsOk();
}

bool TriangleTree::CheckCell(const u8* data, u32 size, u32 offset, int depth, u32 vertexCount,
                             u32& cellBudget) const {
    if (depth > MAX_DEPTH) {
        Error("TriangleTree: cells nested deeper than %d levels\n", MAX_DEPTH);
        return false;
    }
    if (cellBudget == 0) {
        Error("TriangleTree: more cells than the tree's bytes can hold (shared or looping cells)\n");
        return false;
    }
    --cellBudget;
    // Since size ≥ HEADER_SIZE here, size - LEAF_HEADER_SIZE cannot wrap. This test only ensures
    // that the 2-byte header fits.
    if (offset < HEADER_SIZE || offset > size - LEAF_HEADER_SIZE) {
        Error("TriangleTree: a cell at %u lies outside the tree's %u bytes\n", offset, size);
        return false;
    }
    const u8* cell = data + offset;
    const u16 header = ReadBig16(cell);
    const bool inner = (header & INNER_CELL_FLAG) != 0;
    const u32 count = header & TRIANGLE_COUNT_MASK;
    const u32 cellHeader = inner ? INNER_HEADER_SIZE : LEAF_HEADER_SIZE;
    // The whole header and all triangle records must fit; the sum is computed in 64 bits so it
    // cannot wrap. For example, an inner cell with 10 triangles needs 15 + 60 = 75 bytes. This
    // also covers the reads of cell[2] and of the child offsets below.
    if (static_cast<u64>(cellHeader) + static_cast<u64>(count) * TRIANGLE_SIZE > size - offset) {
        Error("TriangleTree: the cell at %u with %u triangles runs past the tree's %u bytes\n", offset, count, size);
        return false;
    }
    const u8* triangles = cell + cellHeader;
    for (u32 i = 0; i < count * 3; ++i) {
        const u16 index = ReadBig16(triangles + 2 * i);
        if (index >= vertexCount) {
            Error("TriangleTree: vertex %u of the cell at %u is outside the mesh's %u vertices\n", index, offset,
                  vertexCount);
            return false;
        }
    }
    if (!inner) {
        return true;
    }
    // This keeps Visit's tuple[axis] within the three axes.
    if (cell[2] > 2) {
        Error("TriangleTree: the cell at %u splits along axis %u\n", offset, cell[2]);
        return false;
    }
    for (const u32 field : {3u, 7u}) {
        // The sum is computed in 64 bits so a negative or large offset cannot wrap into range. The
        // recursive call then applies the tighter cell bounds.
        const s64 child = static_cast<s64>(offset) + static_cast<s32>(ReadBig32(cell + field));
        if (child < 0 || child > static_cast<s64>(size)) {
            Error("TriangleTree: a child of the cell at %u lies outside the tree's %u bytes\n", offset, size);
            return false;
        }
        if (!CheckCell(data, size, static_cast<u32>(child), depth + 1, vertexCount, cellBudget)) {
            return false;
        }
    }
    return true;
}

void TriangleTree::ProcessTriangles(TriangleTreeCallback* callback, const AABB& aabb) {
    // With no loaded tree, no callback, or a query that misses the whole tree, nothing is locked
    // or searched.
    if (root == nullptr || callback == nullptr || !Overlaps(rootAABB.minVertex, rootAABB.maxVertex, aabb)) {
        return;
    }
    const u8* vertices = positions->Lock();
    if (vertices == nullptr) {
        Error("TriangleTree: the vertex positions cannot be read\n");
        return;
    }
    const Search search{callback,     aabb, vertices, positionStride, positions->IsBigEndian(),
                        rootAABB.minVertex, bvhQuantization};
    // A false result from Visit only ends the search early; Unlock runs either way.
    search.Visit(root, rootAABB.minVertex, rootAABB.maxVertex);
    positions->Unlock();
}

void TriangleTree::Reset() {
    root = nullptr;
    rootAABB.Reset();
    rootOffset = 0;
    positions.reset();
    positionStride = 0;
    quantAabbMin = Vector3::ZERO;
    quantAabbMax = Vector3::ZERO;
    bvhQuantization = Vector3::ZERO;
}
