/*
 * Keeps every menu the game has created and decides which are shown, which has focus and how each
 * closes. Three lists share the menus. activeMenus owns each menu together with its loaded and
 * visible flags. visibleMenus orders the shown menus with the front one last, and closeMenus holds
 * closes that wait for a later frame or for a hide effect or fade to end. Each frame reads the
 * front menu's input, advances the close queue and the front menu, confirms a click, then updates
 * the front menu's logics and the rumble. Commands from event strings arrive as messages: the
 * built-in ones are handled here, and every other one is offered to the front menu's logics.
 */
#include "Library/Menu/MenuManager.h"

#include "Console/sc/SC.h"
#include "Library/Base/GenericFactory.h"
#include "Library/File/DataFileSystem.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/KeyboardMenuLogic.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuEffect.h"
#include "Library/Menu/MenuEffectClasses.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuLoader.h"
#include "Library/Menu/MenuLogic.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Message/MessageServer.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/CastAccess.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Sound/SoundEngine.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// The cast that ItemExists searches for item objects.
constexpr const char* MENU_CAST = "Menu";

// The built-in commands of event strings.
enum Command : int {
    COMMAND_SHOW_MENU,
    COMMAND_CLOSE_MENU,
    COMMAND_CLOSE_THIS_MENU,
    COMMAND_CLOSE_FRONT_MENU,
    COMMAND_CLOSE_IMMEDIATELY,
    COMMAND_CLOSE_ALL,
    COMMAND_SELECT,
    COMMAND_PUSH_OVERLAY,
    COMMAND_POP_OVERLAY,
    COMMAND_COUNT,
};

// Must stay in the order of Command: FindCommand returns the index of the matching name as the
// command.
constexpr const char* COMMAND_NAMES[COMMAND_COUNT] = {
    "ShowMenu", "CloseMenu", "CloseThisMenu", "CloseFrontMenu", "CloseImmediately",
    "CloseAll", "Select",    "PushOverlay",   "PopOverlay",
};

int FindCommand(int message) {
    MessageServer* const server = MessageServer::Instance();
    for (int i = 0; i < COMMAND_COUNT; ++i) {
        // Ids are looked up by name on each call; a message that matches no name gives -1, which
        // HandleMessage passes on to the logics.
        if (server->GetMessageId(COMMAND_NAMES[i]) == message) {
            return i;
        }
    }
    return -1;
}

}  // namespace

// At exit the other services may be gone already: menus still held are destroyed without
// sending their strings or closing archives.
MenuManager::~MenuManager() {
    DestroyMenuLogics();
    for (ActiveMenuItem& entry : activeMenus) {
        delete entry.menu;
    }
}

void MenuManager::Init() {
    SoundEngine* const sound = SoundEngine::Instance();
    sound->SetSoundGroup(CLICK_SOUND, SoundEngine::SG_MENU);
    sound->SetSoundGroup(HIGHLIGHT_SOUND, SoundEngine::SG_MENU);
    MenuItem::Register();
    Menu::Register();
    MenuEffectClasses::Register();
    KeyboardMenuLogic::Register();
    // Made after the registrations above, so every class they register is in the factory when the
    // instances are made.
    CreateMenuLogics();
    timeSinceLastRumble = 0.0f;
    playRumble = false;
    isInitialized = true;
}

void MenuManager::Exit() {
    // Logics go first, so the menus closed and unloaded below find no logic to offer messages to.
    DestroyMenuLogics();
    UnloadAllMenus();
    isInitialized = false;
}

void MenuManager::CreateMenuLogics() {
    GenericFactory<MenuLogic>* const factory = GenericFactory<MenuLogic>::Instance();
    for (const char* name : factory->GetClassNames()) {
        // Names that already have an instance are skipped, so calling Init again only adds logics
        // registered since.
        if (GetLogic(name) != nullptr) {
            continue;
        }
        MenuLogic* const logic = factory->Create(name, true);
        if (logic != nullptr) {
            menuLogics.push_back(NamedLogic{String(name), logic});
        }
    }
}

void MenuManager::DestroyMenuLogics() {
    for (NamedLogic& entry : menuLogics) {
        delete entry.logic;
    }
    menuLogics.clear();
}

MenuLogic* MenuManager::GetLogic(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    for (const NamedLogic& entry : menuLogics) {
        if (std::strcmp(entry.name.c_str(), name) == 0) {
            return entry.logic;
        }
    }
    return nullptr;
}

void MenuManager::SetOverlayHandlers(OverlayHandler push, OverlayHandler pop) {
    pushOverlay = std::move(push);
    popOverlay = std::move(pop);
}

// ---- the frame ----

void MenuManager::Update(float dt) {
    ++updateCount;
    // A click is only noted before the menus' pass and confirmed after it, and the logics run
    // after the menus have moved.
    const Menu* const clicked = UpdateInput();
    UpdateMenus(dt);
    ConfirmClick(clicked);
    UpdateLogics(dt);
    UpdateRumble(dt);
}

int MenuManager::ActiveRemote() {
    return Cursors::Instance()->GetActiveCursor();
}

Menu* MenuManager::UpdateInput() {
    Menu* const front = GetFrontMenu();
    // No input is read while any close is pending, so a closing menu cannot be confirmed or backed
    // out of again.
    if (!closeMenus.empty() || front == nullptr || !front->isInteractive || !front->AreInputsEnabled(nullptr)) {
        return nullptr;
    }
    const int remote = ActiveRemote();
    // Without an active cursor no remote is read.
    if (remote < 0) {
        return nullptr;
    }
    const InputController* const input = InputController::Instance();
    // The confirm is read only without a click: the remote's A is both, and read beside a click
    // it would confirm the selected item wherever the pointer clicked.
    if (input->ReadInput(ACTION_CLICK, remote) != 0.0f) {
        return front;
    }
    // Confirm goes to the modal item if there is one, else to the selected item; back is read only
    // when confirm is not pressed.
    if (input->ReadInput(ACTION_CONFIRM, remote) != 0.0f) {
        if (MenuItem* const receiver = GetReceiverItem(front)) {
            receiver->OnConfirmed();
        }
    } else if (input->ReadInput(ACTION_BACK, remote) != 0.0f) {
        front->OnBack();
    }
    return nullptr;
}

// A click confirms the item the pointer is over in the frame of the click. Decided before the
// menus' pass, it took the item hovered in the frame before: a mouse that reached a button and
// clicked between two frames only highlighted it, and a click on an item sliding under a
// resting pointer missed.
void MenuManager::ConfirmClick(const Menu* clicked) {
    // The pass may have closed the menu or put another in front of it.
    if (clicked == nullptr || clicked != GetFrontMenu() || !closeMenus.empty()) {
        return;
    }
    MenuItem* const receiver = GetReceiverItem(clicked);
    // Confirmed only if the pointer was inside this item during this frame's pass.
    if (receiver != nullptr && receiver->inputInsideLastUpdate) {
        receiver->OnConfirmed();
    }
}

void MenuManager::UpdateMenus(float deltaTime) {
    Menu* front = GetFrontMenu();
    // Walked from the back: closes queued during the walk land at the end, above i, and wait for
    // the next frame. The index check skips positions lost when a close removes other entries.
    for (std::size_t i = closeMenus.size(); i-- > 0;) {
        if (i >= closeMenus.size()) {
            continue;
        }
        // A copy, because the entry is erased before DoCloseMenu runs.
        const MenuCloseItem entry = closeMenus[i];
        if (entry.menu == front) {
            // A closing menu is updated through its close entry, not a second time as the front
            // menu.
            front = nullptr;
        }
        // A fading root is waited for, and the menu is still updated so the fade advances.
        if (entry.menu->GetRootItem()->IsFading(true)) {
            entry.menu->Update(deltaTime);
        } else if (entry.effect != nullptr) {
            if (entry.effect->IsFinished()) {
                closeMenus.erase(closeMenus.begin() + static_cast<std::ptrdiff_t>(i));
                // The hide effect has ended. The entry's flags already hold CLOSE_QUEUED, and with
                // CLOSE_IMMEDIATELY added DoCloseMenu goes straight to removing the menu.
                DoCloseMenu(entry.menu->GetName(), entry.flags | CLOSE_IMMEDIATELY, false, false);
            } else {
                entry.menu->Update(deltaTime);
            }
        } else {
            closeMenus.erase(closeMenus.begin() + static_cast<std::ptrdiff_t>(i));
            // An entry from DoCloseMenu's first stage: its flags hold CLOSE_QUEUED, so this call
            // either starts the hide effect and queues a new entry, or closes the menu now.
            DoCloseMenu(entry.menu->GetName(), entry.flags, false, false);
        }
    }
    // A close string may have closed the front menu as well.
    if (front != nullptr && IsMenuVisible(front)) {
        front->Update(deltaTime);
    }
}

void MenuManager::UpdateLogics(float deltaTime) {
    Menu* const front = GetFrontMenu();
    if (front == nullptr) {
        return;
    }
    // Only the logics the front menu names run, in its order; names without an instance are
    // skipped.
    for (unsigned int i = 0; i < front->GetLogicCount(); ++i) {
        if (MenuLogic* logic = GetLogic(front->GetLogic(i)->c_str())) {
            logic->Update(deltaTime);
        }
    }
}

void MenuManager::UpdateRumble(float deltaTime) {
    // The timer runs every frame, so a request after a quiet spell plays at once.
    timeSinceLastRumble += deltaTime;
    if (!playRumble) {
        return;
    }
    // A request is cleared each frame whether it played or not: requests within RUMBLE_INTERVAL of
    // the last rumble are dropped, not delayed.
    playRumble = false;
    if (timeSinceLastRumble > RUMBLE_INTERVAL) {
        const int remote = ActiveRemote();
        if (remote >= 0) {
            ForceFeedback::Instance()->PlaySingularRumble(HOVER_RUMBLE, remote, false);
        }
        ++rumbleCount;
        timeSinceLastRumble = 0.0f;
    }
}

void MenuManager::Render() {
    if (visibleMenus.empty()) {
        return;
    }
    std::size_t first = 0;
    // Drawing starts at the front-most full-screen menu. With visible [A, B full-screen, C] only B
    // and then C are drawn; with no full-screen menu all are drawn, from the back.
    for (std::size_t i = visibleMenus.size(); i-- > 0;) {
        if (visibleMenus[i]->isFullScreen) {
            first = i;
            break;
        }
    }
    for (std::size_t i = first; i < visibleMenus.size(); ++i) {
        visibleMenus[i]->Render();
    }
}

// ---- showing ----

String MenuManager::ConvertName(const char* name, bool do16Conversion) const {
    String converted;
    // On a 16:9 screen "Pause" becomes "Pause_16"; a null name becomes empty.
    if (do16Conversion && SCGetAspectRatio() == SC_ASPECT_RATIO_16x9) {
        converted.Format("%s_16", name != nullptr ? name : "");
    } else {
        converted = name != nullptr ? name : "";
    }
    return converted;
}

String MenuManager::ArchiveName(const char* menuName) {
    String archive;
    // For "Pause" this gives "data/menu_Pause.dat".
    archive.Format("data/menu_%s.dat", menuName != nullptr ? menuName : "");
    return archive;
}

Menu* MenuManager::LoadMenu(const char* menuName, bool do16Conversion) {
    const String name = ConvertName(menuName, do16Conversion);
    // An entry that exists but is not loaded is read again from its file.
    if (Menu* loaded = GetMenu(name.c_str(), false); loaded != nullptr && IsMenuLoaded(name.c_str(), false)) {
        return loaded;
    }
    // The archive for the converted name is opened before the loader reads the menu file.
    DataFileSystem::Instance()->Open(ArchiveName(name.c_str()).c_str(), DataFileSystem::OM_ASYNC,
                                     DataFileSystem::MH_MEM1);
    MenuLoader loader;
    return loader.LoadMenu(name.c_str());
}

Menu* MenuManager::ShowMenu(const char* menuName, int openFlags, bool do16Conversion) {
    if (!IsMenuLoaded(menuName, do16Conversion)) {
        LoadMenu(menuName, do16Conversion);
    }
    Menu* const menu = GetMenu(menuName, do16Conversion);
    ActiveMenuItem* const entry = FindActive(menu);
    if (menu == nullptr || entry == nullptr) {
        return nullptr;
    }
    // The old front loses focus before the push, because after the push GetFrontMenu already
    // returns the new menu.
    if (!entry->visible) {
        entry->visible = true;
        if (Menu* front = GetFrontMenu()) {
            front->OnLostFocus();
        }
        visibleMenus.push_back(menu);
        menu->OnShow((openFlags & OPEN_IMMEDIATELY) != 0);
        menu->OnGotFocus();
    } else {
        // A menu that is already shown is only brought to the front; openFlags are not used then.
        BringMenuToFront(menuName, do16Conversion);
    }
    return menu;
}

Menu* MenuManager::BringMenuToFront(const char* menuName, bool do16Conversion) {
    Menu* const menu = GetMenu(menuName, do16Conversion);
    // A menu not yet shown is shown instead, with no open flags.
    if (menu == nullptr || !IsMenuLoaded(menuName, do16Conversion) || !IsMenuVisible(menu)) {
        return ShowMenu(menuName, 0, do16Conversion);
    }
    Menu* const front = GetFrontMenu();
    if (front == menu) {
        return menu;
    }
    if (front != nullptr) {
        front->OnLostFocus();
    }
    // Moved to the end of the list, which is the front.
    visibleMenus.erase(std::find(visibleMenus.begin(), visibleMenus.end(), menu));
    visibleMenus.push_back(menu);
    menu->OnGotFocus();
    return menu;
}

// ---- closing ----

void MenuManager::CloseMenu(const char* menuName, int closeFlags, bool do16Conversion) {
    // Only loaded menus are found, by name with case ignored; an unknown name does nothing, not
    // even OnBeforeClose.
    Menu* const menu = FindMenuNoCase(menuName);
    if (menu == nullptr) {
        return;
    }
    menu->OnBeforeClose((closeFlags & CLOSE_IMMEDIATELY) != 0);
    DoCloseMenu(menuName, closeFlags, true, do16Conversion);
}

void MenuManager::CloseAllMenus(int flags) {
    // Walked from the back with an index check, because a close may remove entries from
    // activeMenus. With flags 0 each close is only queued, so the menus leave in later frames.
    for (std::size_t i = activeMenus.size(); i-- > 0;) {
        if (i < activeMenus.size()) {
            // A copy: closing may unload the menu and with it its name.
            const String name(activeMenus[i].menu->GetName());
            CloseMenu(name.c_str(), flags, false);
        }
    }
}

void MenuManager::DoCloseMenu(const char* menuName, int flags, bool checkIfAlreadyQueued, bool do16Conversion) {
    Menu* const menu = FindMenuNoCase(menuName);
    if (menu == nullptr) {
        return;
    }
    if (checkIfAlreadyQueued) {
        const int queued = FindClose(menu);
        // A second close of a menu already queued is dropped unless it asks for immediate or
        // queued closing; then this request replaces the old entry.
        if (queued >= 0) {
            if ((flags & (CLOSE_IMMEDIATELY | CLOSE_QUEUED)) == 0) {
                return;
            }
            closeMenus.erase(closeMenus.begin() + queued);
        }
    }
    // First stage: the close is only queued. For example, CloseMenu("Pause", 0) queues
    // {CLOSE_QUEUED}. On the next frame this runs again with CLOSE_QUEUED and starts the menu's
    // hide effect if it has one, and the menu is removed once the effect has finished.
    if ((flags & CLOSE_QUEUED) == 0) {
        closeMenus.push_back(MenuCloseItem{flags | CLOSE_QUEUED, menu, nullptr});
        return;
    }
    bool start = false;
    // GetEffect fills start, which is then passed on to ApplyEffect.
    MenuEffect* const hideEffect =
        menu->hideEffect.IsEmpty() ? nullptr : menu->GetEffect(menu->hideEffect.c_str(), start);
    const bool fading = menu->GetRootItem()->IsFading(true);
    // Second stage: with a hide effect or a running fade the menu stays shown and waits in the
    // queue.
    if ((flags & CLOSE_IMMEDIATELY) == 0 && (hideEffect != nullptr || fading)) {
        if (hideEffect != nullptr) {
            menu->GetRootItem()->ApplyEffect(hideEffect, start);
        }
        closeMenus.push_back(MenuCloseItem{flags, menu, hideEffect});
        return;
    }
    // Third stage: focus passes to the menu below if this one was in front, then the menu closes
    // and is unloaded unless CLOSE_KEEP_LOADED is set.
    RemoveFromVisibleList(menu, true);
    menu->OnClose();
    if (ActiveMenuItem* entry = FindActive(menu)) {
        entry->visible = false;
    }
    if ((flags & CLOSE_KEEP_LOADED) == 0) {
        // A copy: unloading destroys the menu and its name.
        const String name(menu->GetName());
        UnloadMenu(name.c_str(), do16Conversion);
    }
}

void MenuManager::RemoveFromVisibleList(Menu* menu, bool changeFocus) {
    const auto found = std::find(visibleMenus.begin(), visibleMenus.end(), menu);
    if (found == visibleMenus.end()) {
        return;
    }
    // Focus only moves when the front menu goes, and the menu next below it gets the focus.
    if (changeFocus && menu == visibleMenus.back()) {
        menu->OnLostFocus();
        if (visibleMenus.size() >= 2) {
            visibleMenus[visibleMenus.size() - 2]->OnGotFocus();
        }
    }
    visibleMenus.erase(std::find(visibleMenus.begin(), visibleMenus.end(), menu));
}

// ---- loading and unloading ----

Menu* MenuManager::CreateNewActiveMenu(const String& menuName) {
    BeginAllocGroup(ALLOCGROUP_MENU);
    Menu* const menu = new Menu();
    EndAllocGroup();
    menu->SetName(menuName.c_str());
    // Neither loaded nor visible, so FindMenuNoCase and IsMenuLoaded ignore it until the loader
    // calls SetMenuLoaded.
    activeMenus.push_back(ActiveMenuItem{menu, false, false});
    return menu;
}

void MenuManager::SetMenuLoaded(Menu* menu) {
    if (ActiveMenuItem* entry = FindActive(menu)) {
        entry->loaded = true;
    }
}

void MenuManager::AddToVisibleList(Menu* menu) {
    if (menu != nullptr) {
        visibleMenus.push_back(menu);
    }
}

void MenuManager::UnloadMenu(const char* menuName, bool do16Conversion) {
    const String name = ConvertName(menuName, do16Conversion);
    for (unsigned int i = 0; i < activeMenus.size(); ++i) {
        Menu* const menu = activeMenus[i].menu;
        // Only the first loaded menu with the exact name is unloaded.
        if (activeMenus[i].loaded && menu->GetName() != nullptr && std::strcmp(menu->GetName(), name.c_str()) == 0) {
            if (activeMenus[i].visible) {
                RemoveFromVisibleList(menu, true);
                activeMenus[i].visible = false;
            }
            menu->OnBeforeUnload();
            DestroyMenu(i);
            break;
        }
    }
    // The archive is closed even when no menu matched.
    DataFileSystem::Instance()->Close(ArchiveName(menuName).c_str(), false);
}

void MenuManager::DestroyMenu(unsigned int activeIndex) {
    Menu* const menu = activeMenus[activeIndex].menu;
    // The entry is erased and the close queue and visible list are purged before the delete, so no
    // list keeps the deleted pointer.
    activeMenus.erase(activeMenus.begin() + activeIndex);
    // Nothing may keep a menu that is gone.
    closeMenus.erase(std::remove_if(closeMenus.begin(), closeMenus.end(),
                                    [menu](const MenuCloseItem& entry) { return entry.menu == menu; }),
                     closeMenus.end());
    const auto visible = std::find(visibleMenus.begin(), visibleMenus.end(), menu);
    if (visible != visibleMenus.end()) {
        visibleMenus.erase(visible);
    }
    delete menu;
}

void MenuManager::UnloadAllMenus() {
    while (!visibleMenus.empty()) {
        const std::size_t before = visibleMenus.size();
        // A copy: closing destroys the menu and its name.
        const String name(visibleMenus.back()->GetName());
        // Closed from the front, each one at once and unloaded.
        DoCloseMenu(name.c_str(), CLOSE_IMMEDIATELY | CLOSE_QUEUED, false, false);
        // A menu the close did not remove, such as one not loaded and so not found by
        // FindMenuNoCase, is taken off the list directly so the loop ends.
        if (visibleMenus.size() == before) {
            RemoveFromVisibleList(visibleMenus.back(), false);
        }
    }
    while (!activeMenus.empty()) {
        const String name(activeMenus.back().menu->GetName());
        // Only loaded menus get their unload call, but every menu is destroyed and its archive
        // closed.
        if (activeMenus.back().loaded) {
            activeMenus.back().menu->OnBeforeUnload();
        }
        DestroyMenu(static_cast<unsigned int>(activeMenus.size() - 1));
        DataFileSystem::Instance()->Close(ArchiveName(name.c_str()).c_str(), false);
    }
    // Leaves both lists empty, whatever the close and unload calls above added.
    closeMenus.clear();
    visibleMenus.clear();
}

// ---- queries ----

Menu* MenuManager::GetMenu(const char* menuName, bool do16Conversion) const {
    // Matches the exact name, whether the menu is loaded or not.
    const String name = ConvertName(menuName, do16Conversion);
    for (const ActiveMenuItem& entry : activeMenus) {
        if (entry.menu->GetName() != nullptr && std::strcmp(entry.menu->GetName(), name.c_str()) == 0) {
            return entry.menu;
        }
    }
    return nullptr;
}

bool MenuManager::IsMenuLoaded(const char* menuName, bool do16Conversion) const {
    const String name = ConvertName(menuName, do16Conversion);
    for (const ActiveMenuItem& entry : activeMenus) {
        if (entry.menu->GetName() != nullptr && std::strcmp(entry.menu->GetName(), name.c_str()) == 0) {
            // The first entry with that name decides.
            return entry.loaded;
        }
    }
    return false;
}

bool MenuManager::IsMenuVisible(const Menu* menu) const {
    return std::find(visibleMenus.begin(), visibleMenus.end(), menu) != visibleMenus.end();
}

Menu* MenuManager::GetFrontMenu() const {
    return visibleMenus.empty() ? nullptr : visibleMenus.back();
}

bool MenuManager::IsFullScreen() const {
    return std::any_of(visibleMenus.begin(), visibleMenus.end(), [](const Menu* menu) { return menu->isFullScreen; });
}

bool MenuManager::AreEffectsFinished() const {
    return std::all_of(visibleMenus.begin(), visibleMenus.end(),
                       [](const Menu* menu) { return menu->AreEffectsFinished(); });
}

bool MenuManager::IsQueuedForDeletion(const Menu* menu) const {
    return FindClose(menu) >= 0;
}

MenuItem* MenuManager::GetReceiverItem(const Menu* menu) const {
    if (menu == nullptr) {
        return nullptr;
    }
    // A modal item takes the input before the selected item.
    return menu->GetModalItem() != nullptr ? menu->GetModalItem() : menu->GetSelectedItem();
}

MenuManager::ActiveMenuItem* MenuManager::FindActive(const Menu* menu) {
    for (ActiveMenuItem& entry : activeMenus) {
        if (entry.menu == menu) {
            return &entry;
        }
    }
    return nullptr;
}

Menu* MenuManager::FindMenuNoCase(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    for (const ActiveMenuItem& entry : activeMenus) {
        // Unlike GetMenu, this finds only loaded menus, and it ignores case.
        if (entry.loaded && entry.menu->GetName() != nullptr && strcasecmp(entry.menu->GetName(), name) == 0) {
            return entry.menu;
        }
    }
    return nullptr;
}

int MenuManager::FindClose(const Menu* menu) const {
    for (std::size_t i = 0; i < closeMenus.size(); ++i) {
        if (closeMenus[i].menu == menu) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool MenuManager::ItemExists(const String& itemName) const {
    // Only the part after the last '|' is searched for, and as a substring: "Pause|Resume" is
    // found in any object of the menu cast whose name contains "Resume", such as "ResumeButton".
    // Without installed cast access or without that cast the result is false.
    const char* const bar = std::strrchr(itemName.c_str(), '|');
    const char* const component = bar != nullptr ? bar + 1 : itemName.c_str();
    const CastAccess* const casts = CastAccess::Installed();
    Cast* const cast = casts != nullptr ? casts->GetCast(MENU_CAST) : nullptr;
    if (cast == nullptr) {
        return false;
    }
    const u32 count = casts->GetMemberCount(cast);
    for (u32 i = 0; i < count; ++i) {
        const CastMember* const member = casts->GetMember(cast, i);
        const char* const name = member != nullptr && member->object != nullptr ? member->object->GetName() : nullptr;
        if (name != nullptr && std::strstr(name, component) != nullptr) {
            return true;
        }
    }
    return false;
}

// ---- sounds ----

void MenuManager::PlaySfx(MenuSound sound) {
    // enableSound gates only these menu sounds; the overload taking a name always plays.
    if (!enableSound) {
        return;
    }
    if (sound == MS_CLICK) {
        PlaySfx(CLICK_SOUND);
    } else if (sound == MS_HIGHLIGHT) {
        PlaySfx(HIGHLIGHT_SOUND);
    }
}

void MenuManager::PlaySfx(const char* sound) {
    SoundEngine::Instance()->PlaySfx(sound, 1.0f, 0.0f);
}

// ---- messages ----

bool MenuManager::OnMessage(int message, void* data) {
    // The data of every message handled here is taken as a MenuMessage or null.
    MenuMessage* const menuMessage = static_cast<MenuMessage*>(data);
    const int answer = HandleMessage(message, menuMessage);
    if (menuMessage != nullptr) {
        // The answer is written back so the sender can tell -1 from 1, which the bool result
        // cannot.
        menuMessage->returnValue = answer;
    }
    return answer != 0;
}

int MenuManager::HandleMessage(int message, MenuMessage* menuMessage) {
    // A command without data gets an empty parameter. Commands that act on the sender's menu need
    // a sender item that has a menu, and do nothing without one.
    const char* const parameter = menuMessage != nullptr && menuMessage->data != nullptr ? menuMessage->data : "";
    Menu* const senderMenu =
        menuMessage != nullptr && menuMessage->sender != nullptr ? menuMessage->sender->GetMenu() : nullptr;
    // Each built-in command answers 1 even when it had nothing to do, so the logics never see it.
    switch (FindCommand(message)) {
        case COMMAND_SHOW_MENU:
            ShowMenu(parameter, 0, false);
            return 1;
        case COMMAND_CLOSE_MENU:
            CloseMenu(parameter, 0, false);
            return 1;
        case COMMAND_CLOSE_THIS_MENU:
            if (senderMenu != nullptr) {
                // A copy of the name, because closing may unload the menu.
                const String name(senderMenu->GetName());
                CloseMenu(name.c_str(), 0, false);
            }
            return 1;
        case COMMAND_CLOSE_FRONT_MENU:
            // With no menu shown there is nothing to close.
            if (Menu* front = GetFrontMenu()) {
                const String name(front->GetName());
                CloseMenu(name.c_str(), 0, false);
            }
            return 1;
        case COMMAND_CLOSE_IMMEDIATELY:
            CloseMenu(parameter, CLOSE_IMMEDIATELY, false);
            return 1;
        case COMMAND_CLOSE_ALL:
            CloseAllMenus(0);
            return 1;
        case COMMAND_SELECT:
            if (senderMenu != nullptr) {
                senderMenu->Select(parameter, true);
            }
            return 1;
        case COMMAND_PUSH_OVERLAY:
            if (pushOverlay) {
                pushOverlay(parameter);
            }
            return 1;
        case COMMAND_POP_OVERLAY:
            if (popOverlay) {
                popOverlay(parameter);
            }
            return 1;
        default:
            return OfferToLogics(message, menuMessage);
    }
}

int MenuManager::OfferToLogics(int message, MenuMessage* menuMessage) {
    Menu* const front = GetFrontMenu();
    if (front == nullptr) {
        return 0;
    }
    // Logics are asked in the front menu's order until one answers 1 or -1. Any other answer is
    // passed on, and the answer of the last logic asked is returned, or 0 when none is asked.
    int answer = 0;
    for (unsigned int i = 0; i < front->GetLogicCount(); ++i) {
        MenuLogic* const logic = GetLogic(front->GetLogic(i)->c_str());
        if (logic == nullptr) {
            continue;
        }
        answer = logic->OnMenuMessage(message, menuMessage);
        if (answer == 1 || answer == -1) {
            break;
        }
    }
    return answer;
}
