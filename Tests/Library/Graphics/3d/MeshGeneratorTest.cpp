/*
 * Tests the shapes built by the mesh generator by reading back the vertex, index, texture
 * coordinate and color streams of each mesh on the test graphics device. The fixture's helpers
 * extract whole streams as 32-bit indices, floats or packed colors. ExpectOneBatch checks that a
 * shape is drawn as one batch, with no material, over all its indices. Each test pins the vertex
 * count, the index order, the primitive count and a few positions, so any change to how a shape is
 * laid out shows up as a changed list.
 */
#include "Library/Graphics/3d/MeshGenerator.h"

#include "Console/gx/GXDrawEnum.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Math/RoundedNonuniformSpline.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Indices = std::vector<int>;

class MeshGeneratorTest : public GraphicsDeviceTest {
protected:
    static MeshGenerator* Generator() { return MeshGenerator::Instance(); }

    // Asks the stream for one 32-bit value per index, so the expected lists can be compared as
    // ints; a failed extract counts as a test failure.
    static Indices IndicesOf(const Mesh& mesh) {
        const int count = mesh.GetIndexStream()->GetSize();
        Indices indices(static_cast<size_t>(count));
        EXPECT_TRUE(mesh.GetIndexStream()->Extract(
            indices.data(), AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U32, 1, 0), 0, count));
        return indices;
    }
    // Returns stream n of the given usage, flattened to components floats per vertex, so vertex i
    // starts at i * components.
    static std::vector<float> Attribute(const Mesh& mesh, AttributeUsage usage, int n, int components) {
        const VertexUnit* vu = mesh.GetVertexUnit();
        std::vector<float> values(static_cast<size_t>(vu->GetSize() * components));
        EXPECT_TRUE(vu->GetVertexStream(usage, n)->Extract(
            values.data(), AttributeDescription(usage, ATTRIBUTETYPE_FLOAT, components, 0), 0, vu->GetSize()));
        return values;
    }
    static Vector3 Position(const Mesh& mesh, int i) {
        // Extracts the whole position stream for a single vertex, which is acceptable at these
        // sizes.
        const std::vector<float> p = Attribute(mesh, ATTRIBUTEUSAGE_POSITION, 0, 3);
        return Vector3(p[size_t(i) * 3], p[size_t(i) * 3 + 1], p[size_t(i) * 3 + 2]);
    }
    // Colors come back as one u32 per vertex and are compared against values in PackColor's
    // layout.
    static u32 ColorOf(const Mesh& mesh, int i) {
        std::vector<u32> colors(static_cast<size_t>(mesh.GetVertexUnit()->GetSize()));
        EXPECT_TRUE(mesh.GetVertexUnit()->GetVertexStream(ATTRIBUTEUSAGE_COLOR, 0)->Extract(
            colors.data(), AttributeDescription(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0), 0,
            mesh.GetVertexUnit()->GetSize()));
        return colors[size_t(i)];
    }
    // One batch without material over every index, of the primitive.
    static void ExpectOneBatch(const Mesh& mesh, int primitives, GXPrimitive primitive) {
        ASSERT_EQ(mesh.GetBatchCount(), 1u);
        const Mesh::BatchBag* bag = mesh.GetBatchBag(0);
        EXPECT_EQ(bag->primitiveCount, primitives);
        EXPECT_EQ(bag->startIndex, 0);
        EXPECT_EQ(bag->material, nullptr);
        EXPECT_EQ(bag->batch->displayList[0] & 0xF8, primitive);
    }
    // A tolerance for positions on curved shapes, which need not come out exact.
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    }
};

TEST(MeshGeneratorColorTest, ChannelsAreTruncatedRedHighest) {
    // Worked channel: 0.5 × 255 = 127.5 is truncated to 0x7F, not rounded to 0x80. Red goes in the
    // highest byte and alpha in the lowest.
    EXPECT_EQ(MeshGenerator::PackColor(Color(1.0f, 0.5f, 0.0f, 1.0f)), 0xFF7F00FFu);
    EXPECT_EQ(MeshGenerator::PackColor(Color::WHITE), 0xFFFFFFFFu);
}

TEST_F(MeshGeneratorTest, BoxCornersTexturesAndTriangles) {
    // The first vector is the half size and the last is the center: corner 0 is (10-1, 20+2, 30-3)
    // = (9,22,27).
    std::unique_ptr<Mesh> box(Generator()->CreateBox(Vector3(1, 2, 3), Color::RED, true, Vector3(10, 20, 30)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetVertexUnit()->GetSize(), 8);
    // Six faces of two triangles each over eight shared corners give 36 indices and 12 triangles.
    // Corners 0-3 form the face at y = 22 and corners 4-7 the face at y = 18.
    const Indices expected = {0, 1, 2, 0, 2, 3, 5, 4, 7, 5, 7, 6, 4, 0, 3, 4, 3, 7,
                              6, 2, 1, 6, 1, 5, 5, 1, 0, 5, 0, 4, 7, 3, 2, 7, 2, 6};
    EXPECT_EQ(IndicesOf(*box), expected);
    ExpectOneBatch(*box, 12, GX_TRIANGLES);
    EXPECT_EQ(Position(*box, 0), Vector3(9, 22, 27));
    EXPECT_EQ(Position(*box, 2), Vector3(11, 22, 33));
    EXPECT_EQ(Position(*box, 5), Vector3(9, 18, 33));
    EXPECT_EQ(Position(*box, 7), Vector3(11, 18, 27));
    const std::vector<float> uvs = {0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1};
    EXPECT_EQ(Attribute(*box, ATTRIBUTEUSAGE_TEXTURE, 0, 2), uvs);
    EXPECT_EQ(ColorOf(*box, 3), 0xFF0000FFu);
}

TEST_F(MeshGeneratorTest, OutlinesLinesAndTriangles) {
    std::unique_ptr<Mesh> outline(Generator()->CreateBoxOutlines(Vector3(1, 1, 1), Color::WHITE));
    // Twelve edges as index pairs: the ring 0-1-2-3, the ring 4-5-6-7, then four edges joining
    // vertex i to vertex i + 4.
    EXPECT_EQ(IndicesOf(*outline), (Indices{0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7}));
    ExpectOneBatch(*outline, 12, GX_LINES);
    // With half size (1,1,1) around the origin, vertex 1 is (-1,1,1).
    EXPECT_EQ(Position(*outline, 1), Vector3(-1, 1, 1));

    std::unique_ptr<Mesh> line(Generator()->CreateLine(Vector3(1, 2, 3), Vector3(4, 5, 6), Color::WHITE));
    EXPECT_EQ(IndicesOf(*line), (Indices{0, 1}));
    ExpectOneBatch(*line, 1, GX_LINES);
    EXPECT_EQ(Position(*line, 1), Vector3(4, 5, 6));

    std::unique_ptr<Mesh> triangle(Generator()->CreateTriangle(Vector3::X_AXIS, Vector3::Y_AXIS, Vector3::Z_AXIS,
                                                               Color::BLUE));
    EXPECT_EQ(IndicesOf(*triangle), (Indices{0, 1, 2}));
    ExpectOneBatch(*triangle, 1, GX_TRIANGLES);
    EXPECT_EQ(Position(*triangle, 2), Vector3::Z_AXIS);
    // Blue packs to zero red and green with full blue and alpha.
    EXPECT_EQ(ColorOf(*triangle, 0), 0x0000FFFFu);
}

TEST_F(MeshGeneratorTest, TexturedGridOrderAndSecondTextureSet) {
    const Vector3 corners[4] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // With 2 by 2 vertices, a row runs from corner 0 toward corner 1 and rows step toward corner
    // 3. So vertex 1 is (2,0,0), vertex 2 is (0,0,2), and vertex 3 is corner 2 at (2,0,2).
    std::unique_ptr<Mesh> grid(Generator()->CreateTexturedGrid(corners, uvs, 2, 2, Color::WHITE, false));
    EXPECT_EQ(grid->GetVertexUnit()->GetSize(), 4);
    EXPECT_EQ(grid->GetVertexUnit()->GetBufferCount(), 3);
    // The single cell is split into (0,1,2) and (1,3,2), along its 1-2 diagonal.
    EXPECT_EQ(IndicesOf(*grid), (Indices{0, 1, 2, 1, 3, 2}));
    ExpectOneBatch(*grid, 2, GX_TRIANGLES);
    // Here the second set is half the first: (1,0) becomes (0.5,0).
    EXPECT_EQ(Attribute(*grid, ATTRIBUTEUSAGE_TEXTURE, 1, 2), (std::vector<float>{0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Attribute(*grid, ATTRIBUTEUSAGE_TEXTURE, 0, 2), (std::vector<float>{0, 0, 1, 0, 0, 1, 1, 1}));
    EXPECT_EQ(Position(*grid, 3), Vector3(2, 0, 2));
    // (p1 - p0) x (p3 - p0): x cross z is -y.
    EXPECT_EQ(Attribute(*grid, ATTRIBUTEUSAGE_NORMAL, 0, 3)[1], -1.0f);

    // With 3 by 2 vertices, vertex 1 is the midpoint of corners 0 and 1, (1,0,0). The flag gives
    // the first cell the triangles (0,3,1) and (1,3,4), split along the 1-3 diagonal.
    std::unique_ptr<Mesh> flipped(Generator()->CreateTexturedGrid(corners, uvs, 3, 2, Color::WHITE, true));
    EXPECT_EQ(IndicesOf(*flipped), (Indices{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5}));
    EXPECT_EQ(Position(*flipped, 1), Vector3(1, 0, 0));
}

TEST_F(MeshGeneratorTest, SphereRunsFromPoleToPole) {
    // Six meridians of six points give 36 vertices, each meridian running from (0,1,0) down to
    // (0,-1,0). Six bands between neighbouring meridians, five quads per band and two triangles
    // per quad give 60 triangles and 180 indices.
    std::unique_ptr<Mesh> sphere(Generator()->CreateSphere(1.0f, 6, 6, Color::WHITE));
    EXPECT_EQ(sphere->GetVertexUnit()->GetSize(), 36);
    const Indices indices = IndicesOf(*sphere);
    EXPECT_EQ(indices.size(), 180u);
    ExpectOneBatch(*sphere, 60, GX_TRIANGLES);
    ExpectNear(Position(*sphere, 0), Vector3(0, 1, 0));
    ExpectNear(Position(*sphere, 5), Vector3(0, -1, 0));
    // The first quad joins meridian 0 (vertices 0..5) to meridian 1 (vertices 6..11), starting at
    // the pole.
    EXPECT_EQ(Indices(indices.begin(), indices.begin() + 6), (Indices{6, 0, 7, 7, 0, 1}));
    // The last meridian closes onto the first.
    EXPECT_EQ(Indices(indices.end() - 6, indices.end()), (Indices{4, 34, 5, 5, 34, 35}));
}

TEST_F(MeshGeneratorTest, ConeClosesOntoItsFirstRingVertex) {
    // 12 vertices: apex 0 at (0,2,0), vertex 1, and ten ring points 2..11 starting at (0,0,1).
    // Each segment adds one triangle through vertex 1 and one side triangle to the apex, giving
    // 20.
    std::unique_ptr<Mesh> cone(Generator()->CreateCone(1.0f, 2.0f, 10, Color::WHITE));
    EXPECT_EQ(cone->GetVertexUnit()->GetSize(), 12);
    const Indices indices = IndicesOf(*cone);
    ASSERT_EQ(indices.size(), 60u);
    ExpectOneBatch(*cone, 20, GX_TRIANGLES);
    EXPECT_EQ(Indices(indices.begin(), indices.begin() + 6), (Indices{3, 2, 1, 2, 3, 0}));
    // The last segment pairs ring point 11 with ring point 2, not with a twelfth ring point.
    EXPECT_EQ(Indices(indices.end() - 6, indices.end()), (Indices{2, 11, 1, 11, 2, 0}));
    EXPECT_EQ(Position(*cone, 0), Vector3(0, 2, 0));
    ExpectNear(Position(*cone, 2), Vector3(0, 0, 1));
}

TEST_F(MeshGeneratorTest, CylinderWithAndWithoutCaps) {
    // With true, only the side is built: two rings of ten (0..9 and 10..19, vertex 10 at
    // (0,0.5,1)) joined by ten quads, giving 20 triangles.
    std::unique_ptr<Mesh> border(Generator()->CreateCylinder(1.0f, 1.0f, 10, Color::WHITE, true));
    EXPECT_EQ(border->GetVertexUnit()->GetSize(), 20);
    ExpectOneBatch(*border, 20, GX_TRIANGLES);
    const Indices open = IndicesOf(*border);
    EXPECT_EQ(Indices(open.begin(), open.begin() + 6), (Indices{0, 1, 10, 1, 11, 10}));
    // The last quad wraps from vertices 9 and 19 back to vertices 0 and 10.
    EXPECT_EQ(Indices(open.end() - 6, open.end()), (Indices{9, 0, 19, 0, 10, 19}));
    ExpectNear(Position(*border, 10), Vector3(0, 0.5f, 1));

    std::unique_ptr<Mesh> full(Generator()->CreateCylinder(1.0f, 1.0f, 10, Color::WHITE, false));
    // With caps, a top center 0 and a bottom center 1 come first, and the rings start at 2 and 12.
    // Each segment adds a bottom cap triangle, a side quad and a top cap triangle: 4 × 10 = 40.
    EXPECT_EQ(full->GetVertexUnit()->GetSize(), 22);
    ExpectOneBatch(*full, 40, GX_TRIANGLES);
    const Indices closed = IndicesOf(*full);
    EXPECT_EQ(Indices(closed.begin(), closed.begin() + 12), (Indices{3, 2, 1, 2, 3, 12, 3, 13, 12, 12, 13, 0}));
    EXPECT_EQ(Position(*full, 0), Vector3(0, 0.5f, 0));
    EXPECT_EQ(Position(*full, 1), Vector3(0, -0.5f, 0));
}

TEST_F(MeshGeneratorTest, SplineTubeRingsFollowTheSpline) {
    RoundedNonuniformSpline spline;
    spline.AddNode(Vector3(0, 0, 0));
    spline.AddNode(Vector3(0, 0, 10));
    spline.BuildSpline();
    spline.RecomputeDistances();
    // Radius 2; here the counts give 3 rings of 5 points, the fifth repeating the first, so 15
    // vertices, and ring k starts at index 5k.
    std::unique_ptr<Mesh> tube(Generator()->CreateSplineMesh(&spline, 2.0f, 2, 4));
    EXPECT_EQ(tube->GetVertexUnit()->GetSize(), 15);
    const Indices indices = IndicesOf(*tube);
    EXPECT_EQ(indices.size(), 60u);
    ExpectOneBatch(*tube, 20, GX_TRIANGLES);
    for (int index : indices) {
        EXPECT_LT(index, 15);
    }
    EXPECT_EQ(Indices(indices.begin(), indices.begin() + 6), (Indices{0, 5, 1, 1, 5, 6}));
    // Ring 1 sits at the middle; its last point repeats its first.
    ExpectNear(Position(*tube, 5), Vector3(2, 0, 5));
    ExpectNear(Position(*tube, 9), Position(*tube, 5));
    // Point 2 of ring 2 is half a turn from point 0: (-2,0,10), against ring 1's (2,0,5).
    ExpectNear(Position(*tube, 12), Vector3(-2, 0, 10));
    const std::vector<float> uvs = Attribute(*tube, ATTRIBUTEUSAGE_TEXTURE, 0, 2);
    // Vertex 7 is point 2 of ring 1, half way round and half way along, so both coordinates are
    // 0.5.
    EXPECT_EQ(uvs[2 * 7], 0.5f);
    EXPECT_EQ(uvs[2 * 7 + 1], 0.5f);
    EXPECT_EQ(ColorOf(*tube, 14), 0xFFFFFFFFu);
}

}  // namespace
