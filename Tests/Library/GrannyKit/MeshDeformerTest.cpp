#include "Library/GrannyKit/MeshDeformer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The byte weights the stored files hold take the deformer's table road; the same weights as
// floats take its general road. Both must give the same bits.
const DataTypeDefinition BYTE_WEIGHTS[] = {{Real32Member, "Position", nullptr, 3},
                                           {NormalUInt8Member, "BoneWeights", nullptr, 4},
                                           {UInt8Member, "BoneIndices", nullptr, 4},
                                           {Real32Member, "Normal", nullptr, 3},
                                           {Real32Member, "TextureCoordinates0", nullptr, 2},
                                           {}};
const DataTypeDefinition FLOAT_WEIGHTS[] = {{Real32Member, "Position", nullptr, 3},
                                            {Real32Member, "BoneWeights", nullptr, 4},
                                            {UInt8Member, "BoneIndices", nullptr, 4},
                                            {Real32Member, "Normal", nullptr, 3},
                                            {Real32Member, "TextureCoordinates0", nullptr, 2},
                                            {}};
const DataTypeDefinition OUTPUT[] = {{Real32Member, "Position", nullptr, 3},
                                     {Real32Member, "Normal", nullptr, 4},
                                     {Real32Member, "TextureCoordinates0", nullptr, 2},
                                     {Real32Member, "Color", nullptr, 1},
                                     {}};

struct Influences {
    unsigned char weights[4];
    unsigned char indices[4];
};

// Weights over two bones, unnormalised weights, no weight at all (the first index alone), an
// index beyond the binding, and four bones at once.
const Influences CASES[] = {{{160, 95, 0, 0}, {0, 1, 0, 0}},
                            {{10, 20, 30, 0}, {2, 0, 1, 0}},
                            {{0, 0, 0, 0}, {1, 2, 0, 0}},
                            {{128, 127, 0, 0}, {9, 1, 0, 0}},
                            {{1, 2, 3, 4}, {3, 2, 1, 0}}};

template <typename Weight>
void PutVertex(std::vector<unsigned char>& data, int v, const Influences& influences) {
    const float angle = 0.37f * static_cast<float>(v);
    const float position[3] = {std::cos(angle), 0.01f * static_cast<float>(v), std::sin(angle)};
    const float normal[3] = {std::cos(angle), 0.5f, std::sin(angle)};
    const float uv[2] = {0.25f, static_cast<float>(v)};
    auto put = [&data](const void* p, std::size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(p);
        data.insert(data.end(), bytes, bytes + n);
    };
    put(position, sizeof(position));
    for (const unsigned char w : influences.weights) {
        const Weight weight = static_cast<Weight>(w);
        put(&weight, sizeof(weight));
    }
    put(influences.indices, sizeof(influences.indices));
    put(normal, sizeof(normal));
    put(uv, sizeof(uv));
}

template <typename Weight>
std::vector<float> Skin(const DataTypeDefinition* layout, int vertexCount) {
    std::vector<unsigned char> input;
    for (int v = 0; v < vertexCount; ++v) {
        PutVertex<Weight>(input, v, CASES[v % (sizeof(CASES) / sizeof(CASES[0]))]);
    }
    const Matrix4 composites[4] = {Matrix4::CreateRotationY(0.3f) * Matrix4::CreateTranslation(1, 2, 3),
                                   Matrix4::CreateScale(1.5f, 0.5f, 2.0f) * Matrix4::CreateTranslation(-1, 0, 4),
                                   Matrix4::CreateRotationY(-1.1f), Matrix4::CreateTranslation(0.1f, 0.2f, 0.3f)};
    // Mesh bones 0 to 2 on skeleton bones 3, 1 and 0; mesh bone 3 is beyond the binding.
    const int bones[3] = {3, 1, 0};
    const MeshDeformer deformer(layout, OUTPUT);
    std::vector<float> output(static_cast<std::size_t>(vertexCount) * 10, -7.0f);
    deformer.Deform(bones, 3, composites, 4, vertexCount, input.data(), output.data());
    return output;
}

TEST(MeshDeformerRoads, ByteAndFloatWeightsGiveTheSameBits) {
    // More vertices than one block, ending inside a block.
    const int count = 150;
    const std::vector<float> bytes = Skin<unsigned char>(BYTE_WEIGHTS, count);
    const std::vector<float> floats = Skin<float>(FLOAT_WEIGHTS, count);
    ASSERT_EQ(bytes.size(), floats.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(std::memcmp(&bytes[i], &floats[i], sizeof(float)), 0)
            << "vertex " << i / 10 << " float " << i % 10 << ": " << bytes[i] << " against " << floats[i];
    }
    // Members the output has beyond the input are zeroed, the normal's fourth float included,
    // and copies arrive whole, in every vertex of every block.
    EXPECT_EQ(bytes[(count - 1) * 10 + 6], 0.0f);
    EXPECT_EQ(bytes[(count - 1) * 10 + 9], 0.0f);
    EXPECT_EQ(bytes[(count - 1) * 10 + 8], static_cast<float>(count - 1));
}

TEST(MeshDeformerRoads, AVertexWithoutWeightsFollowsItsFirstIndex) {
    const std::vector<float> out = Skin<unsigned char>(BYTE_WEIGHTS, 3);
    // Vertex 2 has no weights and first index 1: mesh bone 1 is skeleton bone 1.
    const Matrix4 bone = Matrix4::CreateScale(1.5f, 0.5f, 2.0f) * Matrix4::CreateTranslation(-1, 0, 4);
    const float angle = 0.37f * 2.0f;
    const Vector3 expected = bone * Vector3(std::cos(angle), 0.02f, std::sin(angle));
    EXPECT_NEAR(out[2 * 10 + 0], expected.x, 1e-5f);
    EXPECT_NEAR(out[2 * 10 + 1], expected.y, 1e-5f);
    EXPECT_NEAR(out[2 * 10 + 2], expected.z, 1e-5f);
}

}  // namespace
