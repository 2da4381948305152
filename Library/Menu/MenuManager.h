#pragma once
#include "Library/Base/Object.h"
#include "Library/Message/MessageListener.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <functional>
#include <vector>

class Menu;
class MenuEffect;
class MenuItem;
class MenuLogic;
struct MenuMessage;

// Owns every loaded menu, keeps the stack of visible menus (the last is the front menu, which
// has the focus), closes menus in stages that wait for their fades and hide effect, updates
// the front and the closing menus and draws from the last full-screen menu up, turns the
// active remote's buttons into confirm and back actions, plays the two menu sounds, limits
// the hover rumble, and receives every message menu items send: the built-in commands are
// handled here, every other message is offered to the front menu's logics.
class MenuManager : public Singleton<MenuManager>, public MessageListener, public Object {
public:
    static constexpr const char* CLICK_SOUND = "WSD_CLICK";
    static constexpr const char* HIGHLIGHT_SOUND = "WSD_HIGHLIGHT";
    static constexpr const char* HOVER_RUMBLE = "MenuHover";
    // The hover rumble plays at most this often (seconds).
    static constexpr float RUMBLE_INTERVAL = 0.2f;
    static constexpr int ACTION_CLICK = 38;
    static constexpr int ACTION_BACK = 40;
    static constexpr int ACTION_CONFIRM = 42;

    // Close flags.
    static constexpr int CLOSE_IMMEDIATELY = 1;
    static constexpr int CLOSE_KEEP_LOADED = 2;
    static constexpr int CLOSE_QUEUED = 4;
    // Open flag: no show effect, no fade-in.
    static constexpr int OPEN_IMMEDIATELY = 1;

    enum MenuSound : int {
        MS_CLICK = 1,
        MS_CLOSE = 2,
        MS_REFUSED = 3,
        MS_HIGHLIGHT = 4,
    };

    struct ActiveMenuItem {
        Menu* menu = nullptr;
        bool loaded = false;
        bool visible = false;
    };

    struct MenuCloseItem {
        int flags = 0;
        Menu* menu = nullptr;
        // The hide effect being waited for, or null.
        MenuEffect* effect = nullptr;
    };

    // Opens or closes an overlay game state by name; the program installs these.
    using OverlayHandler = std::function<void(const char* name)>;

    ~MenuManager() override;

    // Puts the click and highlight sounds into the menu sound group, registers the menu
    // classes and creates one instance of every registered menu logic.
    void Init();
    // Destroys the menu logics and unloads every menu.
    void Exit();
    // Menu input, menus, menu logics and menu rumble, in this order; a click is decided after
    // the menus' pass, which finds the item under the pointer of the same frame.
    void Update(float dt);
    // Draws the visible menus from the last full-screen one upwards.
    void Render();

    Menu* ShowMenu(const char* menuName, int openFlags, bool do16Conversion);
    Menu* BringMenuToFront(const char* menuName, bool do16Conversion);
    // Starts the staged close of a loaded menu; nothing for one that is not loaded.
    void CloseMenu(const char* menuName, int closeFlags, bool do16Conversion);
    // Last loaded first.
    void CloseAllMenus(int flags);

    // Opens the menu's archive and reads its file, unless it is loaded.
    Menu* LoadMenu(const char* menuName, bool do16Conversion);
    void UnloadMenu(const char* menuName, bool do16Conversion);
    void UnloadAllMenus();

    Menu* GetMenu(const char* menuName, bool do16Conversion) const;
    bool IsMenuLoaded(const char* menuName, bool do16Conversion) const;
    bool IsMenuVisible(const Menu* menu) const;
    Menu* GetFrontMenu() const;
    bool IsFullScreen() const;
    bool AreEffectsFinished() const;
    bool IsQueuedForDeletion(const Menu* menu) const;
    // The menu's modal item, else its selected item.
    MenuItem* GetReceiverItem(const Menu* menu) const;
    const std::vector<Menu*>& GetVisibleMenus() const { return visibleMenus; }
    unsigned int GetCloseCount() const { return static_cast<unsigned int>(closeMenus.size()); }

    void PlaySfx(MenuSound sound);
    // Plays a named sound at full volume, whatever enableSound says.
    void PlaySfx(const char* sound);
    // Asks for a hover rumble this frame.
    void PlayRumble() { playRumble = true; }
    unsigned int GetRumbleCount() const { return rumbleCount; }

    // Answers a menu message (MenuMessage data) and stores the answer in it.
    bool OnMessage(int message, void* data) override;
    int HandleMessage(int message, MenuMessage* menuMessage);

    // The loader's side.
    Menu* CreateNewActiveMenu(const String& menuName);
    void SetMenuLoaded(Menu* menu);
    void AddToVisibleList(Menu* menu);
    void RemoveFromVisibleList(Menu* menu, bool changeFocus);
    // Whether some member of the persistent cast "Menu" has a name that contains the last
    // '|' component of itemName.
    bool ItemExists(const String& itemName) const;

    // name + "_16" with the conversion asked for on a 16:9 console, else name.
    String ConvertName(const char* name, bool do16Conversion) const;

    // The logic registered under the name, or null.
    MenuLogic* GetLogic(const char* name) const;
    void SetOverlayHandlers(OverlayHandler push, OverlayHandler pop);

    bool IsInitialized() const { return isInitialized; }
    unsigned int GetUpdateCount() const { return updateCount; }

    bool enableSound = true;
    bool invertLeftRight = false;
    bool invertUpDown = true;

private:
    friend class Singleton<MenuManager>;
    MenuManager() = default;

    struct NamedLogic {
        String name;
        MenuLogic* logic = nullptr;
    };

    void CreateMenuLogics();
    void DestroyMenuLogics();
    // The front menu when a click waits for the menus' pass, else null.
    Menu* UpdateInput();
    void UpdateMenus(float deltaTime);
    void ConfirmClick(const Menu* clicked);
    void UpdateLogics(float deltaTime);
    void UpdateRumble(float deltaTime);
    void DoCloseMenu(const char* menuName, int flags, bool checkIfAlreadyQueued, bool do16Conversion);
    // Offers a message to the front menu's logics.
    int OfferToLogics(int message, MenuMessage* menuMessage);
    ActiveMenuItem* FindActive(const Menu* menu);
    ActiveMenuItem* FindActive(const char* exactName);
    // The loaded menu named so regardless of case.
    Menu* FindMenuNoCase(const char* name) const;
    int FindClose(const Menu* menu) const;
    void DestroyMenu(unsigned int activeIndex);
    static String ArchiveName(const char* menuName);
    // The remote of the active cursor, or -1 when no cursor is active.
    static int ActiveRemote();

    bool isInitialized = false;
    unsigned int updateCount = 0;
    std::vector<NamedLogic> menuLogics;
    std::vector<ActiveMenuItem> activeMenus;
    std::vector<Menu*> visibleMenus;
    std::vector<MenuCloseItem> closeMenus;
    float timeSinceLastRumble = 0.0f;
    bool playRumble = false;
    unsigned int rumbleCount = 0;
    OverlayHandler pushOverlay;
    OverlayHandler popOverlay;
};
