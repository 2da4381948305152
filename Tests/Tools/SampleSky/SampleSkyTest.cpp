#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Game/GameElements/SkyDome.h"
#include "Game/Physics/Physics.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Game/World/StartPosition.h"
#include "Game/World/World.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Math/Frustum.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Tests/Console/gx/HeadlessGXTest.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleSky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Besides the common and platform folders of the test's disc.
const char* const SHORTCUTS[][2] = {
    {"<LP>", SampleLevel::LEVEL_FOLDER},
    {"<PLP>", SampleLevel::PLATFORM_LEVEL_FOLDER},
};

// The screen is cleared to this: what still shows it after the frame was not drawn over.
constexpr u32 CLEAR_RGB = 0x0a141e;

// The sample level loaded through the world on a headless device, seen from its start looking
// down the slope, with the world's frame drawn: the sky first, then the level.
class SampleSkyTest : public TextureTestSetupOn<HeadlessGXTest> {
protected:
    void SetUp() override {
        TextureTestSetupOn<HeadlessGXTest>::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::string error;
        ASSERT_TRUE(SampleLevel::Write(disc.Root(), error)) << error;
        for (const auto& shortcut : SHORTCUTS) {
            FileSystem::Instance()->SetShortcut(shortcut[0], shortcut[1], false);
        }
        // Started here, so that the runtime's shut-down at the end unloads the sky's file: one
        // that was never started keeps what it loaded.
        startedGranny = !Granny::Instance()->IsInitialized();
        Granny::Instance()->Init();
        TechniqueManager::Instance()->Init();
        Physics::Instance()->Init();
        Sector::Register();
        SectorGeometry::Register();
        StartPosition::Register();
        startedCameras = cameras->GetStackCount() == 0;
        cameras->Init();
        cameras->AddCamera(&camera, "Sample sky camera", 0);
        ASSERT_TRUE(cameras->SetActiveCamera(&camera, false, 0.0f, 0));
        world->Init();
        world->LoadLevel(SampleLevel::NAME);
        loaded = true;
    }
    void TearDown() override {
        if (loaded) {
            RenderQueue::Instance()->Clear(0);
            world->Exit();
            // The sky's file stays loaded in the runtime with its textures, which must go
            // while this device still runs.
            Granny::Instance()->Exit();
            if (!startedGranny) {
                Granny::Instance()->Init();
            }
            Physics::Instance()->Exit();
            TechniqueManager::Instance()->Exit();
            cameras->RemoveCamera(&camera, 0);
            if (startedCameras) {
                cameras->Exit();
            }
        }
        TextureTestSetupOn<HeadlessGXTest>::TearDown();
    }

    // One frame of the world seen from the start, looking down the slope and a little up.
    void DrawFrame(float seconds) {
        Level* const level = world->activeLevel;
        const Vector3 eye = level->GetLevelStartPosition() + Vector3(0.0f, 1.0f, 0.0f);
        camera.viewMatrix.BuildLookAt(eye, eye + Vector3(0.0f, 0.1f, 1.0f), Vector3(0.0f, 1.0f, 0.0f));
        camera.OnViewMatrixChanged();
        const float aspect = static_cast<float>(Graphics()->GetWindowWidth()) / static_cast<float>(Graphics()->GetWindowHeight());
        camera.projectionMatrix.BuildPerspective(0.9f, aspect, level->nearPlane, level->farPlane, true);
        camera.Apply();
        Frustum frustum;
        frustum.FromMatrix4(camera.viewMatrix * camera.projectionMatrix);
        frustum.Normalize();
        world->activeLevel->currentCameraFrustum = frustum;
        world->SetCameraPosition(eye);
        world->Update(seconds);
        ASSERT_TRUE(Graphics()->BeginRender());
        world->Render();
        world->RenderTransparent();
        Graphics()->Sync();
        top = PixelAt(0.5f, 0.05f);
        bottom = PixelAt(0.5f, 0.95f);
        Graphics()->EndRender();
        Graphics()->Present();
    }

    // The colour at a point of the picture, given as parts of its width and height.
    static GraphicsManager* Graphics() { return GraphicsManager::Instance(); }
    static RenderDevice* Device() { return Graphics()->GetRenderDevice(); }
    static u32 PixelAt(float x, float y) {
        u32 argb = 0;
        GXPeekARGB(static_cast<u16>(x * static_cast<float>(Device()->GetScreenWidth() - 1)),
                   static_cast<u16>(y * static_cast<float>(Device()->GetScreenHeight() - 1)), &argb);
        return argb & 0x00ffffffu;
    }

    World* const world = World::Instance();
    CameraManager* const cameras = CameraManager::Instance();
    bool startedCameras = false;
    bool startedGranny = false;
    bool loaded = false;
    Camera camera;
    u32 top = 0;
    u32 bottom = 0;
};

TEST_F(SampleSkyTest, TheSampleLevelsSkyIsDrawnAroundTheCameraBeforeTheSlope) {
    SkyDome* const sky = world->skyDome;
    ASSERT_NE(sky, nullptr);
    ASSERT_EQ(sky->layers.size(), 1u);
    EXPECT_NE(sky->layers[0].model, nullptr);
    EXPECT_FLOAT_EQ(sky->rotationSpeed, SampleSky::ROTATION_SPEED);
    EXPECT_GT(world->activeLevel->farPlane, SkyDome::DEFAULT_WANTED_RADIUS);

    GXSetCopyClear({10, 20, 30, 255}, GX_MAX_Z24);
    Graphics()->SetClearFlags(true, true);
    // In this set-up the first frame after the load comes out black, level and sky alike (the
    // level demo's pictures are taken many frames later); the second is the one looked at.
    DrawFrame(0.0f);
    DrawFrame(0.0f);
    // Above the slope the sky covers the cleared screen: blue, brighter in blue than in red.
    EXPECT_NE(top, CLEAR_RGB);
    EXPECT_GT(top & 0xff, (top >> 16) & 0xff) << std::hex << top;
    // The slope ahead is drawn over the sky (the sky writes no depth).
    EXPECT_NE(bottom, top);

    // For looking at: the picture of the frame.
    EXPECT_TRUE(GXDevice::Get().SaveScreenshot("sample-sky.png"));
}

}  // namespace
