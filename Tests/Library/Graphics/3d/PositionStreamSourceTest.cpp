/*
 * Checks that a TriangleTree built from a TriangleTreeWriter blob gets its corner positions
 * through a PositionStreamSource over a vertex unit. It also checks that a unit without positions
 * gives no vertices, a failed lock that logs one error, and a tree that refuses its data. Each
 * test vertex puts a colour before its position, so the corners found show that the source reads
 * at the position attribute and not at the start of each vertex.
 */
#include "Library/Graphics/3d/PositionStreamSource.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Math/TriangleTree.h"
#include "Tests/Library/Graphics/3d/TriangleCorners.h"
#include "Tools/TriangleTree/TriangleTreeWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A mesh's triangle tree reads the positions from its vertex unit, in the console's byte order.

namespace {

// Four bytes of colour, then three floats: 16 bytes with no padding, the same layout the
// descriptor below builds, so the vertices can be filled with that descriptor as their own source
// layout.
struct Vertex {
    unsigned int color;
    float position[3];
};

// A unit of colour-then-position vertices over a buffer the test owns.
struct ColouredUnit {
    explicit ColouredUnit(const std::vector<Vertex>& vertices) : buffer(vertices.size() * sizeof(Vertex)) {
        descriptor.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
        descriptor.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        unit = std::make_unique<VertexUnit>(std::vector<void*>{buffer.data()}, descriptor,
                                            static_cast<int>(vertices.size()));
        // The vector owns the buffer, so the unit must not free it.
        unit->SetFreeBufferHandles(false);
        // A count of -1 fills from offset 0 to the end of the unit.
        unit->Fill(vertices.data(), descriptor, 0, -1, LOCKFLAG_SAFE);
    }

    std::vector<unsigned char> buffer;
    VertexDescriptor descriptor;
    std::unique_ptr<VertexUnit> unit;
};

TEST(PositionStreamSourceTest, TheTreeFindsTrianglesAtTheUnitsPositions) {
    const std::vector<Vertex> vertices = {
        {0xFFu, {0, 0, 0}}, {0xFFu, {1, 0, 0}}, {0xFFu, {0, 1, 0}}, {0xFFu, {5, 5, 5}}, {0xFFu, {6, 5, 5}}, {0xFFu, {5, 6, 5}},
    };
    ColouredUnit unit(vertices);
    std::vector<std::uint8_t> blob;
    ASSERT_TRUE(TriangleTreeWriter(1).Write({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}, {6, 5, 5}, {5, 6, 5}},
                                            {{0, 1, 2}, {3, 4, 5}}, blob));
    TriangleTree tree;
    ASSERT_TRUE(tree.SetData(blob.data(), static_cast<u32>(blob.size()),
                             std::make_unique<PositionStreamSource>(unit.unit.get())));
    TriangleCorners corners;
    // Only the second triangle lies in the box from 4 to 7, so exactly its three corners come
    // back, in the order of its indices 3, 4, 5.
    tree.ProcessTriangles(&corners, AABB(Vector3(4, 4, 4), Vector3(7, 7, 7)));
    EXPECT_EQ(corners.found, (std::vector<Vector3>{{5, 5, 5}, {6, 5, 5}, {5, 6, 5}}));
    // The source has to unlock the position stream once the search is done.
    EXPECT_FALSE(unit.unit->GetVertexStream(ATTRIBUTEUSAGE_POSITION, 0)->IsLocked());
}

TEST(PositionStreamSourceTest, AUnitWithoutPositionsGivesNoVertices) {
    VertexDescriptor colours;
    colours.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
    std::vector<unsigned char> buffer(3 * 4);
    VertexUnit unit({buffer.data()}, colours, 3);
    unit.SetFreeBufferHandles(false);
    PositionStreamSource source(&unit);
    EXPECT_EQ(source.GetVertexCount(), 0u);
    const int errors = Debug::Instance()->GetErrorCount();
    EXPECT_EQ(source.Lock(), nullptr);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    EXPECT_EQ(PositionStreamSource(nullptr).GetVertexCount(), 0u);

    // Its tree refuses any triangle.
    std::vector<std::uint8_t> blob;
    ASSERT_TRUE(TriangleTreeWriter().Write({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, blob));
    TriangleTree tree;
    // The blob names vertices 0 to 2, but this source reports none, and SetData fails.
    EXPECT_FALSE(tree.SetData(blob.data(), static_cast<u32>(blob.size()), std::make_unique<PositionStreamSource>(&unit)));
}

}  // namespace
