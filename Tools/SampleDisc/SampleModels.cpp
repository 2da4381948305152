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

using ModelsFloats = ModelBuilder::Floats;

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

// A 4 x 4 texture of polished gold: light bands round the tube, so that the spin shows.
std::vector<std::uint8_t> GoldPixels() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool light = x % 2 == 0;
            rgba.insert(rgba.end(), {255, static_cast<std::uint8_t>(light ? 215 : 170), static_cast<std::uint8_t>(light ? 80 : 30), 255});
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
        ModelsFloats position(3);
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

// A 16 x 16 glow of the colour: strongest across the middle row and gone at the top and bottom
// rows, with brighter streaks along u so that its scrolling shows.
std::vector<std::uint8_t> GlowPixels(const SampleModels::Tint& tint) {
    constexpr int SIDE = 16;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < SIDE; ++y) {
        const float across = std::sin(3.1415927f * (static_cast<float>(y) + 0.5f) / SIDE);
        for (int x = 0; x < SIDE; ++x) {
            const float streak = (x % 4 == 0) ? 1.0f : 0.6f;
            rgba.insert(rgba.end(),
                        {tint.r, tint.g, tint.b, static_cast<std::uint8_t>(255.0f * across * across * streak)});
        }
    }
    return rgba;
}

// A material drawing the texture through its "Diffuse Color" map: the loader takes a material's
// textures from its maps only. With own set the texture is also on the material itself, for
// readers that look there.
Gr2ObjectPtr MappedMaterial(const std::string& name, const Gr2ObjectPtr& texture, bool own) {
    return ModelBuilder::Material(name, own ? texture : nullptr,
                                  {{"Diffuse Color", ModelBuilder::Material(name + ".tga", texture, {})}});
}

// The parts of a file of one textured model of one material.
struct TexturedModel {
    Gr2ObjectPtr texture;
    Gr2ObjectPtr material;
    Gr2ObjectPtr skeleton;
    std::vector<Gr2ObjectPtr> vertexDatas;
    std::vector<Gr2ObjectPtr> topologies;
    std::vector<Gr2ObjectPtr> meshes;
};

Gr2ObjectPtr TexturedFile(const std::string& fileName, const std::string& modelName, const TexturedModel& parts) {
    return ModelBuilder::ModelFile(fileName, modelName, parts.skeleton,
                                   {{parts.texture}, {parts.material}, parts.vertexDatas, parts.topologies, parts.meshes});
}

// An open band round the y axis of that radius between the two heights, facing out, added to
// the parts and bound to the bone "glow"; u goes twice round it so that the streaks stay narrow.
void AddBand(const std::string& name, float radius, float bottom, float top, TexturedModel& parts) {
    constexpr int SEGMENTS = 16;
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    for (int i = 0; i <= SEGMENTS; ++i) {
        const float angle = 2.0f * 3.1415927f * static_cast<float>(i) / SEGMENTS;
        const float x = std::sin(angle);
        const float z = std::cos(angle);
        for (float y : {bottom, top}) {
            vertices.push_back(ModelBuilder::Vertex(
                Gr2TypeTree::PNT332VertexType,
                {{"Position", {radius * x, y, radius * z}},
                 {"Normal", {x, 0, z}},
                 {"TextureCoordinates0", {2.0f * static_cast<float>(i) / SEGMENTS, y == bottom ? 1.0f : 0.0f}}}));
        }
        if (i > 0) {
            const int a = 2 * (i - 1);
            indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    parts.vertexDatas.push_back(ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices));
    parts.topologies.push_back(ModelBuilder::Topology(indices, {{{0, 0, 2 * SEGMENTS}}}));
    parts.meshes.push_back(
        ModelBuilder::Mesh(name, parts.vertexDatas.back(), parts.topologies.back(), {parts.material}, {"glow"}));
}

}  // namespace

Gr2ObjectPtr SampleModels::RigidProp() {
    TexturedModel parts;
    parts.texture = ModelBuilder::Texture("crate.tga", 4, 4, CratePixels());
    parts.material = MappedMaterial("crate", parts.texture, true);
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    AddFace(vertices, indices, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    AddFace(vertices, indices, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    AddFace(vertices, indices, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    AddFace(vertices, indices, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    AddFace(vertices, indices, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    AddFace(vertices, indices, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    parts.vertexDatas = {ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices)};
    parts.topologies = {ModelBuilder::Topology(indices, {{{0, 0, 12}}})};
    parts.meshes = {ModelBuilder::Mesh("crate", parts.vertexDatas[0], parts.topologies[0], {parts.material}, {"crate"})};
    parts.skeleton = ModelBuilder::Skeleton("crate", {ModelBuilder::Bone{"crate", -1, {0, 0.5f, 0}}});
    return TexturedFile("SampleCrate", "crate", parts);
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
    const ModelsFloats knots{0, 0.5f, 1};
    ModelsFloats bend;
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

bool SampleModels::Save(const std::filesystem::path& root, const char* path, const Gr2ObjectPtr& tree,
                        std::string& error) {
    std::vector<std::uint8_t> bytes;
    const std::filesystem::path file = root / path;
    return Gr2FileWriter(Gr2FileWriter::Options{}).Write(tree, bytes, error) && HostFile::Write(file, bytes, error);
}

Gr2ObjectPtr SampleModels::BoostGlow() {
    return GlowRings("SampleBoostGlow", Tint{255, 225, 130});
}

// A torus round the z axis: SEGMENTS round the hoop, SIDES round its tube; each quad's corners
// run round the hoop, then round the tube, so that its front faces out of the tube.
Gr2ObjectPtr SampleModels::BoostRing() {
    constexpr int SEGMENTS = 24;
    constexpr int SIDES = 8;
    constexpr float TURN = 2.0f * 3.1415927f;
    TexturedModel parts;
    parts.texture = ModelBuilder::Texture("gold.tga", 4, 4, GoldPixels());
    parts.material = MappedMaterial("gold", parts.texture, true);
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    for (int i = 0; i <= SEGMENTS; ++i) {
        const float round = TURN * static_cast<float>(i) / SEGMENTS;
        for (int j = 0; j <= SIDES; ++j) {
            const float tube = TURN * static_cast<float>(j) / SIDES;
            const float nx = std::cos(round) * std::cos(tube);
            const float ny = std::sin(round) * std::cos(tube);
            const float nz = std::sin(tube);
            vertices.push_back(ModelBuilder::Vertex(
                Gr2TypeTree::PNT332VertexType,
                {{"Position", {RING_RADIUS * std::cos(round) + RING_TUBE * nx, RING_RADIUS * std::sin(round) + RING_TUBE * ny,
                               RING_TUBE * nz}},
                 {"Normal", {nx, ny, nz}},
                 {"TextureCoordinates0", {4.0f * static_cast<float>(i) / SEGMENTS, static_cast<float>(j) / SIDES}}}));
            if (i > 0 && j > 0) {
                const int here = i * (SIDES + 1) + j;
                const int before = here - (SIDES + 1);
                indices.insert(indices.end(), {before - 1, here - 1, here, before - 1, here, before});
            }
        }
    }
    parts.vertexDatas = {ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices)};
    parts.topologies = {ModelBuilder::Topology(indices, {{{0, 0, 2 * SEGMENTS * SIDES}}})};
    parts.meshes = {ModelBuilder::Mesh("ring", parts.vertexDatas[0], parts.topologies[0], {parts.material}, {"ring"})};
    parts.skeleton = ModelBuilder::Skeleton("ring", {ModelBuilder::Bone{"ring", -1, {0, 0, 0}}});
    return TexturedFile("SampleBoostRing", "ring", parts);
}

Gr2ObjectPtr SampleModels::GlowRings(const std::string& fileName, const Tint& tint) {
    TexturedModel parts;
    parts.texture = ModelBuilder::Texture("glow.tga", 16, 16, GlowPixels(tint));
    parts.material = MappedMaterial("glow", parts.texture, false);
    // Round the middle of a unit prop standing on its centre, like the sample crate.
    AddBand("glowInner", 0.85f, -0.2f, 0.2f, parts);
    AddBand("glowOuter", 1.05f, -0.5f, 0.5f, parts);
    parts.skeleton = ModelBuilder::Skeleton("glow", {ModelBuilder::Bone{"glow", -1, {0, 0, 0}}});
    return TexturedFile(fileName, "glow", parts);
}

bool SampleModels::Write(const std::filesystem::path& root, std::string& error) {
    return Save(root, RIGID_PROP, RigidProp(), error) && Save(root, SKINNED_STRIP, SkinnedStrip(), error) &&
           Save(root, BOOST_GLOW, BoostGlow(), error) && Save(root, BOOST_RING, BoostRing(), error);
}
