#pragma once
#include "Library/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <vector>

// Builds the triangle-tree blob that the streamed level models carry for each mesh (the form
// TriangleTree reads; see there for the layout), big-endian as stored on the disc.
//
// The root box is the bounds of the triangles. A cell with more than the leaf size of
// triangles is split at the middle of its longest axis: triangles wholly in one half go down
// to that child, the ones across the middle stay in the cell, sorted by their minimum along
// the split axis. Cells follow their parent depth first (the lower child, then the upper).
class TriangleTreeWriter {
public:
    using Triangle = std::array<std::uint16_t, 3>;

    // Leaf size: cells of at most this many triangles are not split. Depth: cells this deep
    // are never split.
    explicit TriangleTreeWriter(int maxLeafTriangles = 8, int maxDepth = 24);

    // The blob for the triangles (vertex indices into positions, at most 65536 of them).
    // False, with blob empty, for an index outside positions, more positions than 16-bit
    // indices reach, no triangles, or a cell that would hold more than 32767 triangles.
    bool Write(const std::vector<Vector3>& positions, const std::vector<Triangle>& triangles,
               std::vector<std::uint8_t>& blob) const;

private:
    struct Context;

    int maxLeafTriangles;
    int maxDepth;
};
