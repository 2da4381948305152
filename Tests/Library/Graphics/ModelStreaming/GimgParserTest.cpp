/*
 * Checks the file parser against images made by the sample writer. For versions 1 and 2, the
 * parser reads the image into a layout whose pointers lie inside the caller's bytes, and it leaves
 * those bytes unchanged. Each damaged sample must be refused with an error report. The writer's
 * colour packing and the index layout of a written display list are checked as well.
 */
#include "Library/Debug/Debug.h"
#include "Library/Graphics/ModelStreaming/GimgFormat.h"
#include "Tests/Library/Graphics/ModelStreaming/GimgSamples.h"

#include <gtest/gtest.h>

namespace {

using namespace GimgSamples;

// Reads a vertex's big-endian float position from a buffer, where stride is the byte size of one
// vertex: 36 for the interleaved quad (12 position, 12 normal, 4 colour, 8 texture), or 12 for a
// separate position buffer.
Vector3 PositionAt(const GimgLayout::Buffer& buffer, u32 stride, u32 vertex) {
    const u8* p = buffer.data + vertex * stride;
    return Vector3(ReadBigF32(p), ReadBigF32(p + 4), ReadBigF32(p + 8));
}

class GimgParserVersions : public ::testing::TestWithParam<int> {};

TEST_P(GimgParserVersions, ReadsBackWhatTheWriterWrote) {
    Bytes bytes = Write(GetParam());
    ASSERT_FALSE(bytes.empty());
    // The copy lets the test prove that Parse only reads the image; the layout's pointers point
    // into bytes, so bytes must stay alive and unmoved while the layout is used.
    const Bytes original = bytes;
    GimgLayout layout;
    ASSERT_TRUE(GimgParser(bytes.data(), u32(bytes.size())).Parse(layout));
    EXPECT_EQ(original, bytes) << "the parser changed the image";

    EXPECT_EQ(GimgFormat::MAGIC_BASE + u32(GetParam()), layout.magic);
    ASSERT_EQ(2u, layout.materials.size());
    EXPECT_STREQ("Rock", layout.materials[1].name);
    ASSERT_EQ(2u, layout.materials[1].textures.size());
    EXPECT_STREQ("detail.tga", layout.materials[1].textures[1]);
    ASSERT_EQ(2u, layout.models.size());
    EXPECT_STREQ("Ground", layout.models[0].name);
    EXPECT_STREQ("Props", layout.models[1].name);
    ASSERT_EQ(2u, layout.models[0].meshes.size());

    const GimgLayout::Mesh& near = layout.models[0].meshes[0];
    EXPECT_STREQ("Near", near.name);
    EXPECT_TRUE(near.interleaved);
    EXPECT_EQ(4u, near.vertexCount);
    ASSERT_EQ(4u, near.attributes.size());
    EXPECT_EQ(ATTRIBUTEUSAGE_COLOR, near.attributes[2].usage);
    EXPECT_EQ(ATTRIBUTETYPE_U32, near.attributes[2].type);
    ASSERT_EQ(1u, near.buffers.size());
    EXPECT_EQ(4u * 36u, near.buffers[0].size);
    // Vertex 3 of the Near quad is (1, 0, 1); with a stride of 36 its position starts at byte 108
    // of the buffer.
    EXPECT_EQ(Vector3(1, 0, 1), PositionAt(near.buffers[0], 36, 3));
    EXPECT_EQ(Vector3(1, 0, 1), near.bounds.maxVertex);

    const GimgLayout::Mesh& far = layout.models[0].meshes[1];
    EXPECT_FALSE(far.interleaved);
    ASSERT_EQ(4u, far.buffers.size());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(i, far.attributes[i].bufferIndex);
    }
    // The separate Far quad keeps positions alone, 12 bytes each; vertex 2 is (0, 5, 1).
    EXPECT_EQ(Vector3(0, 5, 1), PositionAt(far.buffers[0], 12, 2));
    // Buffer 2 holds the colours, 4 bytes each, so byte 12 is the fourth vertex's colour, which
    // Quad wrote as 0xFFFFFFFF.
    EXPECT_EQ(0xFFFFFFFFu, ReadBig32(far.buffers[2].data + 12));
    ASSERT_EQ(1u, far.batches.size());
    EXPECT_EQ(1u, far.batches[0].materialIndex);
    EXPECT_EQ(2u, far.batches[0].primitiveCount);
    EXPECT_EQ(ATTRIBUTEUSAGE_INDEX, far.batches[0].indexDescription.usage);

    for (const GimgLayout::Model& model : layout.models) {
        for (const GimgLayout::Mesh& mesh : model.meshes) {
            for (const GimgLayout::Buffer& buffer : mesh.buffers) {
                // Every vertex buffer and every display list begins a whole number of
                // BUFFER_ALIGNMENT steps from the start of the image.
                EXPECT_EQ(0u, (buffer.data - bytes.data()) % GimgFormat::BUFFER_ALIGNMENT);
            }
            EXPECT_EQ(0u, (mesh.batches[0].data - bytes.data()) % GimgFormat::BUFFER_ALIGNMENT);
            // Only version 2 carries a triangle tree with a nonzero size for each mesh.
            EXPECT_EQ(GetParam() >= 2, mesh.tree != nullptr);
            EXPECT_EQ(GetParam() >= 2, mesh.treeSize > 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(V1AndV2, GimgParserVersions, ::testing::Values(1, 2));

// Each channel is clamped to 0..1, scaled by 255, rounded and packed with red highest: 0.5 gives
// 127.5, which rounds to 0x80; 2.0 clamps to 0xFF and -1.0 to 0; with three arguments, alpha comes
// out as 0xFF.
TEST(GimgWriter, AColourPacksRedHighestFromClampedRoundedChannels) {
    EXPECT_EQ(GimgWriter::Colour(1.0f, 0.0f, 0.0f), 0xFF0000FFu);
    EXPECT_EQ(GimgWriter::Colour(2.0f, -1.0f, 0.5f, 0.0f), 0xFF008000u);
    EXPECT_EQ(GimgWriter::Colour(0.2f, 0.4f, 0.6f, 0.8f), 0x336699CCu);
}

TEST(GimgParser, ReadsAFileWithoutMaterialsOrModels) {
    Bytes bytes;
    ASSERT_TRUE(GimgWriter::Write(1, {}, {}, bytes));
    GimgLayout layout;
    EXPECT_TRUE(GimgParser(bytes.data(), u32(bytes.size())).Parse(layout));
    EXPECT_TRUE(layout.models.empty());
}

TEST(GimgParser, ADisplayListsIndicesReadAsWritten) {
    Bytes bytes = Write(2);
    const GimgLayout layout = Parse(bytes);
    const GimgLayout::Batch& batch = layout.models[0].meshes[0].batches[0];
    // Triangles (0 2 1) (1 2 3): each vertex's index once per attribute.
    ASSERT_EQ(0x90, batch.data[0]);
    EXPECT_EQ(6u, ReadBig16(batch.data + 1));
    const u16 expected[] = {0, 2, 1, 1, 2, 3};
    for (u32 v = 0; v < 6; ++v) {
        for (u32 a = 0; a < 4; ++a) {
            EXPECT_EQ(expected[v], ReadBig16(batch.data + 3 + (v * 4 + a) * 2));
        }
    }
}

// Each damage is applied to a fresh version 2 image, so damages never stack; the parse must fail
// and must also raise the debug error count.
TEST(GimgParser, RefusesEveryDamagedFileWithAReport) {
    for (const Damage& damage : Damages()) {
        Bytes bytes = Write(2);
        Fields fields(bytes);
        damage.apply(fields);
        const int errors = Debug::Instance()->GetErrorCount();
        GimgLayout layout;
        EXPECT_FALSE(GimgParser(bytes.data(), u32(bytes.size())).Parse(layout)) << damage.what;
        EXPECT_LT(errors, Debug::Instance()->GetErrorCount()) << damage.what;
    }
}

}  // namespace
