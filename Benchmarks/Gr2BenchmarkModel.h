#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/Gr2Writer/ModelBuilder.h"

#include <string>
#include <vector>

// A skinned character's worth of model-file data for the reader's benchmarks: a mesh of a grid
// of vertices with its triangles, a skeleton and an animation of one track per bone.
class Gr2BenchmarkModel {
public:
    struct Shape {
        std::string name;
        int vertices;
        int rowWidth;    // vertices per row of the grid
        int maxIndices;  // the triangles' indices stop here
        int bones;
        int knots;
    };

    static Gr2ObjectPtr Build(const Shape& shape);
    // A chain of bones named "bone0", "bone1" ..., each one unit above its parent.
    static std::vector<ModelBuilder::Bone> Bones(int count);
};
