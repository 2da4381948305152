/*
 * Tests GrowingMesh, which keeps vertices in a VertexUnit and indices in an AttributeStream, each
 * with a capacity that doubles when an append reaches it. Appends convert from the caller's vertex
 * layout, or from int indices, into the stored types, and growth copies the earlier contents into
 * the larger storage. The helpers read data back through the streams' Extract, converting to
 * floats or 32-bit indices, and every test runs under the GraphicsDeviceTest fixture.
 */
#include "Library/Graphics/3d/GrowingMesh.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Matches the layout PositionTexture describes, three position floats then two texture floats (20
// bytes per vertex), so an array of it can be passed as raw vertex data.
struct GrownVertex {
    float position[3];
    float uv[2];
};

VertexDescriptor PositionTexture() {
    VertexDescriptor d;
    d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 0);
    return d;
}

// Vertex i has x = i and v = -i, so the readbacks show which vertex ended up where.
std::vector<GrownVertex> Vertices(int first, int count) {
    std::vector<GrownVertex> vertices;
    for (int i = first; i < first + count; ++i) {
        vertices.push_back({{static_cast<float>(i), 0.5f, -1.0f}, {0.25f, static_cast<float>(-i)}});
    }
    return vertices;
}

// The first `count` x coordinates of the mesh's positions.
std::vector<float> PositionsX(const GrowingMesh& mesh, int count) {
    // Extract converts to packed floats, three per vertex, whatever the stored type, so vertex i's
    // x coordinate is at index 3i.
    std::vector<float> xyz(static_cast<size_t>(count) * 3);
    AttributeStream* positions = mesh.GetVertexUnit()->GetVertexStream(ATTRIBUTEUSAGE_POSITION, 0);
    EXPECT_TRUE(positions->Extract(xyz.data(), AttributeDescription(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0),
                                   0, count));
    std::vector<float> x;
    for (int i = 0; i < count; ++i) {
        x.push_back(xyz[static_cast<size_t>(i) * 3]);
    }
    return x;
}

std::vector<int> GrownIndices(const GrowingMesh& mesh) {
    // The indices come back as U32 into int storage, whatever the stored index type.
    std::vector<int> indices(static_cast<size_t>(mesh.GetIndexCount()));
    EXPECT_TRUE(mesh.GetIndexStream()->Extract(indices.data(),
                                               AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U32, 1, 0), 0,
                                               mesh.GetIndexCount()));
    return indices;
}

std::vector<float> Range(int first, int count) {
    std::vector<float> values;
    for (int i = first; i < first + count; ++i) {
        values.push_back(static_cast<float>(i));
    }
    return values;
}

} // namespace

class GrowingMeshTest : public GraphicsDeviceTest {};

// Counts start at 0 and capacities are the ones passed in; the vertex unit is sized to the vertex
// capacity and keeps the given descriptor.
TEST_F(GrowingMeshTest, StartsWithTheGivenCapacities) {
    GrowingMesh mesh(4, 6, PositionTexture(), ATTRIBUTETYPE_U16);
    EXPECT_EQ(0, mesh.GetVertexCount());
    EXPECT_EQ(4, mesh.GetMaxVertexCount());
    EXPECT_EQ(0, mesh.GetIndexCount());
    EXPECT_EQ(6, mesh.GetMaxIndexCount());
    ASSERT_NE(nullptr, mesh.GetVertexUnit());
    EXPECT_EQ(4, mesh.GetVertexUnit()->GetSize());
    EXPECT_EQ(PositionTexture(), mesh.GetVertexUnit()->GetDescriptor());
    ASSERT_NE(nullptr, mesh.GetIndexStream());
    EXPECT_EQ(ATTRIBUTETYPE_U16, mesh.GetIndexStream()->GetDescription().type);
}

// An append that makes the count equal the capacity already grows it: 4 vertices into room for 4
// leave a capacity of 8.
TEST_F(GrowingMeshTest, AnAppendThatReachesTheCapacityDoublesIt) {
    GrowingMesh mesh(4, 4, PositionTexture(), ATTRIBUTETYPE_U16);
    std::vector<GrownVertex> vertices = Vertices(0, 4);
    mesh.AddVertices(4, vertices.data());
    EXPECT_EQ(4, mesh.GetVertexCount());
    EXPECT_EQ(8, mesh.GetMaxVertexCount());
    EXPECT_EQ(Range(0, 4), PositionsX(mesh, 4));
}

TEST_F(GrowingMeshTest, GrowsUntilALargeAppendFits) {
    const struct {
        int capacity;
        int before;
        int appended;
        int grown;
    } cases[] = {
        {4, 0, 20, 32}, // one doubling (8) would be overrun: doubled until it fits
        {4, 3, 5, 8},   // fills the doubled storage exactly: one doubling only
        {4, 3, 6, 16},
        {1, 0, 1, 2},
        {8, 2, 3, 8},   // fits without growing
        {0, 0, 3, 4},   // empty storage still grows
    };
    // The capacity doubles at least once when the count after an append reaches it, then keeps
    // doubling until the count fits. With a capacity of 4, 3 + 6 = 9 goes to 8 and then 16, while
    // 3 + 5 = 8 stops at 8 because 8 vertices fit in 8.
    for (const auto& c : cases) {
        GrowingMesh mesh(c.capacity, 4, PositionTexture(), ATTRIBUTETYPE_U16);
        std::vector<GrownVertex> first = Vertices(0, c.before);
        // With before 0 this appends nothing, which the empty-append test shows leaves the
        // capacity alone.
        mesh.AddVertices(c.before, first.data());
        std::vector<GrownVertex> second = Vertices(c.before, c.appended);
        mesh.AddVertices(c.appended, second.data());
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << " + " << c.before << " + " << c.appended);
        EXPECT_EQ(c.before + c.appended, mesh.GetVertexCount());
        EXPECT_EQ(c.grown, mesh.GetMaxVertexCount());
        EXPECT_EQ(c.grown, mesh.GetVertexUnit()->GetSize());
        // Earlier vertices survive the move into the larger storage.
        EXPECT_EQ(Range(0, c.before + c.appended), PositionsX(mesh, c.before + c.appended));
    }
}

// The stored texture coordinates are S16 with 7 fraction bits, so giving the float layout as the
// source makes the mesh convert: 0.25 × 128 = 32 and -5 × 128 = -640.
TEST_F(GrowingMeshTest, VerticesOfAnotherLayoutAreConverted) {
    VertexDescriptor packed;
    packed.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    packed.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7, 0);
    GrowingMesh mesh(2, 2, packed, ATTRIBUTETYPE_U16);
    std::vector<GrownVertex> vertices = Vertices(5, 1);
    mesh.AddVertices(1, vertices.data(), PositionTexture());
    short uv[2] = {};
    ASSERT_TRUE(mesh.GetVertexUnit()->GetVertexStream(ATTRIBUTEUSAGE_TEXTURE, 0)->Extract(
        uv, AttributeDescription(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7), 0, 1));
    EXPECT_EQ(32, uv[0]);   // 0.25 with 7 fraction bits
    EXPECT_EQ(-640, uv[1]); // -5
    EXPECT_EQ(Range(5, 1), PositionsX(mesh, 1));
}

// Int indices are stored as U16. One append of five onto a single index takes the count to 6,
// which passes 2 and then 4, so the capacity reaches 8.
TEST_F(GrowingMeshTest, IndicesAreConvertedAndGrow) {
    GrowingMesh mesh(4, 2, PositionTexture(), ATTRIBUTETYPE_U16);
    mesh.AddIndex(7);
    int more[] = {1, 2, 3, 65535, 4};
    mesh.AddIndices(5, more);
    EXPECT_EQ(6, mesh.GetIndexCount());
    EXPECT_EQ(8, mesh.GetMaxIndexCount()); // 2 -> 4 -> 8 for one append of five
    EXPECT_EQ((std::vector<int>{7, 1, 2, 3, 65535, 4}), GrownIndices(mesh));
}

TEST_F(GrowingMeshTest, ThirtyTwoBitIndicesFallBackToSixteen) {
    const int warnings = Debug::Instance()->GetWarningCount();
    // Asking for U32 indices logs a warning and stores U16 instead.
    GrowingMesh mesh(4, 2, PositionTexture(), ATTRIBUTETYPE_U32);
    EXPECT_GT(Debug::Instance()->GetWarningCount(), warnings);
    EXPECT_EQ(ATTRIBUTETYPE_U16, mesh.GetIndexStream()->GetDescription().type);
    int indices[] = {9, 8, 7, 6, 5};
    mesh.AddIndices(2, indices);
    // This append takes the count to 5 and grows the stream from 2 to 4 to 8. The copy into the
    // new storage must use the 2-byte size actually stored, not the 4 bytes requested.
    mesh.AddIndices(3, indices + 2); // grows: the copy uses the stored 16-bit size
    EXPECT_EQ((std::vector<int>{9, 8, 7, 6, 5}), GrownIndices(mesh));
}

// Three vertices into room for 2 grow the capacity to 4. ClearVertices resets only the vertex
// count, so the capacity stays 4, the 3 indices stay, and the next 2 vertices are written from
// element 0 without growing.
TEST_F(GrowingMeshTest, ClearVerticesKeepsStorageAndIndices) {
    GrowingMesh mesh(2, 4, PositionTexture(), ATTRIBUTETYPE_U16);
    std::vector<GrownVertex> vertices = Vertices(0, 3);
    mesh.AddVertices(3, vertices.data());
    int indices[] = {0, 1, 2};
    mesh.AddIndices(3, indices);
    mesh.ClearVertices();
    EXPECT_EQ(0, mesh.GetVertexCount());
    EXPECT_EQ(4, mesh.GetMaxVertexCount());
    EXPECT_EQ(3, mesh.GetIndexCount());
    std::vector<GrownVertex> next = Vertices(10, 2);
    mesh.AddVertices(2, next.data());
    EXPECT_EQ(Range(10, 2), PositionsX(mesh, 2));
    EXPECT_EQ(4, mesh.GetMaxVertexCount());
}

// Zero and negative counts are ignored: the null pointers are not read and nothing grows.
TEST_F(GrowingMeshTest, EmptyAndNegativeAppendsChangeNothing) {
    GrowingMesh mesh(2, 2, PositionTexture(), ATTRIBUTETYPE_U16);
    mesh.AddVertices(0, nullptr);
    mesh.AddVertices(-3, nullptr);
    mesh.AddIndices(-1, nullptr);
    EXPECT_EQ(0, mesh.GetVertexCount());
    EXPECT_EQ(2, mesh.GetMaxVertexCount());
    EXPECT_EQ(0, mesh.GetIndexCount());
}

TEST_F(GrowingMeshTest, DeviceBuffersHoldConsoleByteOrder) {
    GrowingMesh mesh(2, 2, PositionTexture(), ATTRIBUTETYPE_U16);
    std::vector<GrownVertex> vertices = Vertices(1, 1);
    mesh.AddVertices(1, vertices.data());
    VertexUnit* unit = mesh.GetVertexUnit();
    // Reads the stored bytes directly through a read-only lock on the vertex unit.
    ASSERT_TRUE(unit->Lock(0, 0, 1, LOCKFLAG_READONLY));
    const auto* bytes = static_cast<const unsigned char*>(unit->GetLockedData());
    EXPECT_EQ(0x3F, bytes[0]); // 1.0f = 0x3F800000, most significant byte first
    EXPECT_EQ(0x80, bytes[1]);
    unit->Unlock();
}

// With position in buffer 0 and texture in buffer 1, growth must copy both buffers. The 1 + 4 = 5
// vertices take the capacity from 2 through 4 to 8, and both attributes of all five vertices are
// checked afterwards.
TEST_F(GrowingMeshTest, EveryBufferOfTheLayoutMovesWhenItGrows) {
    VertexDescriptor split;
    split.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    split.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 1);
    ASSERT_EQ(2, split.GetBufferCount());
    GrowingMesh mesh(2, 2, split, ATTRIBUTETYPE_U16);
    // The source is one interleaved block, converted attribute by attribute into both buffers.
    std::vector<GrownVertex> first = Vertices(0, 1);
    mesh.AddVertices(1, first.data(), PositionTexture());
    std::vector<GrownVertex> second = Vertices(1, 4);
    mesh.AddVertices(4, second.data(), PositionTexture());
    EXPECT_EQ(8, mesh.GetMaxVertexCount());
    EXPECT_EQ(Range(0, 5), PositionsX(mesh, 5));
    float uv[10] = {};
    ASSERT_TRUE(mesh.GetVertexUnit()->GetVertexStream(ATTRIBUTEUSAGE_TEXTURE, 0)->Extract(
        uv, AttributeDescription(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0), 0, 5));
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(0.25f, uv[2 * i]) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(-i), uv[2 * i + 1]) << i;
    }
}

// Resizing sets the capacity directly, and growing to 16 keeps all six vertices and indices.
TEST_F(GrowingMeshTest, ResizingKeepsWhatFitsTheNewCapacity) {
    GrowingMesh mesh(8, 8, PositionTexture(), ATTRIBUTETYPE_U16);
    std::vector<GrownVertex> vertices = Vertices(0, 6);
    mesh.AddVertices(6, vertices.data());
    int indices[] = {5, 4, 3, 2, 1, 0};
    mesh.AddIndices(6, indices);

    mesh.ResizeVertexStream(16);
    mesh.ResizeIndexStream(16);
    EXPECT_EQ(16, mesh.GetVertexUnit()->GetSize());
    EXPECT_EQ(16, mesh.GetIndexStream()->GetSize());
    EXPECT_EQ(Range(0, 6), PositionsX(mesh, 6));
    EXPECT_EQ((std::vector<int>{5, 4, 3, 2, 1, 0}), GrownIndices(mesh));

    // Smaller storage keeps the first elements, and the counts in use follow it down so that
    // the next append starts inside the storage.
    mesh.ResizeVertexStream(3);
    mesh.ResizeIndexStream(4);
    EXPECT_EQ(3, mesh.GetMaxVertexCount());
    EXPECT_EQ(3, mesh.GetVertexCount());
    EXPECT_EQ(4, mesh.GetIndexCount());
    EXPECT_EQ(Range(0, 3), PositionsX(mesh, 3));
    EXPECT_EQ((std::vector<int>{5, 4, 3, 2}), GrownIndices(mesh));
    // With 4 indices in room for 4, one more makes 5, which doubles the capacity to 8.
    mesh.AddIndex(9);
    EXPECT_EQ(8, mesh.GetMaxIndexCount());
    EXPECT_EQ((std::vector<int>{5, 4, 3, 2, 9}), GrownIndices(mesh));
}
