/*
 * Loads a three-sector level through the world and checks SectorGeometry on it. The checks cover
 * how the level's geometry and texture names are resolved, what a loaded model gives its sector
 * and the attribute managers, what a missing file leaves behind, when geometry is queued for
 * rendering, and how Unload releases the model. They also cover renaming on joining a sector,
 * answering a ray with the sector's triangles, and writing the settings. SetUp must register the
 * classes and write the sample files and level text before Init and LoadLevel, because the level
 * is read from those files.
 */
#include "Game/World/Level.h"
#include "Game/World/RayTriangleCallback.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Library/Graphics/3d/MeshAttributes.h"
#include "Library/Graphics/3d/MeshAttributesManager.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/MaterialAttributesManager.h"
#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Game/World/WorldTestSetup.h"
#include "Tests/Library/Graphics/ModelStreaming/GimgSamples.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The first test expects the level's ".dae" names for Slope and Hut to resolve to these files,
// with isGimg set.
constexpr const char* GEOMETRY_ON_DISC = "wii/Levels/Test/Geometry/Slope.gimg";
constexpr const char* HUT_ON_DISC = "wii/Levels/Test/Geometry/Hut.gimg";

// A Sector block with no collision model names, so the geometry block after it is its only object.
std::string SectorBlock(const char* name) {
    return std::string("DYNAMIC OBJECT START\nclass type: \"Sector\"\n[Sector] \"") + name +
           "\"\n{\n    \"ColModelCount\" 0\n}\n";
}

// Builds the SectorGeometry block that follows a sector. The object's name puts it below that
// sector, and Enabled defaults to 1.
std::string GeometryBlock(const std::string& name, const char* file, const char* textures,
                          const char* enabled = "1") {
    return "DYNAMIC OBJECT START\nclass type: \"SectorGeometry\"\n[SectorGeometry] \"" + name + "\"\n{\n" +
           "    \"Geometry File\" \"" + file + "\"\n    \"Texture Directory\" \"" + textures + "\"\n" +
           "    \"Enabled\" " + enabled + "\n}\n";
}

// A level of three sectors read through the world: "Slope" with the sample model and the level's
// own texture folder (spelt differently), "Hut" with the same model and a folder of its own,
// and "Lost" whose file is missing.
class SectorGeometryTest : public WorldTestSetup {
protected:
    void SetUp() override {
        WorldTestSetup::SetUp();
        // The base setup may skip; without this early return the world calls below would run on an
        // unprepared world.
        if (IsSkipped()) {
            return;
        }
        // The level text names these classes by "class type", so the factory must know them before
        // LoadLevel.
        Sector::Register();
        SectorGeometry::Register();
        // Empties the shared render queue so later counts come from this test only.
        RenderQueue::Instance()->Clear(0);
        // Slope and Hut get different sample images. The memory check later compares Slope's
        // figure with the size of Write(2).
        Put(GEOMETRY_ON_DISC, GimgSamples::Write(2));
        Put(HUT_ON_DISC, GimgSamples::Write(1));
        // Slope's file uses backslashes and upper-case "<CP>", while its texture folder is lower
        // case with forward slashes. Hut uses forward slashes with a backslashed folder of its
        // own. Lost names a file that is never written and an empty folder.
        PutLevel("OBJECT START\nclass type: \"Level\"\n[Level] \"Level Settings\"\n{\n}\n" + SectorBlock("Slope") +
                 GeometryBlock("Slope|Geometry", "<CP>\\Levels\\Test\\Geometry\\Slope.dae", "<cp>/test/textures") +
                 SectorBlock("Hut") +
                 GeometryBlock("Hut|Geometry", "<CP>/Levels/Test/Geometry/Hut.dae", "<CP>\\Hut\\Textures") +
                 SectorBlock("Lost") + GeometryBlock("Lost|Geometry", "<CP>/Levels/Test/Geometry/none.dae", ""));
        world->Init();
        world->LoadLevel("Test");
        level = world->activeLevel;
        // All three sectors are expected, including Lost, whose model cannot load.
        ASSERT_EQ(level->GetSectors().size(), 3u);
    }

    // Linear search over the level's sectors; returns nullptr when no sector has the name.
    Sector* SectorNamed(const char* name) const {
        for (Sector* const sector : level->GetSectors()) {
            if (sector->HasName(name)) {
                return sector;
            }
        }
        return nullptr;
    }
    // Returns nullptr unless the sector exists and holds exactly one sector object that is a
    // SectorGeometry.
    SectorGeometry* GeometryOf(const char* sectorName) const {
        const Sector* const sector = SectorNamed(sectorName);
        return sector != nullptr && sector->sectorData.size() == 1 ? dynamic_cast<SectorGeometry*>(sector->sectorData[0])
                                                                   : nullptr;
    }

    Level* level = nullptr;
};

TEST_F(SectorGeometryTest, TheLevelFileNamesThePlatformModelAndItsTextureFolder) {
    struct Case {
        const char* sector;
        const char* gimgFile;
        const char* resource;
        const char* textureDirectory;
        const char* texturePath;
    };
    // The resource name is the level's text lower-cased with its slashes kept, for example
    // "<CP>\Levels\..." becomes "<cp>\levels\...". Slope's folder is stored as empty and its model
    // uses "<CP>\Test\Textures\". Hut's folder keeps its backslashes and gains a trailing "/", and
    // the model uses that same path.
    const Case cases[] = {
        {"Slope", GEOMETRY_ON_DISC, "<cp>\\levels\\test\\geometry\\slope.dae", "", "<CP>\\Test\\Textures\\"},
        {"Hut", HUT_ON_DISC, "<cp>/levels/test/geometry/hut.dae", "<CP>\\Hut\\Textures/",
         "<CP>\\Hut\\Textures/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sector);
        SectorGeometry* const geometry = GeometryOf(c.sector);
        ASSERT_NE(geometry, nullptr);
        bool isGimg = false;
        EXPECT_STREQ(geometry->GetGeometryFile(isGimg).c_str(), c.gimgFile);
        EXPECT_TRUE(isGimg);
        EXPECT_STREQ(geometry->resourceFilename.c_str(), c.resource);
        // After the level load, both file fields are expected to be empty; the name lives in
        // resourceFilename.
        EXPECT_EQ(geometry->commonFile.GetLength(), 0u);
        EXPECT_EQ(geometry->platformFile.GetLength(), 0u);
        EXPECT_STREQ(geometry->textureDirectory.c_str(), c.textureDirectory);
        ASSERT_NE(geometry->GetModel(), nullptr);
        EXPECT_STREQ(geometry->GetModel()->GetTexturePath().c_str(), c.texturePath);
        EXPECT_EQ(geometry->GetSector(), SectorNamed(c.sector));
    }
}

TEST_F(SectorGeometryTest, ALoadedModelGivesTheSectorItsBoxAndItsMeshesAttributes) {
    Sector* const slope = SectorNamed("Slope");
    SectorGeometry* const geometry = GeometryOf("Slope");
    EXPECT_TRUE(slope->IsLoaded());
    EXPECT_TRUE(slope->IsDataReady());
    // The box is taken from the Slope sample model. The center is its midpoint: (0+1)/2, (0+5)/2,
    // (0+1)/2 = (0.5, 2.5, 0.5).
    EXPECT_EQ(slope->boundingBox.minVertex, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(slope->boundingBox.maxVertex, Vector3(1.0f, 5.0f, 1.0f));
    EXPECT_EQ(geometry->boundingBoxCenter, Vector3(0.5f, 2.5f, 0.5f));

    MeshAttributesManager* const meshes = MeshAttributesManager::Instance();
    MaterialAttributesManager* const materials = MaterialAttributesManager::Instance();
    // Mesh attributes are named geometry name, then group, then mesh; the three sample meshes must
    // each have a mesh bound.
    for (const char* mesh : {"Slope|Geometry|Ground|Near", "Slope|Geometry|Ground|Far", "Slope|Geometry|Props|Post"}) {
        const MeshAttributes* const attributes = meshes->GetAttributes(mesh);
        ASSERT_NE(attributes, nullptr) << mesh;
        EXPECT_NE(attributes->mesh, nullptr) << mesh;
    }
    // Material attributes add the material's name to the mesh attribute name, and each must have a
    // material bound.
    for (const char* material : {"Slope|Geometry|Ground|Near|Snow", "Slope|Geometry|Ground|Far|Rock",
                                 "Slope|Geometry|Props|Post|Snow"}) {
        const MaterialAttributes* const attributes = materials->GetAttributes(material);
        ASSERT_NE(attributes, nullptr) << material;
        EXPECT_NE(attributes->material, nullptr) << material;
    }
    EXPECT_EQ(geometry->GetMeshAttributes().size(), 3u);
    EXPECT_EQ(geometry->GetMaterialAttributes().size(), 3u);
    // The attributes are members of the cast "Level" named below the geometry.
    Cast* const cast = CastManager::Instance()->FindCast(World::LEVEL_CAST_NAME);
    EXPECT_NE(cast->FindMember("Slope|Geometry|Ground|Far|Rock", 0), nullptr);
}

TEST_F(SectorGeometryTest, AMissingModelLeavesTheSectorReadyAndEmptyAndIsReported) {
    Sector* const lost = SectorNamed("Lost");
    SectorGeometry* const geometry = GeometryOf("Lost");
    EXPECT_EQ(geometry->GetModel(), nullptr);
    EXPECT_TRUE(lost->IsDataReady());
    // A missing model still counts its textures as ready, so it never holds up the sector.
    EXPECT_TRUE(geometry->AreTexturesReady());
    const int errors = Errors();
    // Asking the missing geometry for its memory reports exactly one error and gives 0. For Slope
    // it equals the byte size of the file written in SetUp.
    EXPECT_EQ(geometry->GetRequiredMemory(true), 0u);
    EXPECT_EQ(Errors(), errors + 1);
    EXPECT_EQ(GeometryOf("Slope")->GetRequiredMemory(true), GimgSamples::Write(2).size());

    // Clearing first means any count comes from Lost's Render alone.
    RenderQueue::Instance()->Clear(0);
    lost->Render();
    EXPECT_EQ(RenderQueue::Instance()->GetOpaqueCount() + RenderQueue::Instance()->GetTransparentCount(), 0u);
}

TEST_F(SectorGeometryTest, OnlyEnabledLoadedGeometryIsQueued) {
    RenderQueue* const queue = RenderQueue::Instance();
    SectorGeometry* const geometry = GeometryOf("Slope");
    struct Case {
        const char* what;
        bool enabled;
        bool loaded;
        bool queued;
    };
    const Case cases[] = {
        {"enabled and loaded", true, true, true},
        {"disabled", false, true, false},
        {"unloaded", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        geometry->enabled = c.enabled;
        // Update runs after each Load or Unload so the change is carried through before Render is
        // checked, as the unload test also does before attributes are reattached.
        c.loaded ? geometry->Load() : geometry->Unload();
        geometry->Update(0.0f);
        // The queue is cleared after Update, so only Render can add entries.
        queue->Clear(0);
        geometry->Render();
        EXPECT_EQ(queue->GetOpaqueCount() + queue->GetTransparentCount() > 0, c.queued);
    }
    // Restores the switch and load state the cases changed.
    geometry->enabled = true;
    geometry->Load();
}

TEST_F(SectorGeometryTest, UnloadGivesTheModelBackAndDetachesTheAttributesUntilTheNextLoad) {
    SectorGeometry* const slope = GeometryOf("Slope");
    StreamingModelManager* const models = StreamingModelManager::Instance();
    // While loaded, the model manager knows the model by its file on disc.
    ASSERT_GE(models->FindIndex(String(GEOMETRY_ON_DISC)), 0);
    const MaterialAttributes* const material =
        MaterialAttributesManager::Instance()->GetAttributes("Slope|Geometry|Ground|Near|Snow");
    ASSERT_NE(material, nullptr);

    // The loaded model's materials supply at least one texture before the unload.
    std::set<Texture*> textures;
    slope->GetTextures(textures);
    EXPECT_FALSE(textures.empty());

    slope->Unload();
    EXPECT_FALSE(slope->IsLoaded());
    EXPECT_EQ(slope->GetModel(), nullptr);
    // The last reference is gone, and with it the model and its image.
    EXPECT_EQ(models->FindIndex(String(GEOMETRY_ON_DISC)), -1);
    // Each mesh attribute loses its mesh on unload, and material attributes lose both material and
    // mesh.
    for (const MeshAttributes* const attributes : slope->GetMeshAttributes()) {
        EXPECT_EQ(attributes->mesh, nullptr);
    }
    EXPECT_EQ(material->material, nullptr);
    EXPECT_EQ(material->mesh, nullptr);
    // Detached attributes have no material, so no textures either.
    textures.clear();
    slope->GetTextures(textures);
    EXPECT_TRUE(textures.empty());

    // A second load while loaded keeps one reference.
    slope->Load();
    slope->Load();
    ASSERT_NE(slope->GetModel(), nullptr);
    // Two Loads leave a reference count of one, so one Unload would release the model.
    EXPECT_EQ(slope->GetModel()->GetReferenceCount(), 1);
    // Attributes are bound again only on Update after the load, not by Load itself.
    slope->Update(0.0f);
    EXPECT_NE(material->material, nullptr);
    EXPECT_NE(material->mesh, nullptr);
}

// Material attributes are named after the attributes of the mesh they draw; a geometry that
// joins a sector brings stale names back to that rule.
TEST_F(SectorGeometryTest, JoiningASectorRenamesMaterialAttributesAfterTheirMeshAttributes) {
    MaterialAttributesManager* const materials = MaterialAttributesManager::Instance();
    const char* const proper = "Slope|Geometry|Ground|Far|Rock";
    MaterialAttributes* const attributes = materials->GetAttributes(proper);
    ASSERT_NE(attributes, nullptr);
    // Both the attribute's own name and its key in the manager are changed, so the proper name no
    // longer finds it.
    attributes->SetName("Slope|Geometry|Stale");
    materials->ChangeMaterialID(attributes, "Slope|Geometry|Stale");
    ASSERT_EQ(materials->GetAttributes(proper), nullptr);

    // SetSector alone brings both the name and the manager key back to the mesh-based name.
    GeometryOf("Slope")->SetSector(SectorNamed("Slope"));
    EXPECT_STREQ(attributes->GetName(), proper);
    EXPECT_EQ(materials->GetAttributes(proper), attributes);
}

TEST_F(SectorGeometryTest, TheSectorsRenderTrianglesAnswerARay) {
    std::vector<RaycastResult> hits;
    // The ray goes from (0.25, 10, 0.25) down through y -10. The query box spans x and z 0 to 0.5
    // and y -10 to 10, so it covers the ray's whole path.
    RayTriangleCallback callback(Ray(Vector3(0.25f, 10.0f, 0.25f), Vector3(0.0f, -1.0f, 0.0f), 20.0f, false), hits);
    SectorNamed("Slope")->GetTrianglesInBox(AABB(Vector3(0.0f, -10.0f, 0.0f), Vector3(0.5f, 10.0f, 0.5f)), &callback);
    std::vector<float> heights;
    for (const RaycastResult& hit : hits) {
        heights.push_back(hit.collisionPoint.y);
    }
    // Heights are sorted because the order in which the sector hands out triangles is not part of
    // the check.
    std::sort(heights.begin(), heights.end());
    // Three surfaces lie under the ray in the Slope sample, at heights 0, 2 and 5.
    EXPECT_EQ(heights, (std::vector<float>{0.0f, 2.0f, 5.0f}));
}

TEST(SectorGeometrySettings, WritesTheFileTheFolderTheSwitchesAndTheBox) {
    // A standalone geometry with no world or sector is enough to write settings.
    SectorGeometry geometry;
    geometry.commonFile = "<CP>/Levels/Test/Geometry/Slope.dae";
    geometry.textureDirectory = "<CP>/Hut/Textures/";
    geometry.enabled = false;
    geometry.boundingBox = AABB(Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, 5.0f, 6.0f));
    TextBufferFile file;
    // The same serializer type reads when built with false, as the Read helper in SectorTest does.
    AsciiSerializer writer(&file, true);
    geometry.Serialize(&writer, "Slope|Geometry");
    const std::string& text = file.GetText();
    // "Render BoundingBox" is never set here, so 0 is its default. Floats are written with six
    // decimals, and the box is split into min and max lines.
    for (const char* line : {"\"Geometry File\" \"<CP>/Levels/Test/Geometry/Slope.dae\"",
                             "\"Texture Directory\" \"<CP>/Hut/Textures/\"", "\"Render BoundingBox\" 0",
                             "\"Enabled\" 0", "\"AABB min\" 1.000000 2.000000 3.000000",
                             "\"AABB max\" 4.000000 5.000000 6.000000"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

} // namespace
