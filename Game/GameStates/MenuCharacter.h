#pragma once
#include "Library/Menu/MenuItem.h"
#include "Library/Util/IRect.h"

class CharacterDisplay;

// The place of a 3D character in a menu: the character is drawn between the items drawn before
// and after this one, with the camera and lights its owner set for the scene, and only inside
// this item's box. The item owns no character; the screens that show one set it and clear it
// before the character goes.
class MenuCharacter : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuCharacter";

    void DoRender(MenuTraversalState* state) override;

    // The item's box in pixels of the screen given (the 2D pass's viewport), within it.
    IRect BoxOnScreen(const IRect& screen) const;

    CharacterDisplay* character = nullptr;
};
