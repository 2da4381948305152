#include "Tools/SampleDisc/SampleBobsled.h"

#include "Console/os/HostAllocScope.h"
#include "Game/Disciplines/Bobsledding/BobsleddingCameraController.h"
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
#include "Tools/SampleDisc/SampleBobsledCrew.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/SampleDisc/SampleHudPictures.h"
#include "Tools/SampleDisc/SampleImageSpace.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleRiderAnimations.h"
#include "Tools/SampleDisc/SampleSky.h"
#include "Tools/Settings/TextSettingsWriter.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace {

// Cross-sections per metre of centre line, and corners of each section.
constexpr float SECTIONS_PER_METRE = 0.5f;
// An even number: the bottom is a face, so that a ray straight down from the centre line
// meets the middle of a triangle, never the seam between two.
constexpr int SECTION_CORNERS = 20;
// The sections past the track's ends, straight on, this far apart.
constexpr float END_OVERHANG = 2.0f;
constexpr int RUN_OUT_SECTIONS = static_cast<int>(SampleBobsled::RUN_OUT / END_OVERHANG);
constexpr int LEAD_IN_SECTIONS = static_cast<int>(SampleBobsled::LEAD_IN / END_OVERHANG);
// Sections of the drawn channel per mesh.
constexpr std::uint32_t CHUNK_SECTIONS = 40;
// The level's one sector, its drawn model and its collision model.
constexpr const char* BOBSLED_SECTOR_NAME = "Track";
constexpr const char* COLLISION_MODEL = "Track";
constexpr const char* BOBSLED_GEOMETRY_SETTING = "<CP>/Levels/%s/Geometry/Track.dae";
constexpr const char* GEOMETRY_FILE = "wii/Levels/%s/Geometry/Track.gimg";

// The library's elements are written as the sample libraries write theirs.
using LibraryXml = SampleAnimationLibraries;

void BobsledAnimation(XmlDocumentWriter& xml, const char* name, const std::string& file, const char* mode) {
    LibraryXml::Leaf(xml, "Animation", {{"name", name}, {"fileName", file.c_str()}, {"speed", "1"}, {"mode", mode}});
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

// One leg of the course: a straight of that length, or a curve of that many degrees (to the
// left when positive) about that radius.
struct Leg {
    float length;
    float degrees;
    float radius;
};

constexpr Leg Straight(float length) { return {length, 0.0f, 0.0f}; }
constexpr Leg Curve(float degrees, float radius) { return {0.0f, degrees, radius}; }

// About 2.9 km of ice each: wide sweeps, tight hairpins and S-bends between straights, winding
// downhill without ever coming back near itself (its far parts stay some 70 m apart). The first
// track sets off with a left sweep and works its way off to the right; the second opens with a
// right bend and a left hairpin, puts its S-bends closer together and ends far off to the
// left, so that the second event's run is a track of its own, not the first one's again.
constexpr Leg FIRST_COURSE[] = {
    Straight(70),    Curve(60, 45),   Straight(90),   Curve(-110, 32), Straight(70),   Curve(80, 38),
    Straight(120),   Curve(-55, 60),  Curve(55, 60),  Straight(90),    Curve(-95, 30), Straight(110),
    Curve(140, 28),  Straight(80),    Curve(-70, 45), Curve(70, 45),   Straight(130),  Curve(-120, 30),
    Straight(90),    Curve(60, 50),   Straight(150),  Curve(-85, 35),  Curve(85, 35),  Straight(100),
    Curve(-160, 26), Straight(110),   Curve(75, 40),  Straight(90),    Curve(-60, 55), Curve(60, 55),
    Straight(120),   Curve(-90, 32),  Straight(100),  Curve(130, 30),  Straight(80),   Curve(-50, 70),
    Straight(160),
};
constexpr Leg SECOND_COURSE[] = {
    Straight(90),    Curve(-70, 40),  Straight(80),   Curve(120, 30),  Straight(100),  Curve(-50, 60),
    Curve(50, 60),   Straight(80),    Curve(-100, 32), Straight(60),   Curve(100, 32), Straight(140),
    Curve(-65, 48),  Straight(90),    Curve(150, 27), Straight(100),   Curve(-80, 40), Curve(80, 40),
    Straight(120),   Curve(-130, 30), Straight(80),   Curve(70, 45),   Straight(110),  Curve(-60, 55),
    Curve(60, 55),   Straight(90),    Curve(-140, 28), Straight(100),  Curve(90, 35),  Straight(130),
    Curve(-75, 45),  Curve(75, 45),   Straight(100),  Curve(-110, 30), Straight(90),   Curve(55, 65),
    Straight(150),
};
// The track falls this much per metre, and starts this high.
constexpr float GRADIENT = 0.085f;
constexpr float START_HEIGHT = 260.0f;
// Nodes at most this far apart on the straights, and this many degrees apart in the curves.
constexpr float STRAIGHT_NODE_SPACING = 30.0f;
constexpr float CURVE_NODE_DEGREES = 15.0f;
constexpr float DEGREES_TO_RADIANS = 3.14159265f / 180.0f;

// Heading 0 faces -z; a positive heading has turned to the left.
Vector3 Forward(float heading) { return Vector3(-std::sin(heading), 0.0f, -std::cos(heading)); }

struct Walker {
    std::vector<TrackNode> nodes{{{0.0f, START_HEIGHT, 0.0f}, {}}};
    float heading = 0.0f;

    void Step(float chord, float along, const Vector3& outwards) {
        const Vector3 at = nodes.back().centre + Forward(heading) * chord + Vector3(0.0f, -GRADIENT * along, 0.0f);
        nodes.push_back({at, outwards});
    }
    void Walk(const Leg& leg) {
        if (leg.degrees == 0.0f) {
            const int steps = std::max(1, static_cast<int>(std::ceil(leg.length / STRAIGHT_NODE_SPACING)));
            for (int i = 0; i < steps; ++i) {
                Step(leg.length / static_cast<float>(steps), leg.length / static_cast<float>(steps), {});
            }
            return;
        }
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(leg.degrees) / CURVE_NODE_DEGREES)));
        const float turn = leg.degrees * DEGREES_TO_RADIANS / static_cast<float>(steps);
        const float side = leg.degrees > 0.0f ? 1.0f : -1.0f;
        for (int i = 0; i < steps; ++i) {
            // Along the chord of each piece of the arc, heading half way through its turn.
            heading += 0.5f * turn;
            const float chord = 2.0f * leg.radius * std::sin(0.5f * std::fabs(turn));
            const float along = std::fabs(turn) * leg.radius;
            heading += 0.5f * turn;
            // The outer wall is to the right of a left curve; the curve's last node leads out of it.
            const Vector3 outwards = i + 1 < steps ? Forward(heading).CrossProduct(Vector3(0.0f, 1.0f, 0.0f)) * side
                                                   : Vector3();
            Step(chord, along, outwards);
        }
    }
};

template <std::size_t N>
std::vector<TrackNode> Walked(const Leg (&course)[N]) {
    Walker walker;
    for (const Leg& leg : course) {
        walker.Walk(leg);
    }
    return walker.nodes;
}

// The track's nodes; a number out of range is the first track's.
const std::vector<TrackNode>& Track(int track) {
    static const std::vector<TrackNode> first = Walked(FIRST_COURSE);
    static const std::vector<TrackNode> second = Walked(SECOND_COURSE);
    return track == 1 ? second : first;
}

// The chase camera's place behind and above the sled, where it looks, and how fast it rolls.
// The eye stands off along the sled's up, which in a bank points across the channel: no
// further than a little past the channel's axis, so that it stays inside the channel there
// and just over the walls' tops on the straights; close behind, so that in the curves it
// does not fall back outside the bend (the eye also trails its place at speed).
constexpr float CAMERA_HEIGHT = 2.6f;
constexpr float CAMERA_DISTANCE = 3.5f;
constexpr float CAMERA_LOOK_AHEAD = 6.0f;
constexpr float CAMERA_ROLL_RATE = 0.2f;
// The sled runs on this far past the finish while the screen fades.
constexpr float BOBSLED_FINISH_RUN_OUT = 6.0f;
// After the run the camera stands this far further down the channel, ahead of the sled, this
// high over the resting sled and this far either side of the channel's axis, and looks back
// at a point this high over the sled.
constexpr float BOBSLED_FINISH_SHOT_AHEAD = 10.0f;
constexpr float BOBSLED_FINISH_SHOT_HEIGHT = 4.0f;
constexpr float BOBSLED_FINISH_SHOT_ASIDE = 0.6f;
constexpr float BOBSLED_FINISH_LOOK_LIFT = 2.2f;
// The ideal line keeps this far below the centre line, and this far out in the curves.
constexpr float IDEAL_DEPTH = 1.2f;
constexpr float IDEAL_OUTWARDS = 1.0f;
constexpr const char* BOBSLED_COLLISION_SETTING = "<CP>/Levels/%s/bobsled_track.dae";
constexpr const char* COLLISION_FILE = "wii/Levels/%s/bobsled_track.colbin";
constexpr const char* LEVEL_SETTINGS_FILE = "common/Levels/%s/Level/Settings/level.txt";
// The HUD map of an event: the race's map loads it by the competition's name and the event's
// number, and without it shows the menu file's picture, the ski downhill's course.
constexpr const char* MAP_SETTING = "<CP>/Hud/Maps/map_%s_%d.tga";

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

// The gutter's corners, section by section along the centre line, their normals (towards the
// centre line, up on the snow), their colours and its triangles. Each section runs from the
// snow bank's foot on one side over the deck, down the wall, across the bottom and up the other
// wall to the other deck and foot.
struct Gutter {
    std::vector<Vector3> corners;
    std::vector<Vector3> normals;
    std::vector<Vector3> colours;
    std::vector<std::array<std::uint32_t, 3>> triangles;
};

// The snow decks beside the walls' tops, and the banks falling away from them.
constexpr float DECK_WIDTH = 3.0f;
constexpr float BANK_WIDTH = 4.0f;
constexpr float BANK_DROP = 3.0f;
// The deck and bank corners on each side of a section.
constexpr int SNOW_CORNERS = 2;
constexpr int ALL_CORNERS = SECTION_CORNERS + 2 * SNOW_CORNERS;
// Clear blue-green ice on the bottom, deeper blue up the walls, a painted dark blue line near
// their tops and a light lip above it: under the bright sky the channel reads apart from the
// snow beside it, and the walls apart from the bottom.
Vector3 IceColour(float angle) {
    const float up = std::fabs(angle);
    if (up > 1.2f && up < 1.45f) {
        return Vector3(0.08f, 0.22f, 0.70f);
    }
    if (up >= 1.45f) {
        return Vector3(0.86f, 0.90f, 0.96f);
    }
    return up < 0.9f ? Vector3(0.62f, 0.82f, 0.90f) : Vector3(0.42f, 0.60f, 0.86f);
}

void AddCorner(Gutter& gutter, const Vector3& at, const Vector3& normal, const Vector3& colour) {
    gutter.corners.push_back(at);
    gutter.normals.push_back(normal);
    gutter.colours.push_back(colour);
}

// One section: the deck and bank corners are added outward from the walls' top corners.
void BobsledAddSection(Gutter& gutter, const Vector3& centre, const Vector3& tangent, float radius, float wallAngle,
                bool snow) {
    const Vector3 down(0.0f, -1.0f, 0.0f);
    const Vector3 up(0.0f, 1.0f, 0.0f);
    // The decks a sunlit, slightly warm white; the banks falling away from them in blue shade.
    const Vector3 deck(0.93f, 0.92f, 0.88f);
    const Vector3 bank(0.55f, 0.62f, 0.78f);
    std::array<Vector3, SECTION_CORNERS> wall;
    for (int c = 0; c < SECTION_CORNERS; ++c) {
        const float angle = -wallAngle + 2.0f * wallAngle * static_cast<float>(c) / (SECTION_CORNERS - 1);
        const Vector3 out = Matrix3::CreateRotation(tangent, angle) * down;
        wall[c] = centre + out * radius;
    }
    const auto outwards = [&](const Vector3& top) {
        Vector3 away = top - centre;
        away.y = 0.0f;
        away.Normalize();
        return away;
    };
    const Vector3 leftAway = outwards(wall.front());
    const Vector3 rightAway = outwards(wall.back());
    if (snow) {
        AddCorner(gutter, wall.front() + leftAway * (DECK_WIDTH + BANK_WIDTH) - up * BANK_DROP, up, bank);
        AddCorner(gutter, wall.front() + leftAway * DECK_WIDTH, up, deck);
    }
    for (int c = 0; c < SECTION_CORNERS; ++c) {
        const float angle = -wallAngle + 2.0f * wallAngle * static_cast<float>(c) / (SECTION_CORNERS - 1);
        AddCorner(gutter, wall[c], -(Matrix3::CreateRotation(tangent, angle) * down), IceColour(angle));
    }
    if (snow) {
        AddCorner(gutter, wall.back() + rightAway * DECK_WIDTH, up, deck);
        AddCorner(gutter, wall.back() + rightAway * (DECK_WIDTH + BANK_WIDTH) - up * BANK_DROP, up, bank);
    }
}

Gutter SweepGutter(const std::vector<Vector3>& centreLine, float radius, float wallAngle, bool snow) {
    RoundedNonuniformSpline spline;
    for (const Vector3& node : centreLine) {
        spline.AddNode(node);
    }
    spline.RecomputeDistances();
    spline.BuildSpline();
    Gutter gutter;
    // The ends reach past the track's, straight on, so that rays at its very ends meet no edge
    // of the mesh: at the start as far back as the pre-race camera glides, and at the finish as
    // far as the sled runs on at top speed while the screen fades (the finish lies a thousandth
    // of the track before its end).
    const int inner = std::max(2, static_cast<int>(spline.GetMaxDistance() * SECTIONS_PER_METRE) + 1);
    const int sections = LEAD_IN_SECTIONS + inner + RUN_OUT_SECTIONS;
    for (int s = 0; s < sections; ++s) {
        const int at = std::clamp(s - LEAD_IN_SECTIONS, 0, inner - 1);
        const float t = static_cast<float>(at) / static_cast<float>(inner - 1);
        Vector3 tangent;
        Vector3 centre = spline.GetPosition(t, &tangent);
        centre += tangent * (END_OVERHANG * static_cast<float>((s - LEAD_IN_SECTIONS) - at));
        BobsledAddSection(gutter, centre, tangent, radius, wallAngle, snow);
    }
    const int corners = snow ? ALL_CORNERS : SECTION_CORNERS;
    for (int s = 0; s + 1 < sections; ++s) {
        for (int c = 0; c + 1 < corners; ++c) {
            const auto a = static_cast<std::uint32_t>(s * corners + c);
            const std::uint32_t b = a + corners;
            gutter.triangles.push_back({a, b, b + 1});
            gutter.triangles.push_back({a, b + 1, a + 1});
        }
    }
    return gutter;
}

// 8 bits a channel, red first, opaque.
}  // namespace

int SampleBobsled::TrackOfLevel(const std::string& level) {
    for (int track = 0; track < TRACKS; ++track) {
        if (level == LEVELS[track]) {
            return track;
        }
    }
    return 0;
}

std::vector<Vector3> SampleBobsled::CentreLine(int track) {
    std::vector<Vector3> points;
    for (const TrackNode& node : Track(track)) {
        points.push_back(node.centre);
    }
    return points;
}

Vector3 SampleBobsled::FinishRest(int track) {
    const std::vector<Vector3> line = CentreLine(track);
    Vector3 onwards = line.back() - line[line.size() - 2];
    onwards.Normalize();
    return line.back() + Vector3(0.0f, -CHANNEL_RADIUS, 0.0f) + onwards * BOBSLED_FINISH_RUN_OUT;
}

SampleCutscenes::Shots SampleBobsled::CutsceneShots(int track) {
    const std::vector<Vector3> line = CentreLine(track);
    const Vector3 down(0.0f, -CHANNEL_RADIUS, 0.0f);
    // The sled sits on the channel's bottom, under the centre line's ends.
    const Vector3 start = line.front() + down + Vector3(0.0f, 0.5f, 0.0f);
    Vector3 onwards = line.back() - line[line.size() - 2];
    onwards.Normalize();
    const Vector3 runOut = FinishRest(track);
    Vector3 level = onwards;
    level.y = 0.0f;
    level.Normalize();
    const Vector3 across = level.CrossProduct(Vector3(0.0f, 1.0f, 0.0f));
    // After the run the camera stands ahead of the sled, over the channel run-out, and looks
    // back up the track at the crew's faces over the sled's nose; it looks over their heads, so
    // that the sled and its crew stand in the lower half of the picture, below the final time
    // the HUD shows in the upper third and above the cinema bar. From behind, as it was, the
    // crew was seen small from the back.
    const Vector3 ahead = runOut + level * BOBSLED_FINISH_SHOT_AHEAD;
    const Vector3 overTheCrew = runOut + Vector3(0.0f, BOBSLED_FINISH_LOOK_LIFT, 0.0f);
    const Vector3 high(0.0f, BOBSLED_FINISH_SHOT_HEIGHT, 0.0f);
    // Both eyes stay over the channel, within a metre of its axis and a few metres above it:
    // from there every wall shows its inside, the side it is drawn on. The track starts
    // heading along -z: behind the sled is +z, over the channel's lead-in.
    return SampleCutscenes::Shots{
        {start + Vector3(0.8f, 6.0f, 14.0f), start + Vector3(0.4f, 3.0f, 6.0f)},
        {start, start},
        {ahead + across * BOBSLED_FINISH_SHOT_ASIDE + high,
         ahead - across * BOBSLED_FINISH_SHOT_ASIDE + high * 0.95f},
        {overTheCrew, overTheCrew}};
}

std::vector<Vector3> SampleBobsled::IdealLine(int track) {
    std::vector<Vector3> points;
    for (const TrackNode& node : Track(track)) {
        points.push_back(node.centre + Vector3(0.0f, -IDEAL_DEPTH, 0.0f) + node.outwards * IDEAL_OUTWARDS);
    }
    return points;
}

// The state makes both members and the file fills them: plain objects, not ones the file makes.
std::string SampleBobsled::EventSettings(int track) {
    TextSettingsWriter writer;
    EditableSplineElement raceTrack;
    raceTrack.SetName("RaceTrack");
    SetNodes(*raceTrack.GetSpline(), CentreLine(track));
    writer.AddObject(&raceTrack, false);
    CourseMarker ideal;
    ideal.SetName("IdealLine");
    ideal.bobSledMode = true;
    ideal.breadth = 0.4f;
    SetNodes(*ideal.GetSpline(), IdealLine(track));
    writer.AddObject(&ideal, false);
    // The chase camera: high enough behind the sled to see down the channel over it, looking
    // ahead of it; it follows the sled's roll up the walls only slowly, so that the horizon
    // stays near level in the curves.
    BobsleddingCameraController camera(nullptr, nullptr, nullptr);
    camera.SetName("BobsleddingCamera");
    camera.cameraOffset = Vector3(0.0f, CAMERA_HEIGHT, -CAMERA_DISTANCE);
    camera.lookAtOffset = Vector3(0.0f, 1.2f, CAMERA_LOOK_AHEAD);
    camera.followTightnessUp = CAMERA_ROLL_RATE;
    writer.AddObject(&camera, false);
    return writer.GetText();
}

std::string SampleBobsled::LevelSettings(const std::string& levelName) {
    return LevelSettings(levelName, CentreLine(TrackOfLevel(levelName)), CHANNEL_RADIUS);
}

std::string SampleBobsled::LevelSettings(const std::string& levelName, const std::vector<Vector3>& centreLine,
                                         float radius) {
    TextSettingsWriter writer;
    Level level;
    level.SetName("Level Settings");
    level.commonFile = Named(BOBSLED_COLLISION_SETTING, levelName).c_str();
    // The run lies under the sample sky, not in the dark.
    level.backgroundColor = Color(0.59f, 0.73f, 0.90f, 1.0f);
    writer.AddObject(&level, false);
    // Facing down the first straight (heading 0 faces -z).
    SampleLevel::AddStart(writer, level, centreLine.front(), BOBSLED_SECTOR_NAME);
    SampleSky::AddTo(writer);
    SampleImageSpace::AddLevelParametersTo(writer);
    Sector sector;
    sector.SetName(BOBSLED_SECTOR_NAME);
    sector.collisionModelNames = {String(COLLISION_MODEL)};
    writer.AddObject(&sector, true);
    SectorGeometry geometry;
    geometry.SetName((std::string(BOBSLED_SECTOR_NAME) + "|Geometry").c_str());
    geometry.commonFile = Named(BOBSLED_GEOMETRY_SETTING, levelName).c_str();
    for (const GimgWriter::Mesh& mesh : ChannelModel(centreLine, radius, WALL_ANGLE).meshes) {
        for (const Vector3& corner : mesh.positions) {
            geometry.boundingBox.AddVertex(corner);
        }
    }
    writer.AddObject(&geometry, true);
    return writer.GetText();
}

ColbinWriter SampleBobsled::Channel(const std::vector<Vector3>& centreLine, float radius, float wallAngle) {
    // The sled meets only the ice: past the walls' tops it crashes.
    const Gutter gutter = SweepGutter(centreLine, radius, wallAngle, false);
    ColbinWriter writer;
    for (const Vector3& corner : gutter.corners) {
        writer.AddVertex(corner.x, corner.y, corner.z);
    }
    // Wound so that the ice's normals face into the channel, towards the sled riding on it: the
    // sled's bank is taken from the normal where it sits.
    for (const std::array<std::uint32_t, 3>& triangle : gutter.triangles) {
        writer.AddTriangle(triangle[0], triangle[2], triangle[1]);
    }
    writer.models.push_back({COLLISION_MODEL, 0, static_cast<std::uint32_t>(gutter.triangles.size() - 1)});
    return writer;
}

GimgWriter::Model SampleBobsled::ChannelModel(const std::vector<Vector3>& centreLine, float radius, float wallAngle) {
    const Gutter gutter = SweepGutter(centreLine, radius, wallAngle, true);
    const auto sections = static_cast<std::uint32_t>(gutter.corners.size() / ALL_CORNERS);
    // A mesh a stretch of track, so that the stretches out of view are not drawn.
    std::vector<GimgWriter::Mesh> meshes;
    for (std::uint32_t first = 0; first + 1 < sections; first += CHUNK_SECTIONS) {
        const std::uint32_t last = std::min(first + CHUNK_SECTIONS, sections - 1);
        GimgWriter::Mesh mesh;
        mesh.name = "Ice" + std::to_string(meshes.size());
        for (std::uint32_t i = first * ALL_CORNERS; i < (last + 1) * ALL_CORNERS; ++i) {
            const Vector3 normal = gutter.normals[i];
            mesh.positions.push_back(gutter.corners[i]);
            mesh.normals.push_back(normal);
            // Darker on the walls that face away from the sky.
            const Vector3 colour = gutter.colours[i] * (0.7f + 0.3f * std::max(0.0f, normal.y));
            mesh.colors.push_back(GimgWriter::Colour(colour.x, colour.y, colour.z));
            mesh.texCoords.emplace_back(static_cast<float>(i % ALL_CORNERS) / 4.0f,
                                        static_cast<float>(i / ALL_CORNERS) / 2.0f);
        }
        GimgWriter::Batch batch;
        const std::uint32_t base = first * ALL_CORNERS;
        // Wound as the collision mesh is, facing into the channel where the camera rides: the
        // other side is culled, and from inside it would leave the ice unseen.
        for (const std::array<std::uint32_t, 3>& triangle : gutter.triangles) {
            if (triangle[0] >= base && triangle[0] < last * ALL_CORNERS) {
                batch.triangles.push_back({static_cast<u16>(triangle[0] - base), static_cast<u16>(triangle[2] - base),
                                           static_cast<u16>(triangle[1] - base)});
            }
        }
        mesh.batches.push_back(std::move(batch));
        meshes.push_back(std::move(mesh));
    }
    return GimgWriter::Model{BOBSLED_SECTOR_NAME, meshes};
}

bool SampleBobsled::Library(std::string& document, std::string& error) {
    XmlDocumentWriter xml;
    xml.OpenElement("AnimationLibrary");
    // The rider sits in the sled: its clips are the seated riders'.
    const std::string start = SampleRiderAnimations::SeatedClip("rideStart");
    LibraryXml::Element(xml, "Animation", {{"name", "rideStart"}, {"fileName", start.c_str()}, {"speed", "1"}, {"mode", "0"}});
    const std::string push = std::to_string(PUSH_TIME);
    LibraryXml::Leaf(xml, "AnimationSyncPoint", {{"time", push.c_str()}, {"type", "animSync"}, {"parameter", "AccelerateStart"}});
    xml.CloseElement();
    BobsledAnimation(xml, "driveFast", SampleRiderAnimations::SeatedClip("driveFast"), "2");
    BobsledAnimation(xml, "driveMiddle", SampleRiderAnimations::SeatedClip("driveMid"), "2");
    BobsledAnimation(xml, "driveSlow", SampleRiderAnimations::SeatedClip("driveSlow"), "2");
    BobsledAnimation(xml, "rideHardSlow", SampleRiderAnimations::SeatedClip("rideHardSlow"), "2");
    BobsledAnimation(xml, "rideHardFast", SampleRiderAnimations::SeatedClip("rideHardFast"), "2");
    // The post-race scene's poses, played once and held.
    for (const char* finish : {"finishGood", "finishBad"}) {
        BobsledAnimation(xml, finish, SampleRiderAnimations::SeatedClip(finish), "0");
    }
    LibraryXml::Element(xml, "AnimationGroup", {{"name", "Drive"}});
    LibraryXml::Leaf(xml, "AnimationGroupPart", {{"sequenceName", "driveFast"}, {"weight", "0"}, {"active", "true"}});
    LibraryXml::Leaf(xml, "AnimationGroupPart", {{"sequenceName", "driveMiddle"}, {"weight", "0"}, {"active", "true"}});
    LibraryXml::Leaf(xml, "AnimationGroupPart", {{"sequenceName", "driveSlow"}, {"weight", "1"}, {"active", "true"}});
    xml.CloseElement();
    xml.CloseElement();
    return xml.Finish(document, error);
}

SampleCharacterSet::Set SampleBobsled::CharacterSet() {
    // The sled's own liveries are written beside the set (Livery), not the set's plain gear colours.
    // The sled hangs from the seated rider's hips.
    return SampleCharacterSet::Set{
        "Bobsledding", "Bobsledder", {SampleBobsledCrew::CREW_MESH, SampleBobsledCrew::SLED_MESH}, "", SampleRiderAnimations::SEAT_DROP, {}};
}

SampleTextures::Picture SampleBobsled::Livery(int colour) {
    // Red, deep blue, yellow, green, black and silver shells with a white racing stripe and dark
    // runners' edges: one for every gear colour the customisation offers.
    static constexpr float SHELLS[SampleCharacterSet::COLOURS][3] = {
        {0.78f, 0.10f, 0.10f}, {0.10f, 0.22f, 0.62f}, {0.92f, 0.72f, 0.10f},
        {0.10f, 0.50f, 0.22f}, {0.12f, 0.12f, 0.14f}, {0.62f, 0.64f, 0.68f}};
    const float* const shell = SHELLS[std::clamp(colour - 1, 0, SampleCharacterSet::COLOURS - 1)];
    SampleTextures::Picture picture;
    picture.width = LIVERY_SIDE;
    picture.height = LIVERY_SIDE;
    for (std::uint32_t y = 0; y < LIVERY_SIDE; ++y) {
        for (std::uint32_t x = 0; x < LIVERY_SIDE; ++x) {
            const bool stripe = y >= LIVERY_SIDE * 3 / 8 && y < LIVERY_SIDE * 5 / 8;
            const bool edge = y < LIVERY_SIDE / 8 || y >= LIVERY_SIDE * 7 / 8;
            const float shade = edge ? 0.25f : 1.0f;
            for (int c = 0; c < 3; ++c) {
                picture.rgba.push_back(static_cast<std::uint8_t>(255.0f * (stripe ? 0.95f : shell[c] * shade)));
            }
            picture.rgba.push_back(255);
        }
    }
    return picture;
}

std::string SampleBobsled::Settings() {
    // The board steers by weight, which swings wider than a tilt: it steers a little slower.
    return SettingsObject("Settings", 70.0f, 0.55f) + SettingsObject("SettingsBalanceBoard", 70.0f, 0.45f) +
           MotionBlur() + SampleBobsledCrew::Light();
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
    if (!HostFile::WriteText(root / LIBRARY, document, error) ||
        !HostFile::WriteText(root / SETTINGS, Settings(), error) ||
        !SampleCharacterSet::Write(root, CharacterSet(), error)) {
        return false;
    }
    for (const char gender : {'M', 'F'}) {
        for (int colour = 1; colour <= SampleCharacterSet::COLOURS; ++colour) {
            char path[64];
            std::snprintf(path, sizeof(path), LIVERY_FILE, gender, colour);
            if (!SampleTextures::WriteTga(root, path, Livery(colour), 2, error)) {
                return false;
            }
        }
    }
    // Each event races the track of its level, which its file lays and its HUD map shows.
    EventLogic events;
    events.Init();
    for (unsigned int i = 0; i < EventLogic::EVENT_COUNT; ++i) {
        const DisciplineEvent* const event = events.GetEventByIndex(i);
        if (event == nullptr || event->disciplineType != DISCIPLINE_BOBSLEDDING) {
            continue;
        }
        const int track = TrackOfLevel(event->level.c_str());
        if (!SampleCutscenes::AppendToEventFile(root, *event, EventSettings(track), error) ||
            !SampleTextures::WriteTga(root, MapFile(event->event), SampleHudPictures::CourseMap(CentreLine(track)), 10,
                                      error)) {
            return false;
        }
    }
    for (int track = 0; track < TRACKS; ++track) {
        if (!WriteLevels(root, {LEVELS[track]}, CentreLine(track), CHANNEL_RADIUS, error)) {
            return false;
        }
    }
    return true;
}

std::string SampleBobsled::MapFile(int event) {
    const char* const competition = DisciplineEvent::StringFromCompetition(BOBSLEDDING_COMPETITION);
    char setting[128];
    std::snprintf(setting, sizeof(setting), MAP_SETTING, competition != nullptr ? competition : "", event);
    return SampleHudPictures::DiscFile(setting);
}

bool SampleBobsled::WriteLevels(const std::filesystem::path& root, const std::vector<std::string>& levels,
                                const std::vector<Vector3>& centreLine, float radius, std::string& error) {
    // The track's files, its collision with the stored tree, are megabytes: a tool's work for the
    // host's memory, not the console's arenas of a program that builds the disc before it runs.
    const HostAllocScope host;
    ColbinWriter channelCollision = Channel(centreLine, radius, WALL_ANGLE);
    channelCollision.StoreTree();
    const std::vector<std::uint8_t> channel = channelCollision.Build();
    // Untextured: the batches draw their vertex colours.
    std::vector<u8> model;
    if (!GimgWriter::Write(2, {{"Ice", {}}}, {ChannelModel(centreLine, radius, WALL_ANGLE)}, model)) {
        error = "the bobsled track's model could not be encoded";
        return false;
    }
    for (const std::string& level : levels) {
        if (!HostFile::WriteText(root / Named(LEVEL_SETTINGS_FILE, level), LevelSettings(level, centreLine, radius),
                                 error) ||
            !HostFile::Write(root / Named(COLLISION_FILE, level), channel, error) ||
            !HostFile::Write(root / Named(GEOMETRY_FILE, level), model, error)) {
            return false;
        }
    }
    return true;
}
