#include "Game/World/World.h"

#include "Game/GameElements/SkyDome.h"
#include "Game/GameElements/SpectatorLevelSettings.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Library/Debug/Debug.h"
#include "Library/Debug/FPSHistory.h"
#include "Library/Graphics/ModelStreaming/StreamingModelManager.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Main/CastManager.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Platform/MemoryLayer.h"

#include <cctype>
#include <cstring>

namespace {

constexpr const char* LEVEL_MEMBER_NAME = "Level Settings";

// What the loading screen shows after each step of a level load.
constexpr float PROGRESS_CAST_READY = 0.1f;
constexpr float PROGRESS_SETTINGS_READ = 0.7f;
constexpr float PROGRESS_CHILDREN_PARSED = 0.8f;
constexpr float PROGRESS_DATA_LOADED = 0.9f;
constexpr float PROGRESS_DONE = 1.0f;

// The render queue's parts.
constexpr int FLUSH_OPAQUE = 1;
constexpr int FLUSH_TRANSPARENT = 2;

void SetProgress(float progress) {
    LoadingScreen::Instance()->SetProgress(progress, false);
}

// The shortest name that can carry a level-of-detail suffix and still name something.
constexpr size_t MIN_LOD_NAME_LENGTH = 6;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetterNoCase(char c, char upper) {
    return std::toupper(static_cast<unsigned char>(c)) == upper;
}

} // namespace

World::~World() {
    Exit();
}

void World::Init() {
    StreamingModelManager::Instance()->Init();
    initialised = true;
    if (skyDome == nullptr) {
        skyDome = new SkyDome();
    }
}

void World::Exit() {
    // Nothing held (a second Exit, or the program ending after its own Exit): the other
    // services may already be gone, so none is touched.
    if (!initialised && activeLevel == nullptr && skyDome == nullptr) {
        return;
    }
    CastManager::Instance()->DestroyCast(LEVEL_CAST_NAME, true, true);
    delete activeLevel;
    activeLevel = nullptr;
    // The images of the level's models go with the manager, also when no level was loaded
    // since Init or the last one was already discarded.
    if (initialised) {
        StreamingModelManager::Instance()->Exit();
        initialised = false;
    }
    delete skyDome;
    skyDome = nullptr;
}

void World::LoadLevel(const String& name) {
    currentLevelName = name;
    DestroyActiveLevel();
    CastManager* const casts = CastManager::Instance();
    Cast* const cast = casts->CreateCast(LEVEL_CAST_NAME, LEVEL_SETTINGS_PATH, Cast::GROUP_GAMESTATE);
    activeLevel = new Level();
    if (cast != nullptr) {
        cast->AddMember(activeLevel, LEVEL_MEMBER_NAME, false, false);
        if (skyDome != nullptr) {
            cast->AddMember(skyDome, SKY_DOME_MEMBER_NAME, false, false);
        }
        cast->AddMember(SpectatorLevelSettings::Instance(), SpectatorLevelSettings::MEMBER_NAME, false, false);
    }
    if (ImageSpaceParameters* const imageSpace = VisualFxImageSpace::Instance()->params) {
        imageSpace->AddToLevelCast();
    }
    SetProgress(PROGRESS_CAST_READY);
    // The level still loads, empty, so that the state around it runs; but a missing file is a
    // broken disc or a wrong name and must not pass unnoticed.
    if (!casts->SettingsExist(LEVEL_SETTINGS_PATH)) {
        Error("World: the level '%s' has no settings file", name.c_str() != nullptr ? name.c_str() : "");
    }
    casts->LoadSettings(cast, LEVEL_SETTINGS_PATH);
    SetProgress(PROGRESS_SETTINGS_READ);
    activeLevel->ParseChildren();
    SetProgress(PROGRESS_CHILDREN_PARSED);
    activeLevel->LoadData();
    SetTempMemSize(0);
    SetProgress(PROGRESS_DATA_LOADED);
    activeLevel->DetermineSector0Lods();
    activeLevel->LoadAllSectors();
    SetProgress(PROGRESS_DONE);
}

void World::DestroyActiveLevel() {
    CastManager* const casts = CastManager::Instance();
    if (activeLevel != nullptr) {
        if (Cast* const cast = casts->FindCast(LEVEL_CAST_NAME)) {
            cast->RemoveMember(activeLevel);
        }
    }
    // Only what the file created goes with the cast; the level's start position, the sky and
    // the crowd settings belong to others.
    casts->DestroyCast(LEVEL_CAST_NAME, true, true);
    delete activeLevel;
    activeLevel = nullptr;
}

void World::Update(float deltaTime) {
    if (skyDome != nullptr) {
        UpdateSkyHeightRange();
        skyDome->Update(deltaTime);
    }
    if (activeLevel != nullptr) {
        activeLevel->Update(deltaTime);
    }
    if (fpsHistoryEnabled) {
        FPSHistory::Instance()->Update(deltaTime);
    }
}

void World::UpdateSkyHeightRange() {
    // The first sector's box spans the level's height; without one the sky keeps its lower
    // offsets.
    if (activeLevel == nullptr || activeLevel->GetSectors().empty() || activeLevel->GetSectors().front() == nullptr) {
        skyDome->ClearHeightRange();
        return;
    }
    const AABB& box = activeLevel->GetSectors().front()->boundingBox;
    skyDome->SetHeightRange(box.minVertex.y, box.maxVertex.y);
}

void World::Render() {
    RenderBackground();
    RenderLevel();
}

void World::RenderBackground() {
    RenderQueue::Instance()->ResetPolyCounter();
    if (skyDome != nullptr) {
        skyDome->Render();
    }
    VisualFxImageSpace::Instance()->OnBackgroundRendered();
}

unsigned World::RenderLevel() {
    RenderQueue* const queue = RenderQueue::Instance();
    if (activeLevel != nullptr) {
        activeLevel->Render();
    }
    const unsigned queued = queue->GetOpaqueCount() + queue->GetTransparentCount();
    queue->Flush(FLUSH_OPAQUE);
    SpectatorSettings::Instance()->RenderShadows();
    return queued;
}

void World::RenderTransparent() {
    RenderQueue::Instance()->Flush(FLUSH_TRANSPARENT);
}

FogHorizon World::ActiveFogHorizon() const {
    return activeLevel != nullptr ? activeLevel->fogHorizon : FogHorizon();
}

void World::SetCameraPosition(const Vector3& position) {
    if (activeLevel != nullptr) {
        activeLevel->SetCameraPosition(position);
    }
}

bool World::IsLodName(const char* name) {
    if (name == nullptr) {
        return false;
    }
    const size_t length = std::strlen(name);
    if (length < MIN_LOD_NAME_LENGTH || !IsDigit(name[length - 1])) {
        return false;
    }
    const char* suffix = name + length - 1;
    if (IsLetterNoCase(suffix[-1], 'L')) {
        return true;
    }
    return suffix[-4] == '_' && IsLetterNoCase(suffix[-3], 'L') && IsLetterNoCase(suffix[-2], 'O') &&
           IsLetterNoCase(suffix[-1], 'D');
}

String World::GetLodId(const char* name, bool& isLodName) {
    isLodName = IsLodName(name);
    if (!isLodName) {
        return String();
    }
    const char* idEnd = name + std::strlen(name) - 1;
    const char* idStart = name;
    for (const char* c = name; c != idEnd; ++c) {
        if (*c == '|') {
            idStart = c + 1;
        }
    }
    String id;
    id.CopyFrom(idStart, static_cast<u32>(idEnd - idStart));
    return id;
}
