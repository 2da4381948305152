/*
 * Static helpers shared by game states that run inside a level. Load maps the level's content and
 * platform folders to path shortcuts, creates a props cast, loads the game-state settings and then
 * the level. FollowCamera runs once per frame: it updates the cameras first, then hands their
 * frustum, fog horizon and position to the level and world before the world's update.
 * ShowOnVideoWalls and the camera helpers act on the level cast and the camera manager.
 */
#include "Game/World/StateLevel.h"

#include "Game/GameElements/SkyDome.h"
#include "Game/Physics/Physics.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Frustum.h"
#include "Library/Serialization/CastMember.h"

#include <cstring>

void StateLevel::StartWorld() {
    Physics::Instance()->Init();
    World* const world = World::Instance();
    world->Init();
    world->memUsageEnabled = false;
    world->systemMemUsageEnabled = false;
    world->fpsHistoryEnabled = false;
}

Cast* StateLevel::Load(const String& levelName, const String& castName) {
    // For level "Track1" the path is "Levels\Track1\Level"; the content folder gets a trailing
    // backslash, the platform folder none.
    const String levelPath = String::Create("Levels\\%s\\Level", levelName.c_str());
    FileSystem* const files = FileSystem::Instance();
    const String levelFolder = files->DecodePath(String::Create("<CP>\\%s\\", levelPath.c_str()).c_str());
    const String platformFolder = files->DecodePath(String::Create("<PP>\\%s", levelPath.c_str()).c_str());
    // Each shortcut is removed before it is set, so loading another level replaces the previous
    // level's folders.
    files->RemoveShortcut("<LP>");
    files->SetShortcut("<LP>", levelFolder.c_str(), false);
    files->RemoveShortcut("<PLP>");
    files->SetShortcut("<PLP>", platformFolder.c_str(), false);
    CastManager* const casts = CastManager::Instance();
    // The props cast is created before the group's settings load, so its file is read in that
    // pass.
    Cast* const props = casts->CreateCast(String::Create("%sProps", castName.c_str()), "<LP>\\Settings\\Props.txt",
                                          Cast::GROUP_GAMESTATE);
    casts->LoadAllSettings(Cast::GROUP_GAMESTATE);
    World* const world = World::Instance();
    world->LoadLevel(levelPath);
    if (world->activeLevel != nullptr) {
        // Culling is switched on only after the level exists; with no active level nothing is set.
        world->activeLevel->frustumCullingEnabled = true;
    }
    return props;
}

void StateLevel::ShowOnVideoWalls(Texture* texture) {
    Cast* const level = CastManager::Instance()->FindCast(World::LEVEL_CAST_NAME);
    if (texture == nullptr || level == nullptr) {
        return;
    }
    for (u32 i = 0; i < level->GetMemberCount(); ++i) {
        CastMember* const member = level->GetMember(i);
        MaterialAttributes* const attributes =
            member != nullptr ? dynamic_cast<MaterialAttributes*>(member->object) : nullptr;
        // Members that are not material attributes are skipped, and so are those whose name is
        // null or lacks the suffix.
        if (attributes == nullptr || !EndsWith(attributes->GetName(), VIDEO_STREAM_SUFFIX)) {
            continue;
        }
        if (attributes->material != nullptr && attributes->material->GetTextureCount() > 0) {
            attributes->material->SetTexture(0, texture, true);
        }
    }
}

FogHorizon StateLevel::HorizonBeforeSky(const World& world, const Level& level, const Camera* camera) {
    if (camera == nullptr) {
        return FogHorizon();
    }
    const FogHorizon horizon = level.HorizonOfFog(camera->viewMatrix);
    // What the fog hides stands in its colour before the sky: left out, the sky must show the
    // same colour there, so only a sky that is itself wholly fogged allows it (neither a sky
    // drawn without fog nor the bare background colour does).
    if (!horizon.HidesAnything() || world.skyDome == nullptr || !world.skyDome->FoggedPast(horizon.Depth())) {
        return FogHorizon();
    }
    return horizon;
}

void StateLevel::FollowCamera(float deltaTime, bool drawnInLevelFog) {
    CameraManager* const cameras = CameraManager::Instance();
    // Taken before the camera update, so the frustum and position handed to the level come from
    // the camera active when the frame began; the applied camera is fetched afterwards.
    Camera* const camera = cameras->GetActiveCamera(0);
    cameras->UpdateActiveCameras(deltaTime);
    cameras->Update(deltaTime);
    if (Camera* const applied = cameras->GetActiveCamera(0)) {
        applied->Apply();
    }
    World* const world = World::Instance();
    Level* const level = world->activeLevel;
    if (camera != nullptr && level != nullptr) {
        Frustum frustum;
        frustum.FromMatrix4(camera->viewMatrix * camera->projectionMatrix);
        frustum.Normalize();
        level->currentCameraFrustum = frustum;
        // Outside level fog a null camera is passed, which yields an empty horizon.
        level->fogHorizon = HorizonBeforeSky(*world, *level, drawnInLevelFog ? camera : nullptr);
        level->SetSectorIndicator(camera->position);
        world->SetCameraPosition(camera->position);
    }
    // Runs after the level and world have the camera position, so they work with this frame's
    // camera.
    world->Update(deltaTime);
}

Camera* StateLevel::AddActiveCamera(const char* name, CameraController* projection, CameraController* view) {
    // The caller owns the camera; the manager only registers it.
    Camera* const camera = new Camera();
    camera->SetProjectionController(projection);
    camera->SetViewController(view);
    CameraManager* const cameras = CameraManager::Instance();
    cameras->AddCamera(camera, name, 0);
    cameras->SetActiveCamera(camera, false, 0.0f, 0);
    return camera;
}

void StateLevel::RemoveCamera(Camera*& camera) {
    CameraManager::Instance()->RemoveCamera(camera, 0);
    delete camera;
    camera = nullptr;
}

bool StateLevel::EndsWith(const char* text, const char* suffix) {
    if (text == nullptr) {
        return false;
    }
    const size_t length = std::strlen(text);
    const size_t suffixLength = std::strlen(suffix);
    // "wall_video_stream" has length 17 and the suffix 12, so the comparison starts at offset 5; a
    // text shorter than the suffix never matches.
    return length >= suffixLength && std::strcmp(text + length - suffixLength, suffix) == 0;
}
