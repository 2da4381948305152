#include "Library/Menu/MenuManager.h"

#include "Library/Sound/SoundEngine.h"

MenuManager::~MenuManager() = default;

void MenuManager::Init() {
    SoundEngine* const sound = SoundEngine::Instance();
    sound->SetSoundGroup(CLICK_SOUND, SoundEngine::SG_MENU);
    sound->SetSoundGroup(HIGHLIGHT_SOUND, SoundEngine::SG_MENU);
    isInitialized = true;
}

void MenuManager::Exit() {
    isInitialized = false;
}

void MenuManager::Update(float /*dt*/) {
    ++updateCount;
}

void MenuManager::Render() {}
