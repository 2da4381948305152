/*
 * Drives GlitterFx over a flat collision mesh loaded as the world's active level, with the element
 * hooks' terrain query routed to DisciplineHelper::CalcTerrain, and checks how the effect's alpha
 * follows the camera's downward view and where sparkles are placed. SetUp writes the mesh to the
 * test disc, loads it through a Level and resets the camera manager; TearDown undoes these steps
 * in reverse and reseeds Random so later tests see the same sequence. Each test calls UpdateParams
 * before Update, and a camera added by Look is removed again before its LookingCamera goes out of
 * scope.
 */
#include "Game/VisualFx/GlitterFx.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/GameElements/ElementHooks.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Math/Random.h"
#include "Tests/Game/CollisionWorld/ColbinSamples.h"
#include "Tests/Game/World/LevelDisc.h"
#include "Tests/Library/Graphics/Camera/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr const char* GLITTER_MESH_ON_DISC = "wii/Levels/Test/test.colbin";

// Sparkles over the flat sample ground at height 0 (the active level's collision mesh), seen
// from a camera on stack 0.
class GlitterTerrainTest : public testing::Test {
protected:
    void SetUp() override {
        // The mesh goes to the prebuilt platform path, the first form the level's collision-file
        // lookup tries for this common file name.
        disc.PutMesh(GLITTER_MESH_ON_DISC, ColbinSamples::FlatQuad());
        level = std::make_unique<Level>();
        level->commonFile = "<CP>/Levels/Test/test.obj";
        level->OnCollisionFileChanged();
        level->LoadCollision();
        // Stops the test when the mesh did not load, since every test needs ground beneath it.
        ASSERT_NE(level->GetCollisionMesh(), nullptr);
        // The world only borrows the level; TearDown clears this pointer before resetting the
        // level so the world never holds a freed level.
        World::Instance()->activeLevel = level.get();
        // As the game's services answer the effects' ground.
        ElementHooks::Instance()->terrain = [](const Vector3& point, Vector3& ground, Vector3& normal) {
            return DisciplineHelper::CalcTerrain(point, ground, normal, nullptr);
        };
        // Exit then Init starts each test with a camera manager holding no cameras from earlier
        // tests.
        cameras->Exit();
        cameras->Init();
    }
    void TearDown() override {
        cameras->Exit();
        cameras->Init();
        ElementHooks::Instance()->terrain = nullptr;
        World::Instance()->activeLevel = nullptr;
        level.reset();
        Random::Seed(1);
    }

    void Look(LookingCamera& eye) {
        cameras->AddCamera(&eye.camera, "glitter", 0);
        cameras->SetActiveCamera(&eye.camera, false, 0.0f, 0);
    }

    LevelDisc disc;
    std::unique_ptr<Level> level;
    CameraManager* const cameras = CameraManager::Instance();
    GlitterFx glitter;
};

TEST_F(GlitterTerrainTest, SparklesGlitterBrightestWhereTheCameraLooksDownOntoTheSnow) {
    const struct {
        Vector3 target;
        float alpha;
    } views[] = {
        // Level with the snow: no glitter at all.
        {Vector3(0.0f, 5.0f, 10.0f), 0.0f},
        // Down at 45 degrees: 1.2 × cos 45°.
        {Vector3(0.0f, 0.0f, 5.0f), 1.2f * std::sqrt(0.5f)},
        // Steeper: held at 1.
        {Vector3(0.0f, 0.0f, 1.0f), 1.0f},
    };
    // The expected alphas fit 1.2 times the cosine between the view direction and straight down,
    // capped at 1: looking at (0, 0, 1) that cosine is 5/√26 ≈ 0.98, about 1.18, held at 1.
    for (const auto& view : views) {
        SCOPED_TRACE(view.target.z);
        LookingCamera eye(Vector3(0.0f, 5.0f, 0.0f), view.target);
        Look(eye);
        // The rider point sits half a unit over the flat ground, so the terrain query finds ground
        // beneath it.
        glitter.UpdateParams(Vector3(1.0f, 0.5f, 1.0f), Vector3::Z_AXIS);
        glitter.Update(0.0f);
        EXPECT_NEAR(glitter.currentAlpha, view.alpha, 1e-4f);
        // Removed on each pass so the next camera is the only one and none outlives its
        // LookingCamera.
        cameras->RemoveCamera(&eye.camera, 0);
    }
}

TEST_F(GlitterTerrainTest, WithoutCameraOrTerrainTheViewAlphaIsKept) {
    // A preset marker value that Update must leave alone while no camera is active.
    glitter.currentAlpha = 0.3f;
    glitter.UpdateParams(Vector3(1.0f, 0.5f, 1.0f), Vector3::Z_AXIS);
    glitter.Update(0.0f);
    // Exact comparison: the value must be the very one written, not a recomputed near match.
    EXPECT_EQ(glitter.currentAlpha, 0.3f);
    LookingCamera eye(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, 0.0f, 5.0f));
    Look(eye);
    // Far off the ground: no terrain under the rider.
    glitter.UpdateParams(Vector3(500.0f, 0.5f, 1.0f), Vector3::Z_AXIS);
    glitter.Update(0.0f);
    EXPECT_EQ(glitter.currentAlpha, 0.3f);
    cameras->RemoveCamera(&eye.camera, 0);
}

TEST_F(GlitterTerrainTest, SparkleCornersLieJustAboveTheTerrain) {
    // The ground is at height 0, so each corner's y equals TERRAIN_LIFT alone, whatever the
    // rider's height of 3.
    glitter.UpdateParams(Vector3(0.0f, 3.0f, -4.0f), Vector3::Z_AXIS);
    glitter.frontDistance = 1.0f;
    glitter.leftRightDeviation = 1.0f;
    glitter.particleSize = 0.5f;
    glitter.Update(0.0f);
    // ASSERT so the corner loop never reads an empty particle buffer.
    ASSERT_EQ(glitter.particleCount, 1);
    for (const Vector3& corner : glitter.particlesBuffer[0].vertices) {
        EXPECT_NEAR(corner.y, GlitterFx::TERRAIN_LIFT, 1e-4f);
    }
}

}  // namespace
