#pragma once
#include "Game/Hud/HudItem.h"
#include "Library/Util/Color.h"

class MenuText;

// A free-standing HUD text: a MenuText item driven by its value and a style of scale, colour,
// alignment and shadow. The HUD builds one for each text a discipline adds; curling builds
// them on items of its own menu.
class HudText : public HudItem {
public:
    enum Effect : int {
        EFFECT_NONE = 0,
        EFFECT_SHADOW = 1,
        EFFECT_COUNT = 2,
    };

    // The colours the disciplines draw HUD texts in.
    static const Color FOREGROUND;
    static const Color BACKGROUND;

    HudText(MenuItem* item, const String& name, bool dynamic);

    void SetValue(const String& text);
    // The same from a plain text: the value keeps its storage where the text fits it.
    void SetValue(const char* text);
    void SetOpacity(float opacity);
    void SetStyle(float scale, const Color& color, HudItem::Align align, HudText::Effect effect);

    const String& GetValue() const { return value; }

private:
    MenuText* textItem;
    // Not shown until the first SetValue.
    String value = "0";
};
