/*
 * Checks that MeshDeformer, built from a stored vertex layout and the render layout that Strip and
 * CreateDataTypeDefinition derive from it, fills the render layout's single colour word from the
 * stored colour channels. Each case stores the colour with a different member type or width, skins
 * one vertex, and checks the packed word in both byte orders.
 */
#include "Library/GrannyKit/MeshDeformer.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/Granny/GrannyVertexLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// One case: a label, the stored colour member, its raw bytes, and the word expected in the render
// vertex.
struct StoredColour {
    const char* what;
    DataTypeDefinition colour;
    std::vector<unsigned char> bytes;
    u32 word;
};

// Copies the floats' bytes in the machine's own order, which is how a stored vertex holds them.
std::vector<unsigned char> FloatBytes(std::initializer_list<float> values) {
    std::vector<unsigned char> bytes(values.size() * sizeof(float));
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

// The render layout packs a colour into one word; skinning must fill that word from the stored
// channels instead of leaving it 0 because the stored member is of another type and width.
TEST(GrannySkinnedColours, SkinnedVerticesCarryTheStoredColourPackedRedFirst) {
    // Three bytes get an alpha of FF; floats scale to bytes, so 0.5 gives 0x7F and 1.0 gives 0xFF.
    const StoredColour cases[] = {
        {"four bytes", {NormalUInt8Member, "DiffuseColor0", nullptr, 4}, {0x11, 0x22, 0x33, 0x44}, 0x11223344u},
        {"three bytes", {UInt8Member, "DiffuseColor0", nullptr, 3}, {0x11, 0x22, 0x33}, 0x112233FFu},
        {"bytes with a fraction", {UInt8Member, "DiffuseColor0~f8", nullptr, 4}, {1, 2, 3, 4}, 0x01020304u},
        {"four floats", {Real32Member, "DiffuseColor0", nullptr, 4}, FloatBytes({1.0f, 0.5f, 0.0f, 1.0f}),
         0xFF7F00FFu},
    };
    for (const StoredColour& c : cases) {
        const DataTypeDefinition stored[] = {{Real32Member, "Position", nullptr, 3}, c.colour, {}};
        VertexDescriptor storedDescriptor;
        GrannyVertexLayout::GetVertexDescriptor(stored, storedDescriptor);
        VertexDescriptor render;
        GrannyVertexLayout::Strip(storedDescriptor, render, false);
        const std::unique_ptr<DataTypeDefinition[]> output = GrannyVertexLayout::CreateDataTypeDefinition(render);
        const MeshDeformer deformer(stored, output.get());

        std::vector<unsigned char> vertex = FloatBytes({1.0f, 2.0f, 3.0f});
        vertex.insert(vertex.end(), c.bytes.begin(), c.bytes.end());
        // The input stride is 12 position bytes plus the colour's own bytes.
        ASSERT_EQ(static_cast<int>(vertex.size()), deformer.GetInputStride()) << c.what;
        std::vector<unsigned char> out(static_cast<std::size_t>(deformer.GetOutputStride()), 0);
        // The render vertex is 12 position bytes and one 4-byte colour word, which is why the word
        // is read at offset 12.
        ASSERT_EQ(out.size(), 16u) << c.what;
        const int bone = 0;
        // One vertex bound to bone 0 with the identity matrix, so the position passes through and
        // only the colour is tested.
        deformer.Deform(&bone, 1, &Matrix4::IDENTITY, 1, 1, vertex.data(), out.data());
        u32 word = 0;
        std::memcpy(&word, out.data() + 12, sizeof(word));
        EXPECT_EQ(word, c.word) << c.what;
        // Into a locked vertex buffer the word goes in the console's order, red byte first.
        deformer.Deform(&bone, 1, &Matrix4::IDENTITY, 1, 1, vertex.data(), out.data(), true);
        std::memcpy(&word, out.data() + 12, sizeof(word));
        EXPECT_EQ(word, __builtin_bswap32(c.word)) << c.what;
    }
    GrannyVertexLayout::ClearNames();
}

}  // namespace
