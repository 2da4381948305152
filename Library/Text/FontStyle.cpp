/*
 * Gives the scale a style is drawn at, divided by 0.625 for the fonts registered as "normal" and
 * "normal_small" (1 becomes 1.6), and the font to draw with: the widescreen twin while the device
 * is widescreen, else the style's font.
 */
#include "Library/Text/FontStyle.h"

#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"

namespace {

constexpr float BODY_FONT_SIZE = 0.625f;

}  // namespace

void FontStyle::GetScale(float& sX, float& sY) const {
    sX = scaleX;
    sY = scaleY;
    if (font == nullptr) {
        return;
    }
    TextDisplay* display = TextDisplay::Instance();
    if (font == display->FindFont("normal") || font == display->FindFont("normal_small")) {
        sX /= BODY_FONT_SIZE;
        sY /= BODY_FONT_SIZE;
    }
}

Font* FontStyle::GetRenderFont() const {
    if (font != nullptr && font->widescreenFont != nullptr && RenderDevice::IsWideScreen()) {
        return font->widescreenFont;
    }
    return font;
}
