/*
 * Builds every file of the sample disc's award ceremony. Settings writes the ceremony's objects as
 * settings text: two cameras, both podium props, a large trophy, two fireworks and one cutscene
 * for each of the three modes, each marked DYNAMIC, followed by the light, crowd sound and cups
 * that the ceremony already owns. LevelSettings, Arena and the collision built in Write describe
 * the arena: a snow field, three banks of stands and a video wall. Podium, LevelPodium, Spark,
 * VideoWallPicture, Library and Texts supply the models, textures, animation library and captions,
 * and Write saves them all under one root, stopping at the first failure.
 */
#include "Tools/SampleDisc/SampleCeremony.h"

#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/GameElements/Prop.h"
#include "Game/GameElements/Trophy.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Game/World/StartPosition.h"
#include "Library/GameElements/GeParticleSystem.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/AABB.h"
#include "Library/Math/Matrix4.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/ParticleSystem/VectorEmitterFactory.h"
#include "Library/Sound/CeremonyAudience.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Colbin/ColbinWriter.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleAnimationLibraries.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/SampleDisc/SampleImageSpace.h"
#include "Tools/SampleDisc/SampleTextures.h"
#include "Tools/Settings/TextSettingsWriter.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using Vec = SampleCharacter::Vec;
using Action = SampleCutscenes::Action;
using CeremonyLibraryXml = SampleAnimationLibraries;

constexpr const char* CEREMONY_SECTOR_NAME = "Arena";
constexpr const char* CEREMONY_GEOMETRY_SETTING = "<CP>/Levels/Ceremonial/Geometry/Arena.dae";
constexpr const char* CEREMONY_COLLISION_SETTING = "<CP>/Levels/Ceremonial/ceremonial.dae";
constexpr const char* PODIUM_SETTING = "<CP>\\Props\\Meshes\\Podium.gr2";
constexpr const char* LEVEL_PODIUM_SETTING = "<CP>\\Props\\Meshes\\PodiumLevel.gr2";
constexpr const char* SPARK_SETTING = "<CP>\\Props\\Textures\\firework_spark.tga";
constexpr const char* ARENA_TEXTURE_SETTING = "<CP>/Levels/Ceremonial/Textures/";
constexpr const char* VIDEO_WALL_PICTURE = "videowall.tga";
constexpr const char* WIDE_CAMERA = "CeremonyWideCamera";
constexpr const char* CLOSE_CAMERA = "CeremonyCloseCamera";
constexpr const char* BIATHLON_FOLDER = "Biathlon";
// The arena: a snow field, stands behind and beside the podium, the wall between them.
constexpr float ARENA_HALF_WIDTH = 30.0f;
constexpr float ARENA_FRONT = 12.0f;
constexpr float ARENA_BACK = -36.0f;
constexpr float STEP_WIDTH = 1.6f;
constexpr float STEP_DEPTH = 1.6f;
constexpr float LEVEL_WIDTH = 8.0f;
constexpr float LEVEL_DEPTH = 3.6f;
constexpr const char* CUTSCENES[3] = {"CutsceneCareer", "CutsceneTournament", "CutsceneTournamentEqual"};
constexpr const char* PLACEMENTS[4] = {"First", "Second", "Third", "Forth"};

// 8 bits a channel, red first, opaque.
bool WriteModel(const std::filesystem::path& file, const Gr2ObjectPtr& tree, std::string& error) {
    // Encoding fails before any file is opened, so a failed encoding leaves no partial file; error
    // holds the message from whichever step failed.
    std::vector<std::uint8_t> bytes;
    return SampleCharacter::Bytes(tree, bytes, error) && HostFile::Write(file, bytes, error);
}

// %f always prints six decimals, so 1.4f becomes "1.400000"; snprintf cuts anything longer than 31
// characters.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    return text;
}

std::string Vector(const Vector3& v) {
    return Number(v.x) + " " + Number(v.y) + " " + Number(v.z);
}

// A quad of the arena's model, both windings, lit by how much it faces the sky.
void AddQuad(GimgWriter::Mesh& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
             float red, float green, float blue) {
    // The normal comes from the edges a→b and a→d. The fabs gives both faces the same shade: flat
    // ground (|y| = 1) gets 0.7 + 0.3 = 1.0, and an upright riser (y = 0) gets 0.7.
    const Vector3 normal = (b - a).UnitCrossProduct(d - a);
    const float light = 0.7f + 0.3f * std::fabs(normal.y);
    // Indices are 16-bit, so the mesh must stay below 65536 positions. The arena uses 4 + 3 × 6 ×
    // 2 × 4 = 148.
    const auto first = static_cast<u16>(mesh.positions.size());
    for (const Vector3& corner : {a, b, c, d}) {
        mesh.positions.push_back(corner);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(GimgWriter::Colour(red * light, green * light, blue * light));
        mesh.texCoords.emplace_back(0.0f, 0.0f);
    }
    // The mesh needs at least one batch before the first quad is added; Arena pushes one before
    // anything else.
    GimgWriter::Batch& batch = mesh.batches.front();
    // The first two triangles cover the quad in one winding and the last two in the other, so it
    // shows from either side.
    batch.triangles.push_back({first, static_cast<u16>(first + 1), static_cast<u16>(first + 2)});
    batch.triangles.push_back({first, static_cast<u16>(first + 2), static_cast<u16>(first + 3)});
    batch.triangles.push_back({first, static_cast<u16>(first + 2), static_cast<u16>(first + 1)});
    batch.triangles.push_back({first, static_cast<u16>(first + 3), static_cast<u16>(first + 2)});
}

// A row of the stands: its seat (top) and its riser (front), facing the podium along dir.
void AddStandRow(GimgWriter::Mesh& mesh, const Vector3& left, const Vector3& right, const Vector3& back, float height,
                 float shade) {
    // The riser rises height above the edge from left to right, and the seat runs from the riser's
    // top along back. The riser is the darker blue.
    const Vector3 up(0.0f, height, 0.0f);
    AddQuad(mesh, left, right, right + up, left + up, 0.35f * shade, 0.42f * shade, 0.62f * shade);
    AddQuad(mesh, left + up, right + up, right + up + back, left + up + back, 0.55f * shade, 0.6f * shade,
            0.72f * shade);
}

// Stands of rising rows from the front edge, away along back.
void AddStands(GimgWriter::Mesh& mesh, const Vector3& left, const Vector3& right, const Vector3& back) {
    // Rows alternate between full and 0.85 shade, which draws stripes along the stands.
    constexpr int ROWS = 6;
    constexpr float ROW_HEIGHT = 0.8f;
    for (int row = 0; row < ROWS; ++row) {
        // Each row moves one back step away and one ROW_HEIGHT up. With back (0, 0, -1.3), row 2
        // starts 1.6 up and 2.6 further back.
        const Vector3 step = back * static_cast<float>(row) + Vector3(0.0f, ROW_HEIGHT * static_cast<float>(row), 0.0f);
        AddStandRow(mesh, left + step, right + step, back, ROW_HEIGHT, row % 2 == 0 ? 1.0f : 0.85f);
    }
}

// Boxes of the podium's model: its pieces in one mesh bound to one bone, its faces in the
// colours of the skin's rows (white tops, blue sides).
Gr2ObjectPtr BoxesFile(const std::string& fileName, const std::vector<std::pair<Vec, Vec>>& boxes) {
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    // Tops (normal y above 0.5) take v 0.25 and every other face takes 0.75; u is always 0.5. Each
    // box's faces therefore sample a single texel row of the 4×4 skin built below.
    const SampleCharacter::FaceUv faces = [](const Vec& normal) {
        return ModelBuilder::Floats{0.5f, normal[1] > 0.5f ? 0.25f : 0.75f};
    };
    for (const auto& [low, high] : boxes) {
        SampleCharacter::AddBox(vertices, indices, low, high, 0, faces);
    }
    // The skin has four rows of four pixels. Its top two rows are near-white (245, 245, 250) and
    // its bottom two are blue (40, 80, 170), all opaque.
    SampleCharacter::Skin skin{"podium", 4, 4, {}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool top = y < 2;
            skin.rgba.insert(skin.rgba.end(), {static_cast<std::uint8_t>(top ? 245 : 40),
                                               static_cast<std::uint8_t>(top ? 245 : 80),
                                               static_cast<std::uint8_t>(top ? 250 : 170), 255});
        }
    }
    // Every box is bound to bone index 0, and the only bone is "root", with no parent (-1), at the
    // origin.
    return SampleCharacter::SkinnedFile(fileName, "podium", {ModelBuilder::Bone{"root", -1, {0, 0, 0}}}, vertices,
                                        indices, skin);
}

// The prop keeps only a name, a model path and a position, and is appended to the writer passed
// in.
void AddProp(TextSettingsWriter& writer, const char* name, const char* model, const Vector3& at) {
    Prop prop;
    prop.SetName(name);
    prop.modelName = model;
    prop.SetPosition(at);
    writer.AddObject(&prop, false);
}

// A burst of sparks shot up from the ground: the colour ramp and texture are written into the
// settings text, which the particle system reads but does not keep.
std::string Fireworks(const char* name, const Vector3& at, const Color (&colors)[4]) {
    // The burst's shape is fixed here. 400 particles start in a radius-1 sphere 14 above the
    // position, fly out at velocities around (0, 2, 0) with radius 6, shrink by 0.2 and fall under
    // gravity -4. The destination blend is ONE.
    GeParticleSystem fireworks;
    fireworks.SetName(name);
    fireworks.SetPosition(at);
    fireworks.boundingSphere.radius = 20.0f;
    FastParticleSystem* const system = fireworks.GetParticleSystem();
    system->numParticles = 400;
    system->autoGenerateParticles = false;
    system->emitterSpeed = 120.0f;
    system->positionEmitter.Set(VectorEmitterFactory::CreateSphereEmitter(Vector3(0.0f, 14.0f, 0.0f), 1.0f));
    system->velocityEmitter.Set(VectorEmitterFactory::CreateSphereEmitter(Vector3(0.0f, 2.0f, 0.0f), 6.0f));
    system->lifeTimeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(1.4f, 0.4f));
    system->sizeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(0.5f, 0.15f));
    system->deltaSizeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(-0.2f));
    system->gravity = Vector3(0.0f, -4.0f, 0.0f);
    system->blendDest = RenderStates::BLEND_ONE;
    // The system is written through its own writer so that its text can be patched before Settings
    // appends it.
    TextSettingsWriter writer;
    writer.AddObject(&fireworks, false);
    std::string text = writer.GetText();
    // Only the first line that starts with the quoted key is replaced, up to its newline. A
    // missing key leaves the text as it is. If no newline follows, the replacement runs to the end
    // of the text.
    const auto replaceLine = [&text](const std::string& key, const std::string& value) {
        // The quotes around the key keep "Color 1" from matching a longer key that only begins
        // with it.
        const size_t at = text.find("\"" + key + "\"");
        if (at != std::string::npos) {
            const size_t end = text.find('\n', at);
            text.replace(at, end - at, "\"" + key + "\" " + value);
        }
    };
    for (int i = 0; i < 4; ++i) {
        // For warm's second entry this writes the line "Color 2" 1.000000 0.700000 0.200000
        // 1.000000.
        replaceLine("Color " + std::to_string(i + 1),
                    Number(colors[i].red) + " " + Number(colors[i].green) + " " + Number(colors[i].blue) + " " +
                        Number(colors[i].alpha));
    }
    // The texture value is quoted because it is a path.
    replaceLine("texture", std::string("\"") + SPARK_SETTING + "\"");
    return text;
}

// The actions that put the four positions where the mode's cutscene wants them, facing the
// camera.
std::vector<Action> Placements(int mode) {
    // Each of the four characters, First to Forth, is moved to its Placement at time 0. Rotation
    // is not applied and the position does not snap to the ground.
    std::vector<Action> actions;
    for (int position = 0; position < 4; ++position) {
        actions.push_back({Cutscene::TYPE_CHARACTER, "CutsceneCharacterAction",
                           SampleCutscenes::Keys(0.0f, std::string("\"characterName\" \"") + PLACEMENTS[position] +
                                                           "\"\n\"AnimationName\" \"\"\n"
                                                           "[CutsceneModelActionBase] \"CutsceneModelActionBase\"\n{\n"
                                                           "\"ApplyPosition\" 1\n\"Position\" " +
                                                           Vector(SampleCeremony::Placement(mode, position)) +
                                                           "\n\"ApplyRotation\" 0\n\"SnapToGround\" 0\n}\n")});
    }
    return actions;
}

// The wide camera glides past the podium, a white flash cuts to the close final scene, and the
// ceremony ends a while later. The final scene's camera comes last in the list: its start is
// the jump's target.
std::string CeremonyCutscene(int mode) {
    // The opening fade to 1.0 lasts 0.8 s and the wide camera starts at time 0. The placements
    // follow, all at time 0.
    std::vector<Action> actions = {
        {Cutscene::TYPE_FADE, "CutsceneModelAction",
         SampleCutscenes::Keys(0.0f, "\"FadeTarget\" 1.0\n\"FadeDuration\" 0.8\n\"FadeColor\" 0.0 0.0 0.0 1.0\n")},
        {Cutscene::TYPE_CAMERA, "CutsceneCameraAction",
         SampleCutscenes::Keys(0.0f, std::string("\"Camera\" \"") + WIDE_CAMERA + "\"\n")}};
    const std::vector<Action> placements = Placements(mode);
    actions.insert(actions.end(), placements.begin(), placements.end());
    // The white flash starts 0.3 s, half of its 0.6 s duration, before FINAL_SCENE_TIME, when the
    // close camera takes over.
    actions.push_back({Cutscene::TYPE_FADE, "CutsceneModelAction",
                       SampleCutscenes::Keys(SampleCeremony::FINAL_SCENE_TIME - 0.3f,
                                             "\"InAndOut\" 1\n\"FadeDuration\" 0.6\n\"FadeColor\" 1.0 1.0 1.0 1.0\n")});
    actions.push_back({Cutscene::TYPE_END, "CutsceneEndAction", SampleCutscenes::Keys(SampleCeremony::END_TIME, "")});
    actions.push_back({Cutscene::TYPE_CAMERA, "CutsceneCameraAction",
                       SampleCutscenes::Keys(SampleCeremony::FINAL_SCENE_TIME,
                                             std::string("\"Camera\" \"") + CLOSE_CAMERA + "\"\n")});
    // mode picks the cutscene's name, so it must be 0, 1 or 2.
    return SampleCutscenes::Block(CUTSCENES[mode], actions);
}

// A soft round spark, white in the middle.
SampleTextures::Picture Spark() {
    // Every pixel is white and only alpha shapes the spark. Pixel (0,0) sits at u = v = -0.9375,
    // about 1.33 from the centre, so its alpha is 0. Pixel (8,8) sits 0.088 from the centre, so
    // its alpha is 232.
    constexpr std::uint32_t SIDE = 16;
    SampleTextures::Picture picture;
    picture.width = SIDE;
    picture.height = SIDE;
    for (std::uint32_t y = 0; y < SIDE; ++y) {
        for (std::uint32_t x = 0; x < SIDE; ++x) {
            // Pixel centres (x + 0.5) are mapped onto -1..1 so the glow is symmetric around the
            // middle.
            const float u = (static_cast<float>(x) + 0.5f) / SIDE * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / SIDE * 2.0f - 1.0f;
            const float glow = std::clamp(1.0f - std::sqrt(u * u + v * v), 0.0f, 1.0f);
            const auto alpha = static_cast<std::uint8_t>(255.0f * glow);
            picture.rgba.insert(picture.rgba.end(), {255, 255, 255, alpha});
        }
    }
    return picture;
}

// The video wall over the back stands, facing the podium: white, so that the frame it shows
// keeps its colours, the frame's top left at the wall's top left.
GimgWriter::Mesh VideoWall() {
    GimgWriter::Mesh mesh;
    mesh.name = "VideoWall";
    // Both windings of the wall's four corners, as in AddQuad.
    mesh.batches.push_back({1, {{0, 1, 2}, {0, 2, 3}, {0, 2, 1}, {0, 3, 2}}});
    // Z is -35.5. The wall spans 13 across and 6.5 high, from 4.9 to 11.4, a 2:1 frame. Its normal
    // is +z.
    constexpr float Z = ARENA_BACK + 0.5f;
    // Just over the back stands' top row, low enough for the cameras to see it past the podium.
    const Vector3 corners[4] = {Vector3(-6.5f, 11.4f, Z), Vector3(6.5f, 11.4f, Z), Vector3(6.5f, 4.9f, Z),
                                Vector3(-6.5f, 4.9f, Z)};
    // The first corner is the upper left one (y 11.4), and it takes uv (0, 0).
    const Vector2 uvs[4] = {Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2(0.0f, 1.0f)};
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.emplace_back(0.0f, 0.0f, 1.0f);
        mesh.colors.push_back(GimgWriter::Colour(1.0f, 1.0f, 1.0f));
        mesh.texCoords.push_back(uvs[i]);
    }
    return mesh;
}

// What the wall shows until the ceremony's first frame reaches it: a dim blue screen.
SampleTextures::Picture VideoWallPicture() {
    // A 4×4 picture filled with the single colour (30, 36, 60), fully opaque.
    SampleTextures::Picture picture;
    picture.width = 4;
    picture.height = 4;
    for (int i = 0; i < 16; ++i) {
        picture.rgba.insert(picture.rgba.end(), {30, 36, 60, 255});
    }
    return picture;
}

// The field and_ carries a trailing underscore because "and" is an alternative token in C++ and
// cannot be used as a name.
struct CaptionTexts {
    // Winner and winners hold a %s that is filled with the names.
    const char* career;
    const char* winner;
    const char* winners;
    const char* and_;
};

// The entries are indexed by language, 0 to 4. Texts falls back to entry 0 for any other number.
constexpr CaptionTexts CAPTIONS[5] = {
    {"Congratulations!", "%s wins the tournament!", "%s share the victory!", "and"},
    {"Herzlichen Gl\xFC" "ckwunsch!", "%s gewinnt das Turnier!", "%s teilen sich den Sieg!", "und"},
    {"F\xE9licitations !", "%s remporte le tournoi !", "%s se partagent la victoire !", "et"},
    {"\xA1" "Enhorabuena!", "\xA1%s gana el torneo!", "\xA1%s comparten la victoria!", "y"},
    {"Congratulazioni!", "%s vince il torneo!", "%s condividono la vittoria!", "e"},
};

}  // namespace

Vector3 SampleCeremony::Placement(int mode, int position) {
    // Mode 1 uses the three-step podium, and modes 0 and 2 use the level block. position must be 0
    // to 3.
    if (mode == 1) {
        // First on the middle step, second to its left, third to its right, the fourth beside.
        constexpr float X[4] = {0.0f, -STEP_WIDTH, STEP_WIDTH, 2.6f * STEP_WIDTH};
        const float height = position < 3 ? STEP_HEIGHTS[position] : 0.0f;
        return Vector3(X[position], height, PODIUM_Z);
    }
    // Side by side on the level block; the ceremony sets the depth of tied places.
    constexpr float X[4] = {0.0f, -1.8f, 1.8f, 3.6f};
    // Mode 0 puts every position at x 0. Mode 2 shifts the row left by 0.9, giving -0.9, -2.7, 0.9
    // and 2.7, which all lie within the block's ±4.
    return Vector3(mode == 0 ? 0.0f : X[position] - 0.9f, LEVEL_HEIGHT, PODIUM_Z);
}

std::string SampleCeremony::Settings() {
    TextSettingsWriter writer;
    const Vector3 podium(0.0f, 1.4f, PODIUM_Z);
    // The wide camera flies from (-9, 5, 2) to (8, 3.5, -1) while watching the podium, and its
    // flight lasts until the cut to the final scene.
    SampleCutscenes::AddCamera(writer, WIDE_CAMERA, {Vector3(-9.0f, 5.0f, 2.0f), Vector3(8.0f, 3.5f, -1.0f)},
                               {podium, podium}, FINAL_SCENE_TIME);
    // The close camera aims 0.3 higher, and its flight fills the rest of the ceremony, END_TIME -
    // FINAL_SCENE_TIME.
    SampleCutscenes::AddCamera(writer, CLOSE_CAMERA, {Vector3(1.5f, 2.6f, -4.0f), Vector3(-1.5f, 2.4f, -4.5f)},
                               {podium + Vector3(0.0f, 0.3f, 0.0f), podium + Vector3(0.0f, 0.3f, 0.0f)},
                               END_TIME - FINAL_SCENE_TIME);
    // Both podium models stand at the same spot.
    AddProp(writer, "Podium", PODIUM_SETTING, Vector3(0.0f, 0.0f, PODIUM_Z));
    AddProp(writer, "PodiumB", LEVEL_PODIUM_SETTING, Vector3(0.0f, 0.0f, PODIUM_Z));
    Trophy sky;
    sky.SetName("Trophy_Sky");
    sky.modelName = "<CP>\\Props\\Meshes\\Trophy_Tournament_normals.gr2";
    sky.scale = 8.0f;
    sky.SetPosition(Vector3(0.0f, 9.0f, -30.0f));
    writer.AddObject(&sky, false);
    std::string text = writer.GetText();
    const Color warm[4] = {Color(1.0f, 0.95f, 0.7f, 1.0f), Color(1.0f, 0.7f, 0.2f, 1.0f), Color(1.0f, 0.3f, 0.1f, 0.8f),
                           Color(0.4f, 0.1f, 0.0f, 0.0f)};
    const Color cold[4] = {Color(0.9f, 0.95f, 1.0f, 1.0f), Color(0.4f, 0.7f, 1.0f, 1.0f), Color(0.6f, 0.2f, 1.0f, 0.8f),
                           Color(0.1f, 0.0f, 0.3f, 0.0f)};
    text += Fireworks("FireworkLeft", Vector3(-14.0f, 0.0f, -26.0f), warm);
    text += Fireworks("fireworkRight", Vector3(14.0f, 0.0f, -26.0f), cold);
    // One cutscene each for the career, tournament and tie modes, in the order of CUTSCENES.
    for (int mode = 0; mode < 3; ++mode) {
        text += CeremonyCutscene(mode);
    }
    // Nothing makes these objects but the file: each is created as it is read.
    for (size_t at = text.find("OBJECT START"); at != std::string::npos; at = text.find("OBJECT START", at + 20)) {
        if (at == 0 || text[at - 1] == '\n') {
            text.insert(at, "DYNAMIC ");
        }
    }
    // The light and the crowd are the ceremony's own members: the file only tunes them.
    TextSettingsWriter members;
    // The members are written to a separate writer and appended after the marking loop, so none of
    // them is marked DYNAMIC.
    Light light;
    light.SetName("Light");
    light.enabled = true;
    light.direction = Vector3(0.35f, -0.8f, -0.5f);
    // (0.35, -0.8, -0.5) has length about 1.006, so normalizing changes it only slightly.
    light.direction.Normalize();
    light.SetAmbient(Color(0.5f, 0.5f, 0.55f, 1.0f));
    light.SetDiffuse(Color(0.85f, 0.85f, 0.8f, 1.0f));
    members.AddObject(&light, false);
    CeremonyAudience audience;
    audience.SetName("AudienceSound");
    audience.updateEnabled = true;
    // The crowd sound uses a delay of 2.5 with a variance of 1.0.
    audience.delay = 2.5f;
    audience.variance = 1.0f;
    members.AddObject(&audience, false);
    // So are the two cups the winners hold: read from the file, they load their models.
    Trophy tournamentCup(Trophy::MODE_TOURNAMENT);
    tournamentCup.SetName("TrophyTournament");
    members.AddObject(&tournamentCup, false);
    Trophy careerCup(Trophy::MODE_CAREER);
    careerCup.SetName("TrophyCareer");
    members.AddObject(&careerCup, false);
    // The object text comes first and the member tuning follows it.
    return text + members.GetText();
}

GimgWriter::Model SampleCeremony::Arena() {
    GimgWriter::Mesh mesh;
    mesh.name = "Arena";
    mesh.batches.push_back({});
    // The snow field is 60 across and runs from z 12 to -36.
    const float w = ARENA_HALF_WIDTH;
    // The snow field.
    AddQuad(mesh, Vector3(-w, 0.0f, ARENA_FRONT), Vector3(w, 0.0f, ARENA_FRONT), Vector3(w, 0.0f, ARENA_BACK),
            Vector3(-w, 0.0f, ARENA_BACK), 0.93f, 0.95f, 1.0f);
    // The stands: behind the podium and along both sides.
    AddStands(mesh, Vector3(-w, 0.0f, ARENA_BACK + 8.0f), Vector3(w, 0.0f, ARENA_BACK + 8.0f), Vector3(0.0f, 0.0f, -1.3f));
    // The left stands lie 6 inside the left edge, run from z -28 to 12, and rise outward along -x.
    // The back stands above start at z -28, span the full width and rise away along -z.
    AddStands(mesh, Vector3(-w + 6.0f, 0.0f, ARENA_BACK + 8.0f), Vector3(-w + 6.0f, 0.0f, ARENA_FRONT),
              Vector3(-1.3f, 0.0f, 0.0f));
    // The right stands mirror the left ones: they run from the front to the back and rise along
    // +x.
    AddStands(mesh, Vector3(w - 6.0f, 0.0f, ARENA_FRONT), Vector3(w - 6.0f, 0.0f, ARENA_BACK + 8.0f),
              Vector3(1.3f, 0.0f, 0.0f));
    // The model carries the sector's name, and LevelSettings and Write use the same name for the
    // sector, its collision and the wall material's id.
    return GimgWriter::Model{CEREMONY_SECTOR_NAME, {mesh, VideoWall()}};
}

std::vector<GimgWriter::Material> SampleCeremony::ArenaMaterials() {
    // The arena mesh has no texture. The wall's material shows the video wall picture.
    return {{"Arena", {}}, {VIDEO_WALL_MATERIAL, {VIDEO_WALL_PICTURE}}};
}

std::string SampleCeremony::LevelSettings() {
    TextSettingsWriter writer;
    Level level;
    level.SetName("Level Settings");
    // The level's common file is the collision file that Write saves.
    level.commonFile = CEREMONY_COLLISION_SETTING;
    level.backgroundColor = Color(0.55f, 0.68f, 0.88f, 1.0f);
    writer.AddObject(&level, false);
    StartPosition* const start = level.startPosition;
    // The start position must carry the member name the Level expects, and it opens the level in
    // the arena sector.
    start->SetName(Level::START_POSITION_MEMBER_NAME);
    start->startSector = CEREMONY_SECTOR_NAME;
    writer.AddObject(start, false);
    SampleImageSpace::AddLevelParametersTo(writer);
    Sector sector;
    sector.SetName(CEREMONY_SECTOR_NAME);
    // This name matches the model that Write adds to the collision file.
    sector.collisionModelNames = {String(CEREMONY_SECTOR_NAME)};
    writer.AddObject(&sector, true);
    SectorGeometry geometry;
    geometry.SetName((std::string(CEREMONY_SECTOR_NAME) + "|Geometry").c_str());
    geometry.commonFile = CEREMONY_GEOMETRY_SETTING;
    geometry.textureDirectory = ARENA_TEXTURE_SETTING;
    // The bounds are taken from a freshly built arena and include the video wall's corners, so the
    // wall lies inside the box.
    for (const GimgWriter::Mesh& mesh : Arena().meshes) {
        for (const Vector3& corner : mesh.positions) {
            geometry.boundingBox.AddVertex(corner);
        }
    }
    writer.AddObject(&geometry, true);
    // The wall shows its picture as it stands: the frame copied onto it keeps its colours.
    MaterialAttributes wall;
    // The id joins the geometry's name ("Arena|Geometry"), the model's name, the wall mesh's name
    // and the material's name. It must match all four to reach the wall's material.
    const std::string wallId = std::string(geometry.GetName()) + "|" + CEREMONY_SECTOR_NAME + "|" +
                               VideoWall().name + "|" + VIDEO_WALL_MATERIAL;
    wall.SetName(wallId.c_str());
    // The plain texture technique shows the picture unlit.
    wall.SetTechnique(TechniqueManager::TT_TEXTURE);
    writer.AddObject(&wall, true);
    return writer.GetText();
}

Gr2ObjectPtr SampleCeremony::Podium() {
    // The three steps are 1.6 wide and touch: the middle one spans -0.8 to 0.8 and the left one
    // -2.4 to -0.8. They match the X values of Placement's mode 1.
    constexpr float X[3] = {0.0f, -STEP_WIDTH, STEP_WIDTH};
    std::vector<std::pair<Vec, Vec>> steps;
    for (int step = 0; step < 3; ++step) {
        const float half = STEP_WIDTH / 2.0f;
        steps.push_back({{X[step] - half, 0.0f, -STEP_DEPTH / 2.0f}, {X[step] + half, STEP_HEIGHTS[step], STEP_DEPTH / 2.0f}});
    }
    return BoxesFile("Podium", steps);
}

Gr2ObjectPtr SampleCeremony::LevelPodium() {
    // One 8-wide block of LEVEL_HEIGHT. It reaches 1 further back than forward, from z -2.8 to
    // 1.8.
    return BoxesFile("PodiumLevel", {{{-LEVEL_WIDTH / 2.0f, 0.0f, -LEVEL_DEPTH / 2.0f - 1.0f},
                                      {LEVEL_WIDTH / 2.0f, LEVEL_HEIGHT, LEVEL_DEPTH / 2.0f}}});
}

// Each rank's sequence: the winner waves and cheers the crowd, the others stand.
bool SampleCeremony::Library(std::string& document, std::string& error) {
    // Each Element call is followed by one CloseElement. The first close ends the wave animation
    // and the last ends the library.
    XmlDocumentWriter xml;
    xml.OpenElement("AnimationLibrary");
    CeremonyLibraryXml::Element(xml, "Animation",
                        {{"name", "ceremony01"}, {"fileName", "<CP>/Characters/Animations/Wave.gr2"}, {"speed", "1"},
                         {"mode", "2"}});
    // Each time in CHEER_TIMES becomes a sync point on the wave that fires the sound event
    // "Cheer".
    for (const float time : CHEER_TIMES) {
        const std::string at = Number(time);
        CeremonyLibraryXml::Leaf(xml, "AnimationSyncPoint", {{"time", at.c_str()}, {"type", "soundEvent"}, {"parameter", "Cheer"}});
    }
    xml.CloseElement();
    // The other three ranks share the idle animation.
    for (const char* name : {"ceremony02", "ceremony03", "ceremony04"}) {
        CeremonyLibraryXml::Leaf(xml, "Animation",
                         {{"name", name}, {"fileName", "<CP>/Characters/Animations/Idle.gr2"}, {"speed", "1"}, {"mode", "2"}});
    }
    xml.CloseElement();
    return xml.Finish(document, error);
}

std::vector<std::pair<int, std::string>> SampleCeremony::Texts(int language) {
    // A language outside 0 to 4 falls back to entry 0.
    const CaptionTexts& texts = CAPTIONS[language >= 0 && language < 5 ? language : 0];
    return {{TEXT_CAREER, texts.career}, {TEXT_WINNER, texts.winner}, {TEXT_WINNERS, texts.winners},
            {TEXT_AND, texts.and_}};
}

bool SampleCeremony::Write(const std::filesystem::path& root, std::string& error) {
    std::vector<u8> arena;
    // The whole arena is encoded in memory first, so a failure writes nothing.
    if (!GimgWriter::Write(2, ArenaMaterials(), {Arena()}, arena)) {
        error = "the ceremony's arena could not be encoded";
        return false;
    }
    // Collision covers only the flat snow field. The stands and the podiums have no collision.
    ColbinWriter collision;
    const float w = ARENA_HALF_WIDTH;
    for (const Vector3& corner : {Vector3(-w, 0.0f, ARENA_FRONT), Vector3(w, 0.0f, ARENA_FRONT),
                                  Vector3(w, 0.0f, ARENA_BACK), Vector3(-w, 0.0f, ARENA_BACK)}) {
        collision.AddVertex(corner.x, corner.y, corner.z);
    }
    collision.AddTriangle(0, 2, 1);
    collision.AddTriangle(0, 3, 2);
    collision.models.push_back({CEREMONY_SECTOR_NAME, 0, 1});
    // The tree is stored before Build turns the collision into bytes below.
    collision.StoreTree();
    // The biathletes stand on the podium after the career's last stages.
    const SampleCharacterSet::Set biathletes{BIATHLON_FOLDER, "Biathlete", {"RifleShape"}, "%c_Riffle_%d.tga", 0.0f, {}};
    // The || chain stops at the first failed write. Files written before it stay on disk, and
    // error holds that write's message.
    if (!HostFile::WriteText(root / SETTINGS, Settings(), error) ||
        !HostFile::WriteText(root / LEVEL_SETTINGS, LevelSettings(), error) ||
        !HostFile::WriteText(root / PROPS_SETTINGS, "", error) ||
        !HostFile::Write(root / GEOMETRY_FILE, arena, error) ||
        !HostFile::Write(root / COLLISION_FILE, collision.Build(), error) ||
        !WriteModel(root / PODIUM_FILE, Podium(), error) ||
        !WriteModel(root / LEVEL_PODIUM_FILE, LevelPodium(), error) ||
        !SampleTextures::WriteTga(root, SPARK_TEXTURE, Spark(), 2, error) ||
        !SampleTextures::WriteTga(root, VIDEO_WALL_TEXTURE, VideoWallPicture(), 2, error) || !SampleCharacterSet::Write(root, biathletes, error)) {
        return false;
    }
    std::string document;
    if (!Library(document, error)) {
        return false;
    }
    // LIBRARY_FILE is formatted with each position from 0 to 3, and each of the four files gets
    // the same document.
    for (int position = 0; position < 4; ++position) {
        char file[128];
        std::snprintf(file, sizeof(file), LIBRARY_FILE, position);
        if (!HostFile::WriteText(root / file, document, error)) {
            return false;
        }
    }
    return true;
}
