/*
 * Builds and writes the sample disc's crowd: the spectator figures' meshes (each figure detailed
 * and plain) on one seven-bone skeleton, the idle, cheer and clap clips for that skeleton, the
 * clothes textures and a soft shadow blob. Write saves all of them under root, and SampleValues
 * builds the spectator settings that name those same files by disc path. AddSettingsTo lends these
 * values to the SpectatorSettings singleton only while it is written, then swaps them back out.
 * Places and StartPlaces lay out staggered, slightly scattered rows on the level's height field,
 * which AddTo and AddStartTo write as a left and a right group.
 */
#include "Tools/SampleDisc/SampleCrowd.h"

#include "Game/GameElements/SpectatorSettings.h"
#include "Game/GameElements/Spectators.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector3.h"
#include "Tools/Gr2Writer/CurveEncoder.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCrowdFigures.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleLongSlope.h"
#include "Tools/SampleDisc/SampleModels.h"
#include "Tools/SampleDisc/SampleTextures.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

using CrowdFloats = ModelBuilder::Floats;

using enum SampleCrowdFigures::Bone;

// A turn about an axis as a track's control (x, y, z, w).
CrowdFloats Turn(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
CrowdFloats CrowdAboutX(float angle) { return Turn(Quaternion(Vector3(1, 0, 0), angle)); }
CrowdFloats AboutY(float angle) { return Turn(Quaternion(Vector3(0, 1, 0), angle)); }
CrowdFloats AboutZ(float angle) { return Turn(Quaternion(Vector3(0, 0, 1), angle)); }

// The same turns about z for both arms, mirrored for the right one.
std::vector<Gr2ObjectPtr> ArmsAboutZ(float duration, const std::vector<float>& angles) {
    // Negating the angle for the right arm mirrors the turn across the body, so one list of angles
    // lifts both arms the same way instead of swinging both towards one side.
    std::vector<CrowdFloats> left;
    std::vector<CrowdFloats> right;
    for (const float angle : angles) {
        left.push_back(AboutZ(angle));
        right.push_back(AboutZ(-angle));
    }
    const auto& bones = SampleCrowd::Bones();
    return {SampleCharacter::Turning(bones[ARM_L], duration, left), SampleCharacter::Turning(bones[ARM_R], duration, right)};
}

Gr2ObjectPtr Idle(float duration) {
    const auto& bones = SampleCrowd::Bones();
    std::vector<Gr2ObjectPtr> tracks = ArmsAboutZ(duration, {0.06f, 0.1f, 0.06f});
    // Every track here starts and ends on the same key, so the clip loops without a jump.
    tracks.push_back(SampleCharacter::Turning(bones[SPINE], duration,
                                              {AboutZ(0), AboutZ(0.04f), AboutZ(0), AboutZ(-0.04f), AboutZ(0)}));
    // Looking up and down the course.
    tracks.push_back(SampleCharacter::Turning(bones[HEAD], duration,
                                              {AboutY(0), AboutY(0.35f), AboutY(0), AboutY(-0.35f), AboutY(0)}));
    return SampleCharacter::AnimationFile(SampleCrowd::MODEL_NAME, "Idle", duration, tracks);
}

// Both arms high, waving, and a little jump.
Gr2ObjectPtr Cheer(float duration) {
    const auto& bones = SampleCrowd::Bones();
    std::vector<Gr2ObjectPtr> tracks = ArmsAboutZ(duration, {2.65f, 2.9f, 2.65f});
    const ModelBuilder::Bone& pelvis = bones[PELVIS];
    // The pelvis track has to carry its own position: three keys at 0, half and the whole
    // duration, each an (x, y, z), with the middle one 0.08 above the bind height y (0.95), so the
    // figure hops once per clip. Its turn stays the identity quaternion (0, 0, 0, 1).
    const float y = pelvis.position[1];
    tracks.push_back(ModelBuilder::TransformTrack(
        pelvis.name, CurveEncoder::D4Constant32f({0, 0, 0, 1}),
        CurveEncoder::DaK32fC32f(1, {0, duration / 2, duration}, {0, y, 0, 0, y + 0.08f, 0, 0, y, 0}),
        CurveEncoder::DaIdentity(9)));
    tracks.push_back(SampleCharacter::Turning(bones[HEAD], duration, {CrowdAboutX(-0.15f), CrowdAboutX(-0.3f), CrowdAboutX(-0.15f)}));
    return SampleCharacter::AnimationFile(SampleCrowd::MODEL_NAME, "Cheer", duration, tracks);
}

// Arms forward, the hands meeting in front of the chest.
Gr2ObjectPtr Clap(float duration) {
    const auto& bones = SampleCrowd::Bones();
    const float forward = -1.25f;
    std::vector<CrowdFloats> left;
    std::vector<CrowdFloats> right;
    const Quaternion raise(Vector3(1, 0, 0), forward);
    // The hands swing in from 0.1 to 0.45 and back to 0.1, so each clip ends where it starts; the
    // left arm turns by the negative angle and the right by the positive one, so both swing
    // towards the middle.
    for (const float inward : {0.1f, 0.45f, 0.1f}) {
        // Raised forward first, then swung in.
        left.push_back(Turn(Quaternion(Vector3(0, 1, 0), -inward) * raise));
        right.push_back(Turn(Quaternion(Vector3(0, 1, 0), inward) * raise));
    }
    return SampleCharacter::AnimationFile(
        SampleCrowd::MODEL_NAME, "Clap", duration,
        {SampleCharacter::Turning(bones[ARM_L], duration, left), SampleCharacter::Turning(bones[ARM_R], duration, right)});
}

// A disc path as the settings name it.
String Setting(const char* file) {
    // The folder before the first slash picks the prefix: "common/Crowd/Textures/x.tga" becomes
    // "<CP>/Crowd/Textures/x.tga" and "wii/Crowd/Animations/Idle.gr2" becomes
    // "<PP>/Crowd/Animations/Idle.gr2". A path without a slash counts as one whole folder that is
    // not "common", so it becomes just "<PP>".
    const std::string path = file;
    const std::string folder = path.substr(0, path.find('/'));
    return String(((folder == "common" ? "<CP>" : "<PP>") + path.substr(folder.size())).c_str());
}

// A small fixed scatter in [−0.25, 0.25], so that the rows do not look drawn with a ruler.
float Scatter(int n) {
    // The fractional part lies in [0, 1); taking 0.5 off and halving gives [-0.25, 0.25). The same
    // n always gives the same value (n = 0 gives sin 0 = 0, so -0.25), so the crowd stands in the
    // same places on every run.
    const float x = std::sin(static_cast<float>(n) * 12.9898f) * 43758.5453f;
    return (x - std::floor(x) - 0.5f) * 0.5f;
}

// The crowd settings' serialised values, so that the sample's can be lent to the one crowd
// singleton for writing and the singleton's own given back.
struct CrowdValues {
    String modelFile;
    float characterHeight = SampleCrowd::CHARACTER_HEIGHT;
    float characterWidth = SampleCrowd::CHARACTER_WIDTH;
    float totalScale = 1.0f;
    float minScale = 0.9f;
    float maxScale = 1.1f;
    float minGreyTint = 0.8f;
    float maxGreyTint = 1.0f;
    // A crowd stands close: a few metres around make the neighbourhood.
    float maxNeighbourDistance = 3.0f;
    bool changeAnimations = true;
    unsigned billboardNumAniSamples = 5;
    float shadowSizeFactor = 1.6f;
    unsigned billboardResolution = SampleCrowd::BILLBOARD_RESOLUTION;
    std::vector<SpectatorSettings::SpectatorAnimation> animations;
    std::vector<SpectatorSettings::SpectatorMesh> meshes;
    std::vector<SpectatorSettings::SpectatorTexture> textures;
    std::vector<SpectatorSettings::MeshLodChain> meshLodChains;
    std::vector<SpectatorSettings::LodLimit> lodLimits;

    // Swapping every field, rather than assigning, makes a second call restore both sides exactly:
    // AddSettingsTo calls it before and after the write, so the singleton ends holding its own
    // values again.
    void SwapWith(SpectatorSettings& settings) {
        std::swap(modelFile, settings.modelFile);
        std::swap(characterHeight, settings.characterHeight);
        std::swap(characterWidth, settings.characterWidth);
        std::swap(totalScale, settings.totalScale);
        std::swap(minScale, settings.minScale);
        std::swap(maxScale, settings.maxScale);
        std::swap(minGreyTint, settings.minGreyTint);
        std::swap(maxGreyTint, settings.maxGreyTint);
        std::swap(maxNeighbourDistance, settings.maxNeighbourDistance);
        std::swap(changeAnimations, settings.changeAnimations);
        std::swap(billboardNumAniSamples, settings.billboardNumAniSamples);
        std::swap(shadowSizeFactor, settings.shadowSizeFactor);
        std::swap(billboardResolution, settings.billboardResolution);
        std::swap(animations, settings.animations);
        std::swap(meshes, settings.meshes);
        std::swap(textures, settings.textures);
        std::swap(meshLodChains, settings.meshLodChains);
        std::swap(lodLimits, settings.lodLimits);
    }
};

CrowdValues SampleValues() {
    CrowdValues values;
    values.modelFile = Setting(SampleCrowd::MODEL_FILE);
    for (const SampleCrowd::AnimationFile& file : SampleCrowd::ANIMATIONS) {
        SpectatorSettings::SpectatorAnimation entry;
        entry.animationFile = Setting(file.file);
        entry.selectionProb = file.selectionProb;
        entry.minPlayTime = 3;
        entry.maxPlayTime = 6;
        values.animations.push_back(entry);
    }
    // Meshes 2 f and 2 f + 1: the figure detailed and plain, one chain each.
    for (int f = 0; f < SampleCrowd::FIGURE_COUNT; ++f) {
        const auto figure = static_cast<SampleCrowd::Figure>(f);
        for (const bool detailed : {true, false}) {
            SpectatorSettings::SpectatorMesh mesh;
            mesh.meshFile = Setting(SampleCrowd::MeshFile(figure, detailed));
            values.meshes.push_back(mesh);
        }
        // Mesh 2f is the detailed one and 2f + 1 the plain one, in the order the loop above pushed
        // them, so each chain goes from detailed to plain. Every texture of the figure names the
        // detailed mesh: for f = 1 the meshes are 2 and 3, and textures f * TEXTURES_PER_FIGURE +
        // t all take meshIdx 2.
        const auto first = static_cast<unsigned>(2 * f);
        values.meshLodChains.push_back({{{first}, {first + 1}}});
        for (int t = 0; t < SampleCrowd::TEXTURES_PER_FIGURE; ++t) {
            SpectatorSettings::SpectatorTexture texture;
            texture.textureFile = Setting(SampleCrowd::TextureFile(f * SampleCrowd::TEXTURES_PER_FIGURE + t));
            texture.meshIdx = first;
            values.textures.push_back(texture);
        }
    }
    // One limit per chain level, in the same order: the detailed level first, then the plain one.
    for (const unsigned limit : {SampleCrowd::DETAILED_LIMIT, SampleCrowd::PLAIN_LIMIT}) {
        SpectatorSettings::LodLimit entry;
        entry.maxNum = limit;
        entry.localMaxNum = limit;
        values.lodLimits.push_back(entry);
    }
    return values;
}

Gr2ObjectPtr MeshOf(const char* name, const std::vector<SampleCrowdFigures::Part>& parts, int sides) {
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    for (const SampleCrowdFigures::Part& part : parts) {
        SampleCrowdFigures::AddPart(vertices, indices, part, sides);
    }
    const std::vector<ModelBuilder::Bone>& bones = SampleCrowd::Bones();
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(SampleCrowd::MODEL_NAME, bones);
    // No texture of its own: the crowd gives every spectator its clothes.
    Gr2ObjectPtr material = ModelBuilder::Material("clothes", nullptr, {});
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PWNT3432VertexType, vertices);
    // A single group covering every triangle (indices.size() / 3 of them), drawn with the file's
    // one material.
    Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, static_cast<int>(indices.size() / 3)}}});
    std::vector<std::string> boneNames;
    for (const ModelBuilder::Bone& bone : bones) {
        boneNames.push_back(bone.name);
    }
    Gr2ObjectPtr mesh = ModelBuilder::Mesh(std::string(SampleCrowd::MODEL_NAME) + ":" + name, vertexData, topology,
                                           {material}, boneNames);
    Gr2ObjectPtr info = ModelBuilder::FileInfo(name);
    info->Array("Materials", {material})
        .Array("Skeletons", {skeleton})
        .Array("VertexDatas", {vertexData})
        .Array("TriTopologies", {topology})
        .Array("Meshes", {mesh})
        .Array("Models", {ModelBuilder::Model(SampleCrowd::MODEL_NAME, skeleton, {mesh})});
    return info;
}

}  // namespace

// The clips lie under the wii folder, so Setting names them with <PP>; the meshes and textures
// under common take <CP>.
const SampleCrowd::AnimationFile SampleCrowd::ANIMATIONS[ANIMATION_COUNT] = {
    {"Idle", "wii/Crowd/Animations/Idle.gr2", 2.4f, 1.0f},
    {"Cheer", "wii/Crowd/Animations/Cheer.gr2", 1.0f, 0.6f},
    {"Clap", "wii/Crowd/Animations/Clap.gr2", 0.6f, 0.8f},
};

// Parents are given by the Bone enum's values (PELVIS, SPINE), so the entries must stay in the
// enum's order for the indices to line up. The pelvis, 0.95 up, is the only root.
const std::vector<ModelBuilder::Bone>& SampleCrowd::Bones() {
    static const std::vector<ModelBuilder::Bone> bones{
        {"pelvis", -1, {0, 0.95f, 0}},    {"spine", PELVIS, {0, 0.1f, 0}},    {"head", SPINE, {0, 0.47f, 0}},
        {"armL", SPINE, {0.26f, 0.38f, 0}}, {"armR", SPINE, {-0.26f, 0.38f, 0}}, {"legL", PELVIS, {0.1f, 0, 0}},
        {"legR", PELVIS, {-0.1f, 0, 0}}};
    return bones;
}

const char* SampleCrowd::MeshFile(Figure figure, bool detailed) {
    static constexpr const char* FILES[FIGURE_COUNT][2] = {
        {"common/Crowd/SpectatorPlain.gr2", MODEL_FILE},
        {"common/Crowd/SpectatorParkaPlain.gr2", "common/Crowd/SpectatorParka.gr2"}};
    // The detailed mesh is the second column; the first figure's detailed mesh is MODEL_FILE
    // itself.
    return FILES[figure][detailed ? 1 : 0];
}

const char* SampleCrowd::TextureFile(int texture) {
    static constexpr const char* FILES[FIGURE_COUNT * TEXTURES_PER_FIGURE] = {
        "common/Crowd/Textures/spectator_coat_red.tga",     "common/Crowd/Textures/spectator_coat_blue.tga",
        "common/Crowd/Textures/spectator_coat_green.tga",   "common/Crowd/Textures/spectator_parka_yellow.tga",
        "common/Crowd/Textures/spectator_parka_purple.tga", "common/Crowd/Textures/spectator_parka_orange.tga"};
    // An index outside the table is clamped to its nearest end, so -1 gives the first file and too
    // large an index the last.
    return FILES[std::clamp(texture, 0, FIGURE_COUNT * TEXTURES_PER_FIGURE - 1)];
}

Gr2ObjectPtr SampleCrowd::Mesh(Figure figure, bool detailed) {
    // These names become the mesh's own name inside its file, after MODEL_NAME and a colon, and
    // the file info's name.
    const char* const names[FIGURE_COUNT][2] = {{"CoatPlain", "Coat"}, {"ParkaPlain", "Parka"}};
    return MeshOf(names[figure][detailed ? 1 : 0], SampleCrowdFigures::Parts(figure, detailed),
                  detailed ? SampleCrowdFigures::DETAILED_SIDES : SampleCrowdFigures::PLAIN_SIDES);
}

Gr2ObjectPtr SampleCrowd::Animation(AnimationKind kind) {
    const float duration = ANIMATIONS[kind].duration;
    switch (kind) {
    case CHEER:
        return Cheer(duration);
    case CLAP:
        return Clap(duration);
    // IDLE, and any kind without a case of its own, plays the idle clip.
    default:
        return Idle(duration);
    }
}

std::vector<std::uint8_t> SampleCrowd::TexturePixels(int texture) {
    // A cell per piece of clothing across, per way of facing down.
    constexpr int CELL = 4;
    // The static_assert ties the texture size to the clothes grid, so every 4 by 4 block of pixels
    // is one (column, row) cell in a single colour, read left to right and from the top row down.
    static_assert(TEXTURE_WIDTH == CELL * SampleCrowdFigures::COLUMNS && TEXTURE_HEIGHT == CELL * SampleCrowdFigures::ROWS);
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < TEXTURE_HEIGHT; ++y) {
        for (int x = 0; x < TEXTURE_WIDTH; ++x) {
            const auto colour = SampleCrowdFigures::Colour(texture, static_cast<SampleCrowdFigures::Column>(x / CELL),
                                                           static_cast<SampleCrowdFigures::Row>(y / CELL));
            rgba.insert(rgba.end(), {colour[0], colour[1], colour[2], 255});
        }
    }
    return rgba;
}

// A soft round blob where the shadow triangle's texture coordinates hold their largest circle:
// white (the level's shadow colour tints it), its alpha falling to nothing at the rim.
std::vector<std::uint8_t> SampleCrowd::ShadowPixels() {
    constexpr float CENTRE_U = 0.5f;
    constexpr float CENTRE_V = 0.62f;
    constexpr float RADIUS = 0.3f;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < SHADOW_SIZE; ++y) {
        for (int x = 0; x < SHADOW_SIZE; ++x) {
            const float du = (static_cast<float>(x) + 0.5f) / SHADOW_SIZE - CENTRE_U;
            const float dv = (static_cast<float>(y) + 0.5f) / SHADOW_SIZE - CENTRE_V;
            // r is the distance from the centre as a share of the radius, so alpha = 1 - r² falls
            // off smoothly: 255 at the centre, 191 halfway out (r = 0.5), 0 from 0.3 out in
            // texture units onward.
            const float r = std::sqrt(du * du + dv * dv) / RADIUS;
            const float alpha = std::clamp(1.0f - r * r, 0.0f, 1.0f);
            rgba.insert(rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(alpha * 255.0f)});
        }
    }
    return rgba;
}

std::vector<Vector3> SampleCrowd::Places(bool leftSide, float down) {
    // Left: along the last stretch of the course and past the finish; right: past the stack
    // of crates beside the course, down to the finish.
    const int rows = leftSide ? 3 : 4;
    const int perRow = leftSide ? 20 : 13;
    const float firstZ = leftSide ? 27.0f : 40.0f;
    const float step = leftSide ? 1.5f : 1.4f;
    const float side = leftSide ? -1.0f : 1.0f;
    std::vector<Vector3> places;
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < perRow; ++i) {
            // The right side's numbers start at 1000, so its scatter never repeats the left
            // side's.
            const int n = static_cast<int>(places.size()) + (leftSide ? 0 : 1000);
            // Behind the wall, the rows staggered.
            const float x = side * (17.8f + 1.4f * static_cast<float>(row) + Scatter(2 * n));
            const float z = down + firstZ + step * static_cast<float>(i) + 0.5f * step * static_cast<float>(row % 2) +
                            Scatter(2 * n + 1);
            // The height comes from the level's surface at (x, z), so every spectator stands on
            // the snow.
            places.emplace_back(x, SampleLevelModel::Height(x, z), z);
        }
    }
    return places;
}

void SampleCrowd::AddSettingsTo(TextSettingsWriter& writer) {
    SpectatorSettings* const settings = SpectatorSettings::Instance();
    CrowdValues values = SampleValues();
    // The singleton is the object the writer serialises, so it has to hold the sample's values for
    // the write; the second swap gives them back.
    values.SwapWith(*settings);
    settings->SetName(SpectatorSettings::MEMBER_NAME);
    writer.AddObject(settings, false);
    values.SwapWith(*settings);
}

std::vector<Vector3> SampleCrowd::StartPlaces(bool leftSide, float startZ) {
    constexpr int ROWS = 2;
    constexpr int PER_ROW = 10;
    constexpr float STEP = 1.3f;
    const float side = leftSide ? -1.0f : 1.0f;
    std::vector<Vector3> places;
    for (int row = 0; row < ROWS; ++row) {
        for (int i = 0; i < PER_ROW; ++i) {
            // Numbers from 2000 and 3000 keep these rows' scatter apart from Places', which uses 0
            // to 59 and 1000 to 1051.
            const int n = static_cast<int>(places.size()) + (leftSide ? 2000 : 3000);
            // The first row stands 1.2 to 1.7 m beyond the fence (the half-sized scatter is ±0.125
            // around 1.45), and the second row another 1.3 further out, half a step down the
            // slope.
            const float x = side * (SampleLongSlope::FENCE_X + 1.2f + 1.3f * static_cast<float>(row) + 0.5f * Scatter(2 * n) + 0.25f);
            const float z = startZ + START_FIRST_Z + STEP * static_cast<float>(i) + 0.5f * STEP * static_cast<float>(row) +
                            Scatter(2 * n + 1);
            places.emplace_back(x, SampleLevelModel::Height(x, z), z);
        }
    }
    return places;
}

namespace {

// A group's block of the level's settings: a spectator at each place.
void AddGroup(TextSettingsWriter& writer, const char* name, const std::vector<Vector3>& places) {
    Spectators group;
    group.SetName(name);
    for (const Vector3& place : places) {
        Spectators::Spectator spectator;
        spectator.position = place;
        group.spectators.push_back(spectator);
    }
    writer.AddObject(&group, true);
}

}  // namespace

void SampleCrowd::AddTo(TextSettingsWriter& writer, float down) {
    for (const bool left : {true, false}) {
        // Two groups per call, left first, each named by its side's constant.
        AddGroup(writer, left ? LEFT_GROUP : RIGHT_GROUP, Places(left, down));
    }
}

void SampleCrowd::AddStartTo(TextSettingsWriter& writer, float startZ) {
    for (const bool left : {true, false}) {
        AddGroup(writer, left ? START_LEFT_GROUP : START_RIGHT_GROUP, StartPlaces(left, startZ));
    }
}

bool SampleCrowd::Write(const std::filesystem::path& root, std::string& error) {
    // Files are written in order: meshes, then clips, then textures, then the shadow. The first
    // failure stops the run, and error holds that call's message.
    for (int f = 0; f < FIGURE_COUNT; ++f) {
        for (const bool detailed : {true, false}) {
            const auto figure = static_cast<Figure>(f);
            if (!SampleModels::Save(root, MeshFile(figure, detailed), Mesh(figure, detailed), error)) {
                return false;
            }
        }
    }
    for (int a = 0; a < ANIMATION_COUNT; ++a) {
        if (!SampleModels::Save(root, ANIMATIONS[a].file, Animation(static_cast<AnimationKind>(a)), error)) {
            return false;
        }
    }
    // Texture t is the one SampleValues names as f * TEXTURES_PER_FIGURE + t, so each figure's
    // textures stay next to each other in this loop.
    for (int t = 0; t < FIGURE_COUNT * TEXTURES_PER_FIGURE; ++t) {
        const SampleTextures::Picture clothes{TEXTURE_WIDTH, TEXTURE_HEIGHT, TexturePixels(t)};
        if (!SampleTextures::WriteTga(root, TextureFile(t), clothes, 2, error)) {
            return false;
        }
    }
    return SampleTextures::WriteTga(root, SHADOW_FILE, SampleTextures::Picture{SHADOW_SIZE, SHADOW_SIZE, ShadowPixels()}, 2, error);
}
