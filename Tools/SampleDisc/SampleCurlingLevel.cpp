#include "Tools/SampleDisc/SampleCurlingLevel.h"

#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/GameElements/SkyDome.h"
#include "Game/World/Level.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/Matrix4.h"
#include "Tools/SampleDisc/SampleImageSpace.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleSky.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* CURLING_LEVEL_SECTOR_NAME = "Sheet";
constexpr const char* CURLING_LEVEL_COLLISION_SETTING = "<CP>/Levels/Curling/curling_sheet.dae";
constexpr const char* CURLING_LEVEL_GEOMETRY_SETTING = "<CP>/Levels/Curling/Geometry/Sheet.dae";
constexpr float CURLING_LEVEL_PI = 3.14159265f;
// The sheet runs from behind the thrower to the back fence.
constexpr float SHEET_NEAR_Z = 20.0f;
constexpr float FLOOR_HALF_WIDTH = 14.0f;
constexpr float FLOOR_NEAR_Z = 30.0f;
constexpr float FLOOR_FAR_Z = -40.0f;
constexpr float FLOOR_Y = -0.05f;
constexpr float BOARD_HEIGHT = 0.2f;
constexpr float LINE_HALF_WIDTH = 0.03f;
// Each layer of markings lies a little above the one before, so none flickers into another.
constexpr float LAYER = 0.003f;
constexpr int RING_SEGMENTS = 48;
constexpr float CURLING_LEVEL_NEAR_PLANE = 0.3f;
constexpr float CURLING_LEVEL_FAR_PLANE = 2 * SkyDome::DEFAULT_WANTED_RADIUS;

// 8 bits a channel, red first.
// Translucent: the curlers and stones drawn mirrored under the sheet show through it.
const u32 ICE = GimgWriter::Colour(0.86f, 0.93f, 0.98f, SampleCurlingLevel::ICE_OPACITY);
const u32 FLOOR = GimgWriter::Colour(0.22f, 0.24f, 0.3f);
const u32 CURLING_LEVEL_BOARD = GimgWriter::Colour(0.55f, 0.38f, 0.22f);
const u32 RED_MARK = GimgWriter::Colour(0.8f, 0.1f, 0.1f);
const u32 BLUE_MARK = GimgWriter::Colour(0.15f, 0.3f, 0.8f);
const u32 WHITE_MARK = GimgWriter::Colour(0.97f, 0.97f, 0.97f);
const u32 DARK_MARK = GimgWriter::Colour(0.2f, 0.2f, 0.25f);

// A mesh grows by quads and fans of one colour each, lit from above.
class MeshBuilder {
public:
    explicit MeshBuilder(const char* name) { mesh.name = name; }

    // Corners in order round the quad, seen from above.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, u32 colour,
              const Vector3& normal = Vector3(0.0f, 1.0f, 0.0f)) {
        const u16 first = Add(a, colour, normal);
        Add(b, colour, normal);
        Add(c, colour, normal);
        Add(d, colour, normal);
        batch.triangles.push_back({first, static_cast<u16>(first + 1), static_cast<u16>(first + 2)});
        batch.triangles.push_back({first, static_cast<u16>(first + 2), static_cast<u16>(first + 3)});
    }
    // A flat rectangle at height y.
    void Flat(float x0, float z0, float x1, float z1, float y, u32 colour) {
        Quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, colour);
    }
    // A flat ring (inner radius 0: a disc) about the centre.
    void Ring(const Vector3& centre, float inner, float outer, u32 colour) {
        for (int i = 0; i < RING_SEGMENTS; ++i) {
            const float a0 = 2.0f * CURLING_LEVEL_PI * static_cast<float>(i) / RING_SEGMENTS;
            const float a1 = 2.0f * CURLING_LEVEL_PI * static_cast<float>(i + 1) / RING_SEGMENTS;
            const auto at = [&centre](float radius, float angle) {
                return centre + Vector3(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
            };
            Quad(at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1), colour);
        }
    }
    // A standing board along x or z, its face towards the normal.
    void Board(const Vector3& from, const Vector3& to, const Vector3& normal) {
        const Vector3 up(0.0f, BOARD_HEIGHT, 0.0f);
        Quad(from, to, to + up, from + up, CURLING_LEVEL_BOARD, normal);
        Quad(from + up, to + up, to + up - normal * 0.1f, from + up - normal * 0.1f, CURLING_LEVEL_BOARD);
    }
    GimgWriter::Mesh Finish() {
        mesh.batches = {batch};
        return mesh;
    }

private:
    u16 Add(const Vector3& position, u32 colour, const Vector3& normal) {
        mesh.positions.push_back(position);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(colour);
        mesh.texCoords.emplace_back(position.x, position.z);
        return static_cast<u16>(mesh.positions.size() - 1);
    }

    GimgWriter::Mesh mesh;
    GimgWriter::Batch batch;
};

// Where the sample disc's settings put the sheet's lines.
const CurlingSettings& SheetSettings() {
    static CurlingSettings settings;
    settings.targetPosition = Vector3(0.0f, 0.0f, -12.0f);
    return settings;
}

void AddMarkings(MeshBuilder& marks, const CurlingSettings& sheet) {
    const float half = sheet.sweepAreaWidth * 0.5f;
    const Vector3 tee = sheet.targetPosition;
    const float r = sheet.targetRadius;
    marks.Ring(tee + Vector3(0.0f, LAYER, 0.0f), 0.0f, r, BLUE_MARK);
    marks.Ring(tee + Vector3(0.0f, 2 * LAYER, 0.0f), 0.0f, 0.65f * r, WHITE_MARK);
    marks.Ring(tee + Vector3(0.0f, 3 * LAYER, 0.0f), 0.0f, sheet.innerCircleRadius, RED_MARK);
    marks.Ring(tee + Vector3(0.0f, 4 * LAYER, 0.0f), 0.0f, 0.15f, WHITE_MARK);
    const float lineY = 5 * LAYER;
    // The hog line where sweeping ends, the tee line through the house, the back line.
    for (const auto& [z, colour] : {std::pair{sheet.sweepAreaEndZ, RED_MARK}, std::pair{tee.z, DARK_MARK},
                                    std::pair{sheet.endLineZ, DARK_MARK}, std::pair{sheet.sweepAreaStartZ, RED_MARK}}) {
        marks.Flat(-half, z + LINE_HALF_WIDTH, half, z - LINE_HALF_WIDTH, lineY, colour);
    }
    marks.Flat(-LINE_HALF_WIDTH, SHEET_NEAR_Z, LINE_HALF_WIDTH, sheet.endLineZ, lineY, DARK_MARK);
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

GimgWriter::Model SampleCurlingLevel::Model() {
    const CurlingSettings& sheet = SheetSettings();
    const float half = sheet.sweepAreaWidth * 0.5f;
    const float fence = sheet.fenceZ;
    // The floor leaves the sheet's own ground open: under the ice lies only the mirrored world.
    MeshBuilder floor("Floor");
    floor.Flat(-FLOOR_HALF_WIDTH, FLOOR_NEAR_Z, -half, FLOOR_FAR_Z, FLOOR_Y, FLOOR);
    floor.Flat(half, FLOOR_NEAR_Z, FLOOR_HALF_WIDTH, FLOOR_FAR_Z, FLOOR_Y, FLOOR);
    floor.Flat(-half, FLOOR_NEAR_Z, half, SHEET_NEAR_Z, FLOOR_Y, FLOOR);
    floor.Flat(-half, fence, half, FLOOR_FAR_Z, FLOOR_Y, FLOOR);
    MeshBuilder ice("Ice");
    ice.Flat(-half, SHEET_NEAR_Z, half, fence, 0.0f, ICE);
    MeshBuilder marks("Markings");
    AddMarkings(marks, sheet);
    MeshBuilder boards("Boards");
    boards.Board({half, 0.0f, SHEET_NEAR_Z}, {half, 0.0f, fence}, {-1.0f, 0.0f, 0.0f});
    boards.Board({-half, 0.0f, fence}, {-half, 0.0f, SHEET_NEAR_Z}, {1.0f, 0.0f, 0.0f});
    boards.Board({half, 0.0f, fence}, {-half, 0.0f, fence}, {0.0f, 0.0f, 1.0f});
    return GimgWriter::Model{CURLING_LEVEL_SECTOR_NAME, {floor.Finish(), ice.Finish(), marks.Finish(), boards.Finish()}};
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
    SampleSky::AddTo(writer);
    SampleImageSpace::AddLevelParametersTo(writer);
    SampleLevel::AddSector(writer, Model(), CURLING_LEVEL_GEOMETRY_SETTING);
    AddIceMaterial(writer);
    // The coin toss looks at the thrower's end from beside the sheet, drifting slowly in.
    CameraElement toss;
    toss.SetName(TOSS_CAMERA);
    const Vector3 target = at + Vector3(0.0f, 0.8f, -1.0f);
    toss.SetPosition(at + Vector3(3.5f, 2.2f, 4.0f));
    toss.lookAtSpline.AddPoints(2);
    toss.lookAtSpline.SetPoint(0, target);
    toss.lookAtSpline.SetPoint(1, target);
    toss.spline.AddPoints(2);
    toss.spline.SetPoint(0, at + Vector3(3.5f, 2.2f, 4.0f));
    toss.spline.SetPoint(1, at + Vector3(2.8f, 1.8f, 3.2f));
    toss.movementMode = CameraElement::MM_PINGPONG;
    toss.splineSpeed = 0.1f;
    writer.AddObject(&toss, true);
    return writer.GetText();
}

bool SampleCurlingLevel::Write(const std::filesystem::path& root, std::string& error) {
    return SampleLevel::WriteModelLevel(root, Model(), ICE_MATERIAL, {GEOMETRY_FILE, COLLISION_FILE, SETTINGS_FILE},
                                        Settings(), error);
}
