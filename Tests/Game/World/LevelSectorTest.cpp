#include "Game/Physics/RaycastResult.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorObject.h"
#include "Game/World/World.h"
#include "Library/Graphics/Lighting/ShadowManager.h"
#include "Library/Main/Cast.h"
#include "Library/Math/TriangleTreeCallback.h"
#include "Tests/Library/Main/CastTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sector data with a box of its own: it counts what its sector and its level ask of it and
// hands out the triangles it is given.
class BoxedSectorObject : public SectorObject {
public:
    BoxedSectorObject(const Vector3& low, const Vector3& high) { boundingBox = AABB(low, high); }

    void Update(float /*deltaTime*/) override { ++updates; }
    void Render() override { ++renders; }
    void Load() override {
        ++loads;
        loaded = true;
    }
    void Unload() override { loaded = false; }
    bool IsLoaded() const override { return loaded; }
    bool IsDataReady() override { return dataReady; }
    bool IsLoadWithLevel() const override { return loadWithLevel; }
    void GetTrianglesInBox(const AABB& /*box*/, TriangleTreeCallback* callback) override {
        ++triangleQueries;
        for (Triangle& t : triangles) {
            callback->ProcessTriangle(&t.a, &t.b, &t.c);
        }
    }

    struct Triangle {
        Vector3 a;
        Vector3 b;
        Vector3 c;
    };
    std::vector<Triangle> triangles;
    int updates = 0;
    int renders = 0;
    int loads = 0;
    int triangleQueries = 0;
    bool loaded = false;
    bool dataReady = true;
    bool loadWithLevel = false;
};

// The cast "Level" as a level file leaves it: the level, then sectors, each followed by the
// data named below it; the test adds what it needs.
class LevelSectorTest : public CastTestBase {
protected:
    void SetUp() override {
        CastTestBase::SetUp();
        cast = manager->CreateCast(World::LEVEL_CAST_NAME, World::LEVEL_SETTINGS_PATH, Cast::GROUP_GAMESTATE);
        level = std::make_unique<Level>();
        cast->AddMember(level.get(), "Level Settings", false, false);
    }

    void TearDown() override {
        ShadowManager::Instance()->RemoveReceiver(level.get());
        cast->RemoveMember(level.get());
        manager->DestroyCast(World::LEVEL_CAST_NAME, true, true);
        level.reset();
        CastTestBase::TearDown();
    }

    // A sector of the cast, destroyed with it.
    Sector* AddSector(const char* name) {
        auto* sector = new Sector();
        sector->SetName(name);
        cast->AddMember(sector, name, true, false);
        return sector;
    }
    // Data of the cast between low and high, named below its sector by its name.
    BoxedSectorObject* AddData(const std::string& name, const Vector3& low, const Vector3& high) {
        auto* object = new BoxedSectorObject(low, high);
        object->SetName(name.c_str());
        cast->AddMember(object, name.c_str(), true, false);
        return object;
    }
    // A sector with one piece of data in the box.
    BoxedSectorObject* AddSectorWithData(const char* name, const Vector3& low, const Vector3& high) {
        AddSector(name);
        return AddData(std::string(name) + "|Geometry", low, high);
    }

    void LoadAsTheWorldDoes() {
        level->ParseChildren();
        level->LoadData();
        level->DetermineSector0Lods();
        level->LoadAllSectors();
    }

    std::vector<std::string> SectorNames(const std::vector<Sector*>& sectors) const {
        std::vector<std::string> names;
        for (const Sector* sector : sectors) {
            names.emplace_back(sector->GetName());
        }
        return names;
    }

    Cast* cast = nullptr;
    std::unique_ptr<Level> level;
};

TEST_F(LevelSectorTest, TheSectorsComeInCastOrderWithTheDataNamedBelowThemAndAllLoadUpFront) {
    BoxedSectorObject* const hut = AddSectorWithData("Hut", Vector3(0, 0, 0), Vector3(1, 1, 1));
    BoxedSectorObject* const lights = AddData("Lights", Vector3(0, 0, 0), Vector3(1, 1, 1));
    lights->loadWithLevel = true;
    BoxedSectorObject* const slopeTop = AddSectorWithData("Slope", Vector3(-4, 0, 0), Vector3(0, 2, 1));
    BoxedSectorObject* const slopeFoot = AddData("Slope|Foot", Vector3(0, -3, 0), Vector3(1, 0, 5));
    LoadAsTheWorldDoes();

    ASSERT_EQ(SectorNames(level->GetSectors()), (std::vector<std::string>{"Hut", "Slope"}));
    Sector* const slope = level->GetSectors()[1];
    EXPECT_EQ(slope->level, level.get());
    EXPECT_EQ(hut->GetSector(), level->GetSectors()[0]);
    EXPECT_EQ(slopeFoot->GetSector(), slope);
    // Every sector is loaded at once, its data once; what loads with the level is loaded by
    // the level alone.
    for (const BoxedSectorObject* object : {hut, slopeTop, slopeFoot, lights}) {
        EXPECT_EQ(object->loads, 1) << object->GetName();
    }
    EXPECT_EQ(lights->GetSector(), nullptr);
    EXPECT_TRUE(slope->IsLoaded());
    // The sector's box covers its data.
    EXPECT_EQ(slope->boundingBox.minVertex, Vector3(-4, -3, 0));
    EXPECT_EQ(slope->boundingBox.maxVertex, Vector3(1, 2, 5));
    EXPECT_TRUE(ShadowManager::Instance()->IsReceiver(level.get()));
}

TEST_F(LevelSectorTest, ALevelWithoutShadowsIsNoReceiver) {
    level->receiveShadows = false;
    LoadAsTheWorldDoes();
    EXPECT_FALSE(ShadowManager::Instance()->IsReceiver(level.get()));
}

TEST_F(LevelSectorTest, TheLevelsOfDetailOfASectorShareTheIdOfItsName) {
    for (const char* name : {"Slope_LOD0", "Hut", "Slope_LOD1", "Cliffs|Slope_LOD2", "HutL"}) {
        AddSector(name);
    }
    level->ParseChildren();
    struct Case {
        int sector;
        std::vector<std::string> group;
    };
    const Case cases[] = {
        {0, {"Slope_LOD0", "Slope_LOD1", "Cliffs|Slope_LOD2"}},
        {3, {"Slope_LOD0", "Slope_LOD1", "Cliffs|Slope_LOD2"}},
        // No level-of-detail name: the whole name is the id.
        {1, {"Hut"}},
        {4, {"HutL"}},
    };
    for (const Case& c : cases) {
        Sector* const sector = level->GetSectors()[static_cast<size_t>(c.sector)];
        SCOPED_TRACE(sector->GetName());
        std::vector<Level::LodItem> group;
        level->GetLodGroup(sector, group);
        std::vector<Sector*> members;
        for (const Level::LodItem& item : group) {
            members.push_back(item.sector);
            EXPECT_EQ(item.minDist, 0.0f);
            EXPECT_GT(item.maxDist, 1e30f);
        }
        EXPECT_EQ(SectorNames(members), c.group);
    }
}

// The frustum here is the cube from -1 to 1.
TEST_F(LevelSectorTest, TheLevelDrawsTheReadySectorsTheFrustumDoesNotExclude) {
    BoxedSectorObject* const inside = AddSectorWithData("Inside", Vector3(-0.5f, -0.5f, -0.5f), Vector3(0.5f, 0.5f, 0.5f));
    BoxedSectorObject* const partly = AddSectorWithData("Partly", Vector3(0.5f, 0.5f, 0.5f), Vector3(3, 3, 3));
    BoxedSectorObject* const outside = AddSectorWithData("Outside", Vector3(5, 5, 5), Vector3(6, 6, 6));
    BoxedSectorObject* const streaming = AddSectorWithData("Streaming", Vector3(-0.5f, -0.5f, -0.5f), Vector3(0, 0, 0));
    streaming->dataReady = false;
    LoadAsTheWorldDoes();

    struct Case {
        bool culling;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {false, {"Inside", "Partly", "Outside"}},
        {true, {"Inside", "Partly"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culling ? "culling" : "no culling");
        for (BoxedSectorObject* object : {inside, partly, outside, streaming}) {
            object->renders = 0;
        }
        level->frustumCullingEnabled = c.culling;
        level->Render();
        const std::vector<Sector*> drawn = level->GetRenderSectors();
        EXPECT_EQ(SectorNames(drawn), c.drawn);
        // A chosen sector draws its data; the others draw nothing.
        for (const BoxedSectorObject* object : {inside, partly, outside, streaming}) {
            const bool chosen = std::find(drawn.begin(), drawn.end(), object->GetSector()) != drawn.end();
            EXPECT_EQ(object->renders, chosen ? 1 : 0) << object->GetName();
        }
    }
    // Once its data has streamed in, the loaded sector is drawn with the next frame.
    streaming->dataReady = true;
    level->Render();
    EXPECT_EQ(SectorNames(level->GetRenderSectors()), (std::vector<std::string>{"Inside", "Partly", "Streaming"}));
    EXPECT_EQ(streaming->renders, 1);

    // Asked for every sector, the level leaves out none.
    std::vector<Sector*> all;
    unsigned long polys = 7;
    unsigned long batches = 9;
    level->CalculateRenderSectors(all, polys, batches, false);
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(polys, 7u);
    EXPECT_EQ(batches, 9u);
}

TEST_F(LevelSectorTest, TheSectorsAreUpdatedAndToldTheCameraPosition) {
    BoxedSectorObject* const hut = AddSectorWithData("Hut", Vector3(0, 0, 0), Vector3(1, 1, 1));
    LoadAsTheWorldDoes();
    const int updates = hut->updates;
    level->Update(0.1f);
    EXPECT_EQ(hut->updates, updates + 1);
    level->SetCameraPosition(Vector3(1, 2, 3));
    EXPECT_EQ(level->currentCameraPosition, Vector3(1, 2, 3));
    EXPECT_EQ(hut->currentCameraPos, Vector3(1, 2, 3));
}

TEST_F(LevelSectorTest, OnlyANewSectorIndicatorCountsAsAChange) {
    level->positionChanged = false;
    level->SetSectorIndicator(Vector3::ZERO);
    EXPECT_FALSE(level->positionChanged);
    level->SetSectorIndicator(Vector3(0, 0, 2));
    EXPECT_TRUE(level->positionChanged);
    EXPECT_EQ(level->sectorIndicator, Vector3(0, 0, 2));
}

// Shadows fall only on what was drawn: the sectors of the last frame whose box meets the
// shadow's.
TEST_F(LevelSectorTest, ShadowTrianglesComeFromTheDrawnSectorsUnderTheShadow) {
    BoxedSectorObject* const under = AddSectorWithData("Under", Vector3(-0.5f, -0.5f, -0.5f), Vector3(0, 0, 0));
    BoxedSectorObject* const beside = AddSectorWithData("Beside", Vector3(0.5f, 0.5f, 0.5f), Vector3(0.9f, 0.9f, 0.9f));
    BoxedSectorObject* const unseen = AddSectorWithData("Unseen", Vector3(-9, -9, -9), Vector3(9, 9, 9));
    LoadAsTheWorldDoes();
    unseen->dataReady = false;  // not drawn this frame
    level->Render();
    unseen->dataReady = true;

    const Box shadow(Matrix4::IDENTITY, Vector3(-0.4f, -0.4f, -0.4f), Vector3(0.1f, 0.1f, 0.1f));
    level->GetShadowTriangles(shadow, Vector3(0, -1, 0), false, nullptr);
    EXPECT_EQ(under->triangleQueries, 1);
    EXPECT_EQ(beside->triangleQueries, 0);
    EXPECT_EQ(unseen->triangleQueries, 0);
}

// The render triangles of every sector the segment's box meets, drawn this frame or not; the
// triangle lies flat at height 0 facing up, from x = -1 to 1.
TEST_F(LevelSectorTest, RaysHitTheRenderTrianglesOfTheSectorsAlongTheSegment) {
    const BoxedSectorObject::Triangle flat{Vector3(-1, 0, -1), Vector3(-1, 0, 1), Vector3(1, 0, 0)};
    BoxedSectorObject* const ground = AddSectorWithData("Ground", Vector3(-1, 0, -1), Vector3(1, 0, 1));
    ground->triangles = {flat};
    BoxedSectorObject* const streaming = AddSectorWithData("Streaming", Vector3(-1, -2, -1), Vector3(1, -2, 1));
    streaming->triangles = {{Vector3(-1, -2, -1), Vector3(-1, -2, 1), Vector3(1, -2, 0)}};
    streaming->dataReady = false;
    BoxedSectorObject* const far = AddSectorWithData("Far", Vector3(49, 0, -1), Vector3(51, 0, 1));
    far->triangles = {flat};
    LoadAsTheWorldDoes();
    level->Render();

    std::vector<RaycastResult> hits;
    EXPECT_TRUE(level->IntersectRenderGeometry(Vector3(0, 5, 0), Vector3(0, -5, 0), hits));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collisionPoint, Vector3(0, 0, 0));
    EXPECT_EQ(hits[0].collisionNormal, Vector3(0, 1, 0));
    EXPECT_EQ(hits[1].collisionPoint, Vector3(0, -2, 0));
    EXPECT_EQ(far->triangleQueries, 0);

    // Nothing new is hit, yet the list is not empty; a segment without length hits nothing.
    EXPECT_TRUE(level->IntersectRenderGeometry(Vector3(0, 5, 0), Vector3(0, 1, 0), hits));
    EXPECT_TRUE(level->IntersectRenderGeometry(Vector3(0, 0, 0), Vector3(0, 0, 0), hits));
    EXPECT_EQ(hits.size(), 2u);
    std::vector<RaycastResult> none;
    EXPECT_FALSE(level->IntersectRenderGeometry(Vector3(0, 5, 0), Vector3(0, 1, 0), none));
}

// A sector that goes while the level lives leaves the level's lists, also the last frame's
// choice that the shadow pass reads.
TEST_F(LevelSectorTest, SectorsAndTheLevelMayGoInEitherOrder) {
    AddSector("Hut");
    AddSector("Shed");
    level->ParseChildren();
    Sector* const hut = level->GetSectors()[0];
    Sector* const shed = level->GetSectors()[1];
    cast->RemoveMember(hut);
    delete hut;
    ASSERT_EQ(level->GetSectors().size(), 1u);
    cast->RemoveMember(level.get());
    level.reset();
    EXPECT_EQ(shed->level, nullptr);
    level = std::make_unique<Level>();
    cast->AddMember(level.get(), "Level Settings", false, false);
}

TEST_F(LevelSectorTest, ARemovedSectorLeavesTheLevel) {
    AddSectorWithData("Hut", Vector3(0, 0, 0), Vector3(0.5f, 0.5f, 0.5f));
    LoadAsTheWorldDoes();
    level->Render();
    ASSERT_EQ(level->GetRenderSectors().size(), 1u);
    level->RemoveSector(level->GetSectors()[0]);
    EXPECT_TRUE(level->GetSectors().empty());
    EXPECT_TRUE(level->GetRenderSectors().empty());
}

} // namespace
