/*
 * Builds the sample level's sky as a model file and as a sky dome entry in the level's settings.
 * SkyPixels paints a small RGBA picture and SphereGeometry builds a unit sphere's vertices and
 * indices. Model wraps both in a material, a one-bone skeleton and a single-mesh file, and Write
 * saves that file under MODEL_FILE. AddTo writes only settings: it names the model through
 * MODEL_SETTING and does not call Model or Write.
 */
#include "Tools/SampleDisc/SampleSky.h"

#include "Game/GameElements/SkyDome.h"
#include "Game/World/World.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleModels.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// 24 slices by 12 stacks give 25 × 13 = 325 vertices; the extra column repeats the seam so that u
// reaches 1.
constexpr int SLICES = 24;
constexpr int STACKS = 12;
constexpr int TEXTURE_WIDTH = 32;
constexpr int TEXTURE_HEIGHT = 32;
constexpr float SKY_PI = 3.14159265f;

std::uint8_t SkyMix(float a, float b, float t) {
    return static_cast<std::uint8_t>(std::clamp(a + (b - a) * t, 0.0f, 255.0f));
}

// Top row first: deep blue at the zenith, a pale haze at the horizon (the middle row) and below
// it, and soft clouds in the rows just above the horizon, thicker every few columns.
std::vector<std::uint8_t> SkyPixels() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < TEXTURE_HEIGHT; ++y) {
        // 0 at the top row, rising to 1 at row 16 and held there, so rows 16 to 31 share the haze
        // colour; at row 8 it is 0.5, giving red 140.
        const float height = std::min(1.0f, static_cast<float>(y) / (TEXTURE_HEIGHT / 2));
        for (int x = 0; x < TEXTURE_WIDTH; ++x) {
            float r = 60.0f + 160.0f * height;
            float g = 110.0f + 125.0f * height;
            float b = 210.0f + 40.0f * height;
            // band peaks at row 12 and is above zero only on rows 9 to 15; puff makes three bright
            // lobes across the 32 columns.
            const float band = 1.0f - std::fabs(static_cast<float>(y) - 12.0f) / 4.0f;
            const float puff = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 2.0f * SKY_PI * 3.0f / TEXTURE_WIDTH);
            const float cloud = std::clamp(band, 0.0f, 1.0f) * puff;
            // Each pixel is four bytes with alpha always opaque, giving 32 × 32 × 4 = 4096 bytes.
            rgba.insert(rgba.end(), {SkyMix(r, 250.0f, cloud), SkyMix(g, 250.0f, cloud), SkyMix(b, 252.0f, cloud), 255});
        }
    }
    return rgba;
}

// A unit sphere of rings from the zenith down; every triangle is written with both windings so
// that it shows from inside whatever the culling.
void SphereGeometry(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices) {
    for (int stack = 0; stack <= STACKS; ++stack) {
        const float v = static_cast<float>(stack) / STACKS;
        const float polar = v * SKY_PI;
        for (int slice = 0; slice <= SLICES; ++slice) {
            const float u = static_cast<float>(slice) / SLICES;
            const float azimuth = u * 2.0f * SKY_PI;
            const float x = std::sin(polar) * std::cos(azimuth);
            // y is cos(polar), so stack 0 is the zenith at +1 and stack 12 the bottom at -1.
            const float y = std::cos(polar);
            const float z = std::sin(polar) * std::sin(azimuth);
            // The normal is the negated position, so it points in towards a viewer at the centre.
            vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType, {{"Position", {x, y, z}},
                                                                                    {"Normal", {-x, -y, -z}},
                                                                                    {"TextureCoordinates0", {u, v}}}));
        }
    }
    const int row = SLICES + 1;
    for (int stack = 0; stack < STACKS; ++stack) {
        for (int slice = 0; slice < SLICES; ++slice) {
            const int a = stack * row + slice;
            const int b = a + row;
            // The first six indices are the quad's two triangles and the last six repeat them with
            // the order reversed; 288 quads make 3456 indices.
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1, a, a + 1, b, a + 1, b + 1, b});
        }
    }
}

}  // namespace

Gr2ObjectPtr SampleSky::Model() {
    Gr2ObjectPtr texture = ModelBuilder::Texture("sky.tga", TEXTURE_WIDTH, TEXTURE_HEIGHT, SkyPixels());
    // The picture is the material's diffuse map, as exported materials carry theirs.
    Gr2ObjectPtr material =
        ModelBuilder::Material("sky", nullptr, {{"Diffuse Color", ModelBuilder::Material("sky_map", texture, {})}});
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    SphereGeometry(vertices, indices);
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices);
    // 3456 / 3 = 1152 triangles, all placed in the one group below.
    const int triangles = static_cast<int>(indices.size() / 3);
    Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, triangles}}});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh("sky", vertexData, topology, {material}, {"sky"});
    // The bone's box, by which the sky dome measures its layers.
    for (const Gr2ObjectPtr& binding : mesh->members["BoneBindings"].objects) {
        // A box of ±1 on each axis encloses the unit sphere exactly.
        binding->Numbers("OBBMin", {-1.0, -1.0, -1.0}).Numbers("OBBMax", {1.0, 1.0, 1.0});
    }
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton("sky", {ModelBuilder::Bone{"sky", -1, {0, 0, 0}}});
    return ModelBuilder::OneMeshFile("SampleSky", "sky", texture, material, skeleton, vertexData, topology, mesh);
}

bool SampleSky::Write(const std::filesystem::path& root, std::string& error) {
    return SampleModels::Save(root, MODEL_FILE, Model(), error);
}

void SampleSky::AddTo(TextSettingsWriter& writer) {
    SkyDome sky;
    sky.SetName(World::SKY_DOME_MEMBER_NAME);
    sky.rotationSpeed = ROTATION_SPEED;
    // Only the first layer is filled in, and both offsets are negative, which places it below the
    // eye.
    sky.layers[0].modelName = MODEL_SETTING;
    sky.layers[0].upperOffset = UPPER_OFFSET;
    sky.layers[0].lowerOffset = LOWER_OFFSET;
    writer.AddObject(&sky, false);
}
