#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <vector>

// The shapes of the sample disc's cups, in the cup's own space: y up, the front along +z, the
// origin at the middle of the stem, where the winner's hand holds it. Every triangle is written
// in both windings, so that the inside of the bowl shows from above too.
class SampleTrophyCup {
public:
    struct Shape {
        std::vector<Gr2ObjectPtr> vertices;
        std::vector<int> indices;
    };
    // Where the bowl's outside is widest, and how high the emblems around it sit.
    static constexpr float BOWL_RADIUS = 0.17f;
    static constexpr float EMBLEM_HEIGHT = 0.19f;
    static constexpr float TOP_EMBLEM_HEIGHT = 0.29f;

    // The foot, stem and bowl turned round the y axis.
    static Shape Body();
    // The two handles, one either side of the bowl.
    static Shape Handles();
    // A band round the y axis: radius, from bottom to top.
    static Shape Band(float radius, float bottom, float top);
    // A square plate just outside the bowl, turned by angle (radians) from the front, centred
    // at height y, facing outwards, the picture's top row at its top.
    static Shape Plate(float angle, float y, float side);
    // Both shapes in one.
    static void Append(Shape& shape, const Shape& more);

private:
    static void AddVertex(Shape& shape, float x, float y, float z, float nx, float ny, float nz, float u, float v);
    // Two triangles of the quad a b c d (vertex numbers), both windings.
    static void AddQuad(Shape& shape, int a, int b, int c, int d);
    // A tube of the given radius along a half circle round (0, y) of the given reach, on the
    // side of sign.
    static Shape Handle(float sign, float y, float reach, float tube);
};
