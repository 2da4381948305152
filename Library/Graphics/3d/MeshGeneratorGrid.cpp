// The textured grid of the mesh generator: positions, normals and two texture sets in three
// buffers, filled from one interleaved array.
#include "Library/Graphics/3d/MeshGenerator.h"

#include "Library/Graphics/3d/VertexDescriptor.h"

namespace {

// The field order must match GridLayout(false), because the unit is filled from this array as raw
// memory.
struct GridVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float uv2[2];
};

// Position, normal and the two texture sets: in three buffers as the unit keeps them, or
// interleaved in one as they are built.
VertexDescriptor GridLayout(bool split) {
    // The last argument places attributes in a buffer: 0, 1 and 2 when split, all in 0 when
    // interleaved. Both texture sets share one buffer.
    VertexDescriptor d;
    d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    d.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, split ? 1 : 0);
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, split ? 2 : 0);
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, split ? 2 : 0);
    return d;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

Mesh* MeshGenerator::CreateTexturedGrid(const Vector3* p, const Vector2* uvs, int resolutionX, int resolutionY,
                                        const Color&, bool flipCulling) {
    // The edges p0 to p1 and p0 to p3 set the single normal shared by every vertex, so its
    // direction depends on the corner order.
    Vector3 normal = (p[1] - p[0]).CrossProduct(p[3] - p[0]);
    normal.Normalize();
    std::vector<GridVertex> vertices;
    for (int r = 0; r < resolutionY; ++r) {
        // Rows run from the p0 to p1 edge (t = 0) to the p3 to p2 edge (t = 1), and the values
        // inside a row are blended across. The division needs resolutionY of at least 2.
        const float t = static_cast<float>(r) / static_cast<float>(resolutionY - 1);
        const Vector3 left = Lerp(p[0], p[3], t);
        const Vector3 right = Lerp(p[1], p[2], t);
        const Vector2 uvLeft = Lerp(uvs[0], uvs[3], t);
        const Vector2 uvRight = Lerp(uvs[1], uvs[2], t);
        for (int c = 0; c < resolutionX; ++c) {
            const float s = static_cast<float>(c) / static_cast<float>(resolutionX - 1);
            const Vector3 position = Lerp(left, right, s);
            const Vector2 uv = Lerp(uvLeft, uvRight, s);
            // The second set divides by the resolution, not by the resolution minus 1: with
            // resolutionX 3 the columns get 0, 1/3 and 2/3, never 1.
            vertices.push_back({{position.x, position.y, position.z},
                                {normal.x, normal.y, normal.z},
                                {uv.x, uv.y},
                                {static_cast<float>(c) / static_cast<float>(resolutionX),
                                 static_cast<float>(r) / static_cast<float>(resolutionY)}});
        }
    }
    std::vector<u16> indices;
    for (int r = 0; r < resolutionY - 1; ++r) {
        for (int c = 0; c < resolutionX - 1; ++c) {
            // q is the cell's upper-left vertex and below is the vertex under it in the next row.
            const int q = c + r * resolutionX;
            const int below = q + resolutionX;
            // flipCulling swaps the corner order of both triangles in a cell, which reverses their
            // winding.
            if (flipCulling) {
                indices.insert(indices.end(),
                               {Index(q), Index(below), Index(q + 1), Index(q + 1), Index(below), Index(below + 1)});
            } else {
                indices.insert(indices.end(),
                               {Index(q), Index(q + 1), Index(below), Index(q + 1), Index(below + 1), Index(below)});
            }
        }
    }
    // For example, resolutionX 3 and resolutionY 2 give 6 vertices, 2 cells, 12 indices and 4
    // triangles.
    const int cells = (resolutionX - 1) * (resolutionY - 1);
    return Build(GridLayout(true), GridLayout(false), vertices.data(), static_cast<int>(vertices.size()), indices,
                 PRIMITIVETYPE_TRIANGLELIST, cells * 2);
}
