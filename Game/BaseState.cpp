/*
 * Shared lifecycle for the game's states. Init starts the animation system, resets the material,
 * mesh and model attribute managers and then runs the InitCast hook. Exit empties the render
 * queue, watches, rumbles, the per-state sound banks, the state's cast group and the game
 * elements, and stops the animation system last. Update advances timing, rumble, Granny and
 * animation every frame, but game elements only while no pause menu is shown. Most hooks here are
 * empty or answer false, so derived states can override them.
 */
#include "Game/BaseState.h"

#include "Library/Input/ForceFeedback.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Debug/Debug.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/RenderAble.h"
#include "Library/Graphics/3d/MeshAttributesManager.h"
#include "Library/Graphics/3d/ModelAttributesManager.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/MaterialAttributesManager.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/CastManager.h"

#include <cmath>
#include <cstring>

namespace {

// The shared effects and the voice-over bank of start-up.
constexpr unsigned int PERSISTENT_SOUND_GROUPS = 2;

}  // namespace

BaseState::~BaseState() = default;

bool BaseState::Init() {
    AnimationSystem::Instance()->Init();
    // The text layout's reset joins here with the text drawing.
    MaterialAttributesManager::Instance()->Reset();
    MeshAttributesManager::Instance()->Reset();
    ModelAttributesManager::Instance()->Reset();
    // InitCast runs after the attribute managers are reset, so a derived cast is built on empty
    // managers.
    InitCast();
    isInitialized = true;
    return true;
}

bool BaseState::Exit() {
    RenderQueue::Instance()->Clear(0);
    Debug::Instance()->ClearWatches();
    ForceFeedback::Instance()->ResetRumbles();
    AudioRegistry* const registry = AudioRegistry::Instance();
    // UnloadLast removes the most recently loaded bank, so only banks loaded after the first two
    // go; for example, 5 loaded leaves 2 after 3 unloads, and 2 or fewer unloads nothing.
    while (registry->GetLoadedCount() > PERSISTENT_SOUND_GROUPS) {
        registry->UnloadLast();
    }
    CastManager::Instance()->DestroyGroup(Cast::GROUP_GAMESTATE);
    GameElementContainer::Instance()->Destroy();
    AnimationSystem::Instance()->Exit();
    return true;
}

void BaseState::InitSound() {
    const char* const className = GetClassName();
    const String path = String::Create("<CP>\\settings\\%sSfx.txt", className);
    // Registered in GROUP_GAMESTATE, the same group whose cast Exit destroys.
    AudioRegistry::Instance()->Create(className, path.c_str(), Cast::GROUP_GAMESTATE);
}

void BaseState::Reset() {}

bool BaseState::Update(float deltaTime) {
    CalculateFrameRate(deltaTime);
    ForceFeedback::Instance()->Update(deltaTime);
    Granny::Instance()->Update(deltaTime);
    AnimationSystem::Instance()->Update(deltaTime);
    // While the pause menu is shown, only the game elements freeze; frame timing, rumble and
    // animation still advance.
    if (!IsPauseMenuShown()) {
        GameElementContainer::Instance()->Update(deltaTime);
    }
    ShowStatistics();
    return true;
}

bool BaseState::Render() {
    return true;
}

bool BaseState::Render2d() {
    return true;
}

bool BaseState::SystemMessage(const char* name, void* /*data1*/, void* /*data2*/) {
    // A null name is checked before strcmp; the match is exact and case-sensitive.
    if (name != nullptr && std::strcmp(name, "reset") == 0) {
        Reset();
    }
    return false;
}

bool BaseState::OnMessage(int /*message*/, void* /*data*/) {
    return false;
}

bool BaseState::RenderOpaque() {
    GameElementContainer::Instance()->RenderOpaque();
    return true;
}

bool BaseState::RenderTransparent() {
    GameElementContainer::Instance()->RenderTransparent();
    for (RenderAble* object : transparentObjects) {
        object->Render();
    }
    return true;
}

void BaseState::InitCast() {}

bool BaseState::IsPauseMenuShown() const {
    return false;
}

bool BaseState::UpdateMenuInput() {
    return false;
}

// Example: 63 frames of 0.016 s bring frameTime to 1.008, so timeMs = 1000 * 1.008 / 63 = 16.0 and
// frameRate = 63, and the 0.008 left over carries into the next second. A single 2.5 s frame gives
// frameRate 1, timeMs 2500, and 0.5 kept.
void BaseState::CalculateFrameRate(float deltaTime) {
    ++frameCount;
    frameTime += deltaTime;
    if (frameTime > 1.0f) {
        timeMs = 1000.0f * frameTime / static_cast<float>(frameCount);
        frameRate = frameCount;
        frameCount = 0;
        frameTime -= std::trunc(frameTime);
    }
}

void BaseState::ShowStatistics() {}
