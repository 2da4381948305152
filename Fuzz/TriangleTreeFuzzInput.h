#pragma once
#include "Library/Math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The input of the triangle-tree fuzzer: one byte giving the mesh's vertex count, then the
// tree's blob. The vertices are a fixed scatter over a 16-unit cube, so the seeds' trees
// (written over the same vertices) are real trees of real triangles.
class TriangleTreeFuzzInput {
public:
    static std::vector<Vector3> Positions(std::size_t count) {
        std::vector<Vector3> positions;
        std::uint32_t state = 1;
        for (std::size_t i = 0; i < count; ++i) {
            float xyz[3];
            for (float& c : xyz) {
                state = state * 1103515245u + 12345u;
                c = static_cast<float>((state >> 16) & 0xFFFF) * (16.0f / 65536.0f);
            }
            positions.push_back(Vector3(xyz[0], xyz[1], xyz[2]));
        }
        return positions;
    }
};
