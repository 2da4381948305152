#include "Library/Menu/MenuManager.h"

#include "Library/Base/Object.h"
#include "Library/Serialization/CastAccess.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Util/String.h"

#include <cstring>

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

bool MenuManager::ItemExists(const String& itemName) const {
    const CastAccess* const casts = CastAccess::Installed();
    Cast* const menuCast = casts != nullptr ? casts->GetCast(MENU_CAST) : nullptr;
    if (menuCast == nullptr) {
        return false;
    }
    const char* const name = itemName.c_str();
    const char* const separator = std::strrchr(name, '|');
    const char* const component = separator != nullptr ? separator + 1 : name;
    const u32 count = casts->GetMemberCount(menuCast);
    for (u32 i = 0; i < count; ++i) {
        const CastMember* const member = casts->GetMember(menuCast, i);
        const char* const memberName = member->object != nullptr ? member->object->GetName() : nullptr;
        if (memberName != nullptr && std::strstr(memberName, component) != nullptr) {
            return true;
        }
    }
    return false;
}
