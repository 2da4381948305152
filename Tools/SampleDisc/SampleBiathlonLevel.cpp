#include "Tools/SampleDisc/SampleBiathlonLevel.h"

#include "Game/Disciplines/Biathlon/BiathlonCourse.h"
#include "Game/Disciplines/Biathlon/BiathlonTrigger.h"
#include "Game/GameElements/CheckPointElement.h"
#include "Game/GameElements/CourseMarker.h"
#include "Game/GameElements/SkyDome.h"
#include "Game/World/Level.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Math/Math.h"
#include "Tools/SampleDisc/SampleImageSpace.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleMeshBuilder.h"
#include "Tools/SampleDisc/SampleSceneryPart.h"
#include "Tools/SampleDisc/SampleTrees.h"
#include "Tools/SampleDisc/SampleSky.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace {

constexpr const char* SECTOR_NAME = "Snowfield";
constexpr const char* COLLISION_SETTING = "<CP>/Levels/Biathlon/biathlon_ground.dae";
constexpr const char* GEOMETRY_SETTING = "<CP>/Levels/Biathlon/Geometry/Ground.dae";
constexpr const char* SCENERY_SETTING = "<CP>/Levels/Biathlon/Geometry/Scenery.dae";
constexpr float TWO_PI = 6.28318531f;
// The field: tiles x tiles square meshes of cells x cells quads, HALF_SIZE each way.
constexpr float HALF_SIZE = 80.0f;
constexpr int TILES = 2;
constexpr int CELLS = 20;
constexpr float NEAR_PLANE = 0.3f;
constexpr float FAR_PLANE = 2 * SkyDome::DEFAULT_WANTED_RADIUS;
// The finish lies this far along the loop's start.
constexpr float FINISH_RUN_OUT = 8.0f;
// A section's half-extents across, up and along the course; tall enough to hold the skier
// from the foot of the hill to its top.
constexpr float SECTION_HALF_WIDTH = 6.0f;
constexpr float SECTION_HALF_HEIGHT = 10.0f;
// The stand is this far outside the loop.
constexpr float RANGE_OFFSET = 6.0f;

// 0 below 0, 1 above 1 and a smooth S between, flat at both ends.
float SmoothStep(float u) {
    const float v = std::clamp(u, 0.0f, 1.0f);
    return v * v * (3.0f - 2.0f * v);
}

// The hill's height over the rolling snow at a share of the loop: from each knot to the next
// the snow changes height in a smooth S, level at the knots.
struct HillKnot {
    float share;
    float height;
};
constexpr HillKnot HILL_KNOTS[] = {{0.0f, SampleBiathlonLevel::HILL_SPRINT_CLIMB},
                                   {SampleBiathlonLevel::HILL_TOP_AT, SampleBiathlonLevel::HILL_HEIGHT},
                                   {SampleBiathlonLevel::HILL_FOOT_AT, 0.0f},
                                   {SampleBiathlonLevel::HILL_CLIMB_FROM, 0.0f},
                                   {1.0f, SampleBiathlonLevel::HILL_SPRINT_CLIMB}};

float HillOnTheLoop(float share) {
    for (std::size_t i = 1; i < std::size(HILL_KNOTS); ++i) {
        const HillKnot& from = HILL_KNOTS[i - 1];
        const HillKnot& to = HILL_KNOTS[i];
        if (share <= to.share) {
            return from.height + (to.height - from.height) * SmoothStep((share - from.share) / (to.share - from.share));
        }
    }
    return HILL_KNOTS[0].height;
}

u32 Snow(float height) {
    const auto channel = [](float value) { return static_cast<u32>(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f); };
    const float shade = 0.88f + 0.03f * height;
    return channel(shade) << 24 | channel(shade + 0.03f) << 16 | channel(shade + 0.08f) << 8 | 0xFFu;
}

GimgWriter::Mesh Tile(int tileX, int tileZ) {
    GimgWriter::Mesh mesh;
    mesh.name = "Ground" + std::to_string(tileX) + std::to_string(tileZ);
    const float tileSize = 2.0f * HALF_SIZE / TILES;
    const float cell = tileSize / CELLS;
    const float x0 = -HALF_SIZE + tileX * tileSize;
    const float z0 = -HALF_SIZE + tileZ * tileSize;
    for (int j = 0; j <= CELLS; ++j) {
        for (int i = 0; i <= CELLS; ++i) {
            const float x = x0 + i * cell;
            const float z = z0 + j * cell;
            const float y = SampleBiathlonLevel::Height(x, z);
            const float dx = SampleBiathlonLevel::Height(x + 0.5f, z) - SampleBiathlonLevel::Height(x - 0.5f, z);
            const float dz = SampleBiathlonLevel::Height(x, z + 0.5f) - SampleBiathlonLevel::Height(x, z - 0.5f);
            Vector3 normal(-dx, 1.0f, -dz);
            normal.Normalize();
            mesh.positions.emplace_back(x, y, z);
            mesh.normals.push_back(normal);
            mesh.colors.push_back(Snow(y));
            mesh.texCoords.emplace_back(x / 8.0f, z / 8.0f);
        }
    }
    GimgWriter::Batch batch;
    const auto at = [](int i, int j) { return static_cast<u16>(j * (CELLS + 1) + i); };
    for (int j = 0; j < CELLS; ++j) {
        for (int i = 0; i < CELLS; ++i) {
            batch.triangles.push_back({at(i, j), at(i, j + 1), at(i + 1, j + 1)});
            batch.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    mesh.batches = {batch};
    return mesh;
}

// The scenery round the field. The snow reaches on past the field, a little below its lowest
// point so that the field covers it, out to the mountains' foot; a dark band of far forest
// stands on it, and the mountains behind, their snowy tops against the sky.
constexpr int HORIZON_SEGMENTS = 64;
constexpr float APRON_INNER = 60.0f;
constexpr float APRON_HEIGHT = -2.3f;
constexpr float FAR_FOREST_RADIUS = 170.0f;
constexpr float MOUNTAIN_FOOT_RADIUS = 700.0f;
constexpr float MOUNTAIN_RIDGE_RADIUS = 950.0f;
constexpr float MOUNTAIN_FOOT_HEIGHT = -4.0f;
// Banners on two posts: their width, their cloth's lower and upper edges, and how many
// shares of the loop apart they stand.
constexpr float BANNER_WIDTH = 2.2f;
constexpr float BANNER_LOW = 0.3f;
constexpr float BANNER_HIGH = 1.2f;
constexpr float BANNER_STEP = 0.011f;
constexpr float START_BANNERS = 0.05f;
constexpr float RANGE_BANNERS = 0.04f;
// The trees keep out of this share of the loop either side of the range, outside the loop.
constexpr float RANGE_CLEAR_SHARE = 0.07f;

const u32 FAR_FOREST = GimgWriter::Colour(0.16f, 0.27f, 0.2f);
const u32 ROCK = GimgWriter::Colour(0.42f, 0.47f, 0.56f);
const u32 MOUNTAIN_SNOW = GimgWriter::Colour(0.93f, 0.95f, 0.99f);
const u32 POST = GimgWriter::Colour(0.3f, 0.3f, 0.32f);
const u32 WOOD = GimgWriter::Colour(0.5f, 0.36f, 0.22f);
const u32 ROOF = GimgWriter::Colour(0.35f, 0.12f, 0.1f);
const u32 MAT = GimgWriter::Colour(0.2f, 0.35f, 0.25f);
const u32 BANNER_COLOURS[] = {GimgWriter::Colour(0.8f, 0.12f, 0.14f), GimgWriter::Colour(0.12f, 0.32f, 0.75f),
                              GimgWriter::Colour(0.98f, 0.8f, 0.15f), GimgWriter::Colour(0.15f, 0.55f, 0.3f)};

// A fixed scatter in 0..1 from a number, so that the same disc is written every time.
float Scatter(int n) {
    const float x = std::sin(static_cast<float>(n) * 12.9898f) * 43758.5453f;
    return x - std::floor(x);
}

Vector3 OnCircle(float share, float radius, float height) {
    const float a = TWO_PI * share;
    return Vector3(radius * std::sin(a), height, radius * std::cos(a));
}

u32 Mixed(u32 a, u32 b, float t) {
    const auto channel = [a, b, t](int shift) {
        const float from = static_cast<float>((a >> shift) & 0xFFu);
        const float to = static_cast<float>((b >> shift) & 0xFFu);
        return static_cast<u32>(from + (to - from) * std::clamp(t, 0.0f, 1.0f)) << shift;
    };
    return channel(24) | channel(16) | channel(8) | 0xFFu;
}

// The ridge's height at a share of the way round: a few overlapping waves, always well up.
float RidgeHeight(float share) {
    const float a = TWO_PI * share;
    return 150.0f + 70.0f * std::sin(3.0f * a + 0.5f) + 45.0f * std::sin(7.0f * a + 1.3f) +
           25.0f * std::fabs(std::sin(13.0f * a));
}

// The snow past the field, the far forest's band and the mountains, facing the field.
void AddHorizon(SampleMeshBuilder& horizon) {
    for (int i = 0; i < HORIZON_SEGMENTS; ++i) {
        // Round the field clockwise seen from above, so that every face looks up or inward.
        const float s0 = static_cast<float>(i + 1) / HORIZON_SEGMENTS;
        const float s1 = static_cast<float>(i) / HORIZON_SEGMENTS;
        horizon.Quad(OnCircle(s0, APRON_INNER, APRON_HEIGHT), OnCircle(s1, APRON_INNER, APRON_HEIGHT),
                     OnCircle(s1, MOUNTAIN_FOOT_RADIUS, MOUNTAIN_FOOT_HEIGHT),
                     OnCircle(s0, MOUNTAIN_FOOT_RADIUS, MOUNTAIN_FOOT_HEIGHT), Snow(APRON_HEIGHT));
        const Vector3 facing = OnCircle(0.5f * (s0 + s1), -1.0f, 0.0f);
        const float tree0 = 9.0f + 5.0f * Scatter((i + 1) % HORIZON_SEGMENTS);
        const float tree1 = 9.0f + 5.0f * Scatter(i);
        horizon.Quad(OnCircle(s0, FAR_FOREST_RADIUS, APRON_HEIGHT - 1.0f), OnCircle(s1, FAR_FOREST_RADIUS, APRON_HEIGHT - 1.0f),
                     OnCircle(s1, FAR_FOREST_RADIUS, tree1), OnCircle(s0, FAR_FOREST_RADIUS, tree0), FAR_FOREST, facing);
        // The slopes facing the low winter sun a little lighter, the rock giving way to snow
        // towards the ridge.
        const float lit = 0.5f + 0.5f * std::cos(TWO_PI * (0.5f * (s0 + s1) - 0.3f));
        const u32 rock = Mixed(ROCK, MOUNTAIN_SNOW, 0.2f * lit);
        const u32 snow = Mixed(MOUNTAIN_SNOW, ROCK, 0.25f * (1.0f - lit));
        const Vector3 f0 = OnCircle(s0, MOUNTAIN_FOOT_RADIUS, MOUNTAIN_FOOT_HEIGHT);
        const Vector3 f1 = OnCircle(s1, MOUNTAIN_FOOT_RADIUS, MOUNTAIN_FOOT_HEIGHT);
        const Vector3 r0 = OnCircle(s0, MOUNTAIN_RIDGE_RADIUS, RidgeHeight(s0));
        const Vector3 r1 = OnCircle(s1, MOUNTAIN_RIDGE_RADIUS, RidgeHeight(s1));
        // The snow line at two thirds of the way up.
        const Vector3 m0 = f0 + (r0 - f0) * 0.6f;
        const Vector3 m1 = f1 + (r1 - f1) * 0.6f;
        horizon.Quad(f0, f1, m1, m0, rock, facing);
        horizon.Quad(m0, m1, r1, r0, snow, facing);
    }
}

// A banner on two posts beside the course at the share t, on the side given (1: outside).
void AddBanner(SampleMeshBuilder& banners, float t, float side, u32 colour) {
    const Vector3 across = SampleBiathlonLevel::CourseCircle(t) * (1.0f / SampleBiathlonLevel::COURSE_RADIUS);
    const Vector3 along = SampleBiathlonLevel::CourseDirection(t);
    const Vector3 middle = SampleBiathlonLevel::CourseCircle(t) + across * (side * SampleBiathlonLevel::BANNER_OFFSET);
    const Vector3 a = middle - along * (0.5f * BANNER_WIDTH);
    const Vector3 b = middle + along * (0.5f * BANNER_WIDTH);
    const float ya = SampleBiathlonLevel::Height(a.x, a.z);
    const float yb = SampleBiathlonLevel::Height(b.x, b.z);
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const Vector3 lowA = Vector3(a.x, ya, a.z);
    const Vector3 lowB = Vector3(b.x, yb, b.z);
    // Both faces: the course passes on one side, the chase view may look from the other.
    banners.Quad(lowA + up * BANNER_LOW, lowB + up * BANNER_LOW, lowB + up * BANNER_HIGH, lowA + up * BANNER_HIGH,
                 colour, across * -side);
    banners.Quad(lowB + up * BANNER_LOW, lowA + up * BANNER_LOW, lowA + up * BANNER_HIGH, lowB + up * BANNER_HIGH,
                 colour, across * side);
    for (const Vector3& foot : {lowA, lowB}) {
        banners.Box(foot + Vector3(-0.05f, -0.3f, -0.05f), foot + Vector3(0.05f, BANNER_HIGH + 0.1f, 0.05f), POST);
    }
}

void AddBanners(SampleMeshBuilder& banners) {
    int n = 0;
    for (float t = -START_BANNERS; t <= START_BANNERS; t += BANNER_STEP, ++n) {
        for (const float side : {-1.0f, 1.0f}) {
            AddBanner(banners, t < 0.0f ? t + 1.0f : t, side, BANNER_COLOURS[(n + (side > 0.0f ? 1 : 0)) % 4]);
        }
    }
    for (float t = SampleBiathlonLevel::RANGE_AT - RANGE_BANNERS; t <= SampleBiathlonLevel::RANGE_AT + RANGE_BANNERS;
         t += BANNER_STEP, ++n) {
        AddBanner(banners, t, -1.0f, BANNER_COLOURS[n % 4]);
    }
}

// The range round the stand, in the stand's frame (forward: towards the targets): a mat under
// the shooter, a shelter's roof on four posts over it, and a low wooden fence either side of the
// line of fire out to the targets' backstop.
void AddRange(SampleMeshBuilder& range) {
    const Matrix4 placed = SampleBiathlonLevel::RangePlacement();
    const auto box = [&range, &placed](const Vector3& low, const Vector3& high, u32 colour) {
        // The range stands square to its own forward, not to the world's axes: its boxes are
        // solids placed corner by corner, lit as the other things standing in a level are.
        range.Solid({placed * Vector3(low.x, low.y, low.z), placed * Vector3(high.x, low.y, low.z),
                     placed * Vector3(high.x, low.y, high.z), placed * Vector3(low.x, low.y, high.z),
                     placed * Vector3(low.x, high.y, low.z), placed * Vector3(high.x, high.y, low.z),
                     placed * Vector3(high.x, high.y, high.z), placed * Vector3(low.x, high.y, high.z)},
                    colour);
    };
    box({-1.2f, -0.3f, -1.5f}, {1.2f, 0.04f, 0.8f}, MAT);
    for (const float x : {-2.6f, 2.6f}) {
        for (const float z : {-2.2f, 0.6f}) {
            box({x - 0.08f, -0.5f, z - 0.08f}, {x + 0.08f, 3.2f, z + 0.08f}, WOOD);
        }
        box({x - 0.05f, -0.5f, 2.0f}, {x + 0.05f, 1.0f, 19.0f}, WOOD);
    }
    box({-3.0f, 3.2f, -2.6f}, {3.0f, 3.45f, 1.0f}, ROOF);
}

// The loop's place and heading at the share t, for an element lying across the course.
Matrix4 AcrossCourse(float t) {
    Matrix4 placed = Matrix4::IDENTITY;
    placed.SetRotation(Math::MatrixFromForwardVector(SampleBiathlonLevel::CourseDirection(t)));
    const Vector3 at = SampleBiathlonLevel::CoursePoint(t);
    placed.SetTranslation(at.x, at.y, at.z);
    return placed;
}

// One section of the course from the share from to the share to of the loop.
void AddSection(TextSettingsWriter& writer, const char* name, BiathlonTrigger::Type type, float from, float to,
                int msgId = -1) {
    BiathlonTrigger section;
    section.SetName(name);
    section.type = type;
    section.msgId = msgId;
    const Vector3 a = SampleBiathlonLevel::CoursePoint(from);
    const Vector3 b = SampleBiathlonLevel::CoursePoint(to);
    section.SetScale(Vector3(SECTION_HALF_WIDTH, SECTION_HALF_HEIGHT, 0.5f * (b - a).Length()));
    section.SetMatrix(AcrossCourse(0.5f * (from + to)));
    writer.AddObject(&section, true);
}

// The track along the whole loop, sampled finely enough to lie on the rolling snow.
void AddTrack(TextSettingsWriter& writer) {
    CourseMarker track;
    track.SetName("Track");
    track.textureFile = SampleBiathlonLevel::TRACK_TEXTURE;
    track.breadth = SampleBiathlonLevel::TRACK_WIDTH;
    track.subDivisionCount = 8;
    track.uvDensity = 40.0f;
    track.yOffset = 0.05f;
    EditableSpline& spline = *track.GetSpline();
    spline.Clear();
    const std::vector<Vector3> nodes = SampleBiathlonLevel::CourseNodes();
    for (unsigned int i = 0; i < nodes.size(); ++i) {
        spline.InsertNode(static_cast<int>(i) - 1);
        spline.SetPoint(i, nodes[i]);
    }
    writer.AddObject(&track, true);
}

void AddCheckpoints(TextSettingsWriter& writer) {
    int number = 1;
    for (const SampleBiathlonLevel::Checkpoint& c : SampleBiathlonLevel::CHECKPOINTS) {
        CheckPointElement checkpoint;
        checkpoint.SetName(("Checkpoint" + std::to_string(number++)).c_str());
        checkpoint.goodTime = c.goodTime;
        checkpoint.badTime = c.badTime;
        checkpoint.collisionMinVertex = Vector3(-SECTION_HALF_WIDTH, -1.0f, -1.0f);
        checkpoint.collisionMaxVertex = Vector3(SECTION_HALF_WIDTH, 4.0f, 1.0f);
        checkpoint.SetMatrix(AcrossCourse(c.at));
        writer.AddObject(&checkpoint, true);
    }
}

}  // namespace

SampleTextures::Picture SampleBiathlonLevel::TrackPicture() {
    constexpr std::uint32_t ACROSS = 64;
    constexpr std::uint32_t ALONG = 8;
    SampleTextures::Picture picture{ACROSS, ALONG, {}};
    for (std::uint32_t y = 0; y < ALONG; ++y) {
        for (std::uint32_t x = 0; x < ACROSS; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / ACROSS;
            // The grooves a ski's width apart in the middle; the pressed snow a little bluer
            // than the field, fading into it at the band's edges.
            const bool groove = std::fabs(std::fabs(u - 0.5f) - 0.09f) < 0.035f;
            const float edge = std::clamp(std::min(u, 1.0f - u) / 0.15f, 0.0f, 1.0f);
            const std::uint8_t shade = groove ? 150 : (y % 4 == 0 ? 196 : 208);
            picture.rgba.insert(picture.rgba.end(),
                                {static_cast<std::uint8_t>(shade - 12), static_cast<std::uint8_t>(shade),
                                 static_cast<std::uint8_t>(std::min(255, shade + 30)),
                                 static_cast<std::uint8_t>(255.0f * edge + 0.5f)});
        }
    }
    return picture;
}

// The rolling snow, and the hill the loop winds round: the loop climbs it on the sprint and
// gently on to the top past the uphill section, falls steeply from the top to the foot of the
// downhill, and runs level past the range. Seen from the loop the hill is the same at every
// distance outside it, so the range's targets stand level with its stand; towards the loop's
// middle it flattens out.
float SampleBiathlonLevel::Height(float x, float z) {
    const float rolling = 1.2f * std::sin(x / 23.0f) + 0.8f * std::cos(z / 31.0f);
    const float fromMiddle = std::hypot(x, z);
    if (!(fromMiddle > HILL_FLAT_MIDDLE)) {
        return rolling;
    }
    float share = std::atan2(x, z) / TWO_PI;
    share = share < 0.0f ? share + 1.0f : share;
    const float inside = SmoothStep((fromMiddle - HILL_FLAT_MIDDLE) / (COURSE_RADIUS - HILL_FLAT_MIDDLE));
    return rolling + HillOnTheLoop(share) * inside;
}

Vector3 SampleBiathlonLevel::CourseCircle(float t) {
    const float a = TWO_PI * t;
    return Vector3(COURSE_RADIUS * std::sin(a), 0.0f, COURSE_RADIUS * std::cos(a));
}

Vector3 SampleBiathlonLevel::CoursePoint(float t) {
    const Vector3 flat = CourseCircle(t);
    return Vector3(flat.x, Height(flat.x, flat.z), flat.z);
}

std::vector<Vector3> SampleBiathlonLevel::CourseNodes() {
    std::vector<Vector3> nodes;
    for (int i = 0; i < COURSE_NODES; ++i) {
        nodes.push_back(CoursePoint(static_cast<float>(i) / static_cast<float>(COURSE_NODES - 1)));
    }
    return nodes;
}

Vector3 SampleBiathlonLevel::CourseDirection(float t) {
    const float a = TWO_PI * t;
    return Vector3(std::cos(a), 0.0f, -std::sin(a));
}

Matrix4 SampleBiathlonLevel::RangePlacement() {
    const Vector3 course = CoursePoint(RANGE_AT);
    Vector3 outward(course.x, 0.0f, course.z);
    outward.Normalize();
    const Vector3 stand = course + outward * RANGE_OFFSET;
    Matrix4 placed = Matrix4::IDENTITY;
    placed.SetRotation(Math::MatrixFromForwardVector(outward));
    placed.SetTranslation(stand.x, Height(stand.x, stand.z), stand.z);
    return placed;
}

GimgWriter::Model SampleBiathlonLevel::Model() {
    GimgWriter::Model model{SECTOR_NAME, {}};
    for (int z = 0; z < TILES; ++z) {
        for (int x = 0; x < TILES; ++x) {
            model.meshes.push_back(Tile(x, z));
        }
    }
    return model;
}

GimgWriter::Model SampleBiathlonLevel::Scenery() {
    SampleMeshBuilder horizon("Horizon");
    AddHorizon(horizon);
    SampleMeshBuilder banners("Banners");
    AddBanners(banners);
    SampleMeshBuilder range("Range");
    AddRange(range);
    return GimgWriter::Model{SCENERY_SECTOR_NAME, {horizon.Finish(), banners.Finish(), range.Finish()}};
}

std::vector<Vector3> SampleBiathlonLevel::TreePlaces() {
    constexpr int ALONG = 20;
    struct Band {
        float offset;
        float spread;
    };
    // One band inside the loop, where the hill rises, and one outside it: each tree costs the
    // frame its share, and the far forest's band on the horizon stands behind them.
    constexpr Band BANDS[] = {{-(TREE_CLEARANCE + 1.0f), -8.0f}, {TREE_CLEARANCE + 1.0f, 9.0f}};
    std::vector<Vector3> places;
    int n = 0;
    for (int i = 0; i < ALONG; ++i) {
        for (const Band& band : BANDS) {
            ++n;
            const float share = (static_cast<float>(i) + Scatter(n)) / ALONG;
            const bool outside = band.offset > 0.0f;
            if (outside && std::fabs(share - RANGE_AT) < RANGE_CLEAR_SHARE) {
                continue;
            }
            const float radius = COURSE_RADIUS + band.offset + band.spread * Scatter(n + 1000);
            const Vector3 flat = OnCircle(share, radius, 0.0f);
            places.emplace_back(flat.x, Height(flat.x, flat.z), flat.z);
        }
    }
    return places;
}

std::string SampleBiathlonLevel::Settings() {
    TextSettingsWriter writer;
    Level level;
    level.SetName("Level Settings");
    level.commonFile = COLLISION_SETTING;
    level.backgroundColor = Color(0.55f, 0.7f, 0.9f, 1.0f);
    level.nearPlane = NEAR_PLANE;
    level.farPlane = FAR_PLANE;
    writer.AddObject(&level, false);
    SampleLevel::AddStart(writer, level, CoursePoint(0.0f), SECTOR_NAME);
    SampleSky::AddTo(writer);
    SampleImageSpace::AddLevelParametersTo(writer);
    SampleLevel::AddSector(writer, Model(), GEOMETRY_SETTING);
    SampleSceneryPart::AddSector(writer, Scenery(), SCENERY_SETTING);
    SampleTrees::AddTo(writer, TreePlaces());
    AddTrack(writer);
    AddCheckpoints(writer);
    return writer.GetText();
}

std::string SampleBiathlonLevel::CourseSettings() {
    TextSettingsWriter writer;
    BiathlonCourse course;
    course.SetName("Course");
    EditableSpline* const line = course.GetSplineElement()->GetSpline();
    const std::vector<Vector3> nodes = CourseNodes();
    line->AddPoints(static_cast<int>(nodes.size()));
    for (unsigned int i = 0; i < nodes.size(); ++i) {
        line->SetPoint(i, nodes[i]);
    }
    course.finishPosition = CoursePoint(0.0f) + CourseDirection(0.0f) * FINISH_RUN_OUT;
    writer.AddObject(&course, false);
    AddSection(writer, "SectionEven", BiathlonTrigger::TYPE_EVEN, 0.0f, 0.12f);
    AddSection(writer, "SectionUphill", BiathlonTrigger::TYPE_UPHILL, 0.14f, 0.26f);
    AddSection(writer, "SectionDownhill", BiathlonTrigger::TYPE_DOWNHILL, 0.28f, 0.40f);
    AddSection(writer, "SectionEven2", BiathlonTrigger::TYPE_EVEN, 0.42f, 0.50f);
    AddSection(writer, "SectionShooting", BiathlonTrigger::TYPE_SHOOTING, RANGE_AT - 0.01f, RANGE_AT + 0.01f);
    AddSection(writer, "SectionEven3", BiathlonTrigger::TYPE_EVEN, 0.58f, 0.72f);
    AddSection(writer, "SectionSprint", BiathlonTrigger::TYPE_SPRINT, 0.74f, 0.99f);
    return writer.GetText();
}

bool SampleBiathlonLevel::Write(const std::filesystem::path& root, std::string& error) {
    return SampleLevel::WriteModelLevel(root, Model(), "Snow", {GEOMETRY_FILE, COLLISION_FILE, SETTINGS_FILE},
                                        Settings(), error) &&
           SampleSceneryPart::Write(root, Scenery(), SCENERY_FILE, error) &&
           SampleTextures::WriteTga(root, TRACK_TEXTURE_FILE, TrackPicture(), 2, error);
}
