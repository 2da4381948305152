/*
 * Builds the standard back button. The constructor and every serialize call apply the fixed look
 * afterwards, so a menu file can change only the caption's scale and whatever ApplyDefaults leaves
 * alone.
 */
#include "Library/Menu/MenuBackButton.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuText.h"
#include "Library/Serialization/Serializer.h"

namespace {

constexpr float CAPTION_SCALE = 0.8f;

}  // namespace

MenuBackButton::MenuBackButton() {
    ApplyDefaults();
}

void MenuBackButton::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(MenuButton::CLASS_NAME, section);
    MenuKeys::Update(serializer, "ButtonScale", &buttonScale);
    MenuButton::Serialize(serializer, MenuButton::CLASS_NAME);
    serializer->SectionEnd();
    // This runs after the base keys are read, so ApplyDefaults overwrites the file's frames,
    // texture, colour, alignment, rectangle and "Back" event; only buttonScale reaches the look.
    ApplyDefaults();
}

void MenuBackButton::ApplyDefaults() {
    SetFrameCount(2);
    for (Frame& frame : frames) {
        frame.textureName = TEXTURE;
    }
    frames[0].uvRect = FRect(0.0f, 0.0f, 128.0f, 64.0f);
    frames[1].uvRect = FRect(128.0f, 0.0f, 128.0f, 64.0f);
    staticText->textColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    // With the default buttonScale of 1 the caption is drawn at 0.8, and a file scale of 1.5 gives
    // 1.2.
    staticText->fontScale = Vector2(CAPTION_SCALE * buttonScale, CAPTION_SCALE * buttonScale);
    alignment.anchor = Align2d::ANCHOR_NONE;
    alignment.leftAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
    alignment.topAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
    alignment.widthAlign = Align2d::SIZE_FIXED_WITH_RATIO_INVERSE;
    alignment.heightAlign = Align2d::SIZE_FIXED_WITH_RATIO_INVERSE;
    rect.rect = FRect(200.0f, 460.0f, 100.0f, 50.0f);
    disableSound = true;
    SetEventMessage(ET_CONFIRMED, "Back");
}
