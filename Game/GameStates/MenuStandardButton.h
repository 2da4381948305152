#pragma once
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuButton.h"

// The game's standard button: its textures, frames, caption style and size follow from a size
// class, the dialogue look and a scale, in the current colour theme, whatever else its menu
// file says.
class MenuStandardButton : public MenuButton {
public:
    static constexpr const char* CLASS_NAME = "MenuStandardButton";
    static constexpr const char* HIGHLIGHT = "GHighlight";
    // The old screens' menu font is drawn larger than the other fonts.
    static constexpr float MENU_FONT_SCALE = 1.6f;

    enum ButtonSize : int { BS_TINY = 0, BS_SMALL = 1, BS_BIG = 2, BS_COUNT = 3 };

    MenuStandardButton();

    void Serialize(Serializer* serializer, const char* section) override;
    // Applies the size class, the look, the scale and the theme.
    void SetDefaultValues();

    float buttonScale = 1.0f;
    bool dialogButton = false;
    int buttonSize = BS_SMALL;
    Vector2 scaleModifier;
};
