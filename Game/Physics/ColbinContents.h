#pragma once
#include "Game/Physics/ModelInfo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Everything a collision-mesh file holds, decoded to host numbers.
struct ColbinContents {
    std::vector<ModelInfo> models;
    std::vector<float> vertices;          // x, y, z per vertex
    std::vector<std::uint32_t> indices;   // three per triangle
    std::size_t bvhOffset = 0;            // where the stored tree's bytes start in the file
    std::uint32_t bvhSize = 0;            // the stored tree's bytes, within the file
    std::vector<std::uint8_t> attributes; // read by nothing, kept as the file has it
};
