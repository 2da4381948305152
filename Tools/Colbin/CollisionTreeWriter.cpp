/*
 * Builds the physics library's quantized bounding-volume tree over a mesh, with the same settings
 * the game's shape uses, and flattens it into big-endian bytes. A subclass exposes the protected
 * bounds and node count that the library keeps after a build. The output order is magic, triangle
 * count, minimum, maximum, node count, subtree count, then every node and every subtree.
 */
#include "Tools/Colbin/CollisionTreeWriter.h"

#include "Console/os/ByteOrder.h"
#include "Game/Physics/StoredCollisionTree.h"

#include <btBulletCollisionCommon.h>

#include <cstring>

namespace {

// The library's own build, with its result in reach: the game's shape builds the same tree.
class OpenTree : public btOptimizedBvh {
public:
    // The quantized node boxes are relative to these bounds, so they are stored with them.
    const btVector3& Minimum() const { return m_bvhAabbMin; }
    const btVector3& Maximum() const { return m_bvhAabbMax; }
    // This is the number of nodes the build produced, and it serves as the node count written
    // below.
    int NodeCount() const { return m_curNodeIndex; }
};

void PutFloat(std::vector<std::uint8_t>& bytes, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendBig32(bytes, bits);
}

void PutPoint(std::vector<std::uint8_t>& bytes, const btVector3& point) {
    for (int axis = 0; axis < 3; ++axis) {
        PutFloat(bytes, point[axis]);
    }
}

// Writes six 16-bit quantized coordinates: the minimum's x, y, z, then the maximum's.
void PutBox(std::vector<std::uint8_t>& bytes, const unsigned short* minimum, const unsigned short* maximum) {
    for (int axis = 0; axis < 3; ++axis) {
        AppendBig16(bytes, minimum[axis]);
    }
    for (int axis = 0; axis < 3; ++axis) {
        AppendBig16(bytes, maximum[axis]);
    }
}

}  // namespace

std::vector<std::uint8_t> CollisionTreeWriter::Write(const std::vector<float>& vertices,
                                                     const std::vector<std::uint32_t>& indices) {
    std::vector<std::uint8_t> bytes;
    // Trailing indices that do not make a whole triangle are ignored.
    const auto triangleCount = static_cast<int>(indices.size() / 3);
    if (triangleCount == 0) {
        return bytes;
    }
    // The library reads through non-const views; it does not write through them.
    btTriangleIndexVertexArray triangles(triangleCount,
                                         reinterpret_cast<int*>(const_cast<std::uint32_t*>(indices.data())), 12,
                                         static_cast<int>(vertices.size() / 3), const_cast<float*>(vertices.data()), 12);
    // Quantized, but with the shape's own tree build turned off; the shape only supplies the local
    // bounds for the build below.
    const btBvhTriangleMeshShape shape(&triangles, true, false);
    OpenTree tree;
    tree.build(&triangles, true, shape.getLocalAabbMin(), shape.getLocalAabbMax());

    // Reserves the exact size: the header, one fixed-size record per node and one per subtree.
    bytes.reserve(StoredCollisionTree::HEADER_SIZE + StoredCollisionTree::NODE_SIZE * std::size_t(tree.NodeCount()) +
                  StoredCollisionTree::SUBTREE_SIZE * std::size_t(tree.getSubtreeInfoArray().size()));
    AppendBig32(bytes, StoredCollisionTree::MAGIC);
    AppendBig32(bytes, static_cast<std::uint32_t>(triangleCount));
    PutPoint(bytes, tree.Minimum());
    PutPoint(bytes, tree.Maximum());
    AppendBig32(bytes, static_cast<std::uint32_t>(tree.NodeCount()));
    AppendBig32(bytes, static_cast<std::uint32_t>(tree.getSubtreeInfoArray().size()));
    for (int i = 0; i < tree.NodeCount(); ++i) {
        const btQuantizedBvhNode& node = tree.getQuantizedNodeArray()[i];
        PutBox(bytes, node.m_quantizedAabbMin, node.m_quantizedAabbMax);
        // The cast keeps the two's-complement bits of a negative value.
        AppendBig32(bytes, static_cast<std::uint32_t>(node.m_escapeIndexOrTriangleIndex));
    }
    for (int i = 0; i < tree.getSubtreeInfoArray().size(); ++i) {
        const btBvhSubtreeInfo& subtree = tree.getSubtreeInfoArray()[i];
        AppendBig32(bytes, static_cast<std::uint32_t>(subtree.m_rootNodeIndex));
        AppendBig32(bytes, static_cast<std::uint32_t>(subtree.m_subtreeSize));
        PutBox(bytes, subtree.m_quantizedAabbMin, subtree.m_quantizedAabbMax);
    }
    return bytes;
}
