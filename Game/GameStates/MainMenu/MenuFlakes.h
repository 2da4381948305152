#pragma once
#include "Library/Menu/MenuItem.h"

class SnowFlakes;

// A menu item that shows snow flakes over the menu: it owns the flakes, updates and draws
// them with the menu, and carries their settings in the menu file.
class MenuFlakes : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuFlakes";

    MenuFlakes();
    ~MenuFlakes() override;
    MenuFlakes(const MenuFlakes&) = delete;
    MenuFlakes& operator=(const MenuFlakes&) = delete;

    // Registers the class in the item and the Object factories (once), so that menu files
    // create it by name.
    static void Register();

    void Serialize(Serializer* serializer, const char* section) override;
    void DoUpdate(MenuTraversalState* state) override;
    void DoRender(MenuTraversalState* state) override;

    SnowFlakes* flakes = nullptr;  // owned
};
