#include "Game/Physics/StaticTriangleMesh.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/World.h"
#include "Library/Debug/Debug.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/File/FileSystem.h"
#include "Library/Math/Ray.h"
#include "Tests/Game/CollisionWorld/ColbinSamples.h"
#include "Tests/Game/World/LevelDisc.h"
#include "Tests/Support/FreshCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float TOLERANCE = 1e-3f;
constexpr const char* MESH_ON_DISC = "wii/Levels/Test/test.colbin";

// A point away from the sample quads' diagonal edge, where a vertical ray meets one triangle.
constexpr float X = 2.0f;
constexpr float Z = -3.0f;

// A square at height y rising along x with the given slope: y + slope·x.
ColbinWriter Slope(float y, float slope) {
    ColbinWriter writer;
    const float s = 10.0f;
    writer.AddVertex(-s, y - slope * s, -s);
    writer.AddVertex(-s, y - slope * s, s);
    writer.AddVertex(s, y + slope * s, s);
    writer.AddVertex(s, y + slope * s, -s);
    writer.AddTriangle(0, 1, 2);
    writer.AddTriangle(0, 2, 3);
    writer.models.push_back({"slope", 0, 1});
    return writer;
}

// The ground at height 0 with a wall across it at x = 0, from the ground up to wallHeight.
ColbinWriter GroundWithWall(float wallHeight) {
    ColbinWriter writer = ColbinSamples::FlatQuad();
    writer.AddVertex(0.0f, 0.0f, -10.0f);
    writer.AddVertex(0.0f, wallHeight, -10.0f);
    writer.AddVertex(0.0f, wallHeight, 10.0f);
    writer.AddVertex(0.0f, 0.0f, 10.0f);
    writer.AddTriangle(4, 5, 6);
    writer.AddTriangle(4, 6, 7);
    writer.models.push_back({"wall", 2, 3});
    return writer;
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
    EXPECT_NEAR(actual.z, expected.z, TOLERANCE);
}

// The active level of the world with the given collision mesh; the world has no level again
// afterwards.
class TerrainQueryTest : public testing::Test {
protected:
    void TearDown() override {
        World::Instance()->activeLevel = nullptr;
        extraMeshes.clear();
        level.reset();
    }

    void LoadLevel(const ColbinWriter& mesh) {
        disc.PutMesh(MESH_ON_DISC, mesh);
        level = std::make_unique<Level>();
        level->commonFile = "<CP>/Levels/Test/test.obj";
        level->OnCollisionFileChanged();
        level->LoadCollision();
        ASSERT_NE(level->GetCollisionMesh(), nullptr);
        World::Instance()->activeLevel = level.get();
    }

    // A further mesh of the collision world, not the level's.
    const StaticTriangleMesh* AddMesh(const ColbinWriter& mesh) {
        const std::vector<std::uint8_t> bytes = mesh.Build();
        extraMeshes.push_back(std::make_unique<ExtraMesh>(bytes));
        return &extraMeshes.back()->mesh;
    }

    struct ExtraMesh {
        explicit ExtraMesh(const std::vector<std::uint8_t>& bytes) : mesh(bytes.data(), bytes.size(), "extra") {
            Physics::Instance()->AddStaticTriangleMesh(&mesh);
        }
        ~ExtraMesh() { Physics::Instance()->RemoveStaticTriangleMesh(&mesh); }
        StaticTriangleMesh mesh;
    };

    LevelDisc disc;
    std::unique_ptr<Level> level;
    std::vector<std::unique_ptr<ExtraMesh>> extraMeshes;
};

TEST_F(TerrainQueryTest, IntersectSortsAllHitsNearestFirstAcrossCalls) {
    LoadLevel(ColbinSamples::StackedPlanes());
    std::vector<Level::IntersectionResult> hits;
    // Upwards from below: the planes at 0, 5 and 10 come nearest first.
    EXPECT_TRUE(level->Intersect(Ray(Vector3(X, -1.0f, Z), Vector3(0.0f, 1.0f, 0.0f), 20.0f, false), hits, true));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].position.y, 0.0f, TOLERANCE);
    EXPECT_NEAR(hits[0].distanceToRayStartSqr, 1.0f, TOLERANCE);
    EXPECT_NEAR(hits[2].position.y, 10.0f, TOLERANCE);
    EXPECT_EQ(hits[0].body, level->GetCollisionMesh());
    // A level without sectors names no sector.
    EXPECT_EQ(hits[0].sector, nullptr);

    // A second ray, downwards from 7, adds two hits at distances 2 and 7 to the same list.
    EXPECT_TRUE(level->Intersect(Ray(Vector3(X, 7.0f, Z), Vector3(0.0f, -1.0f, 0.0f), 20.0f, false), hits, false));
    ASSERT_EQ(hits.size(), 5u);
    const float expected[] = {1.0f, 4.0f, 36.0f, 49.0f, 121.0f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distanceToRayStartSqr, expected[i], 1e-2f) << i;
    }

    // A miss adds nothing and answers false.
    EXPECT_FALSE(level->Intersect(Ray(Vector3(50.0f, 7.0f, Z), Vector3(0.0f, -1.0f, 0.0f), 20.0f, false), hits, false));
    EXPECT_EQ(hits.size(), 5u);
}

// Sectors own collision models by name, in any case: "low" holds the plane at 0, "high" those
// at 5 and 10. The first sector naming the hit triangle's model is the hit's sector.
TEST_F(TerrainQueryTest, IntersectNamesTheSectorWhoseCollisionModelWasHit) {
    LoadLevel(ColbinSamples::StackedPlanes());
    const StaticTriangleMesh* const ground = AddMesh(Slope(-2.0f, 0.0f));
    Cast* const cast = CreateFreshCast(World::LEVEL_CAST_NAME, World::LEVEL_SETTINGS_PATH, Cast::GROUP_GAMESTATE);
    const struct {
        const char* name;
        std::vector<String> models;
    } sectorModels[] = {{"Trees", {String("forest")}}, {"Upper", {String("HIGH")}}, {"Lower", {String("Low")}},
                        {"Again", {String("high")}}};
    for (const auto& entry : sectorModels) {
        auto* sector = new Sector();
        sector->SetName(entry.name);
        sector->collisionModelNames = entry.models;
        cast->AddMember(sector, entry.name, true, false);
    }
    level->ParseChildren();
    ASSERT_EQ(level->GetSectors().size(), 4u);

    const Ray upwards(Vector3(X, -3.0f, Z), Vector3(0.0f, 1.0f, 0.0f), 20.0f, false);
    for (const bool findSectors : {true, false}) {
        SCOPED_TRACE(findSectors ? "sectors asked for" : "no sectors asked for");
        std::vector<Level::IntersectionResult> hits;
        EXPECT_TRUE(level->Intersect(upwards, hits, findSectors));
        ASSERT_EQ(hits.size(), 4u);
        // The further ground mesh is no sector's.
        EXPECT_EQ(hits[0].body, ground);
        EXPECT_EQ(hits[0].sector, nullptr);
        const char* const expected[] = {"Lower", "Upper", "Upper"};
        for (size_t i = 1; i < hits.size(); ++i) {
            if (findSectors) {
                ASSERT_NE(hits[i].sector, nullptr) << i;
                EXPECT_STREQ(hits[i].sector->GetName(), expected[i - 1]) << i;
            } else {
                EXPECT_EQ(hits[i].sector, nullptr) << i;
            }
        }
    }
    CastManager::Instance()->DestroyCast(World::LEVEL_CAST_NAME, true, true);
}

// A sector's collision model name that the level's mesh does not hold (a flipped byte in the
// settings) leaves the sector without its ground: reported once a name, whatever its case and
// however many sectors repeat it, naming the level's settings; the names the mesh holds, in any
// case, are not.
TEST_F(TerrainQueryTest, ACollisionModelNameTheMeshLacksIsReportedOnceNamingTheSettings) {
    LoadLevel(ColbinSamples::StackedPlanes());
    Cast* const cast = CreateFreshCast(World::LEVEL_CAST_NAME, World::LEVEL_SETTINGS_PATH, Cast::GROUP_GAMESTATE);
    const struct {
        const char* name;
        std::vector<String> models;
    } sectorModels[] = {{"Upper", {String("HIGH"), String("hgih")}}, {"Lower", {String("Low")}}, {"Again", {String("HGIH")}}};
    for (const auto& entry : sectorModels) {
        auto* sector = new Sector();
        sector->SetName(entry.name);
        sector->collisionModelNames = entry.models;
        cast->AddMember(sector, entry.name, true, false);
    }
    // The level's folder, as a level's load sets it.
    FileSystem::Instance()->SetShortcut("<LP>", "common/Levels/Queried/Level/", false);
    const int warnings = Debug::Instance()->GetWarningCount();
    testing::internal::CaptureStderr();
    ReportEcho::SetStandardError(true);
    level->ParseChildren();
    ReportEcho::SetStandardError(false);
    const std::string reports = testing::internal::GetCapturedStderr();
    FileSystem::Instance()->RemoveShortcut("<LP>");
    EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 1) << reports;
    EXPECT_NE(reports.find("'hgih'"), std::string::npos) << reports;
    // Named as it lies on the disc: every level's settings share the shortcut's name.
    EXPECT_NE(reports.find("common/Levels/Queried/Level/Settings/level.txt"), std::string::npos) << reports;
    CastManager::Instance()->DestroyCast(World::LEVEL_CAST_NAME, true, true);
}

TEST_F(TerrainQueryTest, TheCollisionModelsAreListedInFileOrderAfterWhatTheListHeld) {
    std::vector<String> names{String("kept")};
    Level empty;
    empty.GetCollisionModels(names);
    EXPECT_EQ(names.size(), 1u);
    LoadLevel(ColbinSamples::StackedPlanes());
    level->GetCollisionModels(names);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_STREQ(names[0].c_str(), "kept");
    EXPECT_STREQ(names[1].c_str(), "low");
    EXPECT_STREQ(names[2].c_str(), "high");
}

struct TerrainCase {
    const char* name;
    float height;
    bool found;
    float terrainHeight;
};

// The stacked planes lie at 0, 5 and 10; the query reaches 500 above and below the point.
const TerrainCase TERRAIN_CASES[] = {
    {"above everything: the top plane", 20.0f, true, 10.0f},
    {"under an overhang: the upper surface wins", 1.0f, true, 10.0f},
    {"400 below the lowest plane: the planes above are still in reach", -400.0f, true, 10.0f},
    {"600 below the lowest plane: out of reach", -600.0f, false, -600.0f},
    {"600 above the top plane: out of reach", 600.0f, false, 600.0f},
};

TEST_F(TerrainQueryTest, CalcTerrainFindsTheUppermostSurfaceWithinReach) {
    LoadLevel(ColbinSamples::StackedPlanes());
    for (const TerrainCase& c : TERRAIN_CASES) {
        SCOPED_TRACE(c.name);
        const Vector3 point(X, c.height, Z);
        Vector3 terrain(-1.0f, -1.0f, -1.0f);
        Vector3 normal(-1.0f, -1.0f, -1.0f);
        EXPECT_EQ(DisciplineHelper::CalcTerrain(point, terrain, normal, nullptr), c.found);
        ExpectNear(terrain, Vector3(X, c.terrainHeight, Z));
        ExpectNear(normal, Vector3(0.0f, 1.0f, 0.0f));
        ExpectNear(DisciplineHelper::CalcTerrain(point), Vector3(X, c.terrainHeight, Z));
    }
}

TEST_F(TerrainQueryTest, CalcTerrainGivesTheSurfaceNormalAndSkipsTheExcludedMesh) {
    LoadLevel(Slope(5.0f, 0.5f));
    const StaticTriangleMesh* const ground = AddMesh(ColbinSamples::FlatQuad());

    Vector3 terrain;
    Vector3 normal;
    ASSERT_TRUE(DisciplineHelper::CalcTerrain(Vector3(X, 0.0f, Z), terrain, normal, nullptr));
    EXPECT_NEAR(terrain.y, 5.0f + 0.5f * X, TOLERANCE);
    Vector3 slopeNormal(-0.5f, 1.0f, 0.0f);
    slopeNormal.Normalize();
    ExpectNear(normal, slopeNormal);

    // Leaving out the level's mesh finds the ground below it.
    ASSERT_TRUE(DisciplineHelper::CalcTerrain(Vector3(X, 0.0f, Z), terrain, normal, level->GetCollisionMesh()));
    ExpectNear(terrain, Vector3(X, 0.0f, Z));
    ExpectNear(normal, Vector3(0.0f, 1.0f, 0.0f));
    // Leaving out the ground keeps the slope.
    ASSERT_TRUE(DisciplineHelper::CalcTerrain(Vector3(X, 0.0f, Z), terrain, normal, ground));
    EXPECT_NEAR(terrain.y, 5.0f + 0.5f * X, TOLERANCE);
}

TEST_F(TerrainQueryTest, WithoutAnActiveLevelThereIsNoTerrain) {
    const Vector3 point(X, 3.0f, Z);
    Vector3 terrain;
    Vector3 normal;
    EXPECT_FALSE(DisciplineHelper::CalcTerrain(point, terrain, normal, nullptr));
    ExpectNear(terrain, point);
    EXPECT_FALSE(DisciplineHelper::CalcBobTerrain(point, Vector3(0.0f, -1.0f, 0.0f), terrain, normal, nullptr));
    Vector3 camera(-5.0f, -2.0f, Z);
    Vector3 target(5.0f, -2.0f, Z);
    DisciplineHelper::HandleCameraTerrain(camera, target, 0.0f);
    EXPECT_FLOAT_EQ(camera.y, -1.5f);
    EXPECT_FLOAT_EQ(target.y, -1.5f);
}

struct BobCase {
    const char* name;
    Vector3 point;
    Vector3 direction;
    bool excludeLevelMesh;
    bool found;
    float terrainHeight;
};

// The level's plane lies at 5, a further ground mesh at 0.
const BobCase BOB_CASES[] = {
    {"the nearest surface along the direction", Vector3(X, 9.0f, Z), Vector3(0.0f, -1.0f, 0.0f), false, true, 5.0f},
    {"a short direction still reaches the full way", Vector3(X, 9.0f, Z), Vector3(0.0f, -0.25f, 0.0f), false, true,
     5.0f},
    {"the excluded mesh is passed over for the next", Vector3(X, 9.0f, Z), Vector3(0.0f, -1.0f, 0.0f), true, true,
     0.0f},
    {"a surface beyond reach is not terrain", Vector3(X, 16.0f, Z), Vector3(0.0f, -1.0f, 0.0f), false, false, 16.0f},
    {"the next surface beyond reach is not either", Vector3(X, 12.0f, Z), Vector3(0.0f, -1.0f, 0.0f), true, false,
     12.0f},
    {"only along the direction", Vector3(X, 9.0f, Z), Vector3(0.0f, 1.0f, 0.0f), false, false, 9.0f},
};

TEST_F(TerrainQueryTest, CalcBobTerrainLooksAShortWayAlongItsDirection) {
    LoadLevel(Slope(5.0f, 0.0f));
    AddMesh(ColbinSamples::FlatQuad());
    for (const BobCase& c : BOB_CASES) {
        SCOPED_TRACE(c.name);
        Vector3 terrain;
        Vector3 normal(-1.0f, -1.0f, -1.0f);
        const StaticTriangleMesh* exclude = c.excludeLevelMesh ? level->GetCollisionMesh() : nullptr;
        EXPECT_EQ(DisciplineHelper::CalcBobTerrain(c.point, c.direction, terrain, normal, exclude), c.found);
        ExpectNear(terrain, Vector3(X, c.terrainHeight, Z));
        ExpectNear(normal, Vector3(0.0f, 1.0f, 0.0f));
    }
}

struct LiftCase {
    float wall;
    float cameraHeight;
};

// The wall at x = 0 stands between a camera at x = -5 and a target 1 high at x = 5: the line
// of sight clears it once its middle is above the wall. The camera climbs from 0.5 above the
// ground in quarters: past a wall of 2.9 first at 5, past one of 2.8 at 4.75, a height that
// halves would step over.
const LiftCase LIFT_CASES[] = {{2.9f, 5.0f}, {2.8f, 4.75f}};

TEST_F(TerrainQueryTest, TheCameraRisesAboveItsTerrainUntilItSeesItsTarget) {
    for (const LiftCase& c : LIFT_CASES) {
        SCOPED_TRACE(c.wall);
        LoadLevel(GroundWithWall(c.wall));
        Vector3 camera(-5.0f, 0.0f, Z);
        Vector3 target(5.0f, 1.0f, Z);
        DisciplineHelper::HandleCameraTerrain(camera, target, 0.0f);
        EXPECT_NEAR(camera.y, c.cameraHeight, TOLERANCE);
        EXPECT_NEAR(target.y, 1.0f, TOLERANCE);
    }

    // A target below its clearance is raised to it; a camera already high enough stays.
    Vector3 camera(-5.0f, 30.0f, Z);
    Vector3 target(5.0f, 0.1f, Z);
    DisciplineHelper::HandleCameraTerrain(camera, target, 0.0f);
    EXPECT_FLOAT_EQ(camera.y, 30.0f);
    EXPECT_NEAR(target.y, DisciplineHelper::CAMERA_TERRAIN_CLEARANCE, TOLERANCE);
}

TEST_F(TerrainQueryTest, TheCameraLiftEndsAtItsLastStepWhenTheTargetStaysHidden) {
    // A wall far higher than the lift can climb: the camera stops at the last height tried.
    LoadLevel(GroundWithWall(500.0f));
    Vector3 camera(-5.0f, 0.0f, Z);
    Vector3 target(5.0f, 1.0f, Z);
    DisciplineHelper::HandleCameraTerrain(camera, target, 0.0f);
    EXPECT_NEAR(camera.y,
                DisciplineHelper::CAMERA_TERRAIN_CLEARANCE +
                    DisciplineHelper::MAX_CAMERA_LIFT_STEPS * DisciplineHelper::CAMERA_LIFT_STEP,
                TOLERANCE);
}

} // namespace
