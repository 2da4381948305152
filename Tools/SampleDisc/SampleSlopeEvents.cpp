#include "Tools/SampleDisc/SampleSlopeEvents.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/ObstacleBounceMapping.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Disciplines/Skiing/SkiingGate.h"
#include "Game/Disciplines/Skiing/SkiingRamp.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Game/GameElements/BoostPickup.h"
#include "Game/GameElements/CrashTriggerArea.h"
#include "Game/GameElements/InvisibleWall.h"
#include "Game/GameElements/JumpTriggerArea.h"
#include "Game/GameElements/Obstacle.h"
#include "Game/GameElements/RaceModifyBox.h"
#include "Game/World/StartPosition.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleChaseCamera.h"
#include "Tools/SampleDisc/SampleCourse.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/SampleDisc/SampleDecal.h"
#include "Tools/SampleDisc/SampleHudPictures.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleLongSlope.h"
#include "Tools/SampleDisc/SampleRamp.h"
#include "Tools/SampleDisc/SampleRunBend.h"
#include "Tools/SampleDisc/SampleTextures.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

static_assert(SampleCourse::COURSE_END_Z + SampleLongSlope::CROWD_DOWN == SampleSlopeEvents::FINISH_Z,
              "the long run's crowd stands at the races' finish");

constexpr float SLOPE_EVENTS_PI = 3.14159265f;
// The slope falls this much per metre down the fall line (+z).
constexpr float SLOPE_EVENTS_SLOPE_FALL = 0.3f;
// The ice patch covers two by two cells of the slope's grid round this grid corner.
constexpr int ICE_CORNER_X = 16;
constexpr int ICE_CORNER_Z = 21;
constexpr int ICE_CELLS = 2;
constexpr int ICE_TEXTURE_SIZE = 64;
// The crates of the course: a little over a metre high, their cylinder round the box.
constexpr float CRATE_SCALE = 1.2f;
constexpr float CRATE_RADIUS = 0.8f;
// The walls keep the riders on the straight run from the start down to where it begins to
// turn. Below, the run's own bend is the test: a rider who holds one heading there runs off the
// groomed snow, where the ground it can ride ends at the nets, falls there and is set back on
// the racing line.
// (Walls along the bend would hold a skier, boarder or sled against them at a crawl, never to
// finish: the race only pushes those riders out of a wall.)
constexpr float WALLS_END_Z = SampleRunBend::TOP_Z - SampleRunBend::CORNER / 2.0f;
// The tube race alone has walls along the whole bend: a tube bounces off a wall and is turned
// back towards the course's direction, as tube runs are banked. Each piece of wall is this long,
// short enough to follow the bend's corners and for the race's bounds test to pass over most of
// them, and they run on below the finish, where the rider slides on while the screen fades.
constexpr float BEND_WALL_STEP = 20.0f;
constexpr float BEND_WALLS_END_Z = SampleSlopeEvents::FINISH_Z + 40.0f;

bool IsSledding(CompetitionType competition) {
    return competition == SLEDDING_OBSTACLE_RACE || competition == SLEDDING_TOBOGGAN;
}

void SlopeEventsLay(EditableSplineElement& element, const char* name, const std::vector<Vector3>& points) {
    element.SetName(name);
    EditableSpline& spline = *element.GetSpline();
    spline.AddPoints(static_cast<int>(points.size()));
    for (unsigned int i = 0; i < points.size(); ++i) {
        spline.SetPoint(i, points[i]);
    }
}

void AddSpline(TextSettingsWriter& writer, const char* name, const std::vector<Vector3>& points) {
    EditableSplineElement spline;
    SlopeEventsLay(spline, name, points);
    writer.AddObject(&spline, false);
}

// Points of the course spline this far apart: close enough that the spline keeps to the run's
// rounded corners.
constexpr float COURSE_LINE_STEP = 25.0f;

// The run's centre line from the start to below the finish: the course's direction, which
// turns with the run.
std::vector<Vector3> CourseLine(const SampleRunBend& bend) {
    return bend.CentreLine(SampleLevel::StartPosition().z, SampleSlopeEvents::FINISH_Z + 10.0f, COURSE_LINE_STEP);
}

void AddSplines(TextSettingsWriter& writer, const SampleSlopeEvents::Layout& layout) {
    const std::vector<Vector3> line = SampleSlopeEvents::RacingLine(layout);
    AddSpline(writer, "CourseSpline", CourseLine(*layout.bend));
    AddSpline(writer, "CrashSpline", line);
    AddSpline(writer, "FollowSpline", line);
    AddSpline(writer, "MapSpline", line);
}

// Each gate faces up the course: its +z looks uphill, its penalty side (-z) downhill.
void AddCourse(TextSettingsWriter& writer, const SampleSlopeEvents::Layout& layout) {
    SkiingCourse course;
    course.SetName("Gates");
    course.gateCount = layout.gates;
    course.penaltyTimePerGate = layout.penaltyTimePerGate;
    course.CreateGates();
    course.markerColors[0] = Color(0.3f, 0.5f, 1.0f, 0.8f);
    course.markerColors[1] = Color(1.0f, 0.3f, 0.3f, 0.8f);
    for (int i = 0; i < layout.gates; ++i) {
        SkiingGate& gate = *course.GetGate(static_cast<unsigned int>(i));
        const bool finish = i + 1 == layout.gates;
        gate.size = finish ? 2.0f * SampleSlopeEvents::WALL_HALF_WIDTH - 4.0f : layout.gateSize;
        gate.SetRotation(Quaternion(Vector3(0.0f, 1.0f, 0.0f), SLOPE_EVENTS_PI));
        gate.SetPosition(SampleSlopeEvents::GateCentre(layout, i));
    }
    writer.AddObject(&course, false);
}

// The section the race reads its tuning from; the discipline's names of the control sets.
std::string RaceTuning(CompetitionType competition, const SampleSlopeEvents::Layout& layout) {
    // Sledders cannot carve back to the line as a skier can: the remote's steering is helped
    // towards it. The board, steered by the body, is helped in every race.
    const bool remoteMagnet = IsSledding(competition);
    char text[1024];
    std::snprintf(text, sizeof(text),
                  "# ------------------------------------------------ EventSettings\n"
                  "OBJECT START\nclass type: \"EventSettings\"\n[SkiingCourseSettings] \"EventSettings\"\n{\n"
                  "    \"ControlType (Remote)\" %d\n    \"ControlType (WBC)\" %d\n"
                  "    \"PlayerBoundingRadius\" %f\n    \"PlayerBoundingRadiusWALL\" %f\n"
                  "    [MagnetSteering] \"Unknown\"\n    {\n        \"Magnet Enabled\" %d\n"
                  "        \"DeadZone\" 1.0\n        \"WeakForceZone\" 5.0\n"
                  "        \"WeakForceMultiplier\" 1.2\n        \"StrongForceMultiplier\" 1.8\n    }\n"
                  "    [MagnetSteeringWbc] \"Unknown\"\n    {\n        \"Magnet Enabled\" 1\n"
                  "        \"DeadZone\" 1.5\n        \"WeakForceZone\" 4.0\n"
                  "        \"WeakForceMultiplier\" 1.4\n        \"StrongForceMultiplier\" 2.0\n    }\n}\n\n",
                  static_cast<int>(competition), static_cast<int>(competition),
                  static_cast<double>(layout.playerRadius), 1.0, remoteMagnet ? 1 : 0);
    return text;
}

// Crates throw a tube back harder than the padding of the walls does.
void AddBounceTable(TextSettingsWriter& writer) {
    ObstacleBounceMapping table;
    table.SetName("BounceFactorMapping");
    ObstacleBounceMapping::Matching crate;
    crate.modelName = SampleCourse::CRATE_MODEL;
    crate.bounceFactor = 1.5f;
    table.matching.push_back(crate);
    writer.AddObject(&table, false);
}

// The low winter sun from behind the start, a little to the left, over a bright sky.
// The race starts where the level does, but facing down the course (+z): a rider faces along
// its heading's -z, so the level's own start, which faces the other way, would set the rider
// off up the slope and sliding sideways into a wall.
void AddStart(TextSettingsWriter& writer) {
    StartPosition start;
    start.SetName(SkiingState::OVERRIDE_START_MEMBER);
    Matrix4 placed = Matrix4::CreateRotationY(Math::PI);
    const Vector3 at = SampleLevel::StartPosition();
    placed.SetTranslation(at.x, at.y, at.z);
    start.SetMatrix(placed);
    writer.AddObject(&start, true);
}

void AddLight(TextSettingsWriter& writer) {
    Light light;
    light.SetName("Light");
    light.Enable(true);
    Vector3 direction(0.35f, -0.7f, 0.6f);
    direction.Normalize();
    light.direction = direction;
    light.SetAmbient(Color(0.45f, 0.48f, 0.55f, 1.0f));
    light.SetDiffuse(Color(0.9f, 0.88f, 0.8f, 1.0f));
    writer.AddObject(&light, false);
}

// The ramp lies along the slope, its jump trigger over its upper half up to the lip, and a
// crash trigger over the landing sets a rider who falls there on past the ramp. Skiers and
// boarders jump on the remote's jerk; sleds make no jumps of their own, so on their courses the
// trigger throws them by itself where the slope breaks away under them at the lip.
void SlopeEventsAddJump(TextSettingsWriter& writer, CompetitionType competition, const SampleRunBend& bend) {
    const float across = SampleSlopeEvents::RampAcross(competition, bend);
    SkiingRamp ramp;
    ramp.SetName("RaceRamp");
    ramp.modelName = SampleRamp::MODEL_SETTING;
    ramp.collName = SampleRamp::MODEL_SETTING;
    ramp.SetRotation(Quaternion(Vector3(1.0f, 0.0f, 0.0f), std::atan(SLOPE_EVENTS_SLOPE_FALL)));
    ramp.SetPosition(SampleCourse::OnSlope(across, SampleSlopeEvents::RAMP_Z));
    writer.AddObject(&ramp, true);

    JumpTriggerArea jump;
    jump.SetName("RaceJump");
    jump.isActive = !IsSledding(competition);
    const float half = SampleRamp::WIDTH / 2.0f;
    jump.collisionMinVertex = Vector3(-half, -1.0f, 0.0f);
    jump.collisionMaxVertex = Vector3(half, 3.0f, SampleRamp::LENGTH / 2.0f + 0.5f);
    jump.SetPosition(SampleCourse::OnSlope(across, SampleSlopeEvents::RAMP_Z));
    writer.AddObject(&jump, true);

    CrashTriggerArea landing;
    landing.SetName("RaceLanding");
    landing.respawnSplineOffset = 0.03f;
    landing.collisionMinVertex = Vector3(-8.0f, -1.0f, -6.0f);
    landing.collisionMaxVertex = Vector3(8.0f, 4.0f, 6.0f);
    landing.SetPosition(SampleCourse::OnSlope(across, SampleSlopeEvents::RAMP_Z + 10.0f));
    writer.AddObject(&landing, true);
}

void AddCrate(TextSettingsWriter& writer, const char* name, const Vector3& at, CompetitionType competition) {
    Obstacle crate;
    SampleCourse::PlaceProp(crate, name, at, CRATE_SCALE);
    crate.radius = CRATE_RADIUS;
    crate.height = CRATE_SCALE / 2.0f;
    crate.blobShadowTexture = "";
    // A sled glances off it; a skier or boarder who hits it falls.
    crate.isBouncyObstacle = IsSledding(competition);
    writer.AddObject(&crate, true);
}

// On a mirrored course the pickup and the obstacle stand mirrored too, so that the rider's first
// move towards the first gate meets them as it does on the run drawn.
void AddPickupAndObstacle(TextSettingsWriter& writer, CompetitionType competition, float side) {
    BoostPickup pickup;
    SampleCourse::PlaceBoost(pickup, "RaceBoost", SampleCourse::OnSlope(-1.5f * side, SampleSlopeEvents::BOOST_Z, 1.5f), 0.8f);
    pickup.boostValue = 0.4f;
    writer.AddObject(&pickup, true);

    const Vector3 crate =
        SampleCourse::Standing(SampleSlopeEvents::OBSTACLE_X * side, SampleSlopeEvents::OBSTACLE_Z, CRATE_SCALE);
    AddCrate(writer, "RaceObstacle", crate, competition);
}

void AddCentreLineCrates(TextSettingsWriter& writer, CompetitionType competition, const SampleSlopeEvents::Layout& layout) {
    int number = 1;
    for (const Vector3& at : SampleSlopeEvents::CentreLineCrates(layout)) {
        AddCrate(writer, ("RaceCrate" + std::to_string(number++)).c_str(), at, competition);
    }
}

// Pieces of wall a metre thick along both edges of the run, halfWidth either side of its centre
// line, each facing the course (the right side's faces turned round as on the straight walls).
void AddBendWalls(TextSettingsWriter& writer, const SampleRunBend& bend) {
    const float halfWidth = SampleSlopeEvents::WALL_HALF_WIDTH;
    int number = 1;
    for (float z = WALLS_END_Z; z < BEND_WALLS_END_Z; z += BEND_WALL_STEP, ++number) {
        const float end = std::min(z + BEND_WALL_STEP, BEND_WALLS_END_Z);
        for (float side : {-1.0f, 1.0f}) {
            InvisibleWall wall;
            wall.SetName(((side < 0.0f ? "TubeWallLeft" : "TubeWallRight") + std::to_string(number)).c_str());
            wall.isReversedWinding = side > 0.0f;
            const float inner = side * halfWidth;
            const float outer = side * (halfWidth + 1.0f);
            wall.wayPoints = {bend.OnRun(inner, z), bend.OnRun(inner, end), bend.OnRun(outer, end), bend.OnRun(outer, z)};
            wall.ComputeBoundingVolumes();
            writer.AddObject(&wall, true);
        }
    }
}

void AddIce(TextSettingsWriter& writer) {
    const float cell = SampleDecal::CellSize();
    const float x = -SampleLevelModel::SIZE / 2 + static_cast<float>(ICE_CORNER_X) * cell;
    const float z = -SampleLevelModel::SIZE / 2 + static_cast<float>(ICE_CORNER_Z) * cell;
    const float side = static_cast<float>(ICE_CELLS) * cell;
    const Vector3 centre = SampleCourse::OnSlope(x, z);
    RaceModifyBox ice;
    ice.SetName("RaceIce");
    ice.type = RaceModifyBox::TYPE_ICE;
    ice.factor = 0.4f;
    ice.SetPosition(SampleCourse::OnSlope(x, z, 1.0f));
    ice.textureFilename = SampleSlopeEvents::ICE_TEXTURE_SETTING;
    ice.size = Vector2(side, side);
    ice.boxExtend = Vector3(side / 2.0f, 4.0f, side / 2.0f);
    ice.clipPlanes = Vector2(0.0f, 5.0f);
    ice.baseColor = Color(0.8f, 0.9f, 1.0f, 0.8f);
    ice.faces = SampleDecal::Faces(centre, side / 2.0f);
    writer.AddObject(&ice, true);
}

// Pale blue ice with white streaks across it, clear at the rim.
SampleTextures::Picture IcePicture() {
    SampleTextures::Picture picture;
    picture.width = ICE_TEXTURE_SIZE;
    picture.height = ICE_TEXTURE_SIZE;
    for (int y = 0; y < ICE_TEXTURE_SIZE; ++y) {
        for (int x = 0; x < ICE_TEXTURE_SIZE; ++x) {
            const bool rim = x < 2 || y < 2 || x >= ICE_TEXTURE_SIZE - 2 || y >= ICE_TEXTURE_SIZE - 2;
            const bool streak = (x + 2 * y) % 23 < 2;
            const std::uint8_t alpha = rim ? 0 : 170;
            picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(streak ? 250 : 170),
                                                     static_cast<std::uint8_t>(streak ? 252 : 215), 255, alpha});
        }
    }
    return picture;
}

// The race maps a sled's course spline, the others' map spline (see the race's HUD map): each
// event's mini-map is drawn from the line its race maps, so that the rider's marker and the
// gates' marks the race puts on it land on the track drawn. The first ski downhill's map is
// also the HUD's default picture, which shows the sample slope's short lane: the event's own
// course replaces it.
// Events of a family that run the same line share its picture, drawn once (maps holds those
// drawn so far).
using DrawnMaps = std::vector<std::pair<std::vector<Vector3>, SampleTextures::Picture>>;

bool WriteMap(const std::filesystem::path& root, const DisciplineEvent& event, DrawnMaps& maps, std::string& error) {
    const CompetitionType competition = event.competitionType;
    const std::vector<Vector3> line = IsSledding(competition) ? CourseLine(SampleSlopeEvents::BendOf(event))
                                                              : SampleSlopeEvents::RacingLine(SampleSlopeEvents::LayoutOf(event));
    auto drawn = std::find_if(maps.begin(), maps.end(), [&line](const auto& map) { return map.first == line; });
    if (drawn == maps.end()) {
        drawn = maps.emplace(maps.end(), line, SampleHudPictures::CourseMap(line));
    }
    const char* const name = DisciplineEvent::StringFromCompetition(competition);
    char setting[128];
    std::snprintf(setting, sizeof(setting), "<CP>/Hud/Maps/map_%s_%d.tga", name != nullptr ? name : "", event.event);
    return SampleTextures::WriteTga(root, SampleHudPictures::DiscFile(setting), drawn->second, 10, error);
}

// The level of each slope event is its family's long run under the level's own name.
bool WriteLevels(const std::filesystem::path& root, const std::set<std::string>& levels, std::string& error) {
    std::map<SampleRunBend::Family, std::string> settings;
    for (const std::string& level : levels) {
        if (level == SampleLevel::NAME) {
            continue;
        }
        const SampleRunBend::Family family = SampleRunBend::FamilyOfLevel(level);
        std::string& text = settings[family];
        text = text.empty() ? SampleLongSlope::Settings(SampleRunBend::Of(family)) : text;
        if (!HostFile::WriteText(root / "common/Levels" / level / "Level/Settings/level.txt", text, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SampleSlopeEvents::IsSlopeRace(CompetitionType competition) {
    return std::strcmp(DisciplineEvent::GameStateOfCompetition(competition), "SkiingState") == 0;
}

// Slalom gates stand closest and narrowest, then super-G's, then downhill's; the sleds' gates
// are few and wide. Each gate's inner pole stands off the centre line, by a metre or more on
// skis and boards, by half a metre on the sleds, which are slow to turn. The downhill and
// super-G courses guard some turns with a crate on the centre line, the sled races every turn:
// a sled that runs into one is thrown off it.
// A sled thrown off the ramp flies on without the power start's push, which drives it only on
// the snow: a sled that cannot steer round the ramp would lose a second at the start of every
// run. On the sleds' courses the ramp stands beside the line, on the side of the first gate,
// for the sled that steers onto it. The skiers' ramp stands on their line, the first thing
// they meet; the boarders' run opens clear down the middle, its kicker further out on the side
// of the first gate, so that the two runs, alike in their straight tops, look their own from
// the start.
float SampleSlopeEvents::RampAcross(CompetitionType competition, const SampleRunBend& bend) {
    if (IsSledding(competition)) {
        return -SLED_RAMP_ASIDE * bend.Side();
    }
    return &bend == &SampleRunBend::Of(SampleRunBend::Family::BOARDS) ? -BOARD_RAMP_ASIDE * bend.Side() : 0.0f;
}

SampleSlopeEvents::Layout SampleSlopeEvents::LayoutOf(CompetitionType competition, const SampleRunBend& bend) {
    switch (competition) {
        case SKIING_SLALOM:
            return {16, 6.0f, 4.0f, 2, 0.3f, 0, &bend};
        case SNOWBOARDING_SLALOM:
            return {16, 7.0f, 4.5f, 2, 0.3f, 0, &bend};
        case SKIING_SUPER_G:
            return {10, 8.0f, 5.0f, 2, 0.3f, 3, &bend};
        case SNOWBOARDING_SUPER_G:
            return {10, 9.0f, 5.5f, 2, 0.3f, 3, &bend};
        case SLEDDING_OBSTACLE_RACE:
            return {6, 9.0f, 5.0f, 3, 0.4f, 1, &bend};
        case SLEDDING_TOBOGGAN:
            return {6, 10.0f, 5.5f, 3, 0.6f, 1, &bend};
        default:
            return {7, 11.0f, 6.5f, 2, 0.3f, 2, &bend};
    }
}

const SampleRunBend& SampleSlopeEvents::BendOf(const DisciplineEvent& event) {
    return SampleRunBend::Of(SampleRunBend::FamilyOfLevel(event.level.c_str()));
}

SampleSlopeEvents::Layout SampleSlopeEvents::LayoutOf(const DisciplineEvent& event) {
    return LayoutOf(event.competitionType, BendOf(event));
}

// The first gate stands on the left of the centre line, on a mirrored course on its right.
Vector3 SampleSlopeEvents::GateCentre(const Layout& layout, int gate) {
    const float step = (FINISH_Z - FIRST_GATE_Z) / static_cast<float>(layout.gates - 1);
    const bool finish = gate + 1 == layout.gates;
    const float across = finish ? 0.0f : (gate % 2 == 0 ? -layout.swing : layout.swing) * layout.bend->Side();
    return layout.bend->OnRun(across, FIRST_GATE_Z + step * static_cast<float>(gate));
}

std::vector<Vector3> SampleSlopeEvents::RacingLine(const Layout& layout) {
    std::vector<Vector3> line = {SampleCourse::OnSlope(0.0f, SampleLevel::StartPosition().z)};
    for (int gate = 0; gate < layout.gates; ++gate) {
        line.push_back(GateCentre(layout, gate));
    }
    line.push_back(layout.bend->OnRun(0.0f, FINISH_Z + 10.0f));
    return line;
}

// The race starts where the sample slope's course does, so the glide down to the start is the
// slope's. It finishes a kilometre further down, where the rider crosses the line anywhere
// across the run at some 30 m/s and slides on while the screen fades. The post-race cutscene
// then stands the rider on the run's middle below the line, facing down the slope, and the
// camera stands RIDER_SHOT_DISTANCE further down, looks back up at the rider with the finish and
// the crowd behind, and glides a little across. It looks well over the rider's head, so that
// the whole figure stands in the lower half of the picture, under the final score's lines and
// above the cinema bar, on a 16:9 picture too.
SampleCutscenes::Shots SampleSlopeEvents::RaceShots(const SampleRunBend& bend) {
    SampleCutscenes::Shots shots = SampleCutscenes::SlopeShots();
    const float stand = FINISH_Z + RIDER_STAND_BELOW_FINISH;
    const float eye = stand + RIDER_SHOT_DISTANCE;
    shots.postEye = {bend.OnRun(2.5f, eye, 1.5f), bend.OnRun(-2.5f, eye + 0.5f, 1.5f)};
    shots.postTarget = {bend.OnRun(0.3f, stand, 3.8f), bend.OnRun(-0.3f, stand, 3.8f)};
    shots.placeRider = true;
    shots.riderStand = bend.OnRun(0.0f, stand);
    // The figure's front is +z; turned from there as far as the run's line to the camera turns.
    const Vector3 toCamera = bend.OnRun(0.0f, eye) - shots.riderStand;
    shots.riderHeading = std::atan2(toCamera.x, toCamera.z);
    return shots;
}

std::vector<Vector3> SampleSlopeEvents::CentreLineCrates(const Layout& layout) {
    std::vector<Vector3> crates;
    for (int gate = 1; layout.crateEvery > 0 && gate + 1 < layout.gates; ++gate) {
        if (gate % layout.crateEvery == 0) {
            const float z = GateCentre(layout, gate).z;
            crates.push_back(SampleCourse::Standing(layout.bend->X(z), z, CRATE_SCALE));
        }
    }
    return crates;
}

std::filesystem::path SampleSlopeEvents::EventFile(const DisciplineEvent& event) {
    return std::filesystem::path("common/Disciplines") / DisciplineEvent::StringFromDiscipline(event.disciplineType) /
           (std::string(EventLogic::GetShortName(event).c_str()) + ".txt");
}

std::string SampleSlopeEvents::EventSettings(const DisciplineEvent& event) {
    SkiingCourse::Register();
    StartPosition::Register();
    const CompetitionType competition = event.competitionType;
    const Layout layout = LayoutOf(event);
    TextSettingsWriter writer;
    AddCourse(writer, layout);
    AddSplines(writer, layout);
    AddBounceTable(writer);
    AddStart(writer);
    AddLight(writer);
    SampleChaseCamera::AddTo(writer);
    SlopeEventsAddJump(writer, competition, *layout.bend);
    AddPickupAndObstacle(writer, competition, layout.bend->Side());
    AddCentreLineCrates(writer, competition, layout);
    AddIce(writer);
    SampleCourse::AddWalls(writer, WALL_HALF_WIDTH, SampleLevel::StartPosition().z - 4.0f, WALLS_END_Z, "RaceWallLeft",
                           "RaceWallRight");
    if (competition == SLEDDING_TOBOGGAN) {
        AddBendWalls(writer, *layout.bend);
    }
    std::string course = writer.GetText();
    SampleCourse::DressBoostRings(course);
    return SampleCutscenes::EventSettings(RaceShots(*layout.bend)) + RaceTuning(competition, layout) + course;
}

bool SampleSlopeEvents::Write(const std::filesystem::path& root, std::string& error) {
    EventLogic events;
    events.Init();
    std::set<std::string> levels;
    DrawnMaps maps;
    for (unsigned int i = 0; i < EventLogic::EVENT_COUNT; ++i) {
        const DisciplineEvent* const event = events.GetEventByIndex(i);
        if (event == nullptr || !IsSlopeRace(event->competitionType)) {
            continue;
        }
        levels.insert(event->level.c_str());
        if (!HostFile::WriteText(root / EventFile(*event), EventSettings(*event), error) ||
            !WriteMap(root, *event, maps, error)) {
            return false;
        }
    }
    return WriteLevels(root, levels, error) && SampleLongSlope::Write(root, error) && SampleRamp::Write(root, error) &&
           SampleTextures::WriteTga(root, ICE_TEXTURE_FILE, IcePicture(), 2, error);
}
