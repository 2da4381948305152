/*
 * Tests Sector on its own with fake objects, and together with Cast and Level. The areas are the
 * collision-name settings and name matching, factory creation, the load and unload cycle, and
 * gating of child updates and rendering. They also include the bounding box and triangle queries,
 * detachment when either side is destroyed, grouping of cast members named below a sector, and
 * Level's LOD grouping and sector removal. The fakes count every call a sector makes and return
 * whatever answers the test sets. Fixtures clear the sector's lists before teardown because the
 * sector outlives the objects it lists.
 */
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorObject.h"
#include "Game/World/World.h"
#include "Library/Graphics/3d/ModelAttributes.h"
#include "Library/Main/Cast.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Math/TriangleTreeCallback.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/Main/CastTestSupport.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A sector object that records what its sector asks of it and answers as the test sets it.
class FakeSectorObject : public SectorObject {
public:
    // Each override only counts or records, so a test can tell exactly which calls the sector
    // made.
    void Update(float) override { ++updates; }
    void Render() override { ++renders; }
    void Load() override {
        ++loads;
        loaded = true;
    }
    void Unload() override {
        ++unloads;
        loaded = false;
    }
    bool IsLoaded() const override { return loaded; }
    bool IsDataReady() override { return dataReady; }
    void ParseChildren() override { ++parses; }
    bool IsLoadWithLevel() const override { return loadWithLevel; }
    bool HasValidBoundingVolume() const override { return validBox; }
    // Hands one degenerate triangle to the callback per query, so a callback's count equals the
    // number of objects queried.
    void GetTrianglesInBox(const AABB&, TriangleTreeCallback* callback) override {
        Vector3 a(0.0f, 0.0f, 0.0f);
        callback->ProcessTriangle(&a, &a, &a);
    }

    int updates = 0;
    int renders = 0;
    int loads = 0;
    int unloads = 0;
    int parses = 0;
    bool loaded = false;
    bool dataReady = true;
    bool loadWithLevel = false;
    bool validBox = true;
};

// A render object that is no sector object: a prop placed in the sector.
class FakeProp : public GameElement {
public:
    // Records each step's delta time, so a test can see both how often and with what time a child
    // was updated.
    void Update(float deltaTime) override { steps.push_back(deltaTime); }
    void Render() override { ++renders; }
    std::vector<float> steps;
    int renders = 0;
};

class CountingCallback : public TriangleTreeCallback {
public:
    // Returns true so the query keeps going through every object.
    bool ProcessTriangle(Vector3*, Vector3*, Vector3*) override {
        ++triangles;
        return true;
    }
    int triangles = 0;
};

// Expected answers for IsLoadRequested, IsLoaded and IsChangePending, in that order.
struct State {
    bool requested;
    bool loaded;
    bool pending;
};

void ExpectState(const Sector& sector, const State& expected, const char* step) {
    EXPECT_EQ(sector.IsLoadRequested(), expected.requested) << step;
    EXPECT_EQ(sector.IsLoaded(), expected.loaded) << step;
    EXPECT_EQ(sector.IsChangePending(), expected.pending) << step;
}

// Writes the sector under the name "S", which the Read helper must use too.
std::string Write(Sector& sector) {
    TextBufferFile file;
    AsciiSerializer writer(&file, true);
    sector.Serialize(&writer, "S");
    return file.GetText();
}

void Read(Sector& sector, const std::string& text) {
    TextBufferFile file;
    // Fills a buffer with the text and rewinds it, so the reader starts at the first line.
    file.Write(text.data(), static_cast<unsigned int>(text.size()));
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    sector.Serialize(&reader, "S");
}

TEST(SectorSettings, WritesOneEmptyNameMoreAndReadsBackOnlyTheNames) {
    Sector written;
    written.collisionModelNames = {String("Slope_A"), String("Slope_B")};
    const std::string text = Write(written);
    // Two names are written with a count of 3 and an empty third name.
    EXPECT_NE(text.find("\"ColModelCount\" 3"), std::string::npos) << text;
    EXPECT_NE(text.find("\"CollisionModelName 0\" \"Slope_A\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"CollisionModelName 1\" \"Slope_B\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"CollisionModelName 2\" \"\""), std::string::npos) << text;

    // Reading replaces the old list; the trailing empty name is not kept, so "stale" is gone and
    // two names remain.
    Sector read;
    read.collisionModelNames = {String("stale")};
    Read(read, text);
    ASSERT_EQ(read.collisionModelNames.size(), 2u);
    EXPECT_STREQ(read.collisionModelNames[0].c_str(), "Slope_A");
    EXPECT_STREQ(read.collisionModelNames[1].c_str(), "Slope_B");
}

TEST(SectorSettings, ADamagedCountReadsNoNamesWithAWarning) {
    // A negative count and a very large count are both rejected: each leaves the list empty and
    // raises exactly one warning.
    for (const char* count : {"-1", "2000000000"}) {
        Sector sector;
        sector.collisionModelNames = {String("stale")};
        const int warnings = Debug::Instance()->GetWarningCount();
        Read(sector, std::string("[Sector] \"S\"\n{\n\"ColModelCount\" ") + count +
                         "\n\"CollisionModelName 0\" \"A\"\n}\n");
        EXPECT_TRUE(sector.collisionModelNames.empty()) << count;
        EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1) << count;
    }
}

TEST(SectorCollisionModels, NamesAreComparedLowerCasedAgainstTheGivenName) {
    Sector sector;
    sector.collisionModelNames = {String("Slope_Upper")};
    // Stored names are lower-cased and compared whole against the given name unchanged.
    // "Slope_Upper" becomes "slope_upper", which matches only the lower-case query; "slope" as a
    // prefix does not match.
    EXPECT_TRUE(sector.ContainsCollisionModel("slope_upper"));
    EXPECT_FALSE(sector.ContainsCollisionModel("Slope_Upper"));
    EXPECT_FALSE(sector.ContainsCollisionModel("slope"));
}

TEST(SectorFactory, LevelFilesCreateSectorsByClassName) {
    // Registering twice must not fail or break creation by class name.
    Sector::Register();
    Sector::Register();
    std::unique_ptr<GameElement> element(GenericFactory<GameElement>::Instance()->Create(Sector::CLASS_NAME, false));
    EXPECT_NE(dynamic_cast<Sector*>(element.get()), nullptr);
    // The level drives sectors and their objects; the element container must leave them alone.
    EXPECT_TRUE(element->GetStatus(GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER));
    FakeSectorObject object;
    EXPECT_TRUE(object.GetStatus(GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER));
}

// A sector holding two objects, one of which loads with the level, and one prop.
class SectorStateTest : public testing::Test {
protected:
    // Both objects are sector objects, but only object and prop are children, so withLevel is
    // never updated or drawn through the children.
    void SetUp() override {
        withLevel.loadWithLevel = true;
        sector.sectorData = {&object, &withLevel};
        sector.children = {&object, &prop};
    }
    // The sector is destroyed after the fakes and detaches whatever it still lists, so the lists
    // are emptied while the fakes are alive.
    void TearDown() override {
        sector.sectorData.clear();
        sector.children.clear();
    }

    Sector sector;
    FakeSectorObject object;
    FakeSectorObject withLevel;
    FakeProp prop;
};

// Load takes effect at once. Unload clears the request and the loaded flag but stays pending until
// an Update finds every object's data ready. Load, Unload and Load again ends loaded with nothing
// pending.
TEST_F(SectorStateTest, LoadIsAtOnceAndAnUnloadWaitsForReadyData) {
    ExpectState(sector, {false, false, false}, "new");
    sector.Load();
    ExpectState(sector, {true, true, false}, "load");
    // The loaded children are brought up to date once.
    ASSERT_EQ(prop.steps.size(), 1u);
    EXPECT_EQ(prop.steps[0], 0.0f);

    object.dataReady = false;
    sector.Unload();
    ExpectState(sector, {false, false, true}, "unload");
    sector.Update(0.5f);
    ExpectState(sector, {false, false, true}, "update, data not ready");
    object.dataReady = true;
    sector.Update(0.5f);
    ExpectState(sector, {false, false, false}, "update, data ready");

    sector.Load();
    sector.Unload();
    sector.Load();
    ExpectState(sector, {true, true, false}, "load while unloading");
}

// Repeated calls in the same direction reach the objects once. An object that loads with the level
// is never loaded or unloaded by its sector.
TEST_F(SectorStateTest, LoadAndUnloadTwiceTouchTheObjectsOnceAndLeaveLevelObjectsAlone) {
    sector.Load();
    sector.Load();
    EXPECT_EQ(object.loads, 1);
    sector.Unload();
    sector.Unload();
    EXPECT_EQ(object.unloads, 1);
    EXPECT_EQ(withLevel.loads + withLevel.unloads, 0);
}

TEST_F(SectorStateTest, OnlyALoadedSectorUpdatesAndDrawsItsChildren) {
    sector.Update(0.25f);
    sector.Render();
    EXPECT_TRUE(prop.steps.empty());
    EXPECT_EQ(prop.renders + object.renders, 0);

    sector.Load();
    sector.Update(0.25f);
    sector.Render();
    EXPECT_EQ(prop.steps.back(), 0.25f);
    // Two updates come from Load's own catch-up step plus this Update.
    EXPECT_EQ(object.updates, 2);
    EXPECT_EQ(prop.renders, 1);
    EXPECT_EQ(object.renders, 1);

    // Not drawn from the unload on, and not again after the next data-ready update.
    sector.Unload();
    sector.Render();
    sector.Update(0.25f);
    sector.Render();
    EXPECT_FALSE(sector.IsLoaded());
    EXPECT_EQ(prop.renders, 1);
}

TEST_F(SectorStateTest, DataIsReadyWhenEveryObjectsDataIs) {
    // Readiness is the AND over every sector object, including one that loads with the level.
    EXPECT_TRUE(sector.IsDataReady());
    withLevel.dataReady = false;
    EXPECT_FALSE(sector.IsDataReady());
}

TEST(SectorBox, TheUnionOfTheValidObjectBoxesAndAnEmptyBoxWithoutObjects) {
    Sector sector;
    EXPECT_TRUE(sector.IsDataReady());
    // With no objects, the box stays the default AABB.
    sector.UpdateBoundingBox();
    EXPECT_EQ(sector.boundingBox.minVertex, AABB().minVertex);
    EXPECT_EQ(sector.boundingBox.maxVertex, AABB().maxVertex);

    FakeSectorObject low;
    FakeSectorObject high;
    FakeSectorObject invalid;
    low.boundingBox = AABB(Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    high.boundingBox = AABB(Vector3(4.0f, 4.0f, 4.0f), Vector3(6.0f, 6.0f, 6.0f));
    invalid.boundingBox = AABB(Vector3(-50.0f, -50.0f, -50.0f), Vector3(-40.0f, -40.0f, -40.0f));
    invalid.validBox = false;
    sector.sectorData = {&low, &invalid, &high};
    // Low (0..2) and high (4..6) give 0..6. The invalid box is skipped although it lies further
    // out, and the sphere is centered at (0+6)/2 = 3.
    sector.UpdateBoundingBox();
    EXPECT_EQ(sector.boundingBox.minVertex, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(sector.boundingBox.maxVertex, Vector3(6.0f, 6.0f, 6.0f));
    EXPECT_EQ(sector.boundingSphere.position, Vector3(3.0f, 3.0f, 3.0f));

    // Triangles come only from the objects whose box meets the query box.
    CountingCallback callback;
    // The query box 5..9 meets only high's box 4..6, so exactly one object hands over its
    // triangle.
    sector.GetTrianglesInBox(AABB(Vector3(5.0f, 5.0f, 5.0f), Vector3(9.0f, 9.0f, 9.0f)), &callback);
    EXPECT_EQ(callback.triangles, 1);
    // The sector is declared first and destroyed last, so its list is cleared before the fakes go.
    sector.sectorData.clear();
}

// Destroying an object that was given a sector removes it from both of that sector's lists.
// Destroying the sector sets each remaining object's sector to null.
TEST(SectorObjects, AnObjectLeavesItsSectorAndASectorDetachesItsObjects) {
    FakeSectorObject survivor;
    {
        Sector sector;
        auto doomed = std::make_unique<FakeSectorObject>();
        sector.sectorData = {doomed.get(), &survivor};
        sector.children = {doomed.get(), &survivor};
        doomed->SetSector(&sector);
        survivor.SetSector(&sector);
        doomed.reset();
        ASSERT_EQ(sector.sectorData.size(), 1u);
        EXPECT_EQ(sector.sectorData[0], &survivor);
        ASSERT_EQ(sector.children.size(), 1u);
        EXPECT_EQ(sector.children[0], &survivor);
    }
    EXPECT_EQ(survivor.GetSector(), nullptr);
}

// A sector in the cast "Level" with objects named below it, and a neighbour's object.
class SectorParseTest : public CastTestBase {
protected:
    // "Slope01x|Geometry" shares the sector's name as a prefix but without the "|" separator, and
    // "Slope02" belongs to another sector. Neither may be taken.
    void SetUp() override {
        CastTestBase::SetUp();
        cast = manager->CreateCast("Level", "", Cast::GROUP_GAMESTATE);
        Add(&sector, "Slope01");
        Add(&geometry, "Slope01|Geometry");
        Add(&model, "Slope01|Geometry|Model");
        Add(&prop, "Slope01|Flag");
        Add(&other, "Slope02|Geometry");
        Add(&lookalike, "Slope01x|Geometry");
    }
    void TearDown() override {
        // Members are removed from the cast before the fixture's objects are destroyed.
        for (Object* object : std::vector<Object*>{&sector, &geometry, &model, &prop, &other, &lookalike}) {
            cast->RemoveMember(object);
        }
        sector.sectorData.clear();
        sector.children.clear();
        CastTestBase::TearDown();
    }
    void Add(Object* object, const char* name) { cast->AddMember(object, name, false, false); }

    Cast* cast = nullptr;
    Sector sector;
    FakeSectorObject geometry;
    ModelAttributes model;
    FakeProp prop;
    FakeSectorObject other;
    FakeSectorObject lookalike;
};

TEST_F(SectorParseTest, ObjectsNamedBelowTheSectorAreGroupedByKind) {
    geometry.boundingBox = AABB(Vector3(1.0f, 1.0f, 1.0f), Vector3(3.0f, 3.0f, 3.0f));
    std::vector<ModelAttributes*> models;
    // Model attributes below the sector go to the vector passed in. Sector objects go to
    // sectorData and children, and other elements such as the prop only to children. Each parsed
    // object gets its sector set and its own ParseChildren called once, and the box is then
    // recomputed from it.
    sector.ParseChildren(models);

    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0], &model);
    ASSERT_EQ(sector.sectorData.size(), 1u);
    EXPECT_EQ(sector.sectorData[0], &geometry);
    ASSERT_EQ(sector.children.size(), 2u);
    EXPECT_EQ(sector.children[0], &geometry);
    EXPECT_EQ(sector.children[1], &prop);
    EXPECT_EQ(geometry.GetSector(), &sector);
    EXPECT_EQ(geometry.parses, 1);
    EXPECT_EQ(other.GetSector(), nullptr);
    EXPECT_EQ(lookalike.GetSector(), nullptr);
    EXPECT_EQ(sector.boundingBox.maxVertex, Vector3(3.0f, 3.0f, 3.0f));
}

// Parsing unloads a loaded object in an unloaded sector and loads it in a loaded one. The models
// vector is appended to rather than cleared, so two parses leave two entries.
TEST_F(SectorParseTest, ParsedObjectsTakeTheSectorsState) {
    std::vector<ModelAttributes*> models;
    geometry.loaded = true;
    sector.ParseChildren(models);
    EXPECT_FALSE(geometry.loaded);

    sector.Load();
    geometry.loaded = false;
    sector.ParseChildren(models);
    EXPECT_TRUE(geometry.loaded);
    EXPECT_EQ(models.size(), 2u);
}

TEST_F(SectorParseTest, ASectorInNoCastParsesNothing) {
    Sector loose;
    loose.sectorData = {&other};
    std::vector<ModelAttributes*> models;
    // Outside any cast the old sectorData is dropped and no models are found.
    loose.ParseChildren(models);
    EXPECT_TRUE(loose.sectorData.empty());
    EXPECT_TRUE(models.empty());
}

} // namespace

namespace {

// A level in the cast "Level" with sectors the cast owns, parsed the way the world parses them.
class SectorInLevelTest : public CastTestBase {
protected:
    void SetUp() override {
        CastTestBase::SetUp();
        cast = manager->CreateCast(World::LEVEL_CAST_NAME, "", Cast::GROUP_GAMESTATE);
        level = std::make_unique<Level>();
        cast->AddMember(level.get(), "Level Settings", false, false);
    }
    // The level leaves the cast before the base teardown and is destroyed only afterwards.
    void TearDown() override {
        cast->RemoveMember(level.get());
        CastTestBase::TearDown();
        level.reset();
    }
    // Sectors are created with new and handed to the cast. Tests that take one out delete it
    // themselves.
    Sector* AddSector(const char* name) {
        auto* const sector = new Sector();
        cast->AddMember(sector, name, true, false);
        return sector;
    }

    Cast* cast = nullptr;
    std::unique_ptr<Level> level;
};

TEST_F(SectorInLevelTest, EveryLevelOfDetailOfAGroupStandsForItsFirstAndALoneSectorForItself) {
    Sector* const lod0 = AddSector("Slope_LOD0");
    Sector* const hut = AddSector("Hut");
    Sector* const lod1 = AddSector("Slope_LOD1");
    Sector* const lod2 = AddSector("Cliffs|Slope_LOD2");
    // ParseChildren collects the sectors, and only then can DetermineSector0Lods link them.
    level->ParseChildren();
    level->DetermineSector0Lods();
    // "Slope_LOD1" and "Cliffs|Slope_LOD2" both map to "Slope_LOD0": the part before "|" and the
    // LOD number are ignored. "Hut" has no LOD suffix and stands for itself.
    EXPECT_EQ(lod0->lod0Sector, lod0);
    EXPECT_EQ(lod1->lod0Sector, lod0);
    EXPECT_EQ(lod2->lod0Sector, lod0);
    EXPECT_EQ(hut->lod0Sector, hut);
}

TEST_F(SectorInLevelTest, ASectorThatGoesLeavesItsLevel) {
    Sector* const doomed = AddSector("Doomed");
    Sector* const kept = AddSector("Kept");
    level->ParseChildren();
    // Deleting a sector removes it from its level's list, leaving only the other one.
    cast->RemoveMember(doomed);
    delete doomed;
    ASSERT_EQ(level->GetSectors().size(), 1u);
    EXPECT_EQ(level->GetSectors()[0], kept);
}

} // namespace

namespace {

TEST_F(SectorInLevelTest, ASectorTakenOutOfItsLevelOutlivesTheLevelSafely) {
    Sector* const sector = AddSector("Outlived");
    level->ParseChildren();
    // RemoveSector clears the sector's level pointer, so the level can be destroyed first and the
    // sector deleted afterwards without touching it.
    level->RemoveSector(sector);
    EXPECT_EQ(sector->level, nullptr);
    cast->RemoveMember(level.get());
    level.reset();
    cast->RemoveMember(sector);
    delete sector;
}

} // namespace
