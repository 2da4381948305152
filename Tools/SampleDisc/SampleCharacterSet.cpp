#include "Tools/SampleDisc/SampleCharacterSet.h"

#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Math/Math.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleCeremony.h"
#include "Tools/SampleDisc/SampleBobsledCrew.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleFace.h"
#include "Tools/SampleDisc/SampleOutfits.h"
#include "Tools/Texture/TgaWriter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

using CharacterSetVec = SampleCharacter::Vec;
// The sample character's name: the track groups of its animations name it, so they play on the
// set's skeleton too.
constexpr const char* MODEL_NAME = SampleCharacter::MODEL_NAME;

struct CharacterSetBox {
    CharacterSetVec low;
    CharacterSetVec high;
};

// An ellipsoid part: its centre, its radii, and how far down from its top it reaches (radians;
// pi closes it underneath).
struct CharacterSetRound {
    CharacterSetVec centre;
    CharacterSetVec radii;
    float down = Math::PI;
};

// The arrays of one file, filled mesh by mesh.
struct FileParts {
    std::vector<Gr2ObjectPtr> materials, vertexDatas, topologies, meshes;

    // One mesh of boxes, each skinned wholly to one bone of the mesh's own bone list.
    Gr2ObjectPtr AddMesh(const std::string& name, const std::vector<std::pair<CharacterSetBox, int>>& boxes,
                         const std::vector<std::string>& boneNames) {
        std::vector<Gr2ObjectPtr> vertices;
        std::vector<int> indices;
        for (const auto& [box, bone] : boxes) {
            SampleCharacter::AddBox(vertices, indices, box.low, box.high, bone);
        }
        return Add(name, vertices, indices, boneNames);
    }
    Gr2ObjectPtr Add(const std::string& name, const std::vector<Gr2ObjectPtr>& vertices, const std::vector<int>& indices,
                     const std::vector<std::string>& boneNames) {
        Gr2ObjectPtr material = ModelBuilder::Material(name + "Material", nullptr, {});
        Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PWNT3432VertexType, vertices);
        Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, static_cast<int>(indices.size() / 3)}}});
        Gr2ObjectPtr mesh = ModelBuilder::Mesh(name, vertexData, topology, {material}, boneNames);
        materials.push_back(material);
        vertexDatas.push_back(vertexData);
        topologies.push_back(topology);
        meshes.push_back(mesh);
        return mesh;
    }
    // A mesh that follows one bone rigidly.
    Gr2ObjectPtr AddRigid(const std::string& name, const std::vector<CharacterSetBox>& boxes, const std::string& bone) {
        std::vector<std::pair<CharacterSetBox, int>> weighted;
        for (const CharacterSetBox& box : boxes) {
            weighted.push_back({box, 0});
        }
        return AddMesh(name, weighted, {bone});
    }
    // A mesh of round parts that follows one bone rigidly.
    void AddRounds(const std::string& name, const std::vector<CharacterSetRound>& rounds, const std::string& bone) {
        std::vector<Gr2ObjectPtr> vertices;
        std::vector<int> indices;
        for (const CharacterSetRound& round : rounds) {
            SampleCharacter::AddRound(vertices, indices, round.centre, round.radii, 0, round.down);
        }
        Add(name, vertices, indices, {bone});
    }
    Gr2ObjectPtr Info(const std::string& name) const {
        Gr2ObjectPtr info = ModelBuilder::FileInfo(name);
        info->Array("Materials", materials)
            .Array("VertexDatas", vertexDatas)
            .Array("TriTopologies", topologies)
            .Array("Meshes", meshes);
        return info;
    }
};

std::vector<std::string> BoneNames() {
    std::vector<std::string> names;
    for (const ModelBuilder::Bone& bone : SampleCharacter::Bones()) {
        names.push_back(bone.name);
    }
    return names;
}

bool WriteTree(const std::filesystem::path& file, const Gr2ObjectPtr& tree, std::string& error) {
    std::vector<std::uint8_t> bytes;
    return SampleCharacter::Bytes(tree, bytes, error) && HostFile::Write(file, bytes, error);
}

// An 8 x 8 picture of one colour with a darker lower half, so that the texture shows on a box.
bool WriteTexture(const std::filesystem::path& file, std::array<std::uint8_t, 3> rgb, std::string& error) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int shade = y < 4 ? 1 : 2;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(rgb[0] / shade), static_cast<std::uint8_t>(rgb[1] / shade),
                                     static_cast<std::uint8_t>(rgb[2] / shade), 255});
        }
    }
    std::vector<std::uint8_t> bytes;
    return TgaWriter::Write(rgba, 8, 8, TgaWriter::Options{}, bytes, error) && HostFile::Write(file, bytes, error);
}

std::string Format(const char* pattern, char gender, int number) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, gender, number);
    return text;
}

std::string FormatKind(const char* pattern, char gender, const std::string& kind, int number) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, gender, kind.c_str(), number);
    return text;
}

using Rgb = std::array<std::uint8_t, 3>;
// The colours of the textures named apart (the curling teams' outfits and gear); the numbered
// outfits are SampleOutfits'.
constexpr Rgb OUTFITS[SampleCharacterSet::COLOURS] = {{220, 50, 40},  {40, 90, 220},  {40, 180, 70},
                                                     {240, 190, 30}, {130, 60, 180}, {30, 170, 190}};
constexpr Rgb HATS[SampleCharacterSet::COLOURS] = {{250, 220, 40}, {250, 250, 250}, {30, 30, 30},
                                                 {230, 90, 30},  {60, 160, 220},  {200, 40, 120}};
// No gear colour is a pure hue of two full channels: under the race's bright lights such a colour
// clips to pure magenta or red, and reads as a fault of the picture rather than as gear.
constexpr Rgb GEAR[SampleCharacterSet::COLOURS] = {{250, 120, 0}, {120, 70, 190}, {0, 200, 200},
                                                 {200, 30, 30}, {30, 60, 200}, {240, 240, 240}};
// The set's textures named apart from the numbered ones, in both genders.
bool WriteExtraTextures(const std::filesystem::path& textures, const SampleCharacterSet::Set& set, std::string& error) {
    for (char gender : {'M', 'F'}) {
        for (const SampleCharacterSet::Extra& extra : set.extraTextures) {
            if (!WriteTexture(textures / Format(extra.pattern.c_str(), gender, 0), OUTFITS[extra.colour], error)) {
                return false;
            }
        }
    }
    return true;
}

bool WriteTextures(const std::filesystem::path& root, const SampleCharacterSet::Set& set, std::string& error) {
    const std::filesystem::path textures = root / "common/Characters/Textures";
    for (char gender : {'M', 'F'}) {
        for (int n = 1; n <= SampleCharacterSet::COLOURS; ++n) {
            const bool ok =
                SampleTextures::WriteTga(root, "common/Characters/Textures/" + FormatKind("%c_%sBod_%d.tga", gender, set.outfitKind, n),
                                         SampleOutfits::Outfit(set.outfitKind, n), 2, error) &&
                WriteTexture(textures / Format("%c_Hat_%d.tga", gender, n), HATS[n - 1], error) &&
                (set.gearTexture.empty() ||
                 WriteTexture(textures / Format(set.gearTexture.c_str(), gender, n), GEAR[n - 1], error));
            if (!ok) {
                return false;
            }
        }
    }
    return WriteExtraTextures(textures, set, error) && SampleFace::Write(root, error);
}

}  // namespace

SampleCharacterSet::Set SampleCharacterSet::Snowboarding() {
    return Set{FOLDER, OUTFIT_KIND, {"SnowboardShape", "BindingsShape"}, "%c_Snowboards_%d.tga"};
}

Gr2ObjectPtr SampleCharacterSet::Skeleton() {
    std::vector<ModelBuilder::Bone> bones = SampleCharacter::Bones();
    bones.push_back(SampleCeremony::TrophyHold());
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(MODEL_NAME, bones);
    Gr2ObjectPtr model = ModelBuilder::Model(MODEL_NAME, skeleton, {});
    Gr2ObjectPtr info = ModelBuilder::FileInfo("skeleton");
    info->Array("Skeletons", {skeleton}).Array("Models", {model});
    return info;
}

// The body's parts, rounded and tapered about their bones, of an athlete in padded winter
// clothes: a trunk deep from the chest to the back and narrowing from the shoulders to the waist,
// a jacket collar up to the head, the hips, sleeves thick from the shoulder to the cuff, padded
// trousers thick from the thigh to the boot, and a glove and a boot at the ends. Seen from the
// chase camera at 640 x 480 a limb is several pixels across and the trunk a body's width, where
// thinner tubes read as a figure of sticks. A man is broad from the hips up to the shoulders; a
// woman's shoulders and waist are narrower than her hips and her arms slimmer, so that the figure
// shows the gender from any side. Each part shows its own part of the outfit: the cut on the
// trunk and the hips, plain cloth on the sleeves and the legs, the darker cuff and hem rows on
// the gloves and the boots.
std::vector<SampleCharacterSet::BodyPart> SampleCharacterSet::BodyParts(char gender) {
    const bool female = gender == 'F';
    const float hips = female ? 0.26f : 0.27f;
    const float torso = female ? 0.23f : 0.28f;
    const float waist = female ? 0.19f : 0.24f;
    // Half the trunk's depth at the chest: from the side a padded jacket is nearly as deep as
    // the trunk is broad.
    const float chest = female ? 0.25f : 0.27f;
    const float arm = female ? 0.105f : 0.12f;
    // Sleeves and trousers are padded deeper than wide, as arms and thighs are.
    const float sleeveDepth = 1.15f;
    // The arms hang close beside the trunk, their rounded tops on the shoulders.
    const float armX = torso + 0.01f + arm;
    // The chest and the belly stand forward of the trunk's axis and the seat behind it, so that
    // the figure's outline from the side curves as a person's does.
    std::vector<BodyPart> parts{
        {0.0f,
         {{2.1f, 0.1f, 0.1f}, {2.02f, torso * 0.6f, 0.16f}, {1.92f, torso + 0.02f, chest, 0.01f},
          {1.65f, torso, chest + 0.01f, 0.02f}, {1.38f, waist, chest - 0.02f, 0.02f},
          {1.15f, 0.5f * (waist + hips), chest - 0.01f}},
         1, SampleOutfits::TORSO, 0.0f},
        {0.0f,
         {{1.17f, 0.5f * (waist + hips), chest - 0.01f}, {1.0f, hips, chest, -0.02f},
          {0.85f, hips * 0.92f, chest - 0.03f, -0.01f}},
         0, SampleOutfits::HIPS, 0.03f}};
    for (const float side : {1.0f, -1.0f}) {
        const int armBone = side > 0.0f ? 3 : 4;
        const int legBone = side > 0.0f ? 5 : 6;
        const float sleeve = arm * sleeveDepth;
        parts.push_back({side * armX,
                         {{1.97f, arm, sleeve}, {1.62f, arm * 0.9f, sleeve * 0.9f}, {1.36f, arm * 0.78f, sleeve * 0.78f},
                          {1.3f, arm * 0.8f, sleeve * 0.8f}},
                         armBone, SampleOutfits::SLEEVES, 0.05f});
        parts.push_back({side * armX,
                         {{1.31f, arm * 0.62f, arm * 0.62f}, {1.24f, arm * 0.72f, arm * 0.82f, 0.01f},
                          {1.16f, arm * 0.6f, arm * 0.72f, 0.01f}},
                         armBone, SampleOutfits::GLOVES, 0.04f});
        parts.push_back({side * 0.15f,
                         {{0.95f, 0.14f, 0.18f}, {0.55f, 0.12f, 0.155f}, {0.32f, 0.115f, 0.14f}, {0.18f, 0.1f, 0.12f}},
                         legBone, SampleOutfits::LEGS, 0.02f});
        parts.push_back({side * 0.15f,
                         {{0.2f, 0.095f, 0.115f}, {0.1f, 0.105f, 0.17f, 0.04f}, {0.0f, 0.105f, 0.19f, 0.06f}},
                         legBone, SampleOutfits::BOOTS, 0.0f});
    }
    return parts;
}

Gr2ObjectPtr SampleCharacterSet::Body(char gender) {
    FileParts parts;
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    for (const BodyPart& part : BodyParts(gender)) {
        SampleCharacter::AddTapered(vertices, indices, part.x, part.rings, part.bone, part.area, part.dome);
    }
    parts.Add("BodyShape", vertices, indices, BoneNames());
    // A knitted cap pulled down over the top of the head, and its bobble.
    parts.AddRounds("HeadGearShape", {{{0.0f, 2.3f, 0.0f}, {0.18f, 0.2f, 0.18f}, 0.6f * Math::PI}}, "head");
    parts.AddRounds("SnowBoard_HatShape", {{{0.0f, 2.54f, 0.0f}, {0.055f, 0.055f, 0.055f}}}, "head");
    parts.AddRigid("Goggles_UpShape", {{{-0.16f, 2.4f, 0.15f}, {0.16f, 2.46f, 0.19f}}}, "head");
    parts.AddRigid("Goggles_DownShape", {{{-0.16f, 2.22f, 0.15f}, {0.16f, 2.3f, 0.19f}}}, "head");
    return parts.Info(std::string(1, gender) + "_meshMain");
}

Gr2ObjectPtr SampleCharacterSet::Head(char gender) {
    return SampleFace::Head(gender);
}

namespace {

// One hair style: the parts of the hair, and those that still show below a helmet.
struct HairParts {
    std::vector<CharacterSetRound> hair;
    std::vector<CharacterSetRound> underHelmet;
};

// The parts most styles share: a dome over the top that leaves the forehead free, the back of
// the head and the ears, and the nape that shows below a helmet.
const CharacterSetRound HAIR_TOP{{0.0f, 2.26f, 0.0f}, {0.17f, 0.18f, 0.17f}, 0.45f * Math::PI};
const CharacterSetRound HAIR_BACK{{0.0f, 2.22f, -0.06f}, {0.165f, 0.17f, 0.13f}};
const CharacterSetRound HAIR_NAPE{{0.0f, 2.26f, -0.15f}, {0.16f, 0.06f, 0.045f}};

// The locks a woman's hair lets fall beside her face, down to the chin or, longer, past it.
std::vector<CharacterSetRound> FaceLocks(float drop) {
    return {{{0.125f, 2.16f - drop / 2.0f, -0.02f}, {0.05f, 0.1f + drop, 0.09f}},
            {{-0.125f, 2.16f - drop / 2.0f, -0.02f}, {0.05f, 0.1f + drop, 0.09f}}};
}

// Spikes standing up from the dome, the tallest in the middle.
std::vector<CharacterSetRound> Spikes() {
    return {{{0.0f, 2.47f, 0.0f}, {0.04f, 0.09f, 0.04f}},
            {{0.08f, 2.44f, -0.01f}, {0.04f, 0.075f, 0.04f}},
            {{-0.08f, 2.44f, -0.01f}, {0.04f, 0.075f, 0.04f}},
            {{0.0f, 2.44f, 0.08f}, {0.04f, 0.07f, 0.04f}},
            {{0.0f, 2.44f, -0.09f}, {0.04f, 0.08f, 0.04f}}};
}

// A bun high on the back of the head.
const CharacterSetRound HAIR_BUN{{0.0f, 2.45f, -0.12f}, {0.085f, 0.075f, 0.085f}};
// Parted on the right and swept over to the left, past the dome's edge.
const CharacterSetRound HAIR_SWEEP{{-0.04f, 2.39f, 0.03f}, {0.19f, 0.08f, 0.17f}};
// Shaved sides: a close cap over the top of the head, and a crest from the forehead to the nape.
const CharacterSetRound HAIR_SHAVED{{0.0f, 2.24f, 0.0f}, {0.158f, 0.15f, 0.158f}, 0.4f * Math::PI};
const CharacterSetRound HAIR_CREST{{0.0f, 2.39f, -0.02f}, {0.035f, 0.09f, 0.19f}};

// The styles in the order the customisation offers them, as its portraits draw them from the
// front: short, long, spiked, a bun, parted to one side, a crest. A woman's hair also falls
// beside her face in every style, so that a gender change shows whatever the style.
HairParts HairStyleParts(bool female, int style) {
    const CharacterSetRound fall{{0.0f, 1.98f, -0.14f}, {0.15f, 0.28f, 0.06f}};
    const CharacterSetRound longFall{{0.0f, 1.82f, -0.14f}, {0.15f, 0.42f, 0.06f}};
    HairParts parts{{HAIR_TOP, HAIR_BACK}, {HAIR_NAPE}};
    // What falls below the helmet's rim shows under it too.
    const auto hanging = [&parts](const std::vector<CharacterSetRound>& rounds) {
        for (const CharacterSetRound& round : rounds) {
            parts.hair.push_back(round);
            parts.underHelmet.push_back(round);
        }
    };
    switch (style) {
        case 1:
            // Short; a woman's to the chin with the back to the shoulders.
            if (female) {
                hanging(FaceLocks(0.14f));
                hanging({fall});
            }
            break;
        case 2:
            // Long down the back; a woman's past the shoulders, the back to the middle of the back.
            hanging(female ? FaceLocks(0.2f) : std::vector<CharacterSetRound>{});
            hanging({female ? longFall : fall});
            break;
        case 3:
            for (const CharacterSetRound& spike : Spikes()) {
                parts.hair.push_back(spike);
            }
            break;
        case 4:
            parts.hair.push_back(HAIR_BUN);
            break;
        case 5:
            parts.hair.push_back(HAIR_SWEEP);
            if (female) {
                hanging({fall});
            }
            break;
        default:
            parts.hair = {HAIR_SHAVED, HAIR_CREST};
            break;
    }
    if (female && style >= 3) {
        hanging(FaceLocks(style == 5 ? 0.2f : 0.14f));
    }
    return parts;
}

}  // namespace

Gr2ObjectPtr SampleCharacterSet::Hair(char gender, int style) {
    const HairParts styled = HairStyleParts(gender == 'F', style);
    const std::string number = "0" + std::to_string(style);
    FileParts parts;
    parts.AddRounds("HairCap" + number + "Shape", styled.hair, "head");
    parts.AddRounds("HelmHairCap" + number + "Shape", styled.underHelmet, "head");
    return parts.Info("meshHair" + number);
}

namespace {

// The tube: a fat ring of blocks round the seat, so that it reads as a tube and not a board.
std::vector<CharacterSetBox> TubeRing(float y) {
    constexpr int BLOCKS = 8;
    constexpr float RADIUS = 0.5f;
    constexpr float HALF = 0.17f;
    constexpr float HEIGHT = 0.3f;
    std::vector<CharacterSetBox> ring;
    for (int k = 0; k < BLOCKS; ++k) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(k) / BLOCKS;
        const float x = RADIUS * std::cos(angle);
        const float z = RADIUS * std::sin(angle);
        ring.push_back({{x - HALF, y, z - HALF}, {x + HALF, y + HEIGHT, z + HALF}});
    }
    return ring;
}

// The biathlete's rifle, poles and skis, each where it is carried: a board under the feet for
// every one of them would stack into a block there, coloured like the rifle. The bones are the
// sample skeleton's (1 spine, 3 and 4 the arms, 5 and 6 the legs); the front is +z.
bool AddCarriedGear(FileParts& parts, const std::string& name) {
    const std::vector<std::string> bones = BoneNames();
    if (name == SampleCharacterSet::RIFLE_MESH) {
        // Slung upright across the back.
        parts.AddMesh(name, {{{{-0.04f, 1.15f, -0.26f}, {0.04f, 1.95f, -0.17f}}, 1}}, bones);
        return true;
    }
    if (name == SampleCharacterSet::POLES_MESH) {
        // One in each hand, down to the snow beside the skis.
        parts.AddMesh(name,
                      {{{{0.40f, 0.02f, 0.04f}, {0.43f, 1.5f, 0.07f}}, 3},
                       {{{-0.43f, 0.02f, 0.04f}, {-0.40f, 1.5f, 0.07f}}, 4}},
                      bones);
        return true;
    }
    if (name == SampleCharacterSet::SKIS_MESH) {
        // A long narrow ski under each foot.
        parts.AddMesh(name,
                      {{{{0.07f, -0.04f, -0.8f}, {0.2f, 0.0f, 1.0f}}, 5},
                       {{{-0.2f, -0.04f, -0.8f}, {-0.07f, 0.0f, 1.0f}}, 6}},
                      bones);
        return true;
    }
    return false;
}

}  // namespace

Gr2ObjectPtr SampleCharacterSet::Gear(const std::vector<std::string>& meshes, float raise) {
    FileParts parts;
    float y = raise - 0.06f;
    for (const std::string& name : meshes) {
        if (name == TUBE_MESH) {
            parts.AddRigid(name, TubeRing(y - 0.1f), "pelvis");
            continue;
        }
        if (AddCarriedGear(parts, name)) {
            continue;
        }
        if (name == SampleBobsledCrew::SLED_MESH || name == SampleBobsledCrew::CREW_MESH) {
            const SampleBobsledCrew::Part part =
                name == SampleBobsledCrew::SLED_MESH ? SampleBobsledCrew::Sled(raise) : SampleBobsledCrew::Crew(raise);
            parts.Add(name, part.vertices, part.indices, {"pelvis"});
            continue;
        }
        // Flat boards under the feet, each a little above the one before.
        parts.AddRigid(name, {{{-0.2f, y, -0.7f}, {0.2f, y + 0.05f, 0.7f}}}, "pelvis");
        y += 0.06f;
    }
    return parts.Info("meshGear");
}

bool SampleCharacterSet::Write(const std::filesystem::path& root, const Set& set, std::string& error) {
    const std::filesystem::path folder = root / "common/Characters" / set.folder;
    if (!WriteTree(folder / "skeleton.gr2", Skeleton(), error) ||
        !WriteTree(folder / "meshGear.gr2", Gear(set.gearMeshes, set.gearRaise), error)) {
        return false;
    }
    for (char gender : {'M', 'F'}) {
        const std::string g(1, gender);
        if (!WriteTree(folder / (g + "_meshMain.gr2"), Body(gender), error) ||
            !WriteTree(folder / (g + "_meshHead.gr2"), Head(gender), error)) {
            return false;
        }
        for (int style = 1; style <= HAIR_STYLES; ++style) {
            if (!WriteTree(folder / (g + "_meshHair0" + std::to_string(style) + ".gr2"), Hair(gender, style), error)) {
                return false;
            }
        }
    }
    return WriteTextures(root, set, error);
}
