/*
 * Turns a triangle list into the big-endian triangle-tree blob. Write computes each triangle's box
 * and the root box, then writes a 64-byte header holding the per-axis quantisation scale.
 * Context::WriteCell then recursively appends cells to the same blob. A cell is either a leaf (a
 * count and triangle indices) or an inner cell: the triangles straddling its split plane,
 * quantised borders along that axis and offsets to its two children. Positions, triangles and
 * boxes share one triangle index.
 */
#include "Tools/TriangleTree/TriangleTreeWriter.h"

#include "Console/os/ByteOrder.h"
#include "Library/Math/AABB.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint32_t HEADER_SIZE = 64;
// Counts share a 16-bit word with INNER_CELL_FLAG, so a cell holds at most 32767 triangles.
constexpr std::size_t MAX_CELL_TRIANGLES = 0x7FFF;
constexpr std::uint16_t INNER_CELL_FLAG = 0x8000;
constexpr float QUANT_RANGE = 65535.0f;

void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value) {
    WriteBig16(&out[at], value);
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    WriteBig32(&out[at], value);
}

// Floats go out as their raw bits; memcpy reads them without aliasing the float as an integer.
void PutVector(std::vector<std::uint8_t>& out, std::size_t at, const Vector3& v) {
    for (int i = 0; i < 3; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v.tuple[i], sizeof(bits));
        PutU32(out, at + 4 * i, bits);
    }
}

}  // namespace

// What the recursion shares: the input, the per-triangle boxes and the blob being written.
struct TriangleTreeWriter::Context {
    const std::vector<Vector3>& positions;
    const std::vector<Triangle>& triangles;
    std::vector<AABB> boxes;
    Vector3 rootMin;
    Vector3 quantization;
    std::vector<std::uint8_t>& blob;
    int maxLeafTriangles;
    int maxDepth;

    // Each triangle takes 6 bytes: its three 16-bit vertex indices in corner order.
    void PutTriangles(std::size_t at, const std::vector<std::size_t>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (int corner = 0; corner < 3; ++corner) {
                PutU16(blob, at + 6 * i + 2 * corner, triangles[list[i]][corner]);
            }
        }
    }

    // Example: root minimum 0 and extent 10 give a scale of 6553.5. The value 2.5 then scales to
    // 16383.75, giving 16382 rounded down or 16385 rounded up, clamped to 0..65535.
    std::uint16_t Quantize(float value, int axis, bool up) const {
        const float scaled = (value - rootMin.tuple[axis]) * quantization.tuple[axis];
        // One unit of slack keeps the dequantised border outside the triangles despite rounding.
        const float border = up ? std::ceil(scaled) + 1.0f : std::floor(scaled) - 1.0f;
        return static_cast<std::uint16_t>(std::clamp(border, 0.0f, QUANT_RANGE));
    }

    // Leaf record: the 16-bit count with its top bit clear, then the triangles.
    bool WriteLeaf(const std::vector<std::size_t>& list) {
        if (list.size() > MAX_CELL_TRIANGLES) {
            return false;
        }
        const std::size_t at = blob.size();
        blob.resize(at + 2 + 6 * list.size());
        PutU16(blob, at, static_cast<std::uint16_t>(list.size()));
        PutTriangles(at + 2, list);
        return true;
    }

    bool WriteCell(const std::vector<std::size_t>& list, const Vector3& lo, const Vector3& hi, int depth) {
        if (static_cast<int>(list.size()) <= maxLeafTriangles || depth >= maxDepth) {
            return WriteLeaf(list);
        }
        const Vector3 size = hi - lo;
        // Picks the longest side of the cell, with ties going to x, then y.
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
        const float mid = (lo.tuple[axis] + hi.tuple[axis]) * 0.5f;
        std::vector<std::size_t> lower, upper, across;
        // A triangle that only touches the middle goes to the half it lies in; one lying flat in
        // the plane counts as lower.
        for (const std::size_t i : list) {
            if (boxes[i].maxVertex.tuple[axis] <= mid) {
                lower.push_back(i);
            } else if (boxes[i].minVertex.tuple[axis] >= mid) {
                upper.push_back(i);
            } else {
                across.push_back(i);
            }
        }
        // If every triangle straddles the middle, splitting gains nothing, so the cell stays a
        // leaf.
        if (lower.empty() && upper.empty()) {
            return WriteLeaf(list);
        }
        if (across.size() > MAX_CELL_TRIANGLES) {
            return false;
        }
        std::stable_sort(across.begin(), across.end(), [&](std::size_t a, std::size_t b) {
            return boxes[a].minVertex.tuple[axis] < boxes[b].minVertex.tuple[axis];
        });
        // The borders start inverted and close onto the straddling triangles, each of which
        // reaches past mid on both sides. With none straddling, 0 is written instead.
        float minBorder = hi.tuple[axis];
        float maxBorder = lo.tuple[axis];
        for (const std::size_t i : across) {
            minBorder = std::min(minBorder, boxes[i].minVertex.tuple[axis]);
            maxBorder = std::max(maxBorder, boxes[i].maxVertex.tuple[axis]);
        }
        // Inner record of 15 bytes: flagged count at 0, axis at 2, lower-child offset at 3,
        // upper-child offset at 7, and the minimum and maximum borders at 11 and 13, then the
        // straddling triangles. Offsets count from this cell's start.
        const std::size_t at = blob.size();
        blob.resize(at + 15 + 6 * across.size());
        PutU16(blob, at, static_cast<std::uint16_t>(INNER_CELL_FLAG | across.size()));
        blob[at + 2] = static_cast<std::uint8_t>(axis);
        PutU16(blob, at + 11, across.empty() ? 0 : Quantize(minBorder, axis, false));
        PutU16(blob, at + 13, across.empty() ? 0 : Quantize(maxBorder, axis, true));
        PutTriangles(at + 15, across);

        Vector3 lowerHi = hi;
        lowerHi.tuple[axis] = mid;
        Vector3 upperLo = lo;
        upperLo.tuple[axis] = mid;
        // The lower child follows this record directly, at 15 plus 6 per straddling triangle. The
        // upper offset is known only once the lower subtree is written. Positions are kept as
        // indices, so growing the blob does not invalidate them.
        PutU32(blob, at + 3, static_cast<std::uint32_t>(blob.size() - at));
        // An empty half still becomes a child: with no triangles it is a 2-byte leaf of count 0.
        if (!WriteCell(lower, lo, lowerHi, depth + 1)) {
            return false;
        }
        PutU32(blob, at + 7, static_cast<std::uint32_t>(blob.size() - at));
        return WriteCell(upper, upperLo, hi, depth + 1);
    }
};

TriangleTreeWriter::TriangleTreeWriter(int maxLeafTriangles, int maxDepth)
    : maxLeafTriangles(std::max(maxLeafTriangles, 1)), maxDepth(std::max(maxDepth, 0)) {}

bool TriangleTreeWriter::Write(const std::vector<Vector3>& positions, const std::vector<Triangle>& triangles,
                               std::vector<std::uint8_t>& blob) const {
    // Cleared first so that every false return leaves blob empty.
    blob.clear();
    // 16-bit indices reach at most 65536 positions.
    if (triangles.empty() || positions.size() > 0x10000) {
        return false;
    }
    Context context{positions, triangles, {}, {}, {}, blob, maxLeafTriangles, maxDepth};
    AABB root;
    for (const Triangle& triangle : triangles) {
        AABB box;
        for (int corner = 0; corner < 3; ++corner) {
            if (triangle[corner] >= positions.size()) {
                return false;
            }
            const Vector3& v = positions[triangle[corner]];
            if (corner == 0) {
                box = AABB(v, v);
            } else {
                box.AddVertex(v);
            }
        }
        if (context.boxes.empty()) {
            root = box;
        } else {
            root.AddAABB(box);
        }
        context.boxes.push_back(box);
    }
    context.rootMin = root.minVertex;
    const Vector3 extent = root.GetDimension();
    // A flat axis gets a scale of 1 rather than a division by zero.
    for (int axis = 0; axis < 3; ++axis) {
        context.quantization.tuple[axis] = extent.tuple[axis] > 0.0f ? QUANT_RANGE / extent.tuple[axis] : 1.0f;
    }

    // Header: the offset of the first cell (64), the root minimum and maximum written twice, then
    // the per-axis scale; each vector is three floats.
    blob.resize(HEADER_SIZE);
    PutU32(blob, 0, HEADER_SIZE);
    PutVector(blob, 4, root.minVertex);
    PutVector(blob, 16, root.maxVertex);
    PutVector(blob, 28, root.minVertex);
    PutVector(blob, 40, root.maxVertex);
    PutVector(blob, 52, context.quantization);

    std::vector<std::size_t> all(triangles.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    if (!context.WriteCell(all, root.minVertex, root.maxVertex, 0)) {
        blob.clear();
        return false;
    }
    return true;
}
