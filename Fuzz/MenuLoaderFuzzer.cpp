// Feeds arbitrary bytes to the menu loader as a menu file, then shows the menu, runs a few
// frames of the menu manager over it, prepares every item's event texts and unloads it all.
// Any out-of-bounds access, undefined behaviour, leak, runaway recursion or hang is a finding.

#include "Console/os/HostAllocScope.h"
#include "Library/File/MemFile.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuLoader.h"
#include "Library/Menu/MenuManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

constexpr const char* MENU_NAME = "Fuzzed";

void PrepareTexts(const Menu* menu, const MenuItem* item) {
    for (int type = 0; type < MenuItem::ET_COUNT; ++type) {
        menu->PrepareString(item->GetEventMessage(static_cast<MenuItem::EventType>(type)));
    }
    for (unsigned int i = 0; i < item->GetChildCount(); ++i) {
        PrepareTexts(menu, item->GetChild(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    MemFile file;
    file.OpenMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr);
    MenuManager* const manager = MenuManager::Instance();
    MenuLoader loader;
    Menu* const menu = loader.LoadMenu(MENU_NAME, &file);
    if (menu != nullptr && manager->IsMenuLoaded(MENU_NAME, false)) {
        manager->ShowMenu(MENU_NAME, 0, false);
        for (int frame = 0; frame < 4; ++frame) {
            manager->Update(0.25f);
        }
        if (Menu* shown = manager->GetMenu(MENU_NAME, false)) {
            PrepareTexts(shown, shown->GetRootItem());
            manager->CloseMenu(MENU_NAME, 0, false);
        }
        for (int frame = 0; frame < 4; ++frame) {
            manager->Update(0.25f);
        }
    }
    manager->UnloadAllMenus();
    return 0;
}
