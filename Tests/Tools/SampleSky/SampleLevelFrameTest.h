#pragma once
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Game/GameElements/CourseElements.h"
#include "Game/Physics/Physics.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Game/World/StartPosition.h"
#include "Game/World/World.h"
#include "Library/File/FileSystem.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Game/VisualFx/GameTechniques.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Math/Frustum.h"
#include "Tests/Console/gx/HeadlessGXTest.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tools/SampleDisc/SampleLevel.h"

#include <gtest/gtest.h>

#include <string>

// The sample level loaded through the world on a headless device, with frames of it drawn from
// a camera the test places: the world's frame (the sky first, then the level), then the
// level's elements over it, as a game state draws them.
class SampleLevelFrameTest : public TextureTestSetupOn<HeadlessGXTest> {
protected:
    // The screen is cleared to this: what still shows it after the frame was not drawn over.
    static constexpr u32 CLEAR_RGB = 0x0a141e;

    void SetUp() override {
        TextureTestSetupOn<HeadlessGXTest>::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::string error;
        ASSERT_TRUE(SampleLevel::Write(disc.Root(), error)) << error;
        // Besides the common and platform folders of the test's disc.
        FileSystem::Instance()->SetShortcut("<LP>", SampleLevel::LEVEL_FOLDER, false);
        FileSystem::Instance()->SetShortcut("<PLP>", SampleLevel::PLATFORM_LEVEL_FOLDER, false);
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        // Started here, so that the runtime's shut-down at the end unloads the level's files:
        // one that was never started keeps what it loaded.
        startedGranny = !Granny::Instance()->IsInitialized();
        Granny::Instance()->Init();
        // The game's own techniques among them (the level's ground is drawn with one).
        GameTechniques::Register();
        TechniqueManager::Instance()->Init();
        Physics::Instance()->Init();
        Sector::Register();
        SectorGeometry::Register();
        StartPosition::Register();
        if (WithElements()) {
            CourseElements::Register();
        }
        startedCameras = cameras->GetStackCount() == 0;
        cameras->Init();
        cameras->AddCamera(&camera, "Sample level camera", 0);
        ASSERT_TRUE(cameras->SetActiveCamera(&camera, false, 0.0f, 0));
        world->Init();
        world->LoadLevel(SampleLevel::NAME);
        loaded = true;
        GXSetCopyClear({10, 20, 30, 255}, GX_MAX_Z24);
        Graphics()->SetClearFlags(true, true);
    }
    void TearDown() override {
        if (loaded) {
            RenderQueue::Instance()->Clear(0);
            world->Exit();
            // The level's model files stay loaded in the runtime with their textures, which
            // must go while this device still runs.
            Granny::Instance()->Exit();
            if (!startedGranny) {
                Granny::Instance()->Init();
            }
            Physics::Instance()->Exit();
            TechniqueManager::Instance()->Exit();
            TechniqueManager::Instance()->SetShaderBuilder(nullptr);
            cameras->RemoveCamera(&camera, 0);
            if (startedCameras) {
                cameras->Exit();
            }
        }
        TextureTestSetupOn<HeadlessGXTest>::TearDown();
    }

    // Whether the level's elements (the course, the forest) are made and drawn.
    virtual bool WithElements() const { return false; }

    // One frame seen from the eye towards the target.
    void DrawFrame(const Vector3& eye, const Vector3& target, float seconds) {
        Level* const level = world->activeLevel;
        camera.viewMatrix.BuildLookAt(eye, target, Vector3(0.0f, 1.0f, 0.0f));
        camera.OnViewMatrixChanged();
        const float aspect =
            static_cast<float>(Graphics()->GetWindowWidth()) / static_cast<float>(Graphics()->GetWindowHeight());
        camera.projectionMatrix.BuildPerspective(0.9f, aspect, level->nearPlane, level->farPlane, true);
        camera.Apply();
        Frustum frustum;
        frustum.FromMatrix4(camera.viewMatrix * camera.projectionMatrix);
        frustum.Normalize();
        world->activeLevel->currentCameraFrustum = frustum;
        world->SetCameraPosition(eye);
        world->Update(seconds);
        GameElementContainer* const elements = GameElementContainer::Instance();
        if (WithElements()) {
            elements->Update(seconds);
        }
        ASSERT_TRUE(Graphics()->BeginRender());
        world->Render();
        if (WithElements()) {
            elements->RenderOpaque();
            elements->RenderTransparent();
            // Everything they queued, opaque first.
            RenderQueue::Instance()->Flush(0);
        }
        world->RenderTransparent();
        Graphics()->Sync();
        top = PixelAt(0.5f, 0.05f);
        bottom = PixelAt(0.5f, 0.95f);
        Graphics()->EndRender();
        Graphics()->Present();
    }

    static GraphicsManager* Graphics() { return GraphicsManager::Instance(); }
    static RenderDevice* Device() { return Graphics()->GetRenderDevice(); }
    // The colour at a point of the picture, given as parts of its width and height.
    static u32 PixelAt(float x, float y) {
        u32 argb = 0;
        GXPeekARGB(static_cast<u16>(x * static_cast<float>(Device()->GetScreenWidth() - 1)),
                   static_cast<u16>(y * static_cast<float>(Device()->GetScreenHeight() - 1)), &argb);
        return argb & 0x00ffffffu;
    }

    World* const world = World::Instance();
    CameraManager* const cameras = CameraManager::Instance();
    bool startedGranny = false;
    bool startedCameras = false;
    bool loaded = false;
    Camera camera;
    u32 top = 0;
    u32 bottom = 0;
};
