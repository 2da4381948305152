#pragma once
#include <cstdint>
#include <vector>

// Builds a collision mesh's triangle tree when the disc is made, as the game would build it at
// load, and writes it in the form the game reads back instead (see StoredCollisionTree).
class CollisionTreeWriter {
public:
    // The tree's bytes for the triangles (three indices each into x, y, z vertices); empty for
    // no triangles, which have no tree.
    static std::vector<std::uint8_t> Write(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices);
};
