#pragma once
#include "Library/Util/String.h"

class MenuEffect;
class MenuItem;

// The highlight effect of a button or a switch: the item's own copy of an effect of its
// menu, kept in the item's effect list while the item lives, so that it survives the list
// being cleared, and started and ended as the item is selected and left.
class MenuHighlight {
public:
    MenuHighlight() = default;
    ~MenuHighlight();
    MenuHighlight(const MenuHighlight&) = delete;
    MenuHighlight& operator=(const MenuHighlight&) = delete;

    // Replaces the copy with one of the item's menu's effect of that name; none when the name
    // is empty or the menu has no such effect.
    void Instantiate(MenuItem& item, const String& effectName);
    // Takes the copy out of the item's list and deletes it.
    void Release(MenuItem& item);
    // Puts the copy back into the item's list after the list was emptied.
    void Restore(MenuItem& item) const;
    void Start() const;
    void End() const;
    void Update(float deltaTime) const;
    MenuEffect* Get() const { return effect; }

private:
    MenuEffect* effect = nullptr;
};
