#pragma once
#include "Library/Gr2Reader/Gr2File.h"
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Tools/Gr2Writer/CurveEncoder.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"
#include "Tools/Gr2Writer/ModelBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Model files for the reader's tests: written with the tools' writer, read from memory, and
// taken apart word by word to damage them.
//
// The run-time structures are packed: a field of one is handed to EXPECT_EQ and its kin (which
// take references) as a value, with a unary +, so that no reference binds to an unaligned field.
namespace Gr2TestFiles {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Write(const Gr2ObjectPtr& root, Gr2FileWriter::Options options = {}) {
    Bytes file;
    std::string error;
    EXPECT_TRUE(Gr2FileWriter(options).Write(root, file, error)) << error;
    return file;
}

inline std::unique_ptr<Gr2File> Load(const Bytes& file) {
    Gr2MemoryReader reader(file.data(), file.size());
    return Gr2Reader::ReadEntireFileFromReader(reader);
}

// The words of a file in its own byte order.
class Words {
public:
    Words(Bytes& file, bool littleEndian) : file(file), littleEndian(littleEndian) {}

    std::uint32_t Get(std::size_t offset) const {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= std::uint32_t{file[offset + i]} << (littleEndian ? 8 * i : 8 * (3 - i));
        }
        return value;
    }
    void Set(std::size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            file[offset + i] = static_cast<std::uint8_t>(value >> (littleEndian ? 8 * i : 8 * (3 - i)));
        }
    }
    std::size_t Header(std::uint32_t word) const { return 32 + 4 * word; }
    std::size_t Section(std::uint32_t index, std::uint32_t word) const {
        return 32 + Get(Header(3)) + 44 * index + 4 * word;
    }

private:
    Bytes& file;
    bool littleEndian;
};

// A skinned strip of four vertices with three bones, its material and texture, and an
// animation whose tracks use several encodings. Its vertices (weights and indices as bytes
// beside floats) are mixed-width objects.
inline Gr2ObjectPtr SampleTree() {
    using Bone = ModelBuilder::Bone;
    Gr2ObjectPtr info = ModelBuilder::FileInfo("strip.max");
    const std::vector<std::uint8_t> pixels{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 9};
    Gr2ObjectPtr texture = ModelBuilder::Texture("strip.tga", 2, 2, pixels);
    Gr2ObjectPtr detail = ModelBuilder::Material("detail", texture, {});
    Gr2ObjectPtr material = ModelBuilder::Material("strip", texture, {{"Diffuse Color", detail}});
    Gr2ObjectPtr skeleton =
        ModelBuilder::Skeleton("strip", {Bone{"root", -1, {0, 0, 0}}, Bone{"middle", 0, {0, 1, 0}}, Bone{"tip", 1, {0, 1, 0}}});
    std::vector<Gr2ObjectPtr> vertices;
    for (int i = 0; i < 4; ++i) {
        vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PWNT3432VertexType,
                                                {{"Position", {float(i % 2), float(i / 2) * 2.0f, 0.5f}},
                                                 {"BoneWeights", {200.0f + i, 55.0f - i, 0, 0}},
                                                 {"BoneIndices", {float(i / 2), float(i / 2 + 1), 0, 0}},
                                                 {"Normal", {0, 0, 1}},
                                                 {"TextureCoordinates0", {0.25f * i, 1.0f - 0.25f * i}}}));
    }
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PWNT3432VertexType, vertices);
    Gr2ObjectPtr topology = ModelBuilder::Topology({0, 1, 2, 2, 1, 3}, {{{0, 0, 2}}});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh("strip", vertexData, topology, {material}, {"root", "middle", "tip"});
    Gr2ObjectPtr model = ModelBuilder::Model("strip", skeleton, {mesh});
    Gr2ObjectPtr bend = ModelBuilder::TransformTrack(
        "middle", CurveEncoder::PackedQuaternion(8, 2, {0, 0.5f, 1}, {0, 0, 0, 1, 0, 0, 0.38268343f, 0.9238795f, 0, 0, 0.70710677f, 0.70710677f}),
        CurveEncoder::D3Constant32f({0, 1, 0}), nullptr);
    Gr2ObjectPtr still = ModelBuilder::TransformTrack("root", nullptr, CurveEncoder::DaK32fC32f(1, {0, 1}, {0, 0, 0, 0, 0.5f, 0}),
                                                      CurveEncoder::DaIdentity(9));
    Gr2ObjectPtr group = ModelBuilder::TrackGroup("strip", {still, bend});
    Gr2ObjectPtr animation = ModelBuilder::Animation("bend", 1.0f, 1.0f / 30, {group});
    info->Array("Textures", {texture})
        .Array("Materials", {material, detail})
        .Array("Skeletons", {skeleton})
        .Array("VertexDatas", {vertexData})
        .Array("TriTopologies", {topology})
        .Array("Meshes", {mesh})
        .Array("Models", {model})
        .Array("TrackGroups", {group})
        .Array("Animations", {animation});
    return info;
}

}  // namespace Gr2TestFiles
