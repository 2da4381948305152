#include "Game/Hud/HudText.h"

#include "Library/Menu/MenuText.h"
#include "Library/Text/TextDisplay.h"

namespace {

// The text's alignments by the row and the column of the HUD alignment (a menu file writes
// the vertical ones as 1 top, 0 middle, 2 bottom).
constexpr int VERTICAL_BY_ROW[3] = {TextDisplay::TOP, TextDisplay::CENTER, TextDisplay::BOTTOM};
constexpr int HORIZONTAL_BY_COLUMN[3] = {TextDisplay::LEFT, TextDisplay::CENTER, TextDisplay::RIGHT};

}  // namespace

const Color HudText::FOREGROUND(255, 255, 255, 255);
const Color HudText::BACKGROUND(0, 0, 0, 255);

HudText::HudText(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic), textItem(ItemAs<MenuText>()) {}

void HudText::SetValue(const String& text) {
    SetValue(text.c_str());
}

void HudText::SetValue(const char* text) {
    value = text;
    if (textItem != nullptr) {
        textItem->text = value;
    }
}

void HudText::SetOpacity(float opacity) {
    if (textItem != nullptr) {
        textItem->SetOpacity(opacity);
    }
}

void HudText::SetStyle(float scale, const Color& color, HudItem::Align align, HudText::Effect effect) {
    if (textItem == nullptr) {
        return;
    }
    textItem->fontScale = Vector2(scale, scale);
    textItem->textColor = color;
    // An alignment out of the table keeps the text's own.
    if (align >= ALIGN_TOP_LEFT && align < ALIGN_COUNT) {
        textItem->textVAlign = VERTICAL_BY_ROW[align / 3];
        textItem->textHAlign = HORIZONTAL_BY_COLUMN[align % 3];
    }
    if (effect == EFFECT_SHADOW) {
        textItem->shadowType = MenuText::ST_SHADOW;
    }
}
