/*
 * Static helpers with no state of their own that the overlays share for the one menu each wraps.
 * Each call goes to the menu manager, a menu item or the input controller afresh. Most helpers
 * pass over a null menu or item, but Display needs a non-null menu.
 */
#include "Game/Disciplines/OverlayMenu.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"

Menu* OverlayMenu::StillLoaded(Menu* menu, const char* name) {
    // The test is pointer identity, so a different menu loaded under the same name also gives
    // null.
    return menu != nullptr && MenuManager::Instance()->GetMenu(name, false) == menu ? menu : nullptr;
}

void OverlayMenu::Display(Menu* menu, const char* name, bool show) {
    if (show) {
        MenuManager::Instance()->ShowMenu(name, 0, false);
    } else {
        MenuManager::Instance()->CloseMenu(name, MenuManager::CLOSE_KEEP_LOADED, false);
    }
    // menu is dereferenced here, so callers must pass one they have checked.
    menu->menuVisible = show;
}

void OverlayMenu::Unload(Menu* menu, const char* name) {
    if (StillLoaded(menu, name) != nullptr) {
        MenuManager::Instance()->CloseMenu(name, MenuManager::CLOSE_IMMEDIATELY | MenuManager::CLOSE_QUEUED, false);
    }
}

void OverlayMenu::SetVisible(const Menu* menu, const char* item, bool visible) {
    if (menu != nullptr) {
        SetVisible(menu->GetItem(item), visible);
    }
}

void OverlayMenu::SetVisible(MenuItem* item, bool visible) {
    if (item != nullptr) {
        item->SetBoolState(MenuItem::STATE_VISIBLE, visible, false);
    }
}

void OverlayMenu::SetAvailable(MenuItem* item, bool available) {
    if (item != nullptr) {
        item->SetBoolState(MenuItem::STATE_VISIBLE, available, false);
        item->SetBoolState(MenuItem::STATE_ENABLED, available, true);
    }
}

MenuText* OverlayMenu::TextOf(const MenuItem* parent, const char* item) {
    return parent != nullptr ? dynamic_cast<MenuText*>(parent->GetChild(item)) : nullptr;
}

void OverlayMenu::SetText(const MenuItem* parent, const char* item, const char* text) {
    if (MenuText* const label = TextOf(parent, item)) {
        label->text = text;
    }
}

void OverlayMenu::SetText(const MenuItem* parent, const char* item, const char* text, const Color& colour) {
    if (MenuText* const label = TextOf(parent, item)) {
        label->text = text;
        label->textColor = colour;
    }
}

bool OverlayMenu::Gives(int remote, int action) {
    // Any positive reading counts as given.
    return InputController::Instance()->ReadInput(action, remote) > 0.0f;
}

unsigned int OverlayMenu::FirstActivePlayerActions(const int* actions, int count, int shortRemote) {
    const PlayerLogic* const players = PlayerLogic::Instance();
    for (int player = 0; player < PlayerLogic::PLAYER_COUNT; ++player) {
        if (!players->IsActive(player)) {
            continue;
        }
        const int remote = players->GetWiiMote(player);
        // With three actions and a player on shortRemote, only actions[0] and actions[1] are read,
        // so at most bits 0 and 1 come back.
        const int read = remote == shortRemote ? count - 1 : count;
        unsigned int given = 0;
        for (int i = 0; i < read; ++i) {
            if (Gives(remote, actions[i])) {
                given |= 1u << i;
            }
        }
        // The first player with any bit set wins, and later players are not read that frame.
        if (given != 0) {
            return given;
        }
    }
    return 0;
}
