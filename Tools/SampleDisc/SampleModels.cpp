#include "Tools/SampleDisc/SampleModels.h"

#include "Library/Gr2Reader/Curve.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/CurveEncoder.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"
#include "Tools/Gr2Writer/ModelBuilder.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using Floats = ModelBuilder::Floats;

// A 4 x 4 texture of planks: light and dark rows.
std::vector<std::uint8_t> CratePixels() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t shade = (y % 2 == 0) ? 180 : 120;
            rgba.insert(rgba.end(), {shade, static_cast<std::uint8_t>(shade * 3 / 4), 60, 255});
        }
    }
    return rgba;
}

// One face of the unit crate: four corners, their shared normal and texture coordinates.
void AddFace(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, const std::array<float, 3>& normal,
             const std::array<float, 3>& u, const std::array<float, 3>& v) {
    const int first = static_cast<int>(vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
        Floats position(3);
        for (int i = 0; i < 3; ++i) {
            position[i] = 0.5f * (normal[i] + c[0] * u[i] + c[1] * v[i]);
        }
        vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType,
                                                {{"Position", position},
                                                 {"Normal", {normal[0], normal[1], normal[2]}},
                                                 {"TextureCoordinates0", {(c[0] + 1) / 2, (c[1] + 1) / 2}}}));
    }
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

bool SampleModels::Save(const std::filesystem::path& root, const char* path, const Gr2ObjectPtr& tree,
                        std::string& error) {
    std::vector<std::uint8_t> bytes;
    const std::filesystem::path file = root / path;
    return Gr2FileWriter(Gr2FileWriter::Options{}).Write(tree, bytes, error) && HostFile::MakeParent(file, error) &&
           HostFile::WriteAll(file, bytes, error);
}

Gr2ObjectPtr SampleModels::RigidProp() {
    Gr2ObjectPtr texture = ModelBuilder::Texture("crate.tga", 4, 4, CratePixels());
    Gr2ObjectPtr material = ModelBuilder::Material("crate", texture, {});
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    AddFace(vertices, indices, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    AddFace(vertices, indices, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    AddFace(vertices, indices, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    AddFace(vertices, indices, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    AddFace(vertices, indices, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    AddFace(vertices, indices, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices);
    Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, 12}}});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh("crate", vertexData, topology, {material}, {"crate"});
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton("crate", {ModelBuilder::Bone{"crate", -1, {0, 0.5f, 0}}});
    Gr2ObjectPtr model = ModelBuilder::Model("crate", skeleton, {mesh});
    Gr2ObjectPtr info = ModelBuilder::FileInfo("SampleCrate");
    info->Array("Textures", {texture})
        .Array("Materials", {material})
        .Array("Skeletons", {skeleton})
        .Array("VertexDatas", {vertexData})
        .Array("TriTopologies", {topology})
        .Array("Meshes", {mesh})
        .Array("Models", {model});
    return info;
}

Gr2ObjectPtr SampleModels::SkinnedStrip() {
    // Three bones one unit apart up the y axis; the strip's vertex rows follow them, each row
    // weighted between the bone below and the bone above.
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(
        "strip", {ModelBuilder::Bone{"base", -1, {0, 0, 0}}, ModelBuilder::Bone{"middle", 0, {0, 1, 0}},
                  ModelBuilder::Bone{"top", 1, {0, 1, 0}}});
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    const int rows = 5;
    for (int row = 0; row < rows; ++row) {
        const float height = 0.5f * static_cast<float>(row);
        const int below = std::min(2, static_cast<int>(height));
        const int above = std::min(2, below + 1);
        const float share = height - static_cast<float>(below);
        const float weightBelow = std::round(255.0f * (1.0f - share));
        for (int side = 0; side < 2; ++side) {
            vertices.push_back(ModelBuilder::Vertex(
                Gr2TypeTree::PWNT3432VertexType,
                {{"Position", {side == 0 ? -0.2f : 0.2f, height, 0}},
                 {"BoneWeights", {weightBelow, 255.0f - weightBelow, 0, 0}},
                 {"BoneIndices", {static_cast<float>(below), static_cast<float>(above), 0, 0}},
                 {"Normal", {0, 0, 1}},
                 {"TextureCoordinates0", {static_cast<float>(side), height / 2}}}));
        }
        if (row > 0) {
            const int a = 2 * (row - 1);
            indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    Gr2ObjectPtr material = ModelBuilder::Material("strip", nullptr, {});
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PWNT3432VertexType, vertices);
    Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, 2 * (rows - 1)}}});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh("strip", vertexData, topology, {material}, {"base", "middle", "top"});
    Gr2ObjectPtr model = ModelBuilder::Model("strip", skeleton, {mesh});

    // The animation bends the middle and top bones about z by up to 45 degrees and back.
    const Floats knots{0, 0.5f, 1};
    Floats bend;
    for (float angle : {0.0f, 0.3926991f, 0.0f}) {
        bend.insert(bend.end(), {0, 0, std::sin(angle), std::cos(angle)});
    }
    std::vector<Gr2ObjectPtr> tracks{
        ModelBuilder::TransformTrack("base", CurveEncoder::D4Constant32f({0, 0, 0, 1}), CurveEncoder::D3Constant32f({0, 0, 0}),
                                     CurveEncoder::DaIdentity(9)),
        ModelBuilder::TransformTrack("middle", CurveEncoder::PackedQuaternion(Curve::D4nK16uC15u, 2, knots, bend),
                                     CurveEncoder::D3Constant32f({0, 1, 0}), CurveEncoder::DaIdentity(9)),
        ModelBuilder::TransformTrack("top", CurveEncoder::DaK32fC32f(2, knots, bend), CurveEncoder::D3Constant32f({0, 1, 0}),
                                     CurveEncoder::DaIdentity(9))};
    Gr2ObjectPtr group = ModelBuilder::TrackGroup("strip", tracks);
    Gr2ObjectPtr animation = ModelBuilder::Animation("bend", 1.0f, 1.0f / 30.0f, {group});
    Gr2ObjectPtr info = ModelBuilder::FileInfo("SampleStrip");
    info->Array("Materials", {material})
        .Array("Skeletons", {skeleton})
        .Array("VertexDatas", {vertexData})
        .Array("TriTopologies", {topology})
        .Array("Meshes", {mesh})
        .Array("Models", {model})
        .Array("TrackGroups", {group})
        .Array("Animations", {animation});
    return info;
}

bool SampleModels::Write(const std::filesystem::path& root, std::string& error) {
    return Save(root, RIGID_PROP, RigidProp(), error) && Save(root, SKINNED_STRIP, SkinnedStrip(), error);
}
