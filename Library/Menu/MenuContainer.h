#pragma once
#include "Library/Menu/MenuItem.h"
#include "Library/Util/String.h"

class Menu;

// Shows another whole menu, by name, as a sub-tree of its own menu: the page area of a screen
// whose content changes. The embedded menu stays owned by the menu manager; the container only
// hangs its root item below itself, and a menu embedded elsewhere moves here when grabbed.
// With copyEffects the embedded menu's effects are copied into the host menu under the host's
// name, so that the host's items find them.
class MenuContainer : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuContainer";

    MenuContainer() = default;
    explicit MenuContainer(const String& menuName);
    ~MenuContainer() override;

    void Serialize(Serializer* serializer, const char* section) override;
    void OnMenuLoaded() override;
    void UnloadAssets() override;
    void OnMenuLost(Menu* lostMenu) override;

    // Called after every change of the embedded menu; nothing here.
    virtual void OnEmbeddedMenuChanged();

    // Embeds requestedMenu when it names another menu than the one shown; screens call it
    // after changing requestedMenu.
    void ChangeMenu();
    void GrabMenu(const String& name);
    // Lets the embedded menu go; it stays loaded, and effects copied from it stay.
    void DropMenu();

    Menu* GetEmbeddedMenu() const { return embeddedMenu; }
    MenuItem* GetEmbeddedRootItem() const { return menuRootItem; }
    const String& GetMenuName() const { return menuName; }

    bool copyEffects = true;
    String requestedMenu;

protected:
    void SerializeContainer(Serializer* serializer, const char* section);

private:
    void CopyEffectsFrom(const Menu& source);

    Menu* embeddedMenu = nullptr;
    MenuItem* menuRootItem = nullptr;
    String menuName;
};
