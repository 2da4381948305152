/*
 * Drives the spectator crowd's singletons through one demo run. Load readies the camera manager,
 * the Global cast and the spectator settings; Start follows once, then Update and Skin run every
 * frame, and Release undoes it all. Flags record which pieces this object set up itself, so
 * Release tears down only those. The loaded flag makes a second Release, including the one the
 * destructor makes, do nothing.
 */
#include "Tools/LevelDemo/LevelCrowd.h"

#include "Game/GameElements/SpectatorSettings.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"

namespace {

constexpr const char* GLOBAL_CAST = "Global";
constexpr const char* GLOBAL_SETTINGS = "<CP>\\Settings\\global.txt";
constexpr const char* VIEWER_ID = "Level demo viewer";

}  // namespace

LevelCrowd::~LevelCrowd() {
    Release();
}

void LevelCrowd::Load() {
    // Any earlier load is undone first, so calling Load twice does not stack a second setup.
    Release();
    CameraManager* const cameras = CameraManager::Instance();
    // Release calls Exit on the camera manager only when this load found it with no camera stacks.
    startedCameras = cameras->GetStackCount() == 0;
    cameras->Init();
    CastManager* const casts = CastManager::Instance();
    Cast* global = casts->FindCast(GLOBAL_CAST);
    if (global == nullptr) {
        // The cast is created only when missing, and createdCast makes sure Release destroys only
        // a cast made here.
        global = casts->CreateCast(GLOBAL_CAST, GLOBAL_SETTINGS, Cast::GROUP_PERSISTENT);
        createdCast = true;
    }
    SpectatorSettings* const settings = SpectatorSettings::Instance();
    settings->OnGameInit();
    // Reading the settings loads the crowd's models, animations and textures.
    casts->LoadSettings(global, global->GetPath().c_str());
    loaded = true;
}

void LevelCrowd::Start() {
    SpectatorSettings* const settings = SpectatorSettings::Instance();
    settings->OnGameStateInit();
    settings->OnAfterGameStateInit();
}

void LevelCrowd::Update(Camera& viewer, float deltaTime) {
    Watch(viewer);
    SpectatorSettings::Instance()->Update(deltaTime);
}

void LevelCrowd::Skin() {
    SpectatorSettings::Instance()->Render();
}

void LevelCrowd::Watch(Camera& viewer) {
    CameraManager* const cameras = CameraManager::Instance();
    if (cameras->GetActiveCamera(0) == &viewer) {
        return;
    }
    // A camera element's camera is on the stack already; the flight's own is put there.
    if (!cameras->SetActiveCamera(&viewer, false, 0.0f, 0)) {
        if (addedCamera != nullptr) {
            cameras->RemoveCamera(addedCamera, 0);
        }
        cameras->AddCamera(&viewer, VIEWER_ID, 0);
        cameras->SetActiveCamera(&viewer, false, 0.0f, 0);
        addedCamera = &viewer;
    }
}

void LevelCrowd::Release() {
    if (!loaded) {
        return;
    }
    SpectatorSettings* const settings = SpectatorSettings::Instance();
    settings->OnGameStateExit();
    settings->OnGameExit();
    CastManager* const casts = CastManager::Instance();
    // The settings leave the Global cast before a cast this object created is destroyed.
    if (Cast* global = casts->FindCast(GLOBAL_CAST)) {
        global->RemoveMember(settings);
    }
    if (createdCast) {
        casts->DestroyCast(GLOBAL_CAST, false, false);
        createdCast = false;
    }
    CameraManager* const cameras = CameraManager::Instance();
    if (addedCamera != nullptr) {
        cameras->RemoveCamera(addedCamera, 0);
        addedCamera = nullptr;
    }
    if (startedCameras) {
        cameras->Exit();
    }
    loaded = false;
}
