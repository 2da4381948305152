#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/Singleton.h"

class String;

// Holds the open menus and the menu logics, reads menu input and draws the menus. So far it
// sets up the menu sounds and counts its passes; the menus, their items, effects and logics
// come with the menus.
class MenuManager : public Singleton<MenuManager>, public Object {
public:
    static constexpr const char* CLICK_SOUND = "WSD_CLICK";
    static constexpr const char* HIGHLIGHT_SOUND = "WSD_HIGHLIGHT";
    // The persistent cast the program keeps the menu manager and its neighbours in.
    static constexpr const char* MENU_CAST = "Menu";

    ~MenuManager() override;

    // Puts the click and highlight sounds into the menu sound group and creates the menu
    // logics.
    void Init();
    // Destroys the menu logics and unloads every menu.
    void Exit();
    // Menu input, menus, menu logics and menu rumble, in this order.
    void Update(float dt);
    // Draws the open menus from the last full-screen one upwards.
    void Render();

    // Whether a member of the cast "Menu" has a name that holds the last '|' component of
    // itemName (the whole name without one), so that a new name built from it would be taken.
    bool ItemExists(const String& itemName) const;

    bool IsInitialized() const { return isInitialized; }
    unsigned int GetUpdateCount() const { return updateCount; }

private:
    friend class Singleton<MenuManager>;
    MenuManager() = default;

    bool isInitialized = false;
    unsigned int updateCount = 0;
};
