/*
 * Keeps the stacks of one item-tree pass: pointer positions, colour tints and visited items. Reads
 * of the innermost entries answer a neutral value on an empty stack instead of failing.
 */
#include "Library/Menu/MenuTraversalState.h"

#include <algorithm>

namespace {

// Only the reads Tint and TintAdditive bound their channels this way; the stored tints stay
// unbounded.
float Limit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

MenuTraversalState::MenuTraversalState(float deltaTime_, bool isUpdate_)
    : deltaTime(deltaTime_), isUpdate(isUpdate_) {
    inputPosition.reserve(INPUT_RESERVE);
    colorTint.reserve(TINT_RESERVE);
    items.reserve(ITEM_RESERVE);
    itemRects.reserve(ITEM_RESERVE);
}

void MenuTraversalState::Restart(float newDeltaTime, bool newIsUpdate) {
    deltaTime = newDeltaTime;
    isUpdate = newIsUpdate;
    inputPosition.clear();
    colorTint.clear();
    items.clear();
    itemRects.clear();
    menuRectStack.Clear();
}

Color MenuTraversalState::Tint(const Color& color) const {
    if (colorTint.empty()) {
        return color;
    }
    const Color& tint = colorTint.back();
    // For example a red tint of 0.5 on a red of 0.8 gives 0.4, while a tint of 1.5 on 0.8 gives
    // 1.2, which is limited to 1.
    return Color(Limit(tint.red * color.red), Limit(tint.green * color.green), Limit(tint.blue * color.blue),
                 Limit(tint.alpha * color.alpha));
}

Color MenuTraversalState::TintAdditive(const Color& color) const {
    if (colorTint.empty()) {
        return color;
    }
    const Color& tint = colorTint.back();
    // For example 0.7 + 0.6 in one channel gives 1.3, which is limited to 1; tint channels of at
    // least 0 can only lighten.
    return Color(Limit(tint.red + color.red), Limit(tint.green + color.green), Limit(tint.blue + color.blue),
                 Limit(tint.alpha + color.alpha));
}

void MenuTraversalState::PushColor(const Color& color) {
    if (colorTint.empty()) {
        colorTint.push_back(color);
        return;
    }
    const Color& tint = colorTint.back();
    // Each entry holds the whole product of the enclosing tints, so Tint needs only the back entry
    // and a pop brings back the enclosing tint exactly.
    colorTint.push_back(
        Color(tint.red * color.red, tint.green * color.green, tint.blue * color.blue, tint.alpha * color.alpha));
}

void MenuTraversalState::PopColor() {
    if (!colorTint.empty()) {
        colorTint.pop_back();
    }
}

void MenuTraversalState::PushItem(MenuItem* item, const MenuRect& alignedRect) {
    items.push_back(item);
    itemRects.push_back(alignedRect);
}

MenuItem* MenuTraversalState::GetLastItem() const {
    return items.empty() ? nullptr : items.back();
}

MenuRect MenuTraversalState::GetLastItemRect() const {
    return itemRects.empty() ? MenuRect() : itemRects.back();
}

void MenuTraversalState::PopItem() {
    // The two stacks are popped each on its own, so an empty one never stops the other.
    if (!items.empty()) {
        items.pop_back();
    }
    if (!itemRects.empty()) {
        itemRects.pop_back();
    }
}

void MenuTraversalState::PushInput(const Vector2& position) {
    inputPosition.push_back(position);
}

Vector2 MenuTraversalState::GetLastInput() const {
    return inputPosition.empty() ? Vector2() : inputPosition.back();
}

Vector2 MenuTraversalState::GetFirstInput() const {
    return inputPosition.empty() ? Vector2() : inputPosition.front();
}

void MenuTraversalState::PopInput() {
    if (!inputPosition.empty()) {
        inputPosition.pop_back();
    }
}
