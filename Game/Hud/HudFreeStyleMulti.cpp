/*
 * Shows the freestyle multiplier on the item's text and pops it in size. ShowMultiplicator writes
 * and shows the text at the start scale, and Update then grows it linearly to the target scale for
 * as long as it stays visible. Reset and the constructor hide it.
 */
#include "Game/Hud/HudFreeStyleMulti.h"

#include "Library/Menu/MenuText.h"

#include <algorithm>

namespace {

constexpr unsigned int MULTIPLIER_ROOM = 31;

}  // namespace

HudFreeStyleMulti::HudFreeStyleMulti(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic), textItem(ItemAs<MenuText>()) {
    if (textItem != nullptr) {
        textItem->textId = -1;
        ReserveRoom(textItem->text, MULTIPLIER_ROOM);
    }
    ShowItem(textItem, false);
}

void HudFreeStyleMulti::ShowMultiplicator(float multiplicator) {
    // The timer restarts even without a text, so GetTimer reads zero after each call.
    timer = 0.0f;
    if (textItem == nullptr) {
        return;
    }
    const int whole = static_cast<int>(multiplicator);
    // The tenths are cut, not rounded: 1.57 gives whole 1 and tenths 5, so "x1.5".
    const int tenths = static_cast<int>(10.0f * (multiplicator - static_cast<float>(whole)));
    textItem->text.Format("x%i.%i", whole, tenths);
    SetScale(startScale);
    ShowItem(textItem, true);
}

void HudFreeStyleMulti::Reset() {
    ShowItem(textItem, false);
    timer = 0.0f;
}

void HudFreeStyleMulti::Update(float deltaTime) {
    // SetScale touches the text without a null check; this visibility test is what guards it here.
    if (!IsTextShown()) {
        return;
    }
    timer = std::min(timer + deltaTime, scaleTime);
    // The timer is capped at scaleTime, so at 0.25 s the scale is 0.1 + 1.3 × 0.5 = 0.75 and from
    // 0.5 s on it stays at 1.4.
    SetScale(startScale + (targetScale - startScale) * timer / scaleTime);
}

bool HudFreeStyleMulti::IsTextShown() const {
    return textItem != nullptr && textItem->GetBoolState(MenuItem::STATE_VISIBLE);
}

void HudFreeStyleMulti::SetScale(float scale) { textItem->fontScale = Vector2(scale, scale); }
