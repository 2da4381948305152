/*
 * Reads a tree image stored big-endian in a collision-mesh file into the library's quantized tree,
 * for a shape to use in place of building one. Read goes in a fixed order: the header (tag,
 * triangle count, box, counts, exact size), then the nodes, then the subtree headers, and last a
 * check of the node layout against the mesh's own triangles. Any failed step gives null with the
 * reason in problem, and the caller then builds the tree itself. ReadNodes sets m_curNodeIndex,
 * which ReadSubtrees and CheckNodes then rely on as the node count.
 */
#include "Game/Physics/StoredCollisionTree.h"

#include "Console/os/ByteOrder.h"

#include <cmath>

namespace {

// Stores the reason and gives false, so that each check can report and return in one statement.
bool Fail(std::string& problem, const char* reason) {
    problem = reason;
    return false;
}

// Three big-endian floats, twelve bytes: x, then y, then z.
btVector3 ReadPoint(const std::uint8_t* at) {
    return btVector3(ReadBigF32(at), ReadBigF32(at + 4), ReadBigF32(at + 8));
}

// Twelve bytes: the three big-endian 16-bit minimum coordinates, then the three maximum ones.
void ReadBox(const std::uint8_t* at, unsigned short* minimum, unsigned short* maximum) {
    for (int axis = 0; axis < 3; ++axis) {
        minimum[axis] = ReadBig16(at + 2 * axis);
        maximum[axis] = ReadBig16(at + 6 + 2 * axis);
    }
}

// Inclusive on each axis: an inner box that touches the outer box's faces still counts as inside.
bool BoxInside(const unsigned short* innerMin, const unsigned short* innerMax, const unsigned short* outerMin,
               const unsigned short* outerMax) {
    for (int axis = 0; axis < 3; ++axis) {
        if (innerMin[axis] < outerMin[axis] || innerMax[axis] > outerMax[axis]) {
            return false;
        }
    }
    return true;
}

// A box whose quantization steps are finite numbers too: a point inside it then quantizes to
// a number the steps' 16 bits hold.
bool FiniteBox(const btVector3& minimum, const btVector3& maximum) {
    for (int axis = 0; axis < 3; ++axis) {
        const float size = maximum[axis] - minimum[axis];
        // The negated comparison also refuses a size that is NaN; a zero or negative size would
        // give no steps or steps that run backwards.
        if (!std::isfinite(minimum[axis]) || !std::isfinite(maximum[axis]) || !std::isfinite(size) || !(size > 0.0f) ||
            !std::isfinite(StoredCollisionTree::QUANTIZATION_STEPS / size)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<StoredCollisionTree> StoredCollisionTree::Read(const std::uint8_t* bytes, std::size_t size,
                                                               const std::vector<float>& vertices,
                                                               const std::vector<std::uint32_t>& indices,
                                                               std::string& problem) {
    std::unique_ptr<StoredCollisionTree> tree(new StoredCollisionTree());
    std::uint32_t nodeCount = 0;
    std::uint32_t subtreeCount = 0;
    if (!tree->ReadHeader(bytes, size, indices.size() / 3, nodeCount, subtreeCount, problem)) {
        return nullptr;
    }
    // The nodes follow the header directly and the subtree headers follow the nodes; the exact
    // size check in ReadHeader keeps both reads inside the bytes.
    tree->ReadNodes(bytes + HEADER_SIZE, nodeCount);
    if (!tree->ReadSubtrees(bytes + HEADER_SIZE + NODE_SIZE * nodeCount, subtreeCount, problem) ||
        !tree->CheckNodes(vertices, indices, problem)) {
        return nullptr;
    }
    return tree;
}

bool StoredCollisionTree::ReadHeader(const std::uint8_t* bytes, std::size_t size, std::size_t triangleCount,
                                     std::uint32_t& nodeCount, std::uint32_t& subtreeCount, std::string& problem) {
    // The null and length checks come first, so the tag is read only from bytes that exist.
    if (bytes == nullptr || size < HEADER_SIZE || ReadBig32(bytes) != MAGIC) {
        return Fail(problem, "not a tree of this game");
    }
    // Zero triangles are refused here as well, which keeps 2 * triangleCount - 1 below from
    // wrapping round.
    if (ReadBig32(bytes + 4) != triangleCount || triangleCount == 0 || triangleCount > MAX_TRIANGLES) {
        return Fail(problem, "made for another number of triangles");
    }
    const btVector3 minimum = ReadPoint(bytes + 8);
    const btVector3 maximum = ReadPoint(bytes + 20);
    if (!FiniteBox(minimum, maximum)) {
        return Fail(problem, "box not finite and open");
    }
    // The counts follow the two twelve-byte corners at offsets 8 and 20.
    nodeCount = ReadBig32(bytes + 32);
    subtreeCount = ReadBig32(bytes + 36);
    // A binary tree over n leaves has 2n - 1 nodes; bounding the counts first keeps the sizes
    // below from overflowing.
    if (nodeCount != 2 * triangleCount - 1 || subtreeCount > nodeCount) {
        return Fail(problem, "node or subtree count not of a tree over the triangles");
    }
    // Nothing may follow the subtrees: 4 triangles give 7 nodes, so with 2 subtrees the size must
    // be HEADER_SIZE + 7 * NODE_SIZE + 2 * SUBTREE_SIZE.
    if (size != HEADER_SIZE + NODE_SIZE * nodeCount + SUBTREE_SIZE * subtreeCount) {
        return Fail(problem, "size not that of its counts");
    }
    // The library's fields are written only once every header check has passed.
    m_bvhAabbMin = minimum;
    m_bvhAabbMax = maximum;
    // As the library works it out from the final box when it builds.
    m_bvhQuantization = btVector3(QUANTIZATION_STEPS, QUANTIZATION_STEPS, QUANTIZATION_STEPS) / (maximum - minimum);
    m_useQuantization = true;
    m_traversalMode = TRAVERSAL_STACKLESS;
    return true;
}

// Copies each node's box and its value unchecked: a leaf holds a triangle index (zero or more),
// and a branch holds a negative escape value; CheckNodes judges them afterwards.
void StoredCollisionTree::ReadNodes(const std::uint8_t* bytes, std::uint32_t nodeCount) {
    m_quantizedContiguousNodes.resize(static_cast<int>(nodeCount));
    for (std::uint32_t i = 0; i < nodeCount; ++i) {
        btQuantizedBvhNode& node = m_quantizedContiguousNodes[static_cast<int>(i)];
        const std::uint8_t* const at = bytes + NODE_SIZE * i;
        ReadBox(at, node.m_quantizedAabbMin, node.m_quantizedAabbMax);
        node.m_escapeIndexOrTriangleIndex = static_cast<int>(ReadBig32(at + 12));
    }
    m_curNodeIndex = static_cast<int>(nodeCount);
}

bool StoredCollisionTree::ReadSubtrees(const std::uint8_t* bytes, std::uint32_t subtreeCount, std::string& problem) {
    m_SubtreeHeaders.resize(static_cast<int>(subtreeCount));
    for (std::uint32_t i = 0; i < subtreeCount; ++i) {
        btBvhSubtreeInfo& subtree = m_SubtreeHeaders[static_cast<int>(i)];
        const std::uint8_t* const at = bytes + SUBTREE_SIZE * i;
        const std::uint32_t root = ReadBig32(at);
        const std::uint32_t length = ReadBig32(at + 4);
        const auto nodeCount = static_cast<std::uint32_t>(m_curNodeIndex);
        // The bound is written as length > nodeCount - root so that root + length cannot overflow:
        // with 7 nodes, a root at 5 allows lengths 1 and 2 only.
        if (root >= nodeCount || length == 0 || length > nodeCount - root) {
            return Fail(problem, "subtree outside the nodes");
        }
        subtree.m_rootNodeIndex = static_cast<int>(root);
        subtree.m_subtreeSize = static_cast<int>(length);
        ReadBox(at + 8, subtree.m_quantizedAabbMin, subtree.m_quantizedAabbMax);
    }
    m_subtreeHeaderCount = static_cast<int>(subtreeCount);
    return true;
}

// The walk goes through the nodes in order and jumps over a branch it misses by its escape
// index: the nodes must be a binary tree laid out depth first, each branch followed by its two
// children and spanning exactly them.
bool StoredCollisionTree::CheckNodes(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices,
                                     std::string& problem) const {
    struct Branch {
        long long end;
        int node;
        int children;
    };
    std::vector<Branch> open;
    std::vector<bool> seen(indices.size() / 3, false);
    // The count is held as long long, so i + span below cannot overflow an int.
    const long long nodeCount = m_curNodeIndex;
    for (int i = 0; i < nodeCount; ++i) {
        // Branches that end at this node are closed first, and each must have had exactly two
        // children.
        while (!open.empty() && open.back().end == i) {
            if (open.back().children != 2) {
                return Fail(problem, "branch without two children");
            }
            open.pop_back();
        }
        const btQuantizedBvhNode& node = m_quantizedContiguousNodes[i];
        long long limit = nodeCount;
        if (i > 0) {
            // Only the root may stand with no branch open; once the root's span is over, no
            // further node may come.
            if (open.empty()) {
                return Fail(problem, "node after the end of the root");
            }
            Branch& parent = open.back();
            const btQuantizedBvhNode& outer = m_quantizedContiguousNodes[parent.node];
            // For nodes 0 (escape -3), 1 and 2: node 1 raises the root's children to 1 and node 2
            // raises them to 2; a third child would fail here.
            if (++parent.children > 2 ||
                !BoxInside(node.m_quantizedAabbMin, node.m_quantizedAabbMax, outer.m_quantizedAabbMin,
                           outer.m_quantizedAabbMax)) {
                return Fail(problem, "node outside its branch");
            }
            // A child's span may end where its parent's ends, but not past it.
            limit = parent.end;
        }
        if (node.m_escapeIndexOrTriangleIndex >= 0) {
            if (!CheckLeaf(node, vertices, indices, seen)) {
                return Fail(problem, "leaf not around one triangle of its own");
            }
            continue;
        }
        const long long span = -static_cast<long long>(node.m_escapeIndexOrTriangleIndex);
        // The span counts the branch and everything below it, so a branch with two leaves spans at
        // least 3.
        if (span < 3 || i + span > limit) {
            return Fail(problem, "branch reaching outside its parent");
        }
        open.push_back({i + span, i, 0});
    }
    // The branches still open at the end close with the last node, and they too need their two
    // children.
    for (; !open.empty(); open.pop_back()) {
        if (open.back().children != 2) {
            return Fail(problem, "branch without two children");
        }
    }
    // A tree of 2n - 1 nodes whose every branch has two children has n leaves; since each leaf
    // names a different triangle below n, every triangle appears exactly once.
    return true;
}

// A leaf names a triangle not named before, and its box holds the triangle's corners as the
// library's quantization rounds them, outward.
bool StoredCollisionTree::CheckLeaf(const btQuantizedBvhNode& leaf, const std::vector<float>& vertices,
                                    const std::vector<std::uint32_t>& indices, std::vector<bool>& seen) const {
    const auto triangle = static_cast<std::size_t>(leaf.m_escapeIndexOrTriangleIndex);
    // seen has one entry per triangle of the mesh, so an index past the end or a repeated index is
    // refused.
    if (triangle >= seen.size() || seen[triangle]) {
        return false;
    }
    seen[triangle] = true;
    btVector3 minimum(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 maximum(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    for (int corner = 0; corner < 3; ++corner) {
        const float* const at = &vertices[3 * std::size_t{indices[3 * triangle + corner]}];
        const btVector3 point(at[0], at[1], at[2]);
        minimum.setMin(point);
        maximum.setMax(point);
    }
    for (int axis = 0; axis < 3; ++axis) {
        // Corners outside the stored box are refused before quantize, which works from that box.
        if (minimum[axis] < m_bvhAabbMin[axis] || maximum[axis] > m_bvhAabbMax[axis]) {
            return false;
        }
    }
    unsigned short quantizedMin[3];
    unsigned short quantizedMax[3];
    // The last argument tells quantize which corner it is given: the minimum (0) or the maximum
    // (1).
    quantize(quantizedMin, minimum, 0);
    quantize(quantizedMax, maximum, 1);
    return BoxInside(quantizedMin, quantizedMax, leaf.m_quantizedAabbMin, leaf.m_quantizedAabbMax);
}
