/*
 * Builds the cup's meshes as plain vertex and index lists: Body turns PROFILE round the y axis,
 * Band makes an upright ring, Handle sweeps a thin tube along a half circle, and Plate sets one
 * square facing outwards. Every vertex goes through AddVertex, which scales its position by SIZE
 * but leaves normals and texture coordinates as given, and every face goes through AddQuad. Each
 * builder numbers its vertices from zero, and Append shifts those numbers past the vertices
 * already there, so separately built pieces can share one mesh.
 */
#include "Tools/SampleDisc/SampleTrophyCup.h"

#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Math/Math.h"
#include "Tools/Gr2Writer/ModelBuilder.h"

#include <array>
#include <cmath>

namespace {

// Segments round the y axis; Body and Band write AROUND + 1 columns, the last at the first one's
// position but with u = 1, so the texture does not jump back to 0 across the seam.
constexpr int AROUND = 20;
// The whole cup is drawn this much larger than its outline: big enough to see from the stands.
constexpr float SIZE = 1.4f;
// The outline turned into the cup, from the middle of the foot to the bowl's lip and down its
// inside: radius and height.
constexpr std::array<std::array<float, 2>, 14> PROFILE = {{{0.0f, -0.17f},
                                                            {0.11f, -0.17f},
                                                            {0.11f, -0.14f},
                                                            {0.05f, -0.11f},
                                                            {0.03f, -0.08f},
                                                            {0.025f, 0.0f},
                                                            {0.03f, 0.06f},
                                                            {0.08f, 0.09f},
                                                            {0.14f, 0.13f},
                                                            {SampleTrophyCup::BOWL_RADIUS, 0.22f},
                                                            {0.18f, 0.33f},
                                                            {0.165f, 0.33f},
                                                            {0.15f, 0.22f},
                                                            {0.0f, 0.12f}}};

} // namespace

// A uniform scale keeps every normal's direction, so only the position is multiplied by SIZE.
void SampleTrophyCup::AddVertex(Shape& shape, float x, float y, float z, float nx, float ny, float nz, float u,
                                float v) {
    shape.vertices.push_back(ModelBuilder::Vertex(
        Gr2TypeTree::PNT332VertexType, {{"Position", {x * SIZE, y * SIZE, z * SIZE}}, {"Normal", {nx, ny, nz}}, {"TextureCoordinates0", {u, v}}}));
}

void SampleTrophyCup::AddQuad(Shape& shape, int a, int b, int c, int d) {
    // Indices a b c, a c d, then the same two triangles reversed: twelve indices per quad.
    shape.indices.insert(shape.indices.end(), {a, b, c, a, c, d, a, c, b, a, d, c});
}

void SampleTrophyCup::Append(Shape& shape, const Shape& more) {
    // The count before copying; with 42 vertices already there, index 3 of `more` becomes 45.
    const int first = static_cast<int>(shape.vertices.size());
    shape.vertices.insert(shape.vertices.end(), more.vertices.begin(), more.vertices.end());
    for (const int index : more.indices) {
        shape.indices.push_back(first + index);
    }
}

SampleTrophyCup::Shape SampleTrophyCup::Body() {
    Shape shape;
    const int rows = static_cast<int>(PROFILE.size());
    // Vertex number is column i times rows plus row, which the quad loop below relies on.
    for (int i = 0; i <= AROUND; ++i) {
        const float angle = 2.0f * Math::PI * static_cast<float>(i) / AROUND;
        const float s = std::sin(angle);
        const float c = std::cos(angle);
        for (int row = 0; row < rows; ++row) {
            // The normal leans the way the outline runs: outwards, up or down.
            const auto& before = PROFILE[static_cast<size_t>(row > 0 ? row - 1 : row)];
            // At the first and last rows the neighbour is the row itself, so the difference is
            // one-sided.
            const auto& after = PROFILE[static_cast<size_t>(row + 1 < rows ? row + 1 : row)];
            // (dr, dy) runs along the outline; turned a quarter it is (dy, -dr), whose radial part
            // is then spread over x and z. At row 0, towards (0.11, -0.17), dr = 0.11 and dy = 0,
            // giving (0, -1, 0): the foot's underside faces down.
            const float dr = after[0] - before[0];
            const float dy = after[1] - before[1];
            // The small term keeps the division finite should two neighbouring rows ever coincide.
            const float length = std::sqrt(dr * dr + dy * dy) + 1e-6f;
            const float r = PROFILE[static_cast<size_t>(row)][0];
            // u runs once round the cup; v goes from 0 at the middle of the foot to 1 at the last
            // row, inside the bowl.
            AddVertex(shape, r * s, PROFILE[static_cast<size_t>(row)][1], r * c, dy / length * s, -dr / length,
                      dy / length * c, static_cast<float>(i) / AROUND, static_cast<float>(row) / (rows - 1));
        }
    }
    for (int i = 0; i < AROUND; ++i) {
        for (int row = 0; row + 1 < rows; ++row) {
            const int a = i * rows + row;
            const int b = (i + 1) * rows + row;
            // One quad between column i and i + 1, rows row and row + 1.
            AddQuad(shape, a, b, b + 1, a + 1);
        }
    }
    return shape;
}

SampleTrophyCup::Shape SampleTrophyCup::Band(float radius, float bottom, float top) {
    Shape shape;
    for (int i = 0; i <= AROUND; ++i) {
        const float angle = 2.0f * Math::PI * static_cast<float>(i) / AROUND;
        const float s = std::sin(angle);
        const float c = std::cos(angle);
        const float u = static_cast<float>(i) / AROUND;
        // Even vertices are the bottom edge with v = 1, odd ones the top with v = 0, so the
        // picture's top row lies along the top.
        AddVertex(shape, radius * s, bottom, radius * c, s, 0.0f, c, u, 1.0f);
        AddVertex(shape, radius * s, top, radius * c, s, 0.0f, c, u, 0.0f);
    }
    for (int i = 0; i < AROUND; ++i) {
        AddQuad(shape, 2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1);
    }
    return shape;
}

SampleTrophyCup::Shape SampleTrophyCup::Handle(float sign, float y, float reach, float tube) {
    constexpr int ALONG = 10;
    constexpr int ROUND = 6;
    Shape shape;
    for (int i = 0; i <= ALONG; ++i) {
        // From below the lip round the outside and back to the bowl lower down.
        const float t = Math::PI * (static_cast<float>(i) / ALONG - 0.5f);
        const float cx = sign * (BOWL_RADIUS - 0.02f + reach * std::cos(t));
        const float cy = y + reach * std::sin(t);
        // (ox, oy) points out from the half circle's centre; each ring of the tube is swept in the
        // plane of it and the z axis.
        const float ox = sign * std::cos(t);
        const float oy = std::sin(t);
        for (int j = 0; j <= ROUND; ++j) {
            const float a = 2.0f * Math::PI * static_cast<float>(j) / ROUND;
            const float nx = ox * std::cos(a);
            const float ny = oy * std::cos(a);
            const float nz = std::sin(a);
            AddVertex(shape, cx + tube * nx, cy + tube * ny, tube * nz, nx, ny, nz, static_cast<float>(i) / ALONG,
                      static_cast<float>(j) / ROUND);
        }
    }
    for (int i = 0; i < ALONG; ++i) {
        for (int j = 0; j < ROUND; ++j) {
            // Each ring has ROUND + 1 vertices, so ring i starts at i * (ROUND + 1).
            const int a = i * (ROUND + 1) + j;
            const int b = a + ROUND + 1;
            AddQuad(shape, a, b, b + 1, a + 1);
        }
    }
    return shape;
}

SampleTrophyCup::Shape SampleTrophyCup::Handles() {
    Shape shape = Handle(1.0f, 0.23f, 0.07f, 0.014f);
    Append(shape, Handle(-1.0f, 0.23f, 0.07f, 0.014f));
    return shape;
}

SampleTrophyCup::Shape SampleTrophyCup::Plate(float angle, float y, float side) {
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    // Just clear of the bowl, which bulges most at its widest.
    const float out = BOWL_RADIUS + 0.016f;
    const float half = side / 2.0f;
    Shape shape;
    // Corners as (across, up), from top left, matching the uvs below so the picture's top row is
    // at the top.
    const float corners[4][2] = {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
    const float uvs[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int k = 0; k < 4; ++k) {
        const float across = corners[k][0];
        // Outward by out along (sin, cos), sideways by across along (cos, -sin); at angle 0 the
        // plate lies at z = out, its left edge at negative x.
        AddVertex(shape, out * s + across * c, y + corners[k][1], out * c - across * s, s, 0.0f, c, uvs[k][0], uvs[k][1]);
    }
    AddQuad(shape, 0, 3, 2, 1);
    return shape;
}
