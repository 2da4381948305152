/*
 * Gives an item its own copy of one of its menu's effects. Instantiate clones the named effect,
 * resets it, copies its children and adds it to the item's effect list. Release takes the copy out
 * of the lists of the item and its whole subtree before deleting it. Start, End and Update pass
 * straight to the copy and do nothing when there is none.
 */
#include "Library/Menu/MenuHighlight.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuEffect.h"
#include "Library/Menu/MenuItem.h"

MenuHighlight::~MenuHighlight() {
    delete effect;
}

void MenuHighlight::Instantiate(MenuItem& item, const String& effectName) {
    // Releasing comes first, so a failed lookup below leaves no copy at all rather than the old
    // one.
    Release(item);
    Menu* const menu = item.GetMenu();
    if (menu == nullptr || effectName.IsEmpty()) {
        return;
    }
    bool start = false;
    const MenuEffect* const source = menu->GetEffect(effectName.c_str(), start);
    if (source == nullptr) {
        return;
    }
    effect = source->Clone();
    if (effect == nullptr) {
        return;
    }
    effect->Reset();
    effect->CloneChildrenFrom(*source);
    item.AddEffect(effect);
}

void MenuHighlight::Release(MenuItem& item) {
    if (effect != nullptr) {
        item.RemoveEffect(effect);
        delete effect;
        effect = nullptr;
    }
}

void MenuHighlight::Restore(MenuItem& item) const {
    if (effect != nullptr) {
        item.AddEffect(effect);
    }
}

void MenuHighlight::Start() const {
    if (effect != nullptr) {
        effect->Start();
    }
}

void MenuHighlight::End() const {
    if (effect != nullptr) {
        effect->End();
    }
}

void MenuHighlight::Update(float deltaTime) const {
    if (effect != nullptr) {
        effect->Update(deltaTime);
    }
}
