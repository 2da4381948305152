#pragma once
#include "Library/Menu/MenuItem.h"

// An invisible node that only carries children, so that a screen can move, fade or hide
// several items together.
class MenuGroup : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuGroup";
};
