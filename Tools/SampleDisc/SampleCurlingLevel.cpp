#include "Tools/SampleDisc/SampleCurlingLevel.h"

#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/GameElements/SkyDome.h"
#include "Game/World/Level.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/Matrix4.h"
#include "Tools/SampleDisc/SampleHallSpectators.h"
#include "Tools/SampleDisc/SampleImageSpace.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleMeshBuilder.h"
#include "Tools/SampleDisc/SampleSceneryPart.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* CURLING_LEVEL_SECTOR_NAME = "Sheet";
constexpr const char* CURLING_LEVEL_COLLISION_SETTING = "<CP>/Levels/Curling/curling_sheet.dae";
constexpr const char* CURLING_LEVEL_GEOMETRY_SETTING = "<CP>/Levels/Curling/Geometry/Sheet.dae";
constexpr const char* HALL_GEOMETRY_SETTING = "<CP>/Levels/Curling/Geometry/Hall.dae";
// The far end's lines are the rules' own; the near end mirrors them about the middle between
// the hog lines, as a sheet played from both ends is drawn: its house lies behind the thrower.
constexpr float HACK_BEHIND_BACK_LINE = 1.8f;
constexpr float FLOOR_HALF_WIDTH = 14.0f;
constexpr float FLOOR_FAR_Z = -40.0f;
constexpr float FLOOR_Y = -0.05f;
constexpr float BOARD_HEIGHT = 0.2f;
constexpr float BOARD_THICKNESS = 0.1f;
// Wider than the sport's own, so that the far lines still read at the picture's resolution.
constexpr float HOG_LINE_HALF_WIDTH = 0.15f;
constexpr float LINE_HALF_WIDTH = 0.08f;
constexpr float CENTRE_LINE_HALF_WIDTH = 0.05f;
// Each layer of markings lies a little above the one before, so none flickers into another.
constexpr float LAYER = 0.003f;
constexpr float CURLING_LEVEL_NEAR_PLANE = 0.3f;
constexpr float CURLING_LEVEL_FAR_PLANE = 2 * SkyDome::DEFAULT_WANTED_RADIUS;
// The hall: walls and roof far enough round the sheet that every view of the game sees only
// the hall, stands along both sides behind a walkway and a rail.
constexpr float STAND_FIRST_X = 6.0f;
constexpr float STAND_ROW_DEPTH = 1.1f;
constexpr float STAND_ROW_RISE = 0.55f;
constexpr int STAND_ROWS = 3;
constexpr float SEAT_PITCH = 0.6f;
constexpr int SEATS_A_BLOCK = 3;
constexpr float RAIL_X = 5.4f;
constexpr float RAIL_HEIGHT = 1.0f;
constexpr float BANNER_LOW = 4.2f;
constexpr float BANNER_HIGH = 5.4f;
constexpr float BEAM_SPACING = 6.0f;
// The walls and the roof in pieces of at most this size.
constexpr float WALL_CELL = 6.0f;
constexpr float LAMP_HEIGHT = SampleCurlingLevel::HALL_HEIGHT - 0.7f;

// 8 bits a channel, red first.
// Translucent: the curlers and stones drawn mirrored under the sheet show through it.
const u32 ICE = GimgWriter::Colour(0.86f, 0.93f, 0.98f, SampleCurlingLevel::ICE_OPACITY);
const u32 FLOOR = GimgWriter::Colour(0.22f, 0.24f, 0.3f);
const u32 CURLING_LEVEL_BOARD = GimgWriter::Colour(0.55f, 0.38f, 0.22f);
const u32 RED_MARK = GimgWriter::Colour(0.8f, 0.1f, 0.1f);
const u32 BLUE_MARK = GimgWriter::Colour(0.15f, 0.3f, 0.8f);
const u32 WHITE_MARK = GimgWriter::Colour(0.97f, 0.97f, 0.97f);
const u32 DARK_MARK = GimgWriter::Colour(0.2f, 0.2f, 0.25f);
const u32 HACK = GimgWriter::Colour(0.1f, 0.1f, 0.12f);
const u32 WALL = GimgWriter::Colour(0.58f, 0.57f, 0.55f);
const u32 WALL_FOOT = GimgWriter::Colour(0.18f, 0.24f, 0.38f);
const u32 ROOF = GimgWriter::Colour(0.1f, 0.11f, 0.14f);
const u32 BEAM = GimgWriter::Colour(0.26f, 0.27f, 0.3f);
const u32 LAMP = GimgWriter::Colour(1.0f, 0.97f, 0.86f);
const u32 STEP = GimgWriter::Colour(0.4f, 0.4f, 0.42f);
const u32 RAIL = GimgWriter::Colour(0.7f, 0.72f, 0.76f);
const u32 SEATS[] = {GimgWriter::Colour(0.12f, 0.3f, 0.62f), GimgWriter::Colour(0.15f, 0.36f, 0.7f)};
const u32 BANNERS[] = {GimgWriter::Colour(0.78f, 0.12f, 0.14f), GimgWriter::Colour(0.96f, 0.96f, 0.96f),
                       GimgWriter::Colour(0.12f, 0.3f, 0.7f), GimgWriter::Colour(0.95f, 0.75f, 0.15f)};

// Where the sample disc's settings put the sheet's lines.
const CurlingSettings& SheetSettings() {
    static CurlingSettings settings;
    settings.targetPosition = Vector3(0.0f, 0.0f, -12.0f);
    return settings;
}

void AddHouse(SampleMeshBuilder& marks, const CurlingSettings& sheet, float teeZ) {
    const Vector3 tee(sheet.targetPosition.x, sheet.targetPosition.y, teeZ);
    const float r = sheet.targetRadius;
    marks.Ring(tee + Vector3(0.0f, LAYER, 0.0f), 0.0f, r, BLUE_MARK);
    marks.Ring(tee + Vector3(0.0f, 2 * LAYER, 0.0f), 0.0f, 0.65f * r, WHITE_MARK);
    marks.Ring(tee + Vector3(0.0f, 3 * LAYER, 0.0f), 0.0f, sheet.innerCircleRadius, RED_MARK);
    marks.Ring(tee + Vector3(0.0f, 4 * LAYER, 0.0f), 0.0f, 0.15f, WHITE_MARK);
}

// The two hacks the thrower pushes off from, either side of the centre line.
void AddHacks(SampleMeshBuilder& marks, float z) {
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * 0.2f;
        marks.Box({x - 0.08f, 0.0f, z - 0.1f}, {x + 0.08f, 0.05f, z + 0.1f}, HACK);
    }
}

void AddMarkings(SampleMeshBuilder& marks, const CurlingSettings& sheet) {
    const float half = sheet.sweepAreaWidth * 0.5f;
    for (const float tee : {sheet.targetPosition.z, SampleCurlingLevel::NearEnd(sheet.targetPosition.z)}) {
        AddHouse(marks, sheet, tee);
    }
    const float lineY = 5 * LAYER;
    // The hog lines where sweeping starts and ends, the tee lines through the houses and the
    // back lines past which a stone is out, at both ends.
    const std::pair<float, float> lines[] = {{sheet.sweepAreaEndZ, HOG_LINE_HALF_WIDTH},
                                             {sheet.sweepAreaStartZ, HOG_LINE_HALF_WIDTH},
                                             {sheet.targetPosition.z, LINE_HALF_WIDTH},
                                             {SampleCurlingLevel::NearEnd(sheet.targetPosition.z), LINE_HALF_WIDTH},
                                             {sheet.endLineZ, LINE_HALF_WIDTH},
                                             {SampleCurlingLevel::NearEnd(sheet.endLineZ), LINE_HALF_WIDTH}};
    for (const auto& [z, width] : lines) {
        const u32 colour = width == HOG_LINE_HALF_WIDTH ? RED_MARK : DARK_MARK;
        marks.Flat(-half, z + width, half, z - width, lineY, colour);
    }
    const float nearBack = SampleCurlingLevel::NearEnd(sheet.endLineZ);
    marks.Flat(-CENTRE_LINE_HALF_WIDTH, nearBack + HACK_BEHIND_BACK_LINE, CENTRE_LINE_HALF_WIDTH,
               sheet.endLineZ - HACK_BEHIND_BACK_LINE, lineY - LAYER * 0.5f, DARK_MARK);
    AddHacks(marks, sheet.endLineZ - HACK_BEHIND_BACK_LINE);
    AddHacks(marks, nearBack + HACK_BEHIND_BACK_LINE);
}

// The ice alone blends by its vertices' alpha; the rest of the sheet's model stays opaque. The
// streamed sheet looks the attributes up as "geometry|model|mesh|material".
void AddIceMaterial(TextSettingsWriter& writer) {
    const std::string sector = CURLING_LEVEL_SECTOR_NAME;
    const std::string id = sector + "|Geometry|" + sector + "|Ice|" + SampleCurlingLevel::ICE_MATERIAL;
    MaterialAttributes ice;
    ice.SetName(id.c_str());
    ice.SetTechnique(TechniqueManager::TT_VERTEX_COLOR_ALPHA);
    writer.AddObject(&ice, true);
}

}  // namespace

float SampleCurlingLevel::NearEnd(float z) {
    const CurlingSettings& sheet = SheetSettings();
    return sheet.sweepAreaStartZ + sheet.sweepAreaEndZ - z;
}

GimgWriter::Model SampleCurlingLevel::Model() {
    const CurlingSettings& sheet = SheetSettings();
    const float half = sheet.sweepAreaWidth * 0.5f;
    const float fence = sheet.fenceZ;
    const float nearFence = NearEnd(fence);
    const float floorNear = HALL_NEAR_Z + 1.0f;
    // The floor leaves the sheet's own ground open: under the ice lies only the mirrored world.
    SampleMeshBuilder floor("Floor");
    floor.Flat(-FLOOR_HALF_WIDTH, floorNear, -half, FLOOR_FAR_Z, FLOOR_Y, FLOOR);
    floor.Flat(half, floorNear, FLOOR_HALF_WIDTH, FLOOR_FAR_Z, FLOOR_Y, FLOOR);
    floor.Flat(-half, floorNear, half, nearFence, FLOOR_Y, FLOOR);
    floor.Flat(-half, fence, half, FLOOR_FAR_Z, FLOOR_Y, FLOOR);
    SampleMeshBuilder ice("Ice");
    ice.Flat(-half, nearFence, half, fence, 0.0f, ICE);
    SampleMeshBuilder marks("Markings");
    AddMarkings(marks, sheet);
    SampleMeshBuilder boards("Boards");
    const float outside = half + BOARD_THICKNESS;
    boards.Box({half, 0.0f, fence}, {outside, BOARD_HEIGHT, nearFence}, CURLING_LEVEL_BOARD);
    boards.Box({-outside, 0.0f, fence}, {-half, BOARD_HEIGHT, nearFence}, CURLING_LEVEL_BOARD);
    boards.Box({-outside, 0.0f, fence - BOARD_THICKNESS}, {outside, BOARD_HEIGHT, fence}, CURLING_LEVEL_BOARD);
    boards.Box({-outside, 0.0f, nearFence}, {outside, BOARD_HEIGHT, nearFence + BOARD_THICKNESS}, CURLING_LEVEL_BOARD);
    return GimgWriter::Model{CURLING_LEVEL_SECTOR_NAME, {floor.Finish(), ice.Finish(), marks.Finish(), boards.Finish()}};
}

namespace {

// The four walls in a pale grey over a dark blue foot, a band of banners round them, and the
// dark roof over them.
void AddWalls(SampleMeshBuilder& hall) {
    const float w = SampleCurlingLevel::HALL_HALF_WIDTH;
    const float n = SampleCurlingLevel::HALL_NEAR_Z;
    const float f = SampleCurlingLevel::HALL_FAR_Z;
    const float h = SampleCurlingLevel::HALL_HEIGHT;
    // Each wall from its corner along its length, seen from inside: the length runs to the
    // viewer's right.
    struct Wall {
        Vector3 corner, along;
    };
    const Wall walls[] = {{{w, 0.0f, f}, {0.0f, 0.0f, n - f}},
                          {{-w, 0.0f, n}, {0.0f, 0.0f, f - n}},
                          {{-w, 0.0f, f}, {2.0f * w, 0.0f, 0.0f}},
                          {{w, 0.0f, n}, {-2.0f * w, 0.0f, 0.0f}}};
    const Vector3 up(0.0f, 1.0f, 0.0f);
    for (const Wall& wall : walls) {
        Vector3 inward = wall.along.CrossProduct(up);
        inward.Normalize();
        const Vector3 inset = inward * 0.02f;
        hall.Panel(wall.corner + up * FLOOR_Y, wall.along, up * (h - FLOOR_Y), WALL, WALL_CELL);
        hall.Panel(wall.corner + up * FLOOR_Y + inset, wall.along, up * (1.2f - FLOOR_Y), WALL_FOOT, WALL_CELL);
        // Banners of the four colours in turn, a gap between each two.
        const int count = static_cast<int>(wall.along.Length() / 4.0f);
        const Vector3 step = wall.along * (1.0f / static_cast<float>(count));
        for (int i = 0; i < count; ++i) {
            const Vector3 a = wall.corner + step * (static_cast<float>(i) + 0.1f) + inset + up * BANNER_LOW;
            hall.Panel(a, step * 0.8f, up * (BANNER_HIGH - BANNER_LOW), BANNERS[i % 4], WALL_CELL);
        }
    }
    hall.Panel({-w, h, f}, {2.0f * w, 0.0f, 0.0f}, {0.0f, 0.0f, n - f}, ROOF, WALL_CELL);
}

// Beams across the hall under the roof, and two rows of lamps along the sheet between them.
void AddRoof(SampleMeshBuilder& hall) {
    const float w = SampleCurlingLevel::HALL_HALF_WIDTH;
    const float h = SampleCurlingLevel::HALL_HEIGHT;
    for (float z = SampleCurlingLevel::HALL_FAR_Z + BEAM_SPACING; z < SampleCurlingLevel::HALL_NEAR_Z;
         z += BEAM_SPACING) {
        hall.Box({-w, h - 0.6f, z - 0.2f}, {w, h, z + 0.2f}, BEAM);
        for (const float x : {-2.5f, 2.5f}) {
            const float lampZ = z + 0.5f * BEAM_SPACING;
            hall.Box({x - 0.5f, LAMP_HEIGHT - 0.1f, lampZ - 1.5f}, {x + 0.5f, LAMP_HEIGHT, lampZ + 1.5f}, BEAM);
            // Facing down, to the hall below.
            hall.Flat(x - 0.4f, lampZ - 1.4f, x + 0.4f, lampZ + 1.4f, LAMP_HEIGHT - 0.11f, LAMP);
        }
    }
}

// A rail along the walkway, its posts every four metres.
void AddRail(SampleMeshBuilder& hall, float side) {
    const float x = side * RAIL_X;
    const float near = SampleCurlingLevel::HALL_NEAR_Z - 2.0f;
    const float far = SampleCurlingLevel::HALL_FAR_Z + 2.0f;
    hall.Box({x - 0.04f, RAIL_HEIGHT - 0.08f, far}, {x + 0.04f, RAIL_HEIGHT, near}, RAIL);
    hall.Box({x - 0.03f, 0.45f, far}, {x + 0.03f, 0.5f, near}, RAIL);
    for (float z = far; z <= near; z += 4.0f) {
        hall.Box({x - 0.04f, 0.0f, z - 0.04f}, {x + 0.04f, RAIL_HEIGHT, z + 0.04f}, RAIL);
    }
}

// Rows of seats stepping up from the rail towards the wall, and on some of them a spectator's
// pictures, their feet on the step just before the seat, each stand taking the pictures in
// their shuffled turn (from the middle of the turn on the left) so that the rows do not look
// stamped.
void AddStand(SampleMeshBuilder& steps, SampleMeshBuilder& seats, SampleMeshBuilder& people, float side) {
    const float near = SampleCurlingLevel::HALL_NEAR_Z - 2.0f;
    const float far = SampleCurlingLevel::HALL_FAR_Z + 2.0f;
    int seat = side > 0.0f ? 0 : 7;
    int spectator = side > 0.0f ? 0 : SampleHallSpectators::PICTURES / 2;
    for (int row = 0; row < STAND_ROWS; ++row) {
        const float inner = STAND_FIRST_X + STAND_ROW_DEPTH * static_cast<float>(row);
        const float outer = row + 1 < STAND_ROWS ? inner + STAND_ROW_DEPTH : SampleCurlingLevel::HALL_HALF_WIDTH;
        const float top = STAND_ROW_RISE * static_cast<float>(row + 1);
        const float x0 = side > 0.0f ? inner : -outer;
        const float x1 = side > 0.0f ? outer : -inner;
        steps.Box({x0, FLOOR_Y, far}, {x1, top, near}, STEP);
        // The seat towards the row's front, its back behind it.
        const float front = side * (inner + 0.15f);
        const float back = side * (inner + 0.65f);
        // The seats in blocks of three, one colour a block, each block one top and one back.
        for (float z = far + 0.3f; z + SEATS_A_BLOCK * SEAT_PITCH < near; z += SEATS_A_BLOCK * SEAT_PITCH) {
            const u32 colour = SEATS[(seat / SEATS_A_BLOCK) % 2];
            const float length = SEATS_A_BLOCK * SEAT_PITCH - 0.12f;
            const float lo = std::min(front, back);
            const float hi = std::max(front, back);
            seats.Flat(lo, z + length, hi, z, top + 0.42f, colour);
            const Vector3 backCorner(back, top + 0.42f, side > 0.0f ? z : z + length);
            seats.Panel(backCorner, {0.0f, 0.0f, side * length}, {0.0f, 0.48f, 0.0f}, colour, length);
            for (int k = 0; k < SEATS_A_BLOCK; ++k, ++seat) {
                if ((seat * 7 + row * 3) % 4 != 0) {
                    continue;
                }
                const float at = z + SEAT_PITCH * static_cast<float>(k) + 0.24f;
                SampleHallSpectators::Seat(people, {side * (inner + 0.1f), top, at}, side,
                                           SampleHallSpectators::PictureOf(spectator++));
            }
        }
    }
}

}  // namespace

namespace {

// The hall's one picture material: the spectators' texture.
SampleSceneryPart::Pictures HallPictures() {
    return {SampleHallSpectators::TEXTURE_SETTING, {{SampleHallSpectators::MATERIAL, {SampleHallSpectators::TEXTURE}}}};
}

}  // namespace

GimgWriter::Model SampleCurlingLevel::Hall() {
    SampleMeshBuilder walls("Walls");
    AddWalls(walls);
    AddRoof(walls);
    SampleMeshBuilder steps("Steps");
    SampleMeshBuilder seats("Seats");
    SampleMeshBuilder people(SampleHallSpectators::MATERIAL, SampleSceneryPart::FIRST_PICTURE);
    for (const float side : {-1.0f, 1.0f}) {
        AddRail(walls, side);
        AddStand(steps, seats, people, side);
    }
    return GimgWriter::Model{HALL_SECTOR_NAME, {walls.Finish(), steps.Finish(), seats.Finish(), people.Finish()}};
}

Vector3 SampleCurlingLevel::StartPosition() {
    return CurlingAi::THROW_ORIGIN;
}

std::string SampleCurlingLevel::Settings() {
    TextSettingsWriter writer;
    Level level;
    level.SetName("Level Settings");
    level.commonFile = CURLING_LEVEL_COLLISION_SETTING;
    level.backgroundColor = Color(0.1f, 0.12f, 0.18f, 1.0f);
    level.nearPlane = CURLING_LEVEL_NEAR_PLANE;
    level.farPlane = CURLING_LEVEL_FAR_PLANE;
    writer.AddObject(&level, false);
    const Vector3 at = StartPosition();
    SampleLevel::AddStart(writer, level, at, CURLING_LEVEL_SECTOR_NAME);
    SampleImageSpace::AddLevelParametersTo(writer);
    SampleLevel::AddSector(writer, Model(), CURLING_LEVEL_GEOMETRY_SETTING);
    SampleSceneryPart::AddSector(writer, Hall(), HALL_GEOMETRY_SETTING, HallPictures());
    AddIceMaterial(writer);
    // The coin toss looks at the thrower's end from beside the sheet, drifting slowly in.
    CameraElement toss;
    toss.SetName(TOSS_CAMERA);
    const Vector3 target = at + Vector3(0.0f, 0.8f, -1.0f);
    toss.SetPosition(at + TOSS_EYE_FROM);
    toss.lookAtSpline.AddPoints(2);
    toss.lookAtSpline.SetPoint(0, target);
    toss.lookAtSpline.SetPoint(1, target);
    toss.spline.AddPoints(2);
    toss.spline.SetPoint(0, at + TOSS_EYE_FROM);
    toss.spline.SetPoint(1, at + TOSS_EYE_TO);
    toss.movementMode = CameraElement::MM_PINGPONG;
    toss.splineSpeed = 0.1f;
    writer.AddObject(&toss, true);
    return writer.GetText();
}

bool SampleCurlingLevel::Write(const std::filesystem::path& root, std::string& error) {
    return SampleLevel::WriteModelLevel(root, Model(), ICE_MATERIAL, {GEOMETRY_FILE, COLLISION_FILE, SETTINGS_FILE},
                                        Settings(), error) &&
           SampleSceneryPart::Write(root, Hall(), HALL_GEOMETRY_FILE, error, HallPictures()) &&
           SampleHallSpectators::Write(root, error);
}
