#include "Tools/SampleDisc/SampleBobsled.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/GameElements/CourseMarker.h"
#include "Game/VisualFx/MotionBlurSettings.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Game/World/StartPosition.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/RoundedNonuniformSpline.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleAnimationLibraries.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/SampleDisc/SampleImageSpace.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleSky.h"
#include "Tools/Settings/TextSettingsWriter.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// Cross-sections per metre of centre line, and corners of each section.
constexpr float SECTIONS_PER_METRE = 0.5f;
constexpr int SECTION_CORNERS = 17;
constexpr float END_OVERHANG = 2.0f;
// The level's one sector, its drawn model and its collision model.
constexpr const char* SECTOR_NAME = "Track";
constexpr const char* COLLISION_MODEL = "Track";
constexpr const char* GEOMETRY_SETTING = "<CP>/Levels/%s/Geometry/Track.dae";
constexpr const char* GEOMETRY_FILE = "wii/Levels/%s/Geometry/Track.gimg";

// The library's elements are written as the sample libraries write theirs.
using LibraryXml = SampleAnimationLibraries;

void Animation(XmlDocumentWriter& xml, const char* name, const char* file, const char* mode) {
    LibraryXml::Leaf(xml, "Animation", {{"name", name}, {"fileName", file}, {"speed", "1"}, {"mode", mode}});
}

std::string SettingsObject(const char* name, float maxSpeed, float controllability) {
    return std::string("OBJECT START\nclass type: \"BobsleddingSettings\"\n[BobsleddingSettings] \"") + name +
           "\"\n{\n\"MaxSpeed\" " + std::to_string(maxSpeed) + "\n\"MinSpeed\" 23\n\"Acceleration\" 20.8\n" +
           "\"Braking\" 41.6\n\"Controllability\" " + std::to_string(controllability) +
           "\n\"Deadzone\" 0.1\n\"Max FOV\" 70\n\"Min FOV\" 45\n\"Centrifugal Force\" 50\n" +
           "\"Centrifugal Dampening\" 0.5\n\"Bouncyness\" 12\n\"Power Start Start\" -1.5\n" +
           "\"Power Start End\" -0.5\n\"Power Start Duration\" 2\n\"Use Reflection\" 1\n" +
           "\"Reflection Opacity\" 0.05\n\"PowerStartFactor\" 0.8\n}\n";
}

// The centre line's nodes and, for the ideal line, the way out to the curve's outer wall (none
// on the straights).
struct TrackNode {
    Vector3 centre;
    Vector3 outwards;
};

const std::vector<TrackNode>& Track() {
    // Curves of 20 m radius: the first about (-20, -40), the second about (-60, -80).
    static const std::vector<TrackNode> nodes = {
        {{0.0f, 20.0f, 0.0f}, {}},
        {{0.0f, 18.0f, -20.0f}, {}},
        {{0.0f, 16.0f, -40.0f}, {}},
        {{-2.68f, 15.0f, -50.0f}, {0.866f, 0.0f, -0.5f}},
        {{-10.0f, 14.0f, -57.32f}, {0.5f, 0.0f, -0.866f}},
        {{-20.0f, 13.0f, -60.0f}, {}},
        {{-40.0f, 11.0f, -60.0f}, {}},
        {{-60.0f, 9.0f, -60.0f}, {}},
        {{-70.0f, 8.5f, -62.68f}, {0.5f, 0.0f, 0.866f}},
        {{-77.32f, 8.0f, -70.0f}, {0.866f, 0.0f, 0.5f}},
        {{-80.0f, 7.5f, -80.0f}, {}},
        {{-80.0f, 6.0f, -100.0f}, {}},
        {{-80.0f, 4.0f, -130.0f}, {}},
    };
    return nodes;
}

// The sled runs on this far past the finish while the screen fades.
constexpr float FINISH_RUN_OUT = 6.0f;
// The ideal line keeps this far below the centre line, and this far out in the curves.
constexpr float IDEAL_DEPTH = 1.2f;
constexpr float IDEAL_OUTWARDS = 1.0f;
constexpr const char* COLLISION_SETTING = "<CP>/Levels/%s/bobsled_track.dae";
constexpr const char* COLLISION_FILE = "wii/Levels/%s/bobsled_track.colbin";
constexpr const char* LEVEL_SETTINGS_FILE = "common/Levels/%s/Level/Settings/level.txt";

std::string Named(const char* pattern, const std::string& level) {
    char path[256];
    std::snprintf(path, sizeof(path), pattern, level.c_str());
    return path;
}

void SetNodes(EditableSpline& spline, const std::vector<Vector3>& points) {
    spline.Clear();
    for (unsigned int i = 0; i < points.size(); ++i) {
        spline.InsertNode(static_cast<int>(i) - 1);
        spline.SetPoint(i, points[i]);
    }
}

bool WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error) {
    return HostFile::MakeParent(file, error) && HostFile::WriteAll(file, bytes, error);
}

bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    return WriteBytes(file, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

// The gutter's corners, section by section along the centre line, their normals (towards the
// centre line) and its triangles.
struct Gutter {
    std::vector<Vector3> corners;
    std::vector<Vector3> normals;
    std::vector<std::array<std::uint32_t, 3>> triangles;
};

Gutter SweepGutter(const std::vector<Vector3>& centreLine, float radius, float wallAngle) {
    RoundedNonuniformSpline spline;
    for (const Vector3& node : centreLine) {
        spline.AddNode(node);
    }
    spline.RecomputeDistances();
    spline.BuildSpline();
    Gutter gutter;
    // The ends reach a little past the track's, straight on, so that rays at its very ends
    // meet no edge of the mesh.
    const int inner = std::max(2, static_cast<int>(spline.GetMaxDistance() * SECTIONS_PER_METRE) + 1);
    const int sections = inner + 2;
    for (int s = 0; s < sections; ++s) {
        const int at = std::clamp(s - 1, 0, inner - 1);
        Vector3 tangent;
        Vector3 centre = spline.GetPosition(static_cast<float>(at) / static_cast<float>(inner - 1), &tangent);
        centre += tangent * (END_OVERHANG * static_cast<float>((s - 1) - at));
        for (int c = 0; c < SECTION_CORNERS; ++c) {
            const float angle = -wallAngle + 2.0f * wallAngle * static_cast<float>(c) / (SECTION_CORNERS - 1);
            const Vector3 out = Matrix3::CreateRotation(tangent, angle) * Vector3(0.0f, -1.0f, 0.0f);
            gutter.corners.push_back(centre + out * radius);
            gutter.normals.push_back(-out);
        }
    }
    for (int s = 0; s + 1 < sections; ++s) {
        for (int c = 0; c + 1 < SECTION_CORNERS; ++c) {
            const auto a = static_cast<std::uint32_t>(s * SECTION_CORNERS + c);
            const std::uint32_t b = a + SECTION_CORNERS;
            gutter.triangles.push_back({a, b, b + 1});
            gutter.triangles.push_back({a, b + 1, a + 1});
        }
    }
    return gutter;
}

// 8 bits a channel, red first, opaque.
u32 Rgba(float red, float green, float blue) {
    const auto channel = [](float value) { return static_cast<u32>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return channel(red) << 24 | channel(green) << 16 | channel(blue) << 8 | 0xFFu;
}

}  // namespace

std::vector<Vector3> SampleBobsled::CentreLine() {
    std::vector<Vector3> points;
    for (const TrackNode& node : Track()) {
        points.push_back(node.centre);
    }
    return points;
}

SampleCutscenes::Shots SampleBobsled::CutsceneShots() {
    const std::vector<Vector3> line = CentreLine();
    const Vector3 down(0.0f, -CHANNEL_RADIUS, 0.0f);
    // The sled sits on the channel's bottom, under the centre line's ends.
    const Vector3 start = line.front() + down + Vector3(0.0f, 0.5f, 0.0f);
    Vector3 onwards = line.back() - line[line.size() - 2];
    onwards.Normalize();
    const Vector3 runOut = line.back() + down + onwards * FINISH_RUN_OUT;
    const Vector3 across = onwards.CrossProduct(Vector3(0.0f, 1.0f, 0.0f));
    return SampleCutscenes::Shots{
        {start + Vector3(10.0f, 7.0f, 14.0f), start + Vector3(3.0f, 3.0f, 6.0f)},
        {start, start},
        {runOut + across * 8.0f + Vector3(0.0f, 6.0f, 0.0f) - onwards * 6.0f,
         runOut - across * 8.0f + Vector3(0.0f, 6.0f, 0.0f) - onwards * 4.0f},
        {runOut, runOut}};
}

std::vector<Vector3> SampleBobsled::IdealLine() {
    std::vector<Vector3> points;
    for (const TrackNode& node : Track()) {
        points.push_back(node.centre + Vector3(0.0f, -IDEAL_DEPTH, 0.0f) + node.outwards * IDEAL_OUTWARDS);
    }
    return points;
}

// The state makes both members and the file fills them: plain objects, not ones the file makes.
std::string SampleBobsled::EventSettings() {
    TextSettingsWriter writer;
    EditableSplineElement track;
    track.SetName("RaceTrack");
    SetNodes(*track.GetSpline(), CentreLine());
    writer.AddObject(&track, false);
    CourseMarker ideal;
    ideal.SetName("IdealLine");
    ideal.bobSledMode = true;
    ideal.breadth = 0.4f;
    SetNodes(*ideal.GetSpline(), IdealLine());
    writer.AddObject(&ideal, false);
    return writer.GetText();
}

std::string SampleBobsled::LevelSettings(const std::string& levelName) {
    TextSettingsWriter writer;
    Level level;
    level.SetName("Level Settings");
    level.commonFile = Named(COLLISION_SETTING, levelName).c_str();
    // The run lies under the sample sky, not in the dark.
    level.backgroundColor = Color(0.59f, 0.73f, 0.90f, 1.0f);
    writer.AddObject(&level, false);
    // Facing down the first straight (heading 0 faces -z).
    SampleLevel::AddStart(writer, level, CentreLine().front(), SECTOR_NAME);
    SampleSky::AddTo(writer);
    SampleImageSpace::AddLevelParametersTo(writer);
    Sector sector;
    sector.SetName(SECTOR_NAME);
    sector.collisionModelNames = {String(COLLISION_MODEL)};
    writer.AddObject(&sector, true);
    SectorGeometry geometry;
    geometry.SetName((std::string(SECTOR_NAME) + "|Geometry").c_str());
    geometry.commonFile = Named(GEOMETRY_SETTING, levelName).c_str();
    for (const Vector3& corner : ChannelModel(CentreLine(), CHANNEL_RADIUS, WALL_ANGLE).meshes[0].positions) {
        geometry.boundingBox.AddVertex(corner);
    }
    writer.AddObject(&geometry, true);
    return writer.GetText();
}

ColbinWriter SampleBobsled::Channel(const std::vector<Vector3>& centreLine, float radius, float wallAngle) {
    const Gutter gutter = SweepGutter(centreLine, radius, wallAngle);
    ColbinWriter writer;
    for (const Vector3& corner : gutter.corners) {
        writer.AddVertex(corner.x, corner.y, corner.z);
    }
    for (const std::array<std::uint32_t, 3>& triangle : gutter.triangles) {
        writer.AddTriangle(triangle[0], triangle[1], triangle[2]);
    }
    writer.models.push_back({COLLISION_MODEL, 0, static_cast<std::uint32_t>(gutter.triangles.size() - 1)});
    return writer;
}

GimgWriter::Model SampleBobsled::ChannelModel(const std::vector<Vector3>& centreLine, float radius, float wallAngle) {
    const Gutter gutter = SweepGutter(centreLine, radius, wallAngle);
    GimgWriter::Mesh mesh;
    mesh.name = "Ice";
    for (size_t i = 0; i < gutter.corners.size(); ++i) {
        const Vector3 normal = gutter.normals[i];
        mesh.positions.push_back(gutter.corners[i]);
        mesh.normals.push_back(normal);
        // Pale blue ice, darker on the walls that face away from the sky.
        const float light = 0.65f + 0.35f * std::max(0.0f, normal.y);
        mesh.colors.push_back(Rgba(0.78f * light, 0.88f * light, light));
        mesh.texCoords.emplace_back(static_cast<float>(i % SECTION_CORNERS) / 4.0f,
                                    static_cast<float>(i / SECTION_CORNERS) / 2.0f);
    }
    GimgWriter::Batch batch;
    for (const std::array<std::uint32_t, 3>& triangle : gutter.triangles) {
        batch.triangles.push_back({static_cast<u16>(triangle[0]), static_cast<u16>(triangle[1]),
                                   static_cast<u16>(triangle[2])});
    }
    mesh.batches.push_back(std::move(batch));
    return GimgWriter::Model{SECTOR_NAME, {mesh}};
}

bool SampleBobsled::Library(std::string& document, std::string& error) {
    XmlDocumentWriter xml;
    xml.OpenElement("AnimationLibrary");
    LibraryXml::Element(xml, "Animation", {{"name", "rideStart"}, {"fileName", "<CP>/Characters/Animations/Move.gr2"}, {"speed", "1"},
                               {"mode", "0"}});
    const std::string push = std::to_string(PUSH_TIME);
    LibraryXml::Leaf(xml, "AnimationSyncPoint", {{"time", push.c_str()}, {"type", "animSync"}, {"parameter", "AccelerateStart"}});
    xml.CloseElement();
    Animation(xml, "driveFast", "<CP>/Characters/Animations/Move.gr2", "2");
    Animation(xml, "driveMiddle", "<CP>/Characters/Animations/Idle.gr2", "2");
    Animation(xml, "driveSlow", "<CP>/Characters/Animations/Idle.gr2", "2");
    Animation(xml, "rideHardSlow", "<CP>/Characters/Animations/Wave.gr2", "2");
    Animation(xml, "rideHardFast", "<CP>/Characters/Animations/Wave.gr2", "2");
    LibraryXml::Element(xml, "AnimationGroup", {{"name", "Drive"}});
    LibraryXml::Leaf(xml, "AnimationGroupPart", {{"sequenceName", "driveFast"}, {"weight", "0"}, {"active", "true"}});
    LibraryXml::Leaf(xml, "AnimationGroupPart", {{"sequenceName", "driveMiddle"}, {"weight", "0"}, {"active", "true"}});
    LibraryXml::Leaf(xml, "AnimationGroupPart", {{"sequenceName", "driveSlow"}, {"weight", "1"}, {"active", "true"}});
    xml.CloseElement();
    xml.CloseElement();
    return xml.Finish(document, error);
}

SampleCharacterSet::Set SampleBobsled::CharacterSet() {
    return SampleCharacterSet::Set{"Bobsledding", "Bobsledder", {"Bobsled_legsShape", "BobsleddShape"}, "%c_BobSledd_%d.tga"};
}

std::string SampleBobsled::Settings() {
    // The board steers by weight, which swings wider than a tilt: it steers a little slower.
    return SettingsObject("Settings", 70.0f, 0.55f) + SettingsObject("SettingsBalanceBoard", 70.0f, 0.45f) +
           MotionBlur();
}

// The blur grows from the lowest speed to the top speed, and never hides the track.
std::string SampleBobsled::MotionBlur() {
    MotionBlurSettings blur;
    blur.SetName("MotionBlurSettings");
    blur.minVelocity = 23.0f;
    blur.maxVelocity = 70.0f;
    blur.minStrength = 0.0f;
    blur.maxStrength = 0.45f;
    TextSettingsWriter writer;
    writer.AddObject(&blur, false);
    return writer.GetText();
}

bool SampleBobsled::Write(const std::filesystem::path& root, std::string& error) {
    std::string document;
    if (!Library(document, error)) {
        return false;
    }
    if (!WriteText(root / LIBRARY, document, error) || !WriteText(root / SETTINGS, Settings(), error) ||
        !SampleCharacterSet::Write(root, CharacterSet(), error)) {
        return false;
    }
    const std::vector<std::uint8_t> channel = Channel(CentreLine(), CHANNEL_RADIUS, WALL_ANGLE).Build();
    // Untextured: the batches draw their vertex colours.
    std::vector<u8> model;
    if (!GimgWriter::Write(2, {{"Ice", {}}}, {ChannelModel(CentreLine(), CHANNEL_RADIUS, WALL_ANGLE)}, model)) {
        error = "the bobsled track's model could not be encoded";
        return false;
    }
    if (!SampleCutscenes::AppendToEventFiles(root, DISCIPLINE_BOBSLEDDING, EventSettings(), error)) {
        return false;
    }
    for (const char* level : LEVELS) {
        const std::filesystem::path collision = root / Named(COLLISION_FILE, level);
        if (!WriteText(root / Named(LEVEL_SETTINGS_FILE, level), LevelSettings(level), error) ||
            !WriteBytes(collision, channel, error) ||
            !WriteBytes(root / Named(GEOMETRY_FILE, level), model, error)) {
            return false;
        }
    }
    return true;
}
