#pragma once
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The quantized triangle tree of a collision mesh, read from the bytes the disc tools stored
// beside the triangles, so that a level's collision loads without building its tree (most of
// a load: the build sorts every triangle many times over).
//
// The bytes come from outside, so the tree is taken only when it is provably a tree over exactly
// these triangles: every node lies inside its parent, every triangle inside its leaf, each
// triangle has exactly one leaf, and every jump of the walk stays inside the tree. Such a tree
// answers every query as the built one does; anything else is refused and the caller builds.
//
// Layout, all numbers big-endian like the rest of the collision file:
//   magic, triangle count, tree box minimum x y z, maximum x y z (floats), node count,
//   subtree count; then per node the box (6 × 16 bits: minimum x y z, maximum x y z) and the
//   escape or triangle index (32 bits, signed); then per subtree the root node and the size
//   (32 bits each) and the box (6 × 16 bits).
class StoredCollisionTree : public btOptimizedBvh {
public:
    static constexpr std::uint32_t MAGIC = 0x57475431u;  // "WGT1"
    static constexpr std::size_t HEADER_SIZE = 4 * 10;
    static constexpr std::size_t NODE_SIZE = 16;
    static constexpr std::size_t SUBTREE_SIZE = 20;
    // The library keeps the triangle in the low 21 bits of a leaf and a mesh part above them.
    static constexpr std::uint32_t MAX_TRIANGLES = 1u << (31 - MAX_NUM_PARTS_IN_BITS);
    // The library's quantization spans this many steps over the tree's box.
    static constexpr float QUANTIZATION_STEPS = 65533.0f;

    // The tree, or null with the reason when the bytes are no sound tree over the triangles.
    static std::unique_ptr<StoredCollisionTree> Read(const std::uint8_t* bytes, std::size_t size,
                                                     const std::vector<float>& vertices,
                                                     const std::vector<std::uint32_t>& indices, std::string& problem);

private:
    StoredCollisionTree() = default;

    bool ReadHeader(const std::uint8_t* bytes, std::size_t size, std::size_t triangleCount, std::uint32_t& nodeCount,
                    std::uint32_t& subtreeCount, std::string& problem);
    void ReadNodes(const std::uint8_t* bytes, std::uint32_t nodeCount);
    bool ReadSubtrees(const std::uint8_t* bytes, std::uint32_t subtreeCount, std::string& problem);
    bool CheckNodes(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices,
                    std::string& problem) const;
    bool CheckLeaf(const btQuantizedBvhNode& leaf, const std::vector<float>& vertices,
                   const std::vector<std::uint32_t>& indices, std::vector<bool>& seen) const;
};
