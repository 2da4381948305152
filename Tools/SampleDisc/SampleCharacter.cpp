#include "Tools/SampleDisc/SampleCharacter.h"

#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector3.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/CurveEncoder.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/SampleDisc/SampleOutfits.h"

#include <algorithm>
#include <cmath>

namespace {

using CharacterFloats = ModelBuilder::Floats;
using CharacterVec = std::array<float, 3>;

CharacterFloats CharacterAboutX(float angle) { return {std::sin(angle / 2), 0, 0, std::cos(angle / 2)}; }

}  // namespace

ModelBuilder::Floats SampleCharacter::AboutZ(float angle) {
    return {0, 0, std::sin(angle / 2), std::cos(angle / 2)};
}

// A bone turning through the given orientations at evenly spaced knots over the duration.
Gr2ObjectPtr SampleCharacter::Turning(const ModelBuilder::Bone& bone, float duration, const std::vector<CharacterFloats>& orientations) {
    CharacterFloats knots;
    CharacterFloats controls;
    for (std::size_t i = 0; i < orientations.size(); ++i) {
        knots.push_back(duration * static_cast<float>(i) / static_cast<float>(orientations.size() - 1));
        controls.insert(controls.end(), orientations[i].begin(), orientations[i].end());
    }
    return ModelBuilder::TransformTrack(bone.name, CurveEncoder::DaK32fC32f(1, knots, controls),
                                        CurveEncoder::D3Constant32f({bone.position[0], bone.position[1], bone.position[2]}),
                                        CurveEncoder::DaIdentity(9));
}

Gr2ObjectPtr SampleCharacter::AnimationFile(const char* modelName, const char* name, float duration,
                                            const std::vector<Gr2ObjectPtr>& tracks) {
    Gr2ObjectPtr group = ModelBuilder::TrackGroup(modelName, tracks);
    Gr2ObjectPtr info = ModelBuilder::FileInfo(name);
    info->Array("TrackGroups", {group}).Array("Animations", {ModelBuilder::Animation(name, duration, 1.0f / 30.0f, {group})});
    return info;
}

const std::vector<ModelBuilder::Bone>& SampleCharacter::Bones() {
    static const std::vector<ModelBuilder::Bone> bones{
        {"pelvis", -1, {0, 1.0f, 0}},          {"spine", PELVIS, {0, 0.5f, 0}},     {"head", SPINE, {0, 0.6f, 0}},
        {"armL", SPINE, {0.35f, 0.45f, 0}},    {"armR", SPINE, {-0.35f, 0.45f, 0}}, {"legL", PELVIS, {0.15f, 0, 0}},
        {"legR", PELVIS, {-0.15f, 0, 0}}};
    return bones;
}

namespace {

// The texture coordinates of a box's corner: of its face's normal and of where the corner lies
// along each axis (0 at the box's low side, 1 at its high side).
using CornerUv = std::function<CharacterFloats(const CharacterVec& normal, const CharacterVec& along)>;

void AddBoxFaces(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, const CharacterVec& low,
                 const CharacterVec& high, int bone, const CornerUv& cornerUv) {
    const CharacterVec normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const CharacterVec& n : normals) {
        const int axis = n[0] != 0 ? 0 : (n[1] != 0 ? 1 : 2);
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const int first = static_cast<int>(vertices.size());
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& c : corners) {
            CharacterFloats position(3);
            CharacterVec along{};
            along[axis] = n[axis] > 0 ? 1.0f : 0.0f;
            along[u] = c[0];
            along[v] = c[1];
            for (int a = 0; a < 3; ++a) {
                position[a] = along[a] > 0 ? high[a] : low[a];
            }
            vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PWNT3432VertexType,
                                                    {{"Position", position},
                                                     {"BoneWeights", {255, 0, 0, 0}},
                                                     {"BoneIndices", {static_cast<float>(bone), 0, 0, 0}},
                                                     {"Normal", {n[0], n[1], n[2]}},
                                                     {"TextureCoordinates0", cornerUv(n, along)}}));
        }
        // Both windings, so the box shows whichever way the culling faces.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3, first, first + 2,
                                       first + 1, first, first + 3, first + 2});
    }
}

}  // namespace

void SampleCharacter::AddBox(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, const CharacterVec& low, const CharacterVec& high,
            int bone, const FaceUv& faceUv) {
    AddBoxFaces(vertices, indices, low, high, bone, [&faceUv](const CharacterVec& n, const CharacterVec& along) {
        // Each face over the whole picture: its first corner-wise axis across, its second up.
        const int axis = n[0] != 0 ? 0 : (n[1] != 0 ? 1 : 2);
        return faceUv ? faceUv(n) : CharacterFloats{along[(axis + 1) % 3], along[(axis + 2) % 3]};
    });
}

void SampleCharacter::AddBox(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, const CharacterVec& low,
                             const CharacterVec& high, int bone, const UvArea& area) {
    AddBoxFaces(vertices, indices, low, high, bone, [&area](const CharacterVec& n, const CharacterVec& along) {
        // Left to right as seen from outside: on the front (+z) along +x, on the right side (+x)
        // along -z, and so on round; the top and bottom faces across x.
        float across = along[0];
        float up = along[1];
        if (n[2] != 0) {
            across = n[2] > 0 ? along[0] : 1.0f - along[0];
        } else if (n[0] != 0) {
            across = n[0] > 0 ? 1.0f - along[2] : along[2];
        } else {
            up = n[1] > 0 ? 1.0f : 0.0f;
        }
        return CharacterFloats{area.u0 + across * (area.u1 - area.u0), area.v0 + (1.0f - up) * (area.v1 - area.v0)};
    });
}

namespace {

// A vertex of a tapered part, weighted wholly to one bone.
Gr2ObjectPtr TaperedVertex(const CharacterVec& position, const CharacterVec& normal, int bone, float u, float v) {
    return ModelBuilder::Vertex(Gr2TypeTree::PWNT3432VertexType,
                                {{"Position", {position[0], position[1], position[2]}},
                                 {"BoneWeights", {255, 0, 0, 0}},
                                 {"BoneIndices", {static_cast<float>(bone), 0, 0, 0}},
                                 {"Normal", {normal[0], normal[1], normal[2]}},
                                 {"TextureCoordinates0", {u, v}}});
}

// A triangle in both windings, so it shows whichever way the culling faces.
void TaperedTriangle(std::vector<int>& indices, int a, int b, int c) {
    indices.insert(indices.end(), {a, b, c, a, c, b});
}

float TaperedRadius(const SampleCharacter::Ring& ring) { return 0.5f * (ring.halfWidth + ring.halfDepth); }

}  // namespace

void SampleCharacter::AddTapered(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, float x,
                                 const std::vector<Ring>& rings, int bone, const UvArea& area, float dome, int sides) {
    if (rings.size() < 2 || sides < 3) {
        return;
    }
    const float top = rings.front().y;
    const float height = top - rings.back().y;
    const auto v = [&](float y) { return area.v0 + (height > 0.0f ? (top - y) / height : 0.0f) * (area.v1 - area.v0); };
    const int first = static_cast<int>(vertices.size());
    const int count = static_cast<int>(rings.size());
    for (int r = 0; r < count; ++r) {
        const Ring& ring = rings[static_cast<std::size_t>(r)];
        // The side leans in as far as the part narrows between the rings either side.
        const Ring& above = rings[static_cast<std::size_t>(std::max(r - 1, 0))];
        const Ring& below = rings[static_cast<std::size_t>(std::min(r + 1, count - 1))];
        const float rise = above.y - below.y;
        const float lean = rise > 0.0f ? (TaperedRadius(below) - TaperedRadius(above)) / rise : 0.0f;
        for (int column = 0; column <= sides; ++column) {
            // From the left side round the front to the right side, and round the back again.
            const float angle = 2.0f * Math::PI * static_cast<float>(column) / static_cast<float>(sides);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            CharacterVec normal{-c / std::max(ring.halfWidth, 0.001f), 0.0f, s / std::max(ring.halfDepth, 0.001f)};
            const float flat = std::hypot(normal[0], normal[2]);
            normal = {normal[0] / flat, lean, normal[2] / flat};
            const float length = std::sqrt(1.0f + lean * lean);
            const float across = 2.0f * static_cast<float>(column) <= static_cast<float>(sides)
                                     ? 2.0f * static_cast<float>(column) / static_cast<float>(sides)
                                     : 2.0f - 2.0f * static_cast<float>(column) / static_cast<float>(sides);
            vertices.push_back(TaperedVertex({x - ring.halfWidth * c, ring.y, ring.forward + ring.halfDepth * s},
                                             {normal[0] / length, normal[1] / length, normal[2] / length}, bone,
                                             area.u0 + across * (area.u1 - area.u0), v(ring.y)));
        }
    }
    const int row = sides + 1;
    for (int r = 0; r + 1 < count; ++r) {
        for (int column = 0; column < sides; ++column) {
            const int a = first + r * row + column;
            TaperedTriangle(indices, a, a + row, a + row + 1);
            TaperedTriangle(indices, a, a + row + 1, a + 1);
        }
    }
    // The caps: a fan from a middle that bulges beyond the end ring, so the end reads rounded.
    const float middle = 0.5f * (area.u0 + area.u1);
    for (const bool upper : {true, false}) {
        const Ring& ring = upper ? rings.front() : rings.back();
        const int centre = static_cast<int>(vertices.size());
        vertices.push_back(TaperedVertex({x, ring.y + (upper ? dome : -dome), ring.forward}, {0.0f, upper ? 1.0f : -1.0f, 0.0f},
                                         bone, middle, upper ? area.v0 : area.v1));
        const int rim = first + (upper ? 0 : (count - 1) * row);
        for (int column = 0; column < sides; ++column) {
            TaperedTriangle(indices, centre, rim + column, rim + column + 1);
        }
    }
}

void SampleCharacter::AddRound(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, const CharacterVec& centre,
                               const CharacterVec& radii, int bone, float down, const RoundCoordinates* more) {
    // Enough corners that the outline reads round at the size a figure is drawn.
    constexpr int ROWS = 8;
    const int first = static_cast<int>(vertices.size());
    // A closed part's last row is its bottom pole. The sine of the float nearest pi is not 0:
    // the row would be a ring a few hundred-millionths wide, and the triangles from the row above
    // to it slivers whose texture slope is near infinite wherever one covers a pixel, which costs
    // a software rasteriser's anisotropic filter minutes a frame. So both poles are points.
    const bool closed = down >= Math::PI;
    for (int row = 0; row <= ROWS; ++row) {
        const float latitude = down * static_cast<float>(row) / ROWS;
        const bool bottomPole = closed && row == ROWS;
        const float ring = bottomPole ? 0.0f : std::sin(latitude);
        const float height = bottomPole ? -1.0f : std::cos(latitude);
        for (int column = 0; column <= AROUND; ++column) {
            const float longitude = 2.0f * Math::PI * static_cast<float>(column) / AROUND;
            // From the back round to the front (u = 0.5) and back again: a picture's middle
            // columns lie on the face.
            const CharacterVec unit{-ring * std::sin(longitude), height, -ring * std::cos(longitude)};
            CharacterFloats position(3);
            CharacterFloats normal(3);
            float length = 0.0f;
            for (int axis = 0; axis < 3; ++axis) {
                position[axis] = centre[axis] + radii[axis] * unit[axis];
                normal[axis] = unit[axis] / radii[axis];
                length += normal[axis] * normal[axis];
            }
            for (float& n : normal) {
                n /= std::sqrt(length);
            }
            std::vector<std::pair<std::string, CharacterFloats>> values{
                {"Position", position},
                {"BoneWeights", {255, 0, 0, 0}},
                {"BoneIndices", {static_cast<float>(bone), 0, 0, 0}},
                {"Normal", normal},
                {"TextureCoordinates0", {static_cast<float>(column) / AROUND, latitude / Math::PI}}};
            if (more != nullptr) {
                for (auto& value : more->at({position[0], position[1], position[2]}, column)) {
                    values.push_back(std::move(value));
                }
            }
            vertices.push_back(ModelBuilder::Vertex(more != nullptr ? more->vertexType : Gr2TypeTree::PWNT3432VertexType, values));
        }
    }
    // Each quad of the grid as two triangles, both windings; at a pole one of the two has no
    // area (two of its corners are the pole) and is left out.
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < AROUND; ++column) {
            const int a = first + row * (AROUND + 1) + column;
            const int b = a + AROUND + 1;
            if (!(closed && row == ROWS - 1)) {
                indices.insert(indices.end(), {a, b, b + 1, a, b + 1, b});
            }
            if (row != 0) {
                indices.insert(indices.end(), {a, b + 1, a + 1, a, a + 1, b + 1});
            }
        }
    }
}

SampleCharacter::Vec SampleCharacter::Joint(const std::vector<ModelBuilder::Bone>& bones, int bone) {
    Vec at{};
    for (int b = bone; b >= 0 && b < static_cast<int>(bones.size()); b = bones[static_cast<std::size_t>(b)].parent) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            at[axis] += bones[static_cast<std::size_t>(b)].position[axis];
        }
    }
    return at;
}

void SampleCharacter::Pose(std::vector<Gr2ObjectPtr>& vertices, std::size_t first, const std::vector<Turn>& turns,
                           const Vec& offset) {
    for (std::size_t i = first; i < vertices.size(); ++i) {
        std::vector<double>& position = vertices[i]->members.at("Position").numbers;
        std::vector<double>& normal = vertices[i]->members.at("Normal").numbers;
        Vector3 p(static_cast<float>(position[0]), static_cast<float>(position[1]), static_cast<float>(position[2]));
        Vector3 n(static_cast<float>(normal[0]), static_cast<float>(normal[1]), static_cast<float>(normal[2]));
        for (const Turn& turn : turns) {
            const Quaternion q(Vector3(turn.axis[0], turn.axis[1], turn.axis[2]), turn.angle);
            const Vector3 pivot(turn.pivot[0], turn.pivot[1], turn.pivot[2]);
            p = q.Rotate(p - pivot) + pivot;
            n = q.Rotate(n);
        }
        position = {p.x + offset[0], p.y + offset[1], p.z + offset[2]};
        normal = {n.x, n.y, n.z};
    }
}

namespace {

// The showcase figure's picture: an outfit's over a strip of two cells, the face's colour and the
// cap's, which the head and the cap show.
constexpr std::uint32_t SHOWCASE_STRIP = 8;
constexpr std::uint8_t SHOWCASE_FACE[3] = {230, 185, 150};
constexpr std::uint8_t SHOWCASE_CAP[3] = {250, 220, 40};

SampleCharacter::Skin ShowcaseSkin() {
    const SampleTextures::Picture outfit = SampleOutfits::Outfit(SampleCharacterSet::OUTFIT_KIND, 1);
    SampleCharacter::Skin skin{"jacket", static_cast<int>(outfit.width), static_cast<int>(outfit.height + SHOWCASE_STRIP),
                               outfit.rgba};
    for (std::uint32_t y = 0; y < SHOWCASE_STRIP; ++y) {
        for (std::uint32_t x = 0; x < outfit.width; ++x) {
            const std::uint8_t* const colour = 2 * x < outfit.width ? SHOWCASE_FACE : SHOWCASE_CAP;
            skin.rgba.insert(skin.rgba.end(), {colour[0], colour[1], colour[2], 255});
        }
    }
    return skin;
}

// Every corner from `first` on showing one cell of the strip: 0 the face's, 1 the cap's.
void ShowcaseCell(std::vector<Gr2ObjectPtr>& vertices, std::size_t first, int cell, float outfitShare) {
    for (std::size_t i = first; i < vertices.size(); ++i) {
        vertices[i]->members.at("TextureCoordinates0").numbers = {0.25 + 0.5 * cell, 0.5 * (1.0 + outfitShare)};
    }
}

}  // namespace

// The riders' own padded figure (a man's), in one mesh with its picture embedded, so that a
// tool or a menu that shows the sample character alone shows the athlete the races show: the
// body of SampleCharacterSet::BodyParts in a snowboarder's outfit, a round head and a knitted cap.
Gr2ObjectPtr SampleCharacter::Model() {
    const Skin skin = ShowcaseSkin();
    // The outfit's share of the picture's height: the body's texture rows squeezed into it.
    const float outfitShare = 1.0f - static_cast<float>(SHOWCASE_STRIP) / static_cast<float>(skin.height);
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    for (const SampleCharacterSet::BodyPart& part : SampleCharacterSet::BodyParts('M')) {
        UvArea area = part.area;
        area.v0 *= outfitShare;
        area.v1 *= outfitShare;
        AddTapered(vertices, indices, part.x, part.rings, part.bone, area, part.dome);
    }
    const std::size_t head = vertices.size();
    AddRound(vertices, indices, {0.0f, 2.22f, 0.02f}, {0.16f, 0.19f, 0.17f}, HEAD);
    ShowcaseCell(vertices, head, 0, outfitShare);
    const std::size_t cap = vertices.size();
    AddRound(vertices, indices, {0.0f, 2.3f, 0.0f}, {0.18f, 0.2f, 0.18f}, HEAD, 0.6f * Math::PI);
    AddRound(vertices, indices, {0.0f, 2.54f, 0.0f}, {0.055f, 0.055f, 0.055f}, HEAD);
    ShowcaseCell(vertices, cap, 1, outfitShare);
    return SkinnedFile("SampleSkier", MODEL_NAME, Bones(), vertices, indices, skin);
}

Gr2ObjectPtr SampleCharacter::SkinnedFile(const std::string& fileName, const char* modelName,
                                          const std::vector<ModelBuilder::Bone>& bones,
                                          const std::vector<Gr2ObjectPtr>& vertices, const std::vector<int>& indices,
                                          const Skin& skin) {
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(modelName, bones);
    const std::string textureFile = skin.material + ".tga";
    Gr2ObjectPtr texture = ModelBuilder::Texture(textureFile, skin.width, skin.height, skin.rgba);
    Gr2ObjectPtr material = ModelBuilder::Material(
        skin.material, nullptr, {{"Diffuse Color", ModelBuilder::Material(textureFile, texture, {})}});
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PWNT3432VertexType, vertices);
    Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, static_cast<int>(indices.size() / 3)}}});
    std::vector<std::string> boneNames;
    for (const ModelBuilder::Bone& bone : bones) {
        boneNames.push_back(bone.name);
    }
    Gr2ObjectPtr mesh = ModelBuilder::Mesh(std::string(modelName) + ":body", vertexData, topology, {material}, boneNames);
    return ModelBuilder::OneMeshFile(fileName, modelName, texture, material, skeleton, vertexData, topology, mesh);
}

Gr2ObjectPtr SampleCharacter::Idle() {
    const auto& b = Bones();
    const float sway = 0.06f;
    return AnimationFile(MODEL_NAME, "Idle", IDLE_DURATION,
                         {Turning(b[1], IDLE_DURATION, {AboutZ(0), AboutZ(sway), AboutZ(0), AboutZ(-sway), AboutZ(0)}),
                          Turning(b[3], IDLE_DURATION, {AboutZ(0.1f), AboutZ(0.15f), AboutZ(0.1f)}),
                          Turning(b[4], IDLE_DURATION, {AboutZ(-0.1f), AboutZ(-0.15f), AboutZ(-0.1f)})});
}

Gr2ObjectPtr SampleCharacter::Move() {
    const auto& b = Bones();
    const float s = ARM_SWING;
    const float leg = 0.5f;
    // The pelvis travels 1.5 units forward per loop: the root motion of the move.
    Gr2ObjectPtr pelvis = ModelBuilder::TransformTrack(
        b[0].name, CurveEncoder::D4Constant32f({0, 0, 0, 1}),
        CurveEncoder::DaK32fC32f(1, {0, MOVE_DURATION}, {0, 1.0f, 0, 0, 1.0f, 1.5f}), CurveEncoder::DaIdentity(9));
    return AnimationFile(MODEL_NAME, "Move", MOVE_DURATION,
                         {pelvis,
                          Turning(b[3], MOVE_DURATION, {CharacterAboutX(0), CharacterAboutX(s), CharacterAboutX(0), CharacterAboutX(-s), CharacterAboutX(0)}),
                          Turning(b[4], MOVE_DURATION, {CharacterAboutX(0), CharacterAboutX(-s), CharacterAboutX(0), CharacterAboutX(s), CharacterAboutX(0)}),
                          Turning(b[5], MOVE_DURATION, {CharacterAboutX(0), CharacterAboutX(-leg), CharacterAboutX(0), CharacterAboutX(leg), CharacterAboutX(0)}),
                          Turning(b[6], MOVE_DURATION, {CharacterAboutX(0), CharacterAboutX(leg), CharacterAboutX(0), CharacterAboutX(-leg), CharacterAboutX(0)})});
}

bool SampleCharacter::Bytes(const Gr2ObjectPtr& root, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    return Gr2FileWriter(Gr2FileWriter::Options{}).Write(root, bytes, error);
}

bool SampleCharacter::Write(const std::filesystem::path& root, std::string& error) {
    const std::pair<const char*, Gr2ObjectPtr> files[] = {{MODEL, Model()}, {IDLE, Idle()}, {MOVE, Move()}};
    for (const auto& [path, tree] : files) {
        std::vector<std::uint8_t> bytes;
        const std::filesystem::path file = root / path;
        if (!Bytes(tree, bytes, error) || !HostFile::MakeParent(file, error) || !HostFile::WriteAll(file, bytes, error)) {
            return false;
        }
    }
    return true;
}
