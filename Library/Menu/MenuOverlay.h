#pragma once
#include "Library/Menu/MenuItem.h"
#include "Library/Util/Color.h"

// A rectangle shaded between four corner colours, drawn as stored: a menu's fade leaves it
// alone, so a backdrop can stay while the screen over it fades.
class MenuOverlay : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuOverlay";
    enum Corner : int { TOP_LEFT = 0, TOP_RIGHT = 1, BOTTOM_RIGHT = 2, BOTTOM_LEFT = 3, CORNER_COUNT = 4 };

    MenuOverlay();

    void Serialize(Serializer* serializer, const char* section) override;
    void DoRender(MenuTraversalState* state) override;

    Color colors[CORNER_COUNT];
    bool bilinearFiltering = true;
};
