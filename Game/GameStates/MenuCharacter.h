#pragma once
#include "Library/Menu/MenuItem.h"
#include "Library/Util/IRect.h"

class CharacterDisplay;

// The place of a 3D character in a menu: the character is drawn between the items drawn before
// and after this one, into this item's box: its camera's picture is projected onto the box, so
// the figure stands in the box as the camera frames it, on any screen shape. The item owns no
// character; the screens that show one set it and clear it before the character goes.
class MenuCharacter : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuCharacter";

    void DoRender(MenuTraversalState* state) override;

    // The item's box in pixels of the screen given (the 2D pass's viewport), within it.
    IRect BoxOnScreen(const IRect& screen) const;
    // The box's shape as it is seen (width over height): the screen's pixels are stretched to
    // the window's shape, which need not be theirs.
    static float SeenAspect(const IRect& box, const IRect& screen, float windowAspect);

    CharacterDisplay* character = nullptr;
};
