/*
 * Ties an element to its menu item, applies the game's visible and enabled flags to that item, and
 * frees the item at destruction only for a dynamic element.
 */
#include "Game/Hud/HudItem.h"

#include "Library/Debug/Debug.h"

#include <string>

HudItem::HudItem(MenuItem* item, const String& name, bool dynamic) : item(item), dynamic(dynamic), name(name) {}

HudItem::~HudItem() {
    if (dynamic) {
        DeleteOwnedItem();
    }
}

void HudItem::DeleteOwnedItem() {
    if (item == nullptr) {
        return;
    }
    // The item is detached from its parent before deletion; without a parent it is still deleted
    // after the warning, and the pointer is nulled.
    if (MenuItem* const parent = item->GetParent()) {
        parent->RemoveChild(item);
    } else {
        Warning("HudItem::~HudItem: MenuItem has no parent\n");
    }
    delete item;
    item = nullptr;
}

void HudItem::Render2d() {}

void HudItem::Update(float) {}

void HudItem::SetVisible(bool wanted) {
    visible = wanted;
    // The wanted visibility is stored even while disabled, so enabling later can restore it.
    ShowItem(item, enabled && visible);
}

void HudItem::SetEnabled(bool allowed) {
    enabled = allowed;
    // Reapplies the stored wish so the new permission takes effect at once.
    SetVisible(visible);
}

void HudItem::SetRect(Align2d::Anchor anchor, const FRect& rect) {
    if (item == nullptr) {
        return;
    }
    item->alignment.anchor = anchor;
    item->alignment.positionScaled = true;
    item->alignment.sizeScaled = true;
    item->rect.rect = rect;
}

void HudItem::ShowItem(MenuItem* menuItem, bool show) {
    if (menuItem != nullptr) {
        menuItem->SetBoolState(MenuItem::STATE_VISIBLE, show, false);
    }
}

void HudItem::ReportMissing(const char* wanted, const char* className) const {
    Warning("HudItem \"%s\": no %s \"%s\" in the HUD menu; that part of the HUD stays inert\n", name.c_str(),
            className, wanted);
}

void HudItem::ReserveRoom(String& text, unsigned int characters) {
    // Assigning the run of spaces sizes the text's storage for that many characters; Clear then
    // empties the text again.
    const std::string room(characters, ' ');
    text = room.c_str();
    text.Clear();
}
