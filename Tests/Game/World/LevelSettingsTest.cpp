/*
 * Reads level settings text through the cast manager into a Level registered in the cast "Level",
 * and checks which values reach the level, its fog faders and the shadow manager's defaults, how
 * the collision file is chosen among the prebuilt, platform and common forms, and how the
 * collision mesh enters and leaves the physics world. The fixture builds a LevelDisc, with folder
 * shortcuts and a running physics world, before the level and tears them down in reverse order.
 * The shadow defaults are saved when the fixture is constructed and restored afterwards, since
 * Read may overwrite them. Read writes a block to the disc and then loads it, so each call
 * replaces the file's content.
 */
#include "Game/Physics/StaticTriangleMesh.h"
#include "Game/World/Level.h"
#include "Library/Graphics/Lighting/ShadowManager.h"
#include "Library/Main/Cast.h"
#include "Tests/Game/CollisionWorld/ColbinSamples.h"
#include "Tests/Game/World/LevelDisc.h"
#include "Tests/Library/Main/CastTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The cast's path uses the "<CP>" shortcut and backslashes, while the disc write uses the plain
// folder; both must name the same file.
constexpr const char* SETTINGS_PATH = "<CP>\\Settings\\level.txt";
constexpr const char* SETTINGS_ON_DISC = "common/Settings/level.txt";
// Shared by the cast registration and the block's section header, so the section names the level's
// member.
constexpr const char* MEMBER = "Level Settings";

// The level's settings block with the given lines inside its section.
std::string LevelSettings(const std::string& body) {
    // For a body such as one "Use fog" line this yields OBJECT START, the class type line, the
    // [Level] header and the body in braces; the body goes in as is, so each of its lines must
    // carry its own newline.
    std::string block = "OBJECT START\nclass type: \"Level\"\n[Level] \"";
    block.append(MEMBER).append("\"\n{\n").append(body).append("}\n");
    return block;
}

std::string CollisionFileLine(const char* file) {
    // The name is quoted verbatim; an empty name yields an empty quoted value, which the
    // missing-file test uses.
    return std::string("    \"Collision File\" \"") + file + "\"\n";
}

// A disc with the common and platform folders, a collision world, and a level registered in
// the cast "Level" the way the world registers it. The shadow manager's defaults, which the
// level's settings overwrite, are put back afterwards.
class LevelSettingsTest : public CastTestBase {
protected:
    void SetUp() override {
        CastTestBase::SetUp();
        // The disc is made before the cast and level so shortcuts and physics exist when settings
        // load, and TearDown resets it after the level so the level's mesh leaves a still-running
        // physics world.
        disc = std::make_unique<LevelDisc>();
        cast = manager->CreateCast("Level", SETTINGS_PATH, Cast::GROUP_GAMESTATE);
        level = std::make_unique<Level>();
        cast->AddMember(level.get(), MEMBER, false, false);
    }

    void TearDown() override {
        // The level leaves the cast before it is deleted so the cast keeps no deleted member.
        cast->RemoveMember(level.get());
        level.reset();
        disc.reset();
        ShadowManager* const shadows = ShadowManager::Instance();
        shadows->defaultLightDirection = savedShadows.defaultLightDirection;
        shadows->defaultShadowColor = savedShadows.defaultShadowColor;
        shadows->defaultFilterSamples = savedShadows.defaultFilterSamples;
        shadows->defaultBlurFactor = savedShadows.defaultBlurFactor;
        CastTestBase::TearDown();
    }

    void Read(const std::string& body) {
        disc->Write(SETTINGS_ON_DISC, LevelSettings(body));
        manager->LoadSettings(cast, SETTINGS_PATH);
    }

    void PutMesh(const std::string& path, const ColbinWriter& writer = ColbinSamples::FlatQuad()) const {
        disc->PutMesh(path, writer);
    }

    // The surfaces a ray straight down through the sample meshes (off their diagonal edge)
    // crosses in the collision world.
    static size_t GroundHits() {
        std::vector<RaycastResult> hits;
        // From (2, 20, -3) down to (2, -10, -3): the flat sample gives one hit and the three
        // stacked planes would give three, so the count shows which mesh is registered.
        Physics::Instance()->FindAllIntersections(Vector3(2.0f, 20.0f, -3.0f), Vector3(2.0f, -10.0f, -3.0f), hits,
                                                  true, Physics::COLLISION_FILTER_UNSPECIFIED);
        return hits.size();
    }

    static int Warnings() { return Debug::Instance()->GetWarningCount(); }

    std::unique_ptr<LevelDisc> disc;
    struct {
        // These initializers run when the fixture is constructed, before SetUp and any Read, so
        // they capture the values a test may overwrite.
        Vector3 defaultLightDirection = ShadowManager::Instance()->defaultLightDirection;
        Color defaultShadowColor = ShadowManager::Instance()->defaultShadowColor;
        unsigned int defaultFilterSamples = ShadowManager::Instance()->defaultFilterSamples;
        float defaultBlurFactor = ShadowManager::Instance()->defaultBlurFactor;
    } savedShadows;
    Cast* cast = nullptr;
    std::unique_ptr<Level> level;
};

TEST_F(LevelSettingsTest, SettingsReachTheLevelItsFogFadersAndTheShadowDefaults) {
    Read("    \"Use fog\" 1\n"
         "    \"Fog Start\" 50.000000\n"
         "    \"Fog End\" 900.000000\n"
         "    \"Fog Color\" 0.500000 0.600000 0.700000 1.000000\n"
         "    \"Far Plane\" 2500.000000\n"
         "    \"Receive Shadows\" 0\n"
         "    [PolyCount] \"Level Settings\"\n    {\n        \"Limit Wii\" 1234\n    }\n"
         "    [Default Shadow] \"Level Settings\"\n    {\n"
         "        \"Light Direction\" 0.000000 -1.000000 1.000000\n"
         "        \"Filter Samples\" 5\n"
         "        \"Blur Factor\" 2.500000\n    }\n"
         "    [Water Settings] \"Level Settings\"\n    {\n"
         "        \"Fresnel Bias\" 0.500000\n"
         "        \"Wii Refract Texture\" \"<CP>\\water.tga\"\n    }\n");

    EXPECT_TRUE(level->useFog);
    EXPECT_FLOAT_EQ(level->fogStart, 50.0f);
    EXPECT_FLOAT_EQ(level->fogEnd, 900.0f);
    EXPECT_FLOAT_EQ(level->fogColor.green, 0.6f);
    EXPECT_FLOAT_EQ(level->farPlane, 2500.0f);
    EXPECT_FALSE(level->receiveShadows);
    EXPECT_EQ(level->polyLimitWii, 1234);
    EXPECT_FLOAT_EQ(level->waterParameters.fresnelBias, 0.5f);
    EXPECT_STREQ(level->waterParameters.waterRefractTexture.c_str(), "<CP>\\water.tga");
    // Keys the file leaves out keep their defaults.
    EXPECT_FLOAT_EQ(level->nearPlane, 1.0f);
    EXPECT_EQ(level->polyLimitPC, 200000);
    EXPECT_EQ(level->waterParameters.maxAlpha, 200);

    // The fog range is in place at once, without a fade.
    EXPECT_FLOAT_EQ(level->fogStartFader.GetFadeValue(), 50.0f);
    EXPECT_FLOAT_EQ(level->fogEndFader.GetFadeValue(), 900.0f);
    EXPECT_TRUE(level->fogStartFader.FinishedFading());

    const ShadowManager* const shadows = ShadowManager::Instance();
    // Only z is compared; 1.0 shows the direction (0, -1, 1) is stored as written, not normalised.
    EXPECT_FLOAT_EQ(shadows->defaultLightDirection.z, 1.0f);
    EXPECT_EQ(shadows->defaultFilterSamples, 5u);
    EXPECT_FLOAT_EQ(shadows->defaultBlurFactor, 2.5f);
}

TEST_F(LevelSettingsTest, ANegativeFilterSampleCountReachesTheShadowsAsNone) {
    // -4 into an unsigned count: the expected 0 shows a negative is clamped, not wrapped to a huge
    // count.
    Read("    [Default Shadow] \"Level Settings\"\n    {\n        \"Filter Samples\" -4\n    }\n");
    EXPECT_EQ(ShadowManager::Instance()->defaultFilterSamples, 0u);
}

struct CollisionFileCase {
    const char* name;
    std::vector<const char*> filesOnDisc;
    const char* expected;
    // The flag GetCollisionFile is expected to set for the chosen file; true only for the prebuilt
    // colbin form.
    bool isColBin;
};

// The named file is "<CP>/Levels/Slope/slope.obj": its platform form lies under "<PP>", the
// prebuilt form beside the platform form with the extension "colbin".
const CollisionFileCase COLLISION_FILE_CASES[] = {
    {"the prebuilt file comes first",
     {"wii/Levels/Slope/slope.colbin", "wii/Levels/Slope/slope.obj", "common/Levels/Slope/slope.obj"},
     "wii/Levels/Slope/slope.colbin", true},
    {"then the platform file", {"wii/Levels/Slope/slope.obj", "common/Levels/Slope/slope.obj"},
     "wii/Levels/Slope/slope.obj", false},
    {"then the common file as named", {"common/Levels/Slope/slope.obj"}, "<CP>/Levels/Slope/slope.obj", false},
    {"a prebuilt file under the common folder is not looked for", {"common/Levels/Slope/slope.colbin"}, "", false},
    {"nothing on the disc", {}, "", false},
};

TEST_F(LevelSettingsTest, TheCollisionFileIsThePrebuiltThenThePlatformThenTheCommonFile) {
    for (const CollisionFileCase& c : COLLISION_FILE_CASES) {
        SCOPED_TRACE(c.name);
        // Each case writes to its own disc, which goes at the end of the iteration, so one case's
        // files do not reach the next.
        FileTestDisc caseDisc;
        for (const char* file : c.filesOnDisc) {
            caseDisc.Write(file, "x");
        }
        Level candidate;
        candidate.commonFile = "<CP>/Levels/Slope/slope.obj";
        // Called after setting commonFile, as LevelDisc::ActiveLevel does, before the file is
        // looked up.
        candidate.OnCollisionFileChanged();
        // Starts as the opposite of the expected flag, so a GetCollisionFile that never writes it
        // fails the check.
        bool isColBin = !c.isColBin;
        const String chosen = candidate.GetCollisionFile(isColBin);
        // A null c_str counts as empty, which is what the not-found cases expect.
        EXPECT_STREQ(chosen.c_str() != nullptr ? chosen.c_str() : "", c.expected);
        EXPECT_EQ(isColBin, c.isColBin);
    }
}

TEST_F(LevelSettingsTest, TheFirstCollisionFileNameLoadsTheMeshIntoTheCollisionWorldOnce) {
    PutMesh("wii/Levels/Slope/slope.colbin");
    PutMesh("wii/Levels/Other/other.colbin", ColbinSamples::StackedPlanes());
    Read(CollisionFileLine("<CP>\\Levels\\Slope\\slope.obj"));
    const StaticTriangleMesh* const mesh = level->GetCollisionMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsRegistered());
    // One hit: only the flat quad from slope.colbin is in the world.
    EXPECT_EQ(GroundHits(), 1u);

    // A second read, even naming another file (three planes), keeps the running level's mesh.
    Read(CollisionFileLine("<CP>\\Levels\\Other\\other.obj"));
    // Still one hit, not three: the stacked planes were never loaded.
    EXPECT_EQ(GroundHits(), 1u);
}

TEST_F(LevelSettingsTest, DeletingTheLevelTakesItsMeshOutOfTheCollisionWorld) {
    PutMesh("wii/Levels/Slope/slope.colbin");
    Read(CollisionFileLine("<CP>\\Levels\\Slope\\slope.obj"));
    ASSERT_EQ(GroundHits(), 1u);
    // Removing the level from the cast and deleting it is enough to take its mesh out, leaving
    // zero hits.
    cast->RemoveMember(level.get());
    level.reset();
    EXPECT_EQ(GroundHits(), 0u);
    // A fresh level goes back under the member name because TearDown removes and resets level.
    level = std::make_unique<Level>();
    cast->AddMember(level.get(), MEMBER, false, false);
}

TEST_F(LevelSettingsTest, MissingCollisionFilesAreReportedAndLeaveNoMesh) {
    const int warnings = Warnings();
    Read(CollisionFileLine(""));
    level->LoadCollision();
    // Read and the explicit LoadCollision after it together raise exactly one warning for the
    // empty name.
    EXPECT_EQ(Warnings(), warnings + 1);
    EXPECT_EQ(level->GetCollisionMesh(), nullptr);

    const int errors = Errors();
    Read(CollisionFileLine("<CP>\\Levels\\Missing\\missing.obj"));
    // A named but absent file counts as an error rather than a warning.
    EXPECT_EQ(Errors(), errors + 1);
    EXPECT_EQ(level->GetCollisionMesh(), nullptr);
}

TEST_F(LevelSettingsTest, ASourceFormCollisionFileLoadsNoMeshAndIsNoFault) {
    // Only the common source form exists, so it is chosen; no mesh loads from it, yet neither
    // errors nor warnings rise.
    disc->Write("common/Levels/Slope/slope.obj", "v 0 0 0\n");
    const int errors = Errors();
    const int warnings = Warnings();
    Read(CollisionFileLine("<CP>\\Levels\\Slope\\slope.obj"));
    EXPECT_EQ(level->GetCollisionMesh(), nullptr);
    EXPECT_EQ(Errors(), errors);
    EXPECT_EQ(Warnings(), warnings);
}

} // namespace
