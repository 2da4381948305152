#include "Game/GameElements/SkyDome.h"
#include "Game/GameElements/SpectatorLevelSettings.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Game/Physics/RaycastResult.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Game/World/SectorObject.h"
#include "Game/World/World.h"
#include "Library/Debug/Debug.h"
#include "Library/Debug/FPSHistory.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/MeshGenerator.h"
#include "Library/Graphics/3d/ModelAttributes.h"
#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Graphics/ModelStreaming/StreamingModelManager.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Math/AABB.h"
#include "Tests/Game/World/WorldTestSetup.h"
#include "Tests/Library/Graphics/ModelStreaming/GimgSamples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// An object a level file creates by class name: it notes how far the loading screen was when
// its settings were read, and how many of its kind are alive.
class LoadProbe : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "WorldLoadProbe";
    static inline int alive = 0;
    static inline float progressWhenRead = -1.0f;

    LoadProbe() { ++alive; }
    ~LoadProbe() override { --alive; }
    void Serialize(Serializer* /*serializer*/, const char* /*name*/) override {
        progressWhenRead = LoadingScreen::Instance()->GetProgress();
    }
    void Update(float /*deltaTime*/) override {}
    void Render() override {}

    static void Register() { FactoryRegister<GameElement, LoadProbe>::RegisterOnce(CLASS_NAME); }
};

// Data of a sector that notes how far the loading screen was when its sector parsed it and
// when it was loaded: with the level (once all sectors are parsed) or with its sector (once
// the level's own data is in).
template <bool WITH_LEVEL>
class LoadStepProbe : public SectorObject {
public:
    static constexpr const char* CLASS_NAME = WITH_LEVEL ? "WorldLevelDataProbe" : "WorldSectorDataProbe";
    static inline float progressWhenParsed = -1.0f;
    static inline float progressWhenLoaded = -1.0f;

    void Update(float /*deltaTime*/) override {}
    void Render() override {}
    void Load() override {
        loaded = true;
        progressWhenLoaded = LoadingScreen::Instance()->GetProgress();
    }
    void Unload() override { loaded = false; }
    bool IsLoaded() const override { return loaded; }
    bool IsLoadWithLevel() const override { return WITH_LEVEL; }
    void ParseChildren() override { progressWhenParsed = LoadingScreen::Instance()->GetProgress(); }

    static void Register() {
        FactoryRegister<GameElement, LoadStepProbe>::RegisterOnce(CLASS_NAME);
        progressWhenParsed = -1.0f;
        progressWhenLoaded = -1.0f;
    }

private:
    bool loaded = false;
};

using LevelDataProbe = LoadStepProbe<true>;
using SectorDataProbe = LoadStepProbe<false>;

// A loading under way, as the state switch begins one, without its pictures or draw thread.
class LoadingUnderWay {
public:
    LoadingUnderWay() {
        screen->isActive = true;
        screen->isThreadedRendering = true;
        screen->PushSection(1.0f);
    }
    ~LoadingUnderWay() {
        screen->PopSection();
        screen->isThreadedRendering = false;
        screen->isActive = false;
    }
    LoadingUnderWay(const LoadingUnderWay&) = delete;
    LoadingUnderWay& operator=(const LoadingUnderWay&) = delete;

private:
    LoadingScreen* const screen = LoadingScreen::Instance();
};

const std::string LEVEL_FILE =
    std::string("OBJECT START\nclass type: \"Level\"\n[Level] \"Level Settings\"\n{\n"
                "    \"Use fog\" 1\n    \"Fog Start\" 40.000000\n}\n") +
    "OBJECT START\nclass type: \"SkyDome\"\n[SkyDome] \"Sky dome\"\n{\n    \"RotationSpeed\" 3.000000\n}\n" +
    "OBJECT START\nclass type: \"SpectatorLevelSettings\"\n[SpectatorLevelSettings] \"SpectatorLevelSettings\"\n"
    "{\n    \"Spectator Scale\" 1.500000\n}\n" +
    "OBJECT START\nclass type: \"LocalParameters\"\n[LocalParameters] \"VisualFx|ImageSpaceLocal\"\n{\n"
    "    [HDR] \"VisualFx|ImageSpaceLocal\"\n    {\n        \"Enabled\" 0\n    }\n}\n" +
    "DYNAMIC OBJECT START\nclass type: \"WorldLoadProbe\"\n[WorldLoadProbe] \"Probe\"\n{\n}\n";

class WorldTest : public WorldTestSetup {
protected:
    void SetUp() override {
        WorldTestSetup::SetUp();
        if (IsSkipped()) {
            return;
        }
        LoadProbe::Register();
        LoadProbe::progressWhenRead = -1.0f;
        PutLevel(LEVEL_FILE);
    }

    static int CastsNamedLevel() {
        int count = 0;
        for (Cast* cast : CastManager::Instance()->GetAllCasts()) {
            count += cast->GetName() == World::LEVEL_CAST_NAME ? 1 : 0;
        }
        return count;
    }
};

TEST_F(WorldTest, ExitTakesTheLevelItsCastAndTheSkyAwayAndASecondExitFindsNothing) {
    world->Init();
    ASSERT_NE(world->skyDome, nullptr);
    world->LoadLevel("Test");
    ASSERT_NE(world->activeLevel, nullptr);
    EXPECT_EQ(LoadProbe::alive, 1);

    world->Exit();
    EXPECT_EQ(world->activeLevel, nullptr);
    EXPECT_EQ(world->skyDome, nullptr);
    EXPECT_EQ(CastManager::Instance()->FindCast(World::LEVEL_CAST_NAME), nullptr);
    EXPECT_EQ(LoadProbe::alive, 0);
    world->Exit();
    EXPECT_EQ(world->skyDome, nullptr);
}

// A model streamed in while no level was loaded (or after the last one was discarded) must not
// keep its image past the world's end.
TEST_F(WorldTest, ExitShutsTheStreamingModelsDownWheneverInitRan) {
    Put("wii/Levels/Test/ground.gimg", GimgSamples::Write(2));
    StreamingModelManager* const models = StreamingModelManager::Instance();
    world->Init();
    StreamingModel* const model = models->Load("wii/Levels/Test/ground.gimg", "tex/");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(models->GetCount(), 1);
    world->Exit();
    EXPECT_EQ(models->GetCount(), 0);
    model->RemoveReference();
}

TEST_F(WorldTest, TheLevelFileReachesTheLevelTheSkyTheCrowdAndTheImageEffectsWhileTheLoadingScreenMoves) {
    const LoadingUnderWay loading;
    VisualFxImageSpace* const imageSpace = VisualFxImageSpace::Instance();
    imageSpace->Init();
    world->Init();
    world->LoadLevel("Test");
    const bool hdr = imageSpace->params->local->enableHDR;
    imageSpace->Exit();
    EXPECT_FALSE(hdr);
    const Level* const level = world->activeLevel;
    ASSERT_NE(level, nullptr);
    EXPECT_STREQ(world->currentLevelName.c_str(), "Test");
    // Geometry that names no texture folder takes the level's own.
    EXPECT_STREQ(level->defaultTexturePath.c_str(), "<CP>\\Test\\Textures\\");
    EXPECT_TRUE(level->useFog);
    EXPECT_FLOAT_EQ(level->fogStart, 40.0f);
    EXPECT_FLOAT_EQ(world->skyDome->rotationSpeed, 3.0f);
    EXPECT_FLOAT_EQ(SpectatorLevelSettings::Instance()->scale, 1.5f);
    // The file's own objects are read once the members are in place and the screen shows the
    // first step; the load ends at the full bar.
    EXPECT_EQ(LoadProbe::alive, 1);
    EXPECT_FLOAT_EQ(LoadProbe::progressWhenRead, 0.1f);
    EXPECT_FLOAT_EQ(LoadingScreen::Instance()->GetProgress(), 1.0f);
    // The world drives the level; the element container must leave it alone.
    EXPECT_TRUE(level->GetStatus(static_cast<GameElement::StatusFlag>(GameElement::STATUS_NO_UPDATE |
                                                                       GameElement::STATUS_NO_RENDER)));
}

// A level whose settings are missing loads empty, and says so; one with its settings only in
// the binary twin under the platform folder is found.
TEST_F(WorldTest, ALevelWithoutSettingsIsReportedAndLoadsEmpty) {
    world->Init();
    const int errors = Debug::Instance()->GetErrorCount();
    world->LoadLevel("Test");
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
    world->LoadLevel("Missing");
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);  // the same folder: the file is there
    std::filesystem::remove(disc.Root() / LEVEL_SETTINGS_ON_DISC);
    world->LoadLevel("Test");
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    ASSERT_NE(world->activeLevel, nullptr);
    EXPECT_EQ(LoadProbe::alive, 0);
    CastManager* const casts = CastManager::Instance();
    EXPECT_FALSE(casts->SettingsExist(World::LEVEL_SETTINGS_PATH));
    disc.Write("wii/levels/test/settings/level.bns", "x");
    EXPECT_TRUE(casts->SettingsExist(World::LEVEL_SETTINGS_PATH));
}

TEST_F(WorldTest, LoadingTwiceLeavesOneLevelOneCastAndTheSameSkyInTheNewCast) {
    world->Init();
    SkyDome* const sky = world->skyDome;
    world->LoadLevel("Test");
    world->LoadLevel("Test");
    EXPECT_EQ(CastsNamedLevel(), 1);
    EXPECT_EQ(LoadProbe::alive, 1);
    EXPECT_EQ(world->skyDome, sky);
    Cast* const cast = CastManager::Instance()->FindCast(World::LEVEL_CAST_NAME);
    ASSERT_NE(cast, nullptr);
    EXPECT_NE(cast->FindMember(sky), nullptr);
    EXPECT_NE(cast->FindMember(world->activeLevel), nullptr);
    EXPECT_NE(cast->FindMember(SpectatorLevelSettings::Instance()), nullptr);
}

TEST_F(WorldTest, UpdateMovesWhatExistsOnly) {
    world->Update(0.5f);  // nothing yet
    world->Init();
    world->Update(0.5f);  // the sky, no level
    world->LoadLevel("Test");
    Level* const level = world->activeLevel;
    level->fogStartFader.FadeTo(140.0f, 1.0f);
    world->fpsHistoryEnabled = true;
    const unsigned int recorded = FPSHistory::Instance()->GetCurrentCount();
    world->Update(0.25f);
    EXPECT_FLOAT_EQ(world->skyDome->totalTime, 0.75f);
    EXPECT_FLOAT_EQ(level->fogStartFader.GetFadeValue(), 65.0f);
    EXPECT_NE(FPSHistory::Instance()->GetCurrentCount(), recorded);
}

// The sky's layers rise and sink over the height of the level's first sector; without a level,
// or with a level without sectors, it knows no height range.
TEST_F(WorldTest, TheSkyLearnsTheHeightRangeOfTheLevelsFirstSector) {
    world->Init();
    world->Update(0.0f);
    EXPECT_FLOAT_EQ(world->skyDome->GetHeightFactor(1000.0f), 0.0f);
    world->LoadLevel("Test");
    world->Update(0.0f);
    EXPECT_FLOAT_EQ(world->skyDome->GetHeightFactor(1000.0f), 0.0f);

    Cast* const cast = CastManager::Instance()->FindCast(World::LEVEL_CAST_NAME);
    ASSERT_NE(cast, nullptr);
    for (const char* name : {"First", "Second"}) {
        auto* sector = new Sector();
        sector->SetName(name);
        cast->AddMember(sector, name, true, false);
    }
    world->activeLevel->ParseChildren();
    const std::vector<Sector*>& sectors = world->activeLevel->GetSectors();
    ASSERT_EQ(sectors.size(), 2u);
    // The boxes as the sectors' data would give them; only the first counts.
    sectors[0]->boundingBox = AABB(Vector3(0.0f, -20.0f, 0.0f), Vector3(10.0f, 80.0f, 10.0f));
    sectors[1]->boundingBox = AABB(Vector3(0.0f, 5.0f, 0.0f), Vector3(10.0f, 105.0f, 10.0f));
    world->Update(0.0f);
    EXPECT_FLOAT_EQ(world->skyDome->GetHeightFactor(30.0f), 0.5f);
    EXPECT_FLOAT_EQ(world->skyDome->GetHeightFactor(80.0f), 1.0f);
    EXPECT_FLOAT_EQ(world->skyDome->GetHeightFactor(-21.0f), 0.0f);
}

// The queue holds one opaque and one see-through triangle, as a level leaves them; the opaque
// pass draws the first and counts only this frame's polygons, the transparent pass the second.
TEST_F(WorldTest, TheOpaquePassDrawsTheOpaqueQueueAndTheTransparentPassTheRest) {
    RenderQueue* const queue = RenderQueue::Instance();
    std::unique_ptr<Mesh> mesh(
        MeshGenerator::Instance()->CreateTriangle(Vector3::X_AXIS, Vector3::Y_AXIS, Vector3::Z_AXIS, Color::WHITE));
    ModelAttributes seeThrough;
    seeThrough.opacity = 0.5f;
    StreamingModel* const owner = reinterpret_cast<StreamingModel*>(std::uintptr_t{64});
    const auto queueTriangle = [&](ModelAttributes* attributes) {
        queue->Add(owner, mesh->GetVertexUnit(), mesh->GetIndexStream(), mesh->GetBatchBag(0), nullptr,
                   Matrix4::IDENTITY, 1.0f, nullptr, nullptr, attributes, Vector3::ZERO);
    };
    queue->ResetPolyCounter();
    queueTriangle(nullptr);
    queue->Flush(0);  // an earlier frame's polygon
    ASSERT_EQ(queue->GetPolyCount(), 1u);

    for (const bool withLevel : {false, true}) {
        SCOPED_TRACE(withLevel ? "with a level" : "before any level");
        if (withLevel) {
            world->Init();
            world->LoadLevel("Test");
        }
        queueTriangle(nullptr);
        queueTriangle(&seeThrough);
        world->Render();
        EXPECT_EQ(queue->GetOpaqueCount(), 0u);
        EXPECT_EQ(queue->GetTransparentCount(), 1u);
        EXPECT_EQ(queue->GetPolyCount(), 1u);
        world->RenderTransparent();
        EXPECT_EQ(queue->GetTransparentCount(), 0u);
        EXPECT_EQ(queue->GetPolyCount(), 2u);
    }
}

// Two sectors, each a quad of two triangles streamed from its own model file: "Near" in the
// unit square at the origin, "Aside" ten units along x. The test frustum is the cube from -1
// to 1, which holds the first and misses the second.
class WorldGeometryTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        Sector::Register();
        SectorGeometry::Register();
        PutQuadModel("wii/Levels/Test/near.gimg", 0.0f);
        PutQuadModel("wii/Levels/Test/aside.gimg", 10.0f);
        PutLevel(SectorWithGeometry("Near", "near") + SectorWithGeometry("Aside", "aside"));
        RenderQueue::Instance()->Clear(0);
    }

    void PutQuadModel(const char* path, float x) const {
        GimgWriter::Mesh quad = GimgSamples::Quad("Quad", true, 0.0f, 0);
        for (Vector3& position : quad.positions) {
            position.x += x;
        }
        GimgSamples::Bytes bytes;
        ASSERT_TRUE(GimgWriter::Write(2, {{"Paint", {}}}, {{"Ground", {quad}}}, bytes));
        Put(path, bytes);
    }

    static std::string SectorWithGeometry(const char* sector, const char* file) {
        return std::string("DYNAMIC OBJECT START\nclass type: \"Sector\"\n[Sector] \"") + sector +
               "\"\n{\n}\nDYNAMIC OBJECT START\nclass type: \"SectorGeometry\"\n[SectorGeometry] \"" + sector +
               "|Geometry\"\n{\n    \"Geometry File\" \"<CP>/Levels/Test/" + file + ".obj\"\n}\n";
    }

    // The triangles the opaque pass draws at this frame.
    u32 DrawnTriangles() {
        world->Update(0.0f);
        world->Render();
        world->RenderTransparent();
        return RenderQueue::Instance()->GetPolyCount();
    }
};

TEST_F(WorldGeometryTest, TheLoadedSectorsStreamTheirGeometryAndDrawWhatTheCameraMaySee) {
    world->Init();
    world->LoadLevel("Test");
    Level* const level = world->activeLevel;
    ASSERT_EQ(level->GetSectors().size(), 2u);
    EXPECT_EQ(DrawnTriangles(), 4u);
    level->frustumCullingEnabled = true;
    EXPECT_EQ(DrawnTriangles(), 2u);
    ASSERT_EQ(level->GetRenderSectors().size(), 1u);
    EXPECT_STREQ(level->GetRenderSectors()[0]->GetName(), "Near");

    // A ray down through the near quad meets its render triangle.
    std::vector<RaycastResult> hits;
    EXPECT_TRUE(level->IntersectRenderGeometry(Vector3(0.25f, 5.0f, 0.5f), Vector3(0.25f, -5.0f, 0.5f), hits));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].collisionPoint.y, 0.0f, 1e-5f);
}

// Each step of a level load moves the bar on: the sectors are parsed once the file is read,
// the level's own data loads after that and the sectors' data last.
TEST_F(WorldTest, TheLoadingBarMovesOnAfterEachStepOfTheLoad) {
    Sector::Register();
    LevelDataProbe::Register();
    SectorDataProbe::Register();
    PutLevel(LEVEL_FILE + "DYNAMIC OBJECT START\nclass type: \"Sector\"\n[Sector] \"Ground\"\n{\n}\n" +
             "DYNAMIC OBJECT START\nclass type: \"WorldLevelDataProbe\"\n[WorldLevelDataProbe] \"Ground|Early\"\n"
             "{\n}\n" +
             "DYNAMIC OBJECT START\nclass type: \"WorldSectorDataProbe\"\n[WorldSectorDataProbe] \"Ground|Late\"\n"
             "{\n}\n");
    const LoadingUnderWay loading;
    world->Init();
    world->LoadLevel("Test");
    ASSERT_NE(world->activeLevel, nullptr);
    EXPECT_FLOAT_EQ(LoadProbe::progressWhenRead, 0.1f);
    EXPECT_FLOAT_EQ(SectorDataProbe::progressWhenParsed, 0.7f);
    EXPECT_FLOAT_EQ(LevelDataProbe::progressWhenLoaded, 0.8f);
    EXPECT_FLOAT_EQ(SectorDataProbe::progressWhenLoaded, 0.9f);
    EXPECT_FLOAT_EQ(LoadingScreen::Instance()->GetProgress(), 1.0f);
}

} // namespace
