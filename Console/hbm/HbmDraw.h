#pragma once
#include "Console/hbm/HbmMenu.h"

namespace hbm {

// Draws the open menu through the graphics library in the menu's units: the title, the
// buttons with the focused one lit, their texts in the built-in font (when the program has
// handed it over), a cursor for every remote that points, and the black-out over all of it.
void DrawMenu(const HbmMenu& menu);

}  // namespace hbm
