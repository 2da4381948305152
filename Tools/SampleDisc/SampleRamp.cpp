/*
 * Builds the kicker from one list of triangles, as a textured GR2 model and as a collision mesh,
 * so that the two shapes match. Faces gives twelve triangles in the ramp's frame. Model gives
 * every corner its own vertex with the face's flat normal and writes a one-mesh file with a wood
 * texture and a single-bone skeleton. Collision adds each face's corners as new vertices and
 * builds the tree. Write saves the model first and then the collision, and stops at the first
 * failure.
 */
#include "Tools/SampleDisc/SampleRamp.h"

#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleModels.h"

#include <algorithm>
#include <cstdint>

namespace {

// A board of planks: light wood with a darker seam every eighth texel.
Gr2ObjectPtr WoodTexture() {
    constexpr int SIZE = 16;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Rows 0 and 8 are the seams. The grain adds 0 to 10, so channels top out at 200 and
            // never overflow; for example, x=3 and y=2 give grain 5 and the colour (195,140,85).
            const bool seam = y % 8 == 0;
            const std::uint8_t grain = static_cast<std::uint8_t>((x * 7 + y * 3) % 11);
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>((seam ? 120 : 190) + grain),
                                     static_cast<std::uint8_t>((seam ? 80 : 135) + grain),
                                     static_cast<std::uint8_t>((seam ? 45 : 80) + grain), 255});
        }
    }
    // 16 × 16 texels at four bytes each give 1024 bytes.
    return ModelBuilder::Texture("SampleRampWood.tga", SIZE, SIZE, rgba);
}

Vector3 NormalOf(const SampleRamp::Triangle& face) {
    // With counter-clockwise winding, this cross product order points the normal out of the wedge.
    Vector3 normal = (face[1] - face[0]).CrossProduct(face[2] - face[0]);
    normal.Normalize();
    return normal;
}

}  // namespace

std::vector<SampleRamp::Triangle> SampleRamp::Faces() {
    // Half extents: x = 2 and z = 2.5.
    const float x = WIDTH / 2.0f;
    const float z = LENGTH / 2.0f;
    // Corners: b = bottom, t = top; l/r = -x/+x; u/d = uphill (-z) / downhill (+z) end.
    const Vector3 blu(-x, -SKIRT, -z), bru(x, -SKIRT, -z), bld(-x, -SKIRT, z), brd(x, -SKIRT, z);
    // The top rises from 0 at the uphill end to LIP_HEIGHT at the downhill end, while the bottom
    // sits SKIRT under the snow.
    const Vector3 tlu(-x, 0.0f, -z), tru(x, 0.0f, -z), tld(-x, LIP_HEIGHT, z), trd(x, LIP_HEIGHT, z);
    // Two triangles each for the running surface, the lip, the uphill skirt and the base, and four
    // for the sides.
    return {
        // The running surface, rising towards the lip.
        {tlu, tld, trd}, {tlu, trd, tru},
        // The lip's face, downhill.
        {bld, brd, trd}, {bld, trd, tld},
        // The sides.
        {blu, bld, tld}, {blu, tld, tlu}, {bru, trd, brd}, {bru, tru, trd},
        // The skirt's uphill edge and the base.
        {blu, tlu, tru}, {blu, tru, bru}, {blu, bru, brd}, {blu, brd, bld},
    };
}

Gr2ObjectPtr SampleRamp::Model() {
    // Every triangle gets the same three UVs, so each face shows the same half of the texture.
    const float uvs[3][2] = {{0, 0}, {1, 0}, {1, 1}};
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    // These corners bound every face and are stored as the bone binding's box.
    Vector3 low(-WIDTH / 2.0f, -SKIRT, -LENGTH / 2.0f);
    Vector3 high(WIDTH / 2.0f, LIP_HEIGHT, LENGTH / 2.0f);
    for (const Triangle& face : Faces()) {
        const Vector3 normal = NormalOf(face);
        for (int corner = 0; corner < 3; ++corner) {
            const Vector3& p = face[static_cast<std::size_t>(corner)];
            // No vertex is shared, so each face keeps its own flat normal. This gives 36 vertices
            // indexed 0 to 35 in order.
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType,
                                                    {{"Position", {p.x, p.y, p.z}},
                                                     {"Normal", {normal.x, normal.y, normal.z}},
                                                     {"TextureCoordinates0", {uvs[corner][0], uvs[corner][1]}}}));
        }
    }
    const Gr2ObjectPtr texture = WoodTexture();
    const Gr2ObjectPtr material =
        ModelBuilder::Material("wood", nullptr, {{"Diffuse Color", ModelBuilder::Material("wood.tga", texture, {})}});
    const Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices);
    // Twelve triangles, all in one group that starts at triangle 0.
    const int triangles = static_cast<int>(indices.size() / 3);
    const Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, triangles}}});
    const Gr2ObjectPtr mesh = ModelBuilder::Mesh("ramp", vertexData, topology, {material}, {"ramp"});
    // front() needs the mesh to have at least one bone binding.
    mesh->members["BoneBindings"].objects.front()->Numbers("OBBMin", {low.x, low.y, low.z}).Numbers(
        "OBBMax", {high.x, high.y, high.z});
    // One root bone, with parent -1, at the origin.
    const Gr2ObjectPtr skeleton = ModelBuilder::Skeleton("ramp", {ModelBuilder::Bone{"ramp", -1, {0, 0, 0}}});
    return ModelBuilder::OneMeshFile("SampleRamp", "ramp", texture, material, skeleton, vertexData, topology, mesh);
}

ColbinWriter SampleRamp::Collision() {
    ColbinWriter writer;
    for (const Triangle& face : Faces()) {
        // Each vertex takes three floats, so this is the index the face's first new vertex will
        // get.
        const std::uint32_t first = static_cast<std::uint32_t>(writer.vertices.size() / 3);
        for (const Vector3& p : face) {
            writer.AddVertex(p.x, p.y, p.z);
        }
        writer.AddTriangle(first, first + 1, first + 2);
    }
    // The range is inclusive, triangles 0 to 11, so it must be set after every triangle has been
    // added.
    writer.models.push_back({"SampleRamp", 0, static_cast<std::uint32_t>(writer.indices.size() / 3) - 1});
    writer.StoreTree();
    return writer;
}

bool SampleRamp::Write(const std::filesystem::path& root, std::string& error) {
    const std::filesystem::path collision = root / COLLISION_FILE;
    // If the model fails to save, the collision file is not written, and the error comes from
    // whichever call failed.
    return SampleModels::Save(root, MODEL_FILE, Model(), error) &&
           HostFile::Write(collision, Collision().Build(), error);
}
