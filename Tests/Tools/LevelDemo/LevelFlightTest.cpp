#include "Game/Disciplines/DisciplineState.h"
#include "Game/Disciplines/Fx/TerrainDecal.h"
#include "Game/GameElements/Boid.h"
#include "Game/GameElements/BoidGroup.h"
#include "Tests/Support/BareDiscipline.h"
#include "Tests/Support/TempFolder.h"
#include "Game/GameElements/BoostPickup.h"
#include "Game/GameElements/CheckPointElement.h"
#include "Game/GameElements/CourseMarker.h"
#include "Game/GameElements/InvisibleWall.h"
#include "Game/GameElements/JumpTriggerArea.h"
#include "Game/GameElements/Obstacle.h"
#include "Console/gx/GX.h"
#include "Game/World/Level.h"
#include "Game/World/SectorGeometry.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/Sphere.h"
#include "Game/World/Sector.h"
#include "Game/World/StartPosition.h"
#include "Game/World/World.h"
#include "Game/GameElements/SkyDome.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Math/Random.h"
#include "Library/Math/Ray.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/LevelDemo/CameraPathFlight.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleBirds.h"
#include "Tools/SampleDisc/SampleCourse.h"
#include "Tools/SampleDisc/SampleDecal.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleModels.h"
#include "Tools/SampleDisc/SampleSun.h"
#include "Tools/SampleDisc/SampleCrowd.h"
#include "Tools/SampleDisc/SampleGlobalSettings.h"
#include "Tools/SampleDisc/SampleTrees.h"
#include "Game/GameElements/PropCollection.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/GameElements/Spectators.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Game/GameElements/Lensflares.h"
#include "Library/Graphics/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sample level: 2 x 2 slope tiles and the three flag posts, one batch each, and the two huts,
// two each (the planked walls and the painted roof and trim).
constexpr unsigned LEVEL_BATCHES = 4 + 3 + 2 * 2;
constexpr int FRAMES = 5;

template <typename T>
T* FindElement(const char* name) {
    return dynamic_cast<T*>(GameElementContainer::Instance()->Find(name));
}

std::vector<Spectators*> CrowdGroups() {
    std::vector<Spectators*> groups;
    for (const char* name : {SampleCrowd::LEFT_GROUP, SampleCrowd::RIGHT_GROUP}) {
        groups.push_back(FindElement<Spectators>(name));
    }
    return groups;
}

// A camera of a test's own over the level, at the level's clip planes with the flight's lens.
class LevelView {
public:
    LevelView(const Level& level, const Vector3& eye, const Vector3& target)
        : lens(0.35f * 3.14159265f, 1.0f, level.nearPlane, level.farPlane) {
        camera.SetViewController(&view);
        camera.SetProjectionController(&lens);
        view.position = eye;
        view.target = target;
    }
    Camera camera;

private:
    LookAtController view;
    PerspectiveController lens;
};

// The flight over the sample disc's level, loaded through the world, on a started device.
class LevelFlightTest : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::string error;
        ASSERT_TRUE(SampleLevel::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleModels::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleCrowd::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleGlobalSettings::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(flight.Build(FRAMES));
    }
    void TearDown() override {
        flight.Release();
        GraphicsDeviceTest::TearDown();
    }

    void Draw(int frame) {
        ASSERT_TRUE(Graphics()->BeginRender());
        flight.RenderFrame(frame);
        Graphics()->EndRender();
    }

    // A frame (the first unless told) on a cleared screen, sampled on a coarse grid of its
    // pixels; seen through the viewer when one is given, else from the flight's camera.
    std::vector<u32> Picture(int frame = 0, Camera* viewer = nullptr) {
        std::vector<u32> pixels;
        EXPECT_TRUE(Graphics()->BeginRender());
        ClearFrame();
        if (viewer != nullptr) {
            flight.DrawThrough(*viewer);
        } else {
            flight.RenderFrame(frame);
        }
        Graphics()->Sync();
        const u16 width = Device()->GetScreenWidth();
        const u16 height = Device()->GetScreenHeight();
        for (u16 y = 0; y < height; y += 4) {
            for (u16 x = 0; x < width; x += 4) {
                u32 argb = 0;
                GXPeekARGB(x, y, &argb);
                pixels.push_back(argb & 0x00ffffffu);
            }
        }
        Graphics()->EndRender();
        return pixels;
    }

    static size_t Differing(const std::vector<u32>& a, const std::vector<u32>& b) {
        size_t count = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            count += a[i] != b[i] ? 1 : 0;
        }
        return count;
    }

    // The level's streamed materials of that name, with the attributes they are drawn with.
    std::vector<MaterialAttributes*> LevelMaterials(const char* name) {
        std::vector<MaterialAttributes*> found;
        for (Sector* const sector : flight.GetLevel()->GetSectors()) {
            for (SectorObject* const object : sector->sectorData) {
                const auto* const geometry = dynamic_cast<const SectorGeometry*>(object);
                if (geometry == nullptr) {
                    continue;
                }
                for (MaterialAttributes* const attributes : geometry->GetMaterialAttributes()) {
                    if (attributes->material != nullptr && attributes->material->GetName() == String(name)) {
                        found.push_back(attributes);
                    }
                }
            }
        }
        return found;
    }

    FileTestDisc disc;
    LevelFlight flight;
};

TEST_F(LevelFlightTest, TheLevelFileGivesSectorsStreamingTheirModelsTheStartTheFogAndTheCollisionMesh) {
    const Level* const level = flight.GetLevel();
    ASSERT_NE(level, nullptr);
    const std::vector<SampleLevel::Part> parts = SampleLevel::Parts(SampleLevelModel::Shape{});
    ASSERT_EQ(level->GetSectors().size(), parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const Sector* const sector = level->GetSectors()[i];
        SCOPED_TRACE(parts[i].name);
        EXPECT_TRUE(sector->HasName(parts[i].name.c_str()));
        EXPECT_TRUE(sector->IsLoaded());
        EXPECT_EQ(sector->sectorData.size(), 1u);
        EXPECT_LT(sector->boundingBox.minVertex.x, sector->boundingBox.maxVertex.x);
    }
    EXPECT_NE(level->GetCollisionMesh(), nullptr);
    EXPECT_TRUE(level->useFog);
    EXPECT_FLOAT_EQ(level->fogStart, SampleLevel::FOG_START);
    EXPECT_FLOAT_EQ(level->fogEnd, SampleLevel::FOG_END);
    EXPECT_EQ(level->GetLevelStartPosition(), SampleLevel::StartPosition());
    EXPECT_NEAR(std::fabs(std::remainder(level->GetLevelStartRotation(), 6.2831853f)), 0.0f, 1e-4f);
}

// The level's snow and wood name a technique for their materials: a streamed batch drawn
// without one shows its vertex colour alone. Giving a material the other's texture changes the
// picture where it is drawn.
TEST_F(LevelFlightTest, TheLevelsSnowAndWoodDrawTheirTextures) {
    // The snow covers most of the first frame; the nearer hut a corner of it.
    const struct {
        const char* material;
        const char* other;
        size_t count;
        size_t shareOfPicture;
    } cases[] = {{"Snow", "Wood", 4, 4}, {"Wood", "Snow", 2, 400}};
    // The sky's clouds drift and the crowd moves from frame to frame: with the clouds held still
    // and the crowd not drawn, only the textures change the picture.
    ASSERT_NE(World::Instance()->skyDome, nullptr);
    World::Instance()->skyDome->rotationSpeed = 0.0f;
    for (Spectators* const group : CrowdGroups()) {
        group->SetStatus(GameElement::STATUS_NO_RENDER, true);
    }
    // The props and the forest take their detail from the camera in the first frame's update.
    Picture();
    const std::vector<u32> before = Picture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        const std::vector<MaterialAttributes*> drawn = LevelMaterials(c.material);
        const std::vector<MaterialAttributes*> other = LevelMaterials(c.other);
        ASSERT_EQ(drawn.size(), c.count);
        ASSERT_FALSE(other.empty());
        std::vector<Texture*> originals;
        for (MaterialAttributes* const attributes : drawn) {
            EXPECT_EQ(attributes->techniqueType, TechniqueManager::TT_GROUND);
            EXPECT_NE(attributes->technique, nullptr);
            originals.push_back(attributes->material->GetTexture(0));
            attributes->material->SetTexture(0, other.front()->material->GetTexture(0), true);
        }
        const std::vector<u32> swapped = Picture();
        // Backwards: the huts share one material, whose second entry saw the swapped texture.
        for (size_t i = drawn.size(); i-- > 0;) {
            drawn[i]->material->SetTexture(0, originals[i], true);
        }
        EXPECT_GT(Differing(before, swapped), before.size() / c.shareOfPicture);
        EXPECT_EQ(Differing(before, Picture()), 0u);
    }
}

TEST_F(LevelFlightTest, ARayDownTheSlopeHitsTheCollisionModelOfTheSectorUnderIt) {
    // Tile (1, 1) lies at positive x and z.
    const Vector3 top(20.0f, 100.0f, 20.0f);
    std::vector<Level::IntersectionResult> hits;
    ASSERT_TRUE(flight.GetLevel()->Intersect(Ray(top, Vector3(0.0f, -1.0f, 0.0f), 200.0f, false), hits, true));
    ASSERT_NE(hits.front().sector, nullptr);
    EXPECT_TRUE(hits.front().sector->HasName("Slope1_1"));
    EXPECT_NEAR(hits.front().position.y, SampleLevelModel::Height(20.0f, 20.0f), 0.2f);
}

TEST_F(LevelFlightTest, TheCameraFliesDownTheSlopeAtItsHeightAboveTheTerrainUnderIt) {
    float lastZ = -1e9f;
    for (int frame = 0; frame < FRAMES; ++frame) {
        Draw(frame);
        const Vector3& eye = flight.GetEye();
        EXPECT_GT(eye.z, lastZ) << frame;
        lastZ = eye.z;
        EXPECT_NEAR(flight.GetTerrainHeight(), SampleLevelModel::Height(eye.x, eye.z), 0.2f) << frame;
        EXPECT_FLOAT_EQ(eye.y - flight.GetTerrainHeight(), LevelFlight::EYE_HEIGHT) << frame;
    }
}

// Without a collision mesh there is no terrain: the terrain query answers the planned eye
// itself, and the camera keeps its height above that.
TEST_F(LevelFlightTest, TheCameraHeightComesFromTheLevelsTerrainQuery) {
    flight.GetLevel()->UnloadCollision();
    Draw(0);
    EXPECT_FLOAT_EQ(flight.GetTerrainHeight(), LevelFlight::EyeAt(0.0f).y);
}

TEST_F(LevelFlightTest, DrawsTheSectorsInViewOnly) {
    for (int frame = 0; frame < FRAMES; ++frame) {
        Draw(frame);
        EXPECT_GT(flight.GetDrawnBatches(), 0u) << frame;
        EXPECT_GT(flight.GetDrawnPolygons(), 0u) << frame;
    }
    // At the end of the flight the top of the slope lies behind the camera.
    EXPECT_LT(flight.GetDrawnBatches(), LEVEL_BATCHES);
    flight.GetLevel()->frustumCullingEnabled = false;
    ASSERT_TRUE(Graphics()->BeginRender());
    EXPECT_EQ(flight.DrawLevel(), LEVEL_BATCHES);
    Graphics()->EndRender();
}

TEST_F(LevelFlightTest, TheSkyIsDrawnBehindTheLevel) {
    SkyDome* const sky = World::Instance()->skyDome;
    ASSERT_NE(sky, nullptr);
    ASSERT_FALSE(sky->layers.empty());
    ASSERT_NE(sky->layers[0].model, nullptr);
    sky->rotationSpeed = 0.0f;
    const std::vector<u32> withSky = Picture();
    sky->layers[0].visible = false;
    const std::vector<u32> without = Picture();
    sky->layers[0].visible = true;
    // The sky shows above the slope's horizon; the snow in the picture's lower half covers it.
    const size_t row = (Device()->GetScreenWidth() + 3u) / 4u;
    const size_t half = (without.size() / row / 2) * row;
    const std::vector<u32> upper(withSky.begin(), withSky.begin() + static_cast<long>(half));
    EXPECT_GT(Differing(upper, without), half / 4);
    const std::vector<u32> lower(withSky.begin() + static_cast<long>(half), withSky.end());
    EXPECT_EQ(Differing(lower, std::vector<u32>(without.begin() + static_cast<long>(half), without.end())), 0u);
}

TEST_F(LevelFlightTest, TheSunsFlaresLoadTheirGlowAndShowInThePicture) {
    auto* const sun = dynamic_cast<Lensflares*>(GameElementContainer::Instance()->Find(SampleSun::ELEMENT_NAME));
    ASSERT_NE(sun, nullptr);
    ASSERT_FALSE(sun->flares.empty());
    for (const Lensflares::LensflareInfo& flare : sun->flares) {
        // The generated glow, not the missing texture's stand-in.
        ASSERT_NE(flare.texture, nullptr);
        EXPECT_EQ(flare.texture->GetWidth(), SampleSun::TEXTURE_SIZE);
    }
    World::Instance()->skyDome->rotationSpeed = 0.0f;
    const std::vector<u32> withSun = Picture();
    // Behind the camera the flares draw nothing.
    sun->SetPosition(LevelFlight::EyeAt(0.0f) * 2.0f - LevelFlight::TargetAt(0.0f));
    EXPECT_GT(Differing(withSun, Picture()), withSun.size() / 100);
}

TEST(SampleSunGlow, IsBrightInTheMiddleAndClearAtTheEdges) {
    const std::vector<std::uint8_t> rgba = SampleSun::GlowPixels();
    const int size = SampleSun::TEXTURE_SIZE;
    ASSERT_EQ(rgba.size(), static_cast<size_t>(size * size * 4));
    const auto alphaAt = [&](int x, int y) { return rgba[static_cast<size_t>((y * size + x) * 4 + 3)]; };
    EXPECT_GT(alphaAt(size / 2, size / 2), 240);
    // No hard rim where the quad ends.
    for (int i = 0; i < size; ++i) {
        EXPECT_EQ(alphaAt(i, 0), 0) << i;
        EXPECT_EQ(alphaAt(0, i), 0) << i;
    }
}

TEST_F(LevelFlightTest, ACameraElementFliesTheSameCourseAndArrivesWithinTheFrames) {
    CameraPathFlight path(flight, FRAMES);
    const CameraElement& element = path.GetElement();
    EXPECT_LT((element.GetPosition() - LevelFlight::EyeAt(0.0f)).Length(), 1e-3f);
    EXPECT_LT((element.targetPosition - LevelFlight::TargetAt(0.0f)).Length(), 1e-3f);
    for (int frame = 0; frame < FRAMES; ++frame) {
        ASSERT_TRUE(Graphics()->BeginRender());
        path.RenderFrame();
        Graphics()->EndRender();
        EXPECT_GT(flight.GetDrawnPolygons(), 0u) << frame;
        const Vector3 eye = element.GetPosition();
        EXPECT_GT(eye.y, SampleLevelModel::Height(eye.x, eye.z)) << frame;
    }
    EXPECT_EQ(element.splinePos, 1.0f);
    EXPECT_LT((element.GetPosition() - LevelFlight::EyeAt(1.0f)).Length(), 1e-3f);
    // The camera drawn through is the element's, placed where the element is.
    EXPECT_LT((element.GetLookAtController()->position - element.GetPosition()).Length(), 1e-5f);
}

// A discipline that counts the checkpoints its player passes.
class CountingDiscipline : public BareDiscipline {
public:
    void TriggerCheckpoint(float, float) override { ++checkpoints; }
    int checkpoints = 0;
};


TEST_F(LevelFlightTest, TheLevelsCourseElementsAreCreatedFromItsSettingsAndLieOnItsSlope) {
    CheckPointElement* const checkpoint = FindElement<CheckPointElement>("Checkpoint1");
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_NE(FindElement<JumpTriggerArea>("Jump1"), nullptr);
    EXPECT_NE(FindElement<BoostPickup>("Boost2"), nullptr);

    // The race line lies on the snow found under it, a little above.
    const CourseMarker* const line = FindElement<CourseMarker>("RaceLine");
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(line->polyStripe.empty());
    const Vector3& first = line->polyStripe.front();
    EXPECT_NEAR(first.y, SampleLevelModel::Height(first.x, first.z) + line->yOffset, 0.2f);

    // A crate stands in the way; the walls keep riders between them.
    const Obstacle* const crate = FindElement<Obstacle>("Crate2");
    ASSERT_NE(crate, nullptr);
    EXPECT_NE(crate->model, nullptr);
    std::vector<IntersectionInfo> contacts;
    EXPECT_TRUE(crate->GetSphereIntersection(Sphere(crate->GetPosition() + Vector3(1.0f, 0.0f, 0.0f), 0.5f), contacts));
    for (const char* name : {"LeftWall", "RightWall"}) {
        SCOPED_TRACE(name);
        const InvisibleWall* const wall = FindElement<InvisibleWall>(name);
        ASSERT_NE(wall, nullptr);
        const float x = (name[0] == 'L' ? -1.0f : 1.0f) * (SampleCourse::COURSE_HALF_WIDTH - 0.3f);
        contacts.clear();
        EXPECT_TRUE(wall->GetSphereIntersection(Sphere(Vector3(x, SampleLevelModel::Height(x, 0.0f), 0.0f), 0.5f), contacts));
    }

    CountingDiscipline discipline;
    discipline.playerPosition = checkpoint->GetPosition() + Vector3(0.0f, 1.0f, 0.0f);
    checkpoint->Update(LevelFlight::FRAME_TIME);
    checkpoint->Update(LevelFlight::FRAME_TIME);
    EXPECT_EQ(discipline.checkpoints, 1);
}

// The sample level's scenery seen from the end of the flight down it, where the flock circles
// over the lower slope and the emblem lies beside the race line.
class LevelSceneryTest : public LevelFlightTest {
protected:
    void SetUp() override {
        LevelFlightTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Nothing moves but what a test moves: the sky stands still.
        World::Instance()->skyDome->rotationSpeed = 0.0f;
    }

    // How much of the last frame the element covers: the pixels that change when it is taken
    // out of the drawing, less those that change between two frames without it (whatever else
    // moves on its own).
    size_t Covered(GameElement* element, Camera* viewer = nullptr) {
        const std::vector<u32> with = Picture(FRAMES - 1, viewer);
        element->SetStatus(GameElement::STATUS_NO_RENDER, false);
        const std::vector<u32> without = Picture(FRAMES - 1, viewer);
        const std::vector<u32> again = Picture(FRAMES - 1, viewer);
        element->ClearStatus(GameElement::STATUS_NO_RENDER, false);
        const size_t changed = Differing(with, without);
        const size_t drift = Differing(without, again);
        return changed > drift ? changed - drift : 0;
    }
};

// The level's flock: the sample bird, each with its flapping animation, set flapping a few at
// a time around the flock's place over the lower slope.
TEST_F(LevelSceneryTest, TheLevelsFlockFliesSampleBirdsThatFlap) {
    BoidGroup* const flock = FindElement<BoidGroup>(SampleBirds::ELEMENT_NAME);
    ASSERT_NE(flock, nullptr);
    ASSERT_EQ(flock->GetBoids().size(), static_cast<size_t>(SampleBirds::COUNT));
    EXPECT_LT((flock->GetPosition() - SampleBirds::Centre()).Length(), 1e-3f);
    for (const Boid* bird : flock->GetBoids()) {
        ASSERT_NE(bird->model, nullptr);
        EXPECT_NE(bird->animation, nullptr);
    }
    for (int step = 0; step < 30; ++step) {
        flock->Update(LevelFlight::FRAME_TIME);
    }
    int flapping = 0;
    for (const Boid* bird : flock->GetBoids()) {
        flapping += bird->IsAnimating() ? 1 : 0;
        // Still about the flock's place after half a second.
        const Vector3 offset = bird->GetPosition() - SampleBirds::Centre();
        EXPECT_LT(offset.Length(), 2.0f * static_cast<float>(SampleBirds::RADIUS));
    }
    EXPECT_GT(flapping, 0);
    EXPECT_LE(flapping, flock->MAX_ANIMS);
}

// The flock circles over the trees beside the courses, never over them, where it flew through
// the riders' view and the freestyle jump's; its birds are greys and whites, not the black
// shapes dark birds made against the pale sky. Where each bird starts and how it turns are drawn
// at random, so the flock is started again from many seeds and flown from each for a minute,
// long enough for its widest swings out from its place.
TEST_F(LevelSceneryTest, TheFlockCirclesBesideTheCoursesInPaleGreys) {
    BoidGroup* const flock = FindElement<BoidGroup>(SampleBirds::ELEMENT_NAME);
    ASSERT_NE(flock, nullptr);
    const float wingTip = SampleBirds::HALF_SPAN * SampleBirds::SCALE;
    constexpr int SEEDS = 20;
    constexpr float SECONDS = 60.0f;
    for (int seed = 1; seed <= SEEDS; ++seed) {
        Random::Seed(seed);
        flock->ResetGroup();
        float nearest = std::numeric_limits<float>::max();
        for (float flown = 0.0f; flown < SECONDS; flown += LevelFlight::FRAME_TIME) {
            flock->Update(LevelFlight::FRAME_TIME);
            for (const Boid* bird : flock->GetBoids()) {
                nearest = std::min(nearest, std::fabs(bird->GetPosition().x) - wingTip);
            }
        }
        EXPECT_GT(nearest, SampleCourse::COURSE_HALF_WIDTH) << "seed " << seed;
    }
    for (const float shade : {flock->fromColor.red, flock->fromColor.green, flock->fromColor.blue}) {
        EXPECT_GE(shade, 0.6f);
    }
}

// The emblem lies on the triangles of its two by two cells of the slope, drawn with its own
// picture rather than the missing texture's stand-in.
TEST_F(LevelSceneryTest, TheEmblemLiesOnItsCellsOfTheSlopeWithItsOwnPicture) {
    TerrainDecal* const emblem = FindElement<TerrainDecal>(SampleDecal::ELEMENT_NAME);
    ASSERT_NE(emblem, nullptr);
    ASSERT_NE(emblem->texture, nullptr);
    EXPECT_EQ(emblem->texture->GetWidth(), SampleDecal::TEXTURE_SIZE);
    ASSERT_EQ(emblem->faces.size(), static_cast<size_t>(2 * SampleDecal::CELLS * SampleDecal::CELLS));
    const float half = 0.5f * static_cast<float>(SampleDecal::CELLS) * SampleDecal::CellSize();
    const Vector3 centre = SampleDecal::Centre();
    for (const TerrainDecal::TriangleFace& face : emblem->faces) {
        for (const Vector3& corner : {face.v0, face.v1, face.v2}) {
            EXPECT_NEAR(corner.y, SampleLevelModel::Height(corner.x, corner.z), 1e-3f);
            EXPECT_LE(std::fabs(corner.x - centre.x), half + 1e-3f);
            EXPECT_LE(std::fabs(corner.z - centre.z), half + 1e-3f);
        }
    }
    EXPECT_EQ(emblem->size, Vector2(2.0f * half, 2.0f * half));
}

// At the end of the flight the emblem is in the picture, and the flock once the camera, at the
// course's edge there, turns to the trees beside the course where it circles.
TEST_F(LevelSceneryTest, TheFlockAndTheEmblemShowAtTheEndOfTheFlight) {
    BoidGroup* const flock = FindElement<BoidGroup>(SampleBirds::ELEMENT_NAME);
    TerrainDecal* const emblem = FindElement<TerrainDecal>(SampleDecal::ELEMENT_NAME);
    ASSERT_NE(flock, nullptr);
    ASSERT_NE(emblem, nullptr);
    const size_t pixels = Picture(FRAMES - 1).size();
    EXPECT_GT(Covered(emblem), pixels / 200);
    const Vector3 end = LevelFlight::EyeAt(1.0f);
    const float edge = SampleCourse::COURSE_HALF_WIDTH - 3.0f;
    const Vector3 eye(edge, SampleLevelModel::Height(edge, end.z) + LevelFlight::EYE_HEIGHT, end.z);
    LevelView turned(*flight.GetLevel(), eye, SampleBirds::Centre());
    EXPECT_GT(Covered(flock, &turned.camera), pixels / 400);
}

// The first texture of each mesh of a model as it draws: null where a mesh draws untextured.
std::vector<const Texture*> MeshTextures(GrannyModel* model) {
    std::vector<const Texture*> textures;
    for (int i = 0; model != nullptr && i < model->GetMeshCount(); ++i) {
        const BaseMaterial* const material = model->GetMesh(i)->GetBatchMaterial(0);
        textures.push_back(material != nullptr ? material->GetTexture(0) : nullptr);
    }
    return textures;
}

// The course's crates and pickups draw with their models' own textures: a prop whose material
// the loader finds no texture in draws plain white.
TEST_F(LevelFlightTest, TheCoursesPropsAndThePickupsGlowDrawTextured) {
    const struct {
        const char* element;
        bool glow;
        size_t meshes;
    } cases[] = {
        {"Crate1", false, 1}, {"Stack2", false, 1}, {"Ramp1", false, 1}, {"Boost1", false, 1}, {"Boost1", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.element) + (c.glow ? " glow" : ""));
        Prop* const prop = FindElement<Prop>(c.element);
        ASSERT_NE(prop, nullptr);
        GrannyModel* const model = c.glow ? static_cast<BoostPickup*>(prop)->glowModel : prop->model;
        ASSERT_NE(model, nullptr);
        const std::vector<const Texture*> textures = MeshTextures(model);
        ASSERT_EQ(textures.size(), c.meshes);
        for (const Texture* texture : textures) {
            EXPECT_NE(texture, nullptr);
        }
    }
    // The glow draws through the game's gate-marker technique: without it, no passes.
    EXPECT_NE(TechniqueManager::Instance()->GetTechnique(TechniqueManager::TT_GATEMARKER), nullptr);
}

// The boost pickups are the golden rings the tutorial asks the rider to ride through: the model
// each pickup draws is a hoop standing upright, as wide and as tall as a crate of its size but
// only its tube deep. They were crates in a glow, a golden block that read as no pickup.
TEST_F(LevelFlightTest, TheBoostPickupsAreUprightRings) {
    const float across = 2.0f * (SampleModels::RING_RADIUS + SampleModels::RING_TUBE);
    const float deep = 2.0f * SampleModels::RING_TUBE;
    for (const char* name : {"Boost1", "Boost2", "Boost3"}) {
        SCOPED_TRACE(name);
        const Prop* const pickup = FindElement<Prop>(name);
        ASSERT_NE(pickup, nullptr);
        std::string file = pickup->modelName.c_str();
        ASSERT_EQ(file.rfind("<CP>", 0), 0u) << file;
        file.replace(0, 4, "common");
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(HostFile::ReadAll(disc.Root() / file, bytes, error)) << error;
        Gr2MemoryReader reader(bytes.data(), bytes.size());
        const std::unique_ptr<Gr2File> read = Gr2Reader::ReadEntireFileFromReader(reader);
        const Gr2FileInfo* const info = read != nullptr ? Gr2Reader::GetFileInfo(*read) : nullptr;
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(+info->Meshes.Count, 1);
        // Position, normal and texture coordinates, eight floats a vertex.
        const Gr2VariantArray vertices = info->Meshes.Items[0]->PrimaryVertexData->Vertices;
        Vector3 low(1e9f, 1e9f, 1e9f);
        Vector3 high(-1e9f, -1e9f, -1e9f);
        for (int i = 0; i < vertices.Count; ++i) {
            float at[3];
            std::memcpy(at, static_cast<const std::uint8_t*>(vertices.Items) + i * 8 * sizeof(float), sizeof(at));
            low = Vector3(std::min(low.x, at[0]), std::min(low.y, at[1]), std::min(low.z, at[2]));
            high = Vector3(std::max(high.x, at[0]), std::max(high.y, at[1]), std::max(high.z, at[2]));
        }
        EXPECT_NEAR(high.x - low.x, across, 0.02f);
        EXPECT_NEAR(high.y - low.y, across, 0.02f);
        EXPECT_NEAR(high.z - low.z, deep, 0.02f);
    }
}

// The crate model is a cube round its origin: standing crates sit in the snow up to the slope's
// rise under them, neither floating nor sunk, with their collision box round what is drawn.
TEST_F(LevelFlightTest, StandingCratesSitOnTheSnowWithTheirBoxRoundThem) {
    for (const char* name : {"Crate1", "Crate2", "Crate3", "Stack1", "Stack2", "Stack3", "Stack4"}) {
        SCOPED_TRACE(name);
        const Prop* const crate = FindElement<Prop>(name);
        ASSERT_NE(crate, nullptr);
        const Vector3 at = crate->GetPosition();
        const float bottom = at.y - 0.5f * crate->scale;
        const float snow = SampleLevelModel::Height(at.x, at.z);
        EXPECT_LE(bottom, snow);
        EXPECT_GT(bottom, snow - 0.2f * crate->scale);
        EXPECT_LT((crate->GetCollisionCenter() - at).Length(), 1e-4f);
    }
}

// The camera flies the course as a rider would, between its walls: past them it leaves the
// course and grazes the huts standing beside it.
TEST_F(LevelFlightTest, TheCameraStaysBetweenTheCoursesWalls) {
    for (int step = 0; step <= 20; ++step) {
        const float t = static_cast<float>(step) / 20.0f;
        EXPECT_LT(std::fabs(LevelFlight::EyeAt(t).x), SampleCourse::COURSE_HALF_WIDTH - 3.0f) << t;
    }
}

}  // namespace

// ---- the crowd ----

namespace {

// A view from the course's left edge near its end, looking down the slope past the left group
// of spectators towards the sun: the sky, the flares, the forest behind the crowd, the nearest
// spectators a few metres away.
LevelView CrowdView(const Level& level) {
    const Vector3 eye(-12.0f, SampleLevelModel::Height(-12.0f, 30.0f) + 2.2f, 30.0f);
    return LevelView(level, eye, eye + Vector3(-10.0f, -3.0f, 25.0f));
}

}  // namespace

TEST_F(LevelFlightTest, TheGlobalSettingsGiveTheCrowdItsSkeletonAnimationsFiguresClothesAndPictures) {
    const SpectatorSettings* const crowd = SpectatorSettings::Instance();
    ASSERT_EQ(crowd->animations.size(), static_cast<size_t>(SampleCrowd::ANIMATION_COUNT));
    for (const SpectatorSettings::SpectatorAnimation& animation : crowd->animations) {
        ASSERT_NE(animation.tracker, nullptr);
        EXPECT_GT(animation.tracker->GetLocalDuration(), 0.0f);
    }
    ASSERT_EQ(crowd->meshes.size(), 2u * SampleCrowd::FIGURE_COUNT);
    for (const SpectatorSettings::SpectatorMesh& mesh : crowd->meshes) {
        ASSERT_EQ(mesh.meshes.size(), static_cast<size_t>(SampleCrowd::ANIMATION_COUNT));
        for (const std::vector<GrannyMesh*>& list : mesh.meshes) {
            EXPECT_FALSE(list.empty());
        }
    }
    ASSERT_EQ(crowd->textures.size(), static_cast<size_t>(SampleCrowd::FIGURE_COUNT * SampleCrowd::TEXTURES_PER_FIGURE));
    for (const SpectatorSettings::SpectatorTexture& texture : crowd->textures) {
        // The clothes, not the missing texture's stand-in.
        ASSERT_NE(texture.texture, nullptr);
        EXPECT_EQ(texture.texture->GetWidth(), SampleCrowd::TEXTURE_WIDTH);
    }
    ASSERT_NE(crowd->shadowTex, nullptr);
    EXPECT_EQ(crowd->shadowTex->GetWidth(), SampleCrowd::SHADOW_SIZE);
    ASSERT_EQ(crowd->lodLimits.size(), 2u);
    EXPECT_EQ(crowd->lodLimits[0].localMaxNum, SampleCrowd::DETAILED_LIMIT);
    EXPECT_EQ(crowd->lodLimits[1].localMaxNum, SampleCrowd::PLAIN_LIMIT);
    // A picture for every first mesh of a chain, animation, phase and clothes of that figure,
    // well within the table.
    EXPECT_EQ(crowd->billboardTextures.GetSize(), static_cast<unsigned>(SampleCrowd::FIGURE_COUNT) *
                                                      SampleCrowd::ANIMATION_COUNT * crowd->billboardNumAniSamples *
                                                      SampleCrowd::TEXTURES_PER_FIGURE);
}

// Behind the course's walls, on the snow, clear of the trees, the crates and the huts, with a
// shadow on the ground under each.
TEST_F(LevelFlightTest, TwoGroupsOfOverAHundredSpectatorsStandOnTheSnowBesideTheCourse) {
    size_t total = 0;
    for (Spectators* const group : CrowdGroups()) {
        ASSERT_NE(group, nullptr);
        total += group->spectators.size();
        for (const Spectators::Spectator& spectator : group->spectators) {
            const Vector3& p = spectator.position;
            SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.z));
            EXPECT_TRUE(spectator.isRandomized);
            EXPECT_GT(std::fabs(p.x), SampleCourse::COURSE_HALF_WIDTH + 2.0f);
            EXPECT_LT(std::fabs(p.z), SampleLevelModel::SIZE / 2.0f - 1.0f);
            EXPECT_NEAR(p.y, SampleLevelModel::Height(p.x, p.z), 1e-3f);
            for (const Vector3& tree : SampleTrees::Places()) {
                EXPECT_GT((tree - p).Length(), 3.0f);
            }
            for (const char* name : {"Stack1", "Stack2", "Stack3", "Stack4"}) {
                EXPECT_GT((FindElement<Prop>(name)->GetPosition() - p).Length(), 2.0f) << name;
            }
            // Its shadow lies round its feet on the snow.
            const Spectators::TriangleFace& shadow = spectator.shadowFace;
            EXPECT_GT((shadow.v1 - shadow.v0).CrossProduct(shadow.v2 - shadow.v0).Length(), 0.1f);
            EXPECT_LT(((shadow.v0 + shadow.v1 + shadow.v2) / 3.0f - p).Length(), 0.1f);
        }
    }
    EXPECT_GE(total, 100u);
    EXPECT_EQ(SpectatorSettings::Instance()->GetRegisteredSpecs().size(), 2u);
}

TEST_F(LevelFlightTest, ThePictureShowsTheSkyTheFlaresTheForestAndTheCrowdNearAsMeshesFarAsPictures) {
    World::Instance()->skyDome->rotationSpeed = 0.0f;
    LevelView view = CrowdView(*flight.GetLevel());
    // After the first, the frames are drawn as the scene stands: the crowd held in its poses,
    // so that only what is taken away changes the picture.
    bool first = true;
    const auto frame = [&] {
        std::vector<u32> pixels;
        EXPECT_TRUE(Graphics()->BeginRender());
        ClearFrame();
        if (first) {
            flight.DrawThrough(view.camera);
            first = false;
        } else {
            view.camera.Apply();
            flight.DrawLevel(view.camera);
        }
        Graphics()->Sync();
        for (u16 y = 0; y < Device()->GetScreenHeight(); y += 4) {
            for (u16 x = 0; x < Device()->GetScreenWidth(); x += 4) {
                u32 argb = 0;
                GXPeekARGB(x, y, &argb);
                pixels.push_back(argb & 0x00ffffffu);
            }
        }
        Graphics()->EndRender();
        Graphics()->Present();
        return pixels;
    };
    frame();
    const std::vector<u32> all = frame();
    // The picture can be saved to look at; it goes to the test's own folder, not the working one.
    const TempFolder shots;
    EXPECT_TRUE(GXDevice::Get().SaveScreenshot((shots.Path() / "level-crowd.png").c_str()));

    std::map<unsigned, unsigned> levels;
    for (Spectators* const group : CrowdGroups()) {
        for (const Spectators::Spectator& spectator : group->spectators) {
            levels[spectator.isCulled ? 99u : spectator.lodIndex] += 1;
        }
    }
    EXPECT_EQ(levels[0], SampleCrowd::DETAILED_LIMIT);
    EXPECT_EQ(levels[1], SampleCrowd::PLAIN_LIMIT);
    EXPECT_GT(levels[SpectatorSettings::BILLBOARD_LOD], 0u);

    // Each taken away in turn changes the picture.
    GameElement* const sun = GameElementContainer::Instance()->Find(SampleSun::ELEMENT_NAME);
    GameElement* const forest = GameElementContainer::Instance()->Find(SampleTrees::ELEMENT_NAME);
    ASSERT_NE(sun, nullptr);
    ASSERT_NE(forest, nullptr);
    const std::vector<Spectators*> groups = CrowdGroups();
    const std::vector<GameElement*> crowd(groups.begin(), groups.end());
    const struct {
        const char* what;
        std::vector<GameElement*> elements;
    } parts[] = {{"flares", {sun}}, {"forest", {forest}}, {"crowd", crowd}};
    for (const auto& part : parts) {
        SCOPED_TRACE(part.what);
        for (GameElement* const element : part.elements) {
            element->SetStatus(GameElement::STATUS_NO_RENDER, true);
        }
        const std::vector<u32> without = frame();
        for (GameElement* const element : part.elements) {
            element->SetStatus(GameElement::STATUS_NO_RENDER, false);
        }
        EXPECT_GT(Differing(all, without), all.size() / 200);
    }
    World::Instance()->skyDome->layers[0].visible = false;
    EXPECT_GT(Differing(all, frame()), all.size() / 10);
    World::Instance()->skyDome->layers[0].visible = true;
}
