/*
 * Builds the slalom pole models and saves them, together with the glow-ring markers, as GR2 files.
 * A MeshParts gathers the quads of one piece: its vertices, its triangle indices and the box
 * around its corners. Pole turns the post and the flag into two meshes, each with its own
 * one-colour texture and material, both bound to the single bone "pole". It then copies each
 * piece's box into its bone binding's OBB. Write saves two poles and two markers and stops at the
 * first failed save.
 */
#include "Tools/SampleDisc/SampleGateModels.h"

#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleModels.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using GateModelsFloats = ModelBuilder::Floats;
using Corner = std::array<float, 3>;

// A 2 x 2 texture of one colour.
Gr2ObjectPtr PlainTexture(const std::string& name, const SampleGateModels::Colour& colour) {
    // Four texels for the 2 × 2 picture, each the colour with full alpha, 16 bytes in all.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 4; ++i) {
        rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
    }
    return ModelBuilder::Texture(name, 2, 2, rgba);
}

// The vertices and triangles of one mesh under construction, and their box.
struct MeshParts {
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    Corner low{0, 0, 0};
    Corner high{0, 0, 0};

    // A quad a, b, c, d (counter-clockwise seen from the front) with its normal.
    void AddQuad(const std::array<Corner, 4>& corners, const Corner& normal) {
        // Indices count from the start of the whole mesh, so each quad's indices are offset by the
        // vertices already there.
        const int first = static_cast<int>(vertices.size());
        // Corner a takes texture coordinate (0, 1), b (1, 1), c (1, 0) and d (0, 0), so each quad
        // spans the whole texture.
        const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            const Corner& p = corners[static_cast<size_t>(i)];
            for (size_t axis = 0; axis < 3; ++axis) {
                // The first corner of the mesh sets the box rather than the zero start, so a piece
                // away from the origin, such as the flag at 1.3 up, does not stretch its box down
                // to 0.
                low[axis] = vertices.empty() ? p[axis] : std::min(low[axis], p[axis]);
                high[axis] = vertices.empty() ? p[axis] : std::max(high[axis], p[axis]);
            }
            vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType,
                                                    {{"Position", {p[0], p[1], p[2]}},
                                                     {"Normal", {normal[0], normal[1], normal[2]}},
                                                     {"TextureCoordinates0", {uvs[i][0], uvs[i][1]}}}));
        }
        // Two triangles a b c and a c d keep the corners' winding; for the second quad, first is
        // 4, giving 4 5 6 4 6 7.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
};

// The post: four sides of a square column standing on the origin.
MeshParts Post() {
    // With a width of 0.1, h is 0.05, so the post spans −0.05 to 0.05 in x and z and 0 to 1.8 up.
    const float h = SampleGateModels::POLE_WIDTH / 2.0f;
    const float top = SampleGateModels::POLE_HEIGHT;
    MeshParts post;
    // Front, back, right and left sides only; the column has no top or bottom.
    post.AddQuad({{{-h, 0, h}, {h, 0, h}, {h, top, h}, {-h, top, h}}}, {0, 0, 1});
    post.AddQuad({{{h, 0, -h}, {-h, 0, -h}, {-h, top, -h}, {h, top, -h}}}, {0, 0, -1});
    post.AddQuad({{{h, 0, h}, {h, 0, -h}, {h, top, -h}, {h, top, h}}}, {1, 0, 0});
    post.AddQuad({{{-h, 0, -h}, {-h, 0, h}, {-h, top, h}, {-h, top, -h}}}, {-1, 0, 0});
    return post;
}

// The flag: a panel hanging from the top of the post towards the gate's middle, seen from
// both sides of the course.
MeshParts Flag() {
    const float top = SampleGateModels::POLE_HEIGHT;
    // The panel is 0.5 high, from 1.3 to 1.8, and reaches 0.6 along −x in the plane z = 0.
    const float bottom = top - 0.5f;
    MeshParts flag;
    flag.AddQuad({{{0, bottom, 0}, {-0.6f, bottom, 0}, {-0.6f, top, 0}, {0, top, 0}}}, {0, 0, 1});
    // The same corners in the opposite order, with the opposite normal, form the panel's back
    // face.
    flag.AddQuad({{{-0.6f, bottom, 0}, {0, bottom, 0}, {0, top, 0}, {-0.6f, top, 0}}}, {0, 0, -1});
    return flag;
}

} // namespace

Gr2ObjectPtr SampleGateModels::Pole(const std::string& fileName, const Colour& flagColour) {
    const Gr2ObjectPtr postTexture = PlainTexture("post.tga", Colour{235, 235, 235});
    const Gr2ObjectPtr flagTexture = PlainTexture("flag.tga", flagColour);
    ModelBuilder::FileParts file;
    file.textures = {postTexture, flagTexture};
    // The post is the first piece, and so the first mesh in the file.
    const struct {
        const char* name;
        MeshParts parts;
        Gr2ObjectPtr texture;
    } pieces[] = {{"post", Post(), postTexture}, {"flag", Flag(), flagTexture}};
    for (const auto& piece : pieces) {
        const std::string name = piece.name;
        file.materials.push_back(ModelBuilder::Material(
            name, nullptr, {{"Diffuse Color", ModelBuilder::Material(name + ".tga", piece.texture, {})}}));
        file.vertexDatas.push_back(ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, piece.parts.vertices));
        // One triangle group covers every triangle from index 0 with the mesh's only material: 8
        // triangles for the post, 4 for the flag.
        const int triangles = static_cast<int>(piece.parts.indices.size() / 3);
        file.topologies.push_back(ModelBuilder::Topology(piece.parts.indices, {{{0, 0, triangles}}}));
        file.meshes.push_back(
            ModelBuilder::Mesh(name, file.vertexDatas.back(), file.topologies.back(), {file.materials.back()}, {"pole"}));
        // The game measures a mesh by its bone binding's box (the pole's width among others).
        const Gr2ObjectPtr& binding = file.meshes.back()->members["BoneBindings"].objects.front();
        const Corner& low = piece.parts.low;
        const Corner& high = piece.parts.high;
        // The post's box is (−0.05, 0, −0.05) to (0.05, 1.8, 0.05) and the flag's is (−0.6, 1.3,
        // 0) to (0, 1.8, 0).
        binding->Numbers("OBBMin", {low[0], low[1], low[2]}).Numbers("OBBMax", {high[0], high[1], high[2]});
    }
    // The one bone sits at the origin with no parent (−1).
    const Gr2ObjectPtr skeleton = ModelBuilder::Skeleton("pole", {ModelBuilder::Bone{"pole", -1, {0, 0, 0}}});
    return ModelBuilder::ModelFile(fileName, "pole", skeleton, file);
}

bool SampleGateModels::Write(const std::filesystem::path& root, std::string& error) {
    // The && chain stops at the first failed save, leaving that save's message in error.
    return SampleModels::Save(root, BLUE_POLE, Pole("sm_Slalomgate_blue01", Colour{40, 80, 220}), error) &&
           SampleModels::Save(root, RED_POLE, Pole("sm_Slalomgate_red01", Colour{220, 40, 40}), error) &&
           SampleModels::Save(root, BLUE_MARKER, SampleModels::GlowRings("gate_blips_cylinders_blue", {60, 120, 255}),
                              error) &&
           SampleModels::Save(root, RED_MARKER, SampleModels::GlowRings("gate_blips_cylinders_red", {255, 60, 60}),
                              error);
}
