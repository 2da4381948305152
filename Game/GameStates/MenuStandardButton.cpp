/*
 * The standard button takes its textures, frame rectangles and size from its size class, its
 * dialogue flag and buttonScale. After reading, Serialize calls SetDefaultValues, which sets those
 * values again whatever the menu file said.
 */
#include "Game/GameStates/MenuStandardButton.h"
#include "Library/Math/Math.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuText.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>

namespace {

struct Look {
    const char* texture;
    const char* dialogTexture;
    FRect normal;
    FRect highlighted;
};

constexpr const char* SMALLER = "<CP>\\Menu\\<TP>\\Buttons\\button_standard_smaller_<MC>.TGA";

// Any size other than BS_TINY or BS_BIG, including an unknown one, gets the small look. The tiny
// look uses the same texture for dialogue buttons and plain ones.
const Look& LookOf(int size) {
    static const Look tiny = {SMALLER, SMALLER, FRect(3, 2, 172, 60), FRect(259, 1, 172, 60)};
    static const Look big = {"<CP>\\Menu\\<TP>\\Buttons\\button_standard_<MC>.TGA",
                             "<CP>\\Menu\\<TP>\\Buttons\\button_ingame_<MC>.TGA", FRect(3, 4, 363, 60),
                             FRect(515, 3, 363, 60)};
    static const Look small = {"<CP>\\Menu\\<TP>\\Buttons\\button_standard_small_<MC>.TGA",
                               "<CP>\\Menu\\<TP>\\Buttons\\button_ingame_small_<MC>.TGA", FRect(3, 4, 264, 60),
                               FRect(515, 3, 264, 60)};
    switch (size) {
        case MenuStandardButton::BS_TINY:
            return tiny;
        case MenuStandardButton::BS_BIG:
            return big;
        default:
            return small;
    }
}

}  // namespace

// scaleModifier starts at (1, 1) so that SetDefaultValues has a font scale to apply.
MenuStandardButton::MenuStandardButton() : scaleModifier(1.0f, 1.0f) {
    SetDefaultValues();
}

// The fields are read under MenuButton's section name. The key "BigButton" holds the whole size
// class.
void MenuStandardButton::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(MenuButton::CLASS_NAME, section);
    MenuKeys::Update(serializer, "ButtonScale", &buttonScale);
    serializer->Update("DialogButton", &dialogButton);
    serializer->Update("BigButton", &buttonSize);
    MenuKeys::Update(serializer, "FontScaleModifierX", &scaleModifier.x);
    MenuKeys::Update(serializer, "FontScaleModifierY", &scaleModifier.y);
    MenuButton::Serialize(serializer, MenuButton::CLASS_NAME);
    serializer->SectionEnd();
    const bool menuFont =
        staticText->fontName.Compare("menu") == 0 || staticText->fontName.Compare("menu_small") == 0;
    // After reading, a menu or menu_small font whose X modifier is still about 1 gets
    // MENU_FONT_SCALE on both axes. A modifier set to anything else is kept.
    if (serializer->IsReading() && menuFont && std::fabs(scaleModifier.x - 1.0f) <= Math::FLOAT_EPSILON) {
        scaleModifier = Vector2(MENU_FONT_SCALE, MENU_FONT_SCALE);
    }
    SetDefaultValues();
}

// For example, BS_BIG with buttonScale 0.5 gives a box of 181.5 by 30. With a modifier of 1.6 the
// caption scale becomes 0.8.
void MenuStandardButton::SetDefaultValues() {
    SetFrameCount(2);
    const Look& look = LookOf(buttonSize);
    // Both frames share one texture and differ only by their UV rectangle: frame 0 is normal and
    // frame 1 is highlighted.
    for (Frame& frame : frames) {
        frame.textureName = dialogButton ? look.dialogTexture : look.texture;
    }
    frames[0].uvRect = look.normal;
    frames[1].uvRect = look.highlighted;
    staticText->textColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    staticText->fontName = "menu";
    staticText->resolutionScale = true;
    staticText->fontScale = Vector2(scaleModifier.x * buttonScale, scaleModifier.y * buttonScale);
    staticText->textOffset = Vector2(0.0f, 1.0f);
    highlightEffectName = HIGHLIGHT;
    rect.rect.width = buttonScale * look.normal.width;
    rect.rect.height = buttonScale * look.normal.height;
}
