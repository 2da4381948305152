/*
 * Builds the sample forest's two GR2 models and its prop collection. Tree makes a fir from an
 * eight-segment cone crown standing on a square trunk, textured from a 4 by 4 two-colour picture.
 * Layout puts one flat triangle on each place. AddTo writes the collection, which names both
 * models by their setting paths and gives each place a scaled, turned and shaded copy. Places
 * supplies the positions for Layout and for AddTo's default argument, in the same order. FileOf
 * wraps any triangle list into one mesh, one-bone skeleton and model. Write saves only the two
 * models.
 */
#include "Tools/SampleDisc/SampleTrees.h"

#include "Game/GameElements/PropCollection.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Math/Matrix4.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleModels.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <cmath>

namespace {

using TreesFloats = ModelBuilder::Floats;

constexpr int CROWN_SEGMENTS = 8;
constexpr float TRUNK_HEIGHT = 1.0f;
constexpr float TRUNK_HALF = 0.2f;
// The texture's left half is the needles' green, the right half the bark's brown.
constexpr float NEEDLES_U = 0.25f;
// Both u values lie in the middle of their half, and every vertex takes v 0.5, so each face
// samples only needle or only bark texels.
constexpr float BARK_U = 0.75f;

// Both faces of every triangle: the collection draws the tree with the texture technique,
// whatever culling it leaves set.
void AddTriangle(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, const Vector3& a, const Vector3& b,
                 const Vector3& c, float u) {
    Vector3 normal = (b - a).CrossProduct(c - a);
    normal.Normalize();
    // Every triangle gets three vertices of its own, so each face is flat-shaded with its own
    // normal.
    const int first = static_cast<int>(vertices.size());
    for (const Vector3* p : {&a, &b, &c}) {
        vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType,
                                                {{"Position", {p->x, p->y, p->z}},
                                                 {"Normal", {normal.x, normal.y, normal.z}},
                                                 {"TextureCoordinates0", {u, 0.5f}}}));
    }
    // The second triple repeats the vertices in reverse order, giving the back face, which still
    // carries the front face's normal.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 1});
}

Gr2ObjectPtr FileOf(const char* name, const Gr2ObjectPtr& texture, const Gr2ObjectPtr& material,
                    const std::vector<Gr2ObjectPtr>& vertices, const std::vector<int>& indices,
                    const std::array<double, 3>& boxMin, const std::array<double, 3>& boxMax) {
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices);
    Gr2ObjectPtr topology =
        ModelBuilder::Topology(indices, {{{0, 0, static_cast<int>(indices.size() / 3)}}});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh(name, vertexData, topology, {material}, {name});
    // The box exported files carry, which sizes the tree's pictures.
    for (const Gr2ObjectPtr& binding : mesh->members["BoneBindings"].objects) {
        // The box is written onto each of the mesh's bone bindings.
        binding->Numbers("OBBMin", {boxMin[0], boxMin[1], boxMin[2]}).Numbers("OBBMax", {boxMax[0], boxMax[1], boxMax[2]});
    }
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(name, {ModelBuilder::Bone{name, -1, {0, 0, 0}}});
    Gr2ObjectPtr info = ModelBuilder::FileInfo(name);
    // The layout passes no texture, so its file has no Textures array.
    if (texture != nullptr) {
        info->Array("Textures", {texture});
    }
    info->Array("Materials", {material})
        .Array("Skeletons", {skeleton})
        .Array("VertexDatas", {vertexData})
        .Array("TriTopologies", {topology})
        .Array("Meshes", {mesh})
        .Array("Models", {ModelBuilder::Model(name, skeleton, {mesh})});
    return info;
}

}  // namespace

std::vector<Vector3> SampleTrees::Places() {
    std::vector<Vector3> places;
    // Thirteen rows from z -48 to 48, eight apart, each with an inner and an outer tree on both
    // sides, 52 in all. The inner inset alternates with the row: row 1 at z -40 puts trees at x
    // ±34 and ±44. Heights come from the slope's surface.
    for (int row = 0; row < 13; ++row) {
        const float z = -48.0f + 8.0f * static_cast<float>(row);
        for (const float side : {-1.0f, 1.0f}) {
            for (const float inset : {30.0f + 4.0f * static_cast<float>(row % 2), 44.0f}) {
                const float x = side * inset;
                places.emplace_back(x, SampleLevelModel::Height(x, z), z);
            }
        }
    }
    return places;
}

Gr2ObjectPtr SampleTrees::Tree() {
    std::vector<std::uint8_t> rgba;
    // Columns 0 and 1 hold needle green (40, 110, 50) and columns 2 and 3 hold bark brown (110,
    // 75, 40), all opaque.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool needles = x < 2;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(needles ? 40 : 110),
                                     static_cast<std::uint8_t>(needles ? 110 : 75),
                                     static_cast<std::uint8_t>(needles ? 50 : 40), 255});
        }
    }
    Gr2ObjectPtr texture = ModelBuilder::Texture("tree.tga", 4, 4, rgba);
    // The texture as a diffuse map, which is where the runtime looks for it.
    Gr2ObjectPtr material =
        ModelBuilder::Material("tree", nullptr, {{"Diffuse Color", ModelBuilder::Material("tree_map", texture, {})}});
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    const Vector3 apex(0.0f, HEIGHT, 0.0f);
    // Each of the eight 45-degree segments adds a side face from the apex and a floor face from
    // the trunk's top centre.
    for (int i = 0; i < CROWN_SEGMENTS; ++i) {
        const float a0 = 2.0f * 3.14159265f * static_cast<float>(i) / CROWN_SEGMENTS;
        const float a1 = 2.0f * 3.14159265f * static_cast<float>(i + 1) / CROWN_SEGMENTS;
        const Vector3 p0(CROWN_RADIUS * std::cos(a0), TRUNK_HEIGHT, CROWN_RADIUS * std::sin(a0));
        const Vector3 p1(CROWN_RADIUS * std::cos(a1), TRUNK_HEIGHT, CROWN_RADIUS * std::sin(a1));
        AddTriangle(vertices, indices, apex, p1, p0, NEEDLES_U);
        AddTriangle(vertices, indices, Vector3(0.0f, TRUNK_HEIGHT, 0.0f), p0, p1, NEEDLES_U);
    }
    const float h = TRUNK_HALF;
    // The trunk stands 0.4 wide on the ground at y 0. Each side below is a quad split into two
    // triangles.
    const Vector3 corners[] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = corners[i];
        const Vector3& b = corners[(i + 1) % 4];
        const Vector3 up(0.0f, TRUNK_HEIGHT, 0.0f);
        AddTriangle(vertices, indices, a, b, b + up, BARK_U);
        AddTriangle(vertices, indices, a, b + up, a + up, BARK_U);
    }
    const double r = CROWN_RADIUS;
    // The box spans x and z from -1.3 to 1.3 and y from 0 to 4.5.
    return FileOf("SampleTree", texture, material, vertices, indices, {-r, 0.0, -r}, {r, HEIGHT, r});
}

Gr2ObjectPtr SampleTrees::Layout() {
    Gr2ObjectPtr material = ModelBuilder::Material("layout", nullptr, {});
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    for (const Vector3& p : Places()) {
        // Its centre on the tree's place.
        AddTriangle(vertices, indices, p + Vector3(-0.5f, 0.0f, -0.3f), p + Vector3(0.0f, 0.0f, 0.6f),
                    p + Vector3(0.5f, 0.0f, -0.3f), 0.0f);
        // This drops the back face AddTriangle just added. Each place keeps one single-sided
        // triangle, whose corners average to the place itself: x (-0.5 + 0 + 0.5) / 3 = 0 and z
        // (-0.3 + 0.6 - 0.3) / 3 = 0.
        indices.resize(indices.size() - 3);
    }
    // A fixed box that covers every place, from x ±44 to z ±48.
    return FileOf("SampleTreeLayout", nullptr, material, vertices, indices, {-60.0, -20.0, -60.0}, {60.0, 20.0, 60.0});
}

void SampleTrees::AddTo(TextSettingsWriter& writer, const std::vector<Vector3>& places) {
    PropCollection forest;
    forest.SetName(ELEMENT_NAME);
    forest.modelName = MODEL_SETTING;
    forest.layoutName = LAYOUT_SETTING;
    forest.lodDistance = BILLBOARD_DISTANCE;
    // The place's index drives each copy's variation, so a copy keeps its look while the places
    // keep their order.
    int i = 0;
    for (const Vector3& p : places) {
        // Fixed variation in size, heading and shade, so that the rows do not look stamped.
        const float size = 0.8f + 0.04f * static_cast<float>((i * 7) % 10);
        // The heading grows by 0.7 radians a tree without wrapping.
        const float heading = 0.7f * static_cast<float>(i);
        // The shade ranges from 0.85 to 0.985 and repeats every ten trees; i = 1 gives 0.895.
        const float shade = 0.85f + 0.015f * static_cast<float>((i * 3) % 10);
        PropCollection::PropData copy;
        copy.transformation =
            Matrix4::CreateScale(size, size, size) * Matrix4::CreateRotationY(heading) * Matrix4::CreateTranslation(p);
        PropCollection::DeriveFromTransformation(copy);
        copy.color = Color(shade, shade, shade, 1.0f);
        forest.objects.push_back(copy);
        ++i;
    }
    writer.AddObject(&forest, true);
}

bool SampleTrees::Write(const std::filesystem::path& root, std::string& error) {
    // If the tree cannot be saved, the layout is not attempted, and error holds the failing save's
    // message.
    return SampleModels::Save(root, MODEL_FILE, Tree(), error) && SampleModels::Save(root, LAYOUT_FILE, Layout(), error);
}
