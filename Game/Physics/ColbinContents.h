#pragma once
#include "Game/Physics/ModelInfo.h"

#include <cstdint>
#include <vector>

// Everything a collision-mesh file holds, decoded to host numbers.
struct ColbinContents {
    std::vector<ModelInfo> models;
    std::vector<float> vertices;          // x, y, z per vertex
    std::vector<std::uint32_t> indices;   // three per triangle
    std::uint32_t bvhSize = 0;            // the stored tree's bytes, skipped (the tree is rebuilt)
    std::vector<std::uint8_t> attributes; // read by nothing, kept as the file has it
};
