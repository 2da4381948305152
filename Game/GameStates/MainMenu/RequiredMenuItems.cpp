/*
 * Checks a loaded menu for what its screen depends on, and stops the game through FatalError on
 * the first lack, naming the menu file. RequireItems looks up each name. RequireMessages searches
 * the item tree from the root, depth first, for any event of any item sending each message. A null
 * menu fails the first check, while an empty list passes.
 */
#include "Game/GameStates/MainMenu/RequiredMenuItems.h"

#include "Library/Debug/Debug.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuLoader.h"
#include "Library/Util/String.h"

#include <strings.h>

void RequiredMenuItems::RequireMessages(const Menu* menu, const char* menuName,
                                        std::initializer_list<const char*> messages) {
    const MenuItem* const root = menu != nullptr ? menu->GetRootItem() : nullptr;
    for (const char* message : messages) {
        if (!SendsMessage(root, message)) {
            Stop(menuName, message);
        }
    }
}

void RequiredMenuItems::RequireItems(const Menu* menu, const char* menuName, std::initializer_list<const char*> items) {
    for (const char* item : items) {
        // A null menu counts as missing, so the first name stops the game.
        if (menu == nullptr || menu->GetItem(item) == nullptr) {
            Stop(menuName, item);
        }
    }
}

bool RequiredMenuItems::SendsMessage(const MenuItem* item, const char* message) {
    if (item == nullptr) {
        return false;
    }
    // Every event type of an item is checked before its children are searched.
    for (int type = 0; type < MenuItem::ET_COUNT; ++type) {
        // Messages are matched as the screens' message ids match them: case ignored.
        if (strcasecmp(item->GetEventMessage(static_cast<MenuItem::EventType>(type)).c_str(), message) == 0) {
            return true;
        }
    }
    for (unsigned int child = 0; child < item->GetChildCount(); ++child) {
        if (SendsMessage(item->GetChild(child), message)) {
            return true;
        }
    }
    return false;
}

void RequiredMenuItems::Stop(const char* menuName, const char* missing) {
    const String path = MenuLoader::GetMenuPath(menuName);
    // The path named is the one MenuLoader gives for the menu name, so the player sees which file
    // to blame.
    FatalError("The menu file %s is damaged or missing (no \"%s\"): the game cannot go on.", path.c_str(), missing);
}
