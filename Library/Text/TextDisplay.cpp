/*
 * Keeps the font registry, the current style and its stack, and measures, lays out and draws text.
 * Init needs the graphics manager: it decides avoidScaling from the render device, then calls
 * Reset. Draw and GetTextArea lay the text out into tokenContainer and clear it afterwards; only
 * Layout leaves the tokens for GetTokens.
 */
#include "Library/Text/TextDisplay.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Text/Font.h"

namespace {

constexpr int STYLE_STACK_ROOM = 16;
const Color RESET_COLOR(40.0f / 255.0f, 40.0f / 255.0f, 40.0f / 255.0f, 1.0f);

}  // namespace

void TextDisplay::Init() {
    const GraphicsManager* graphics = GraphicsManager::Instance();
    const RenderDevice* device = graphics->GetRenderDevice();
    // Without a render device avoidScaling stays false.
    avoidScaling = device != nullptr && (device->IsNtscMode() || device->Is60HzMode());
    Reset();
}

void TextDisplay::Reset() {
    // An unregistered "default" keeps the current font.
    if (HasFont("default")) {
        SetFont("default");
    }
    fontStyle.textColor[0] = RESET_COLOR;
    fontStyle.textColor[1] = RESET_COLOR;
    fontStyle.scaleX = 1.0f;
    fontStyle.scaleY = 1.0f;
    fontStyle.hasGradient = false;
    horizontalAlignment = LEFT;
    verticalAlignment = TOP;
    globalScaleX = 1.0f;
    globalScaleY = 1.0f;
    // Styles pushed earlier are dropped without being popped.
    fontStyleStack.clear();
    fontStyleStack.reserve(STYLE_STACK_ROOM);
    rotation = 0.0f;
    rotationCenter = Vector2();
    rotationMatrix = Matrix3::IDENTITY;
    minLineHeight = 0.0f;
    tokenContainer.clear();
    // Unlike the per-frame clear, this gives back the token storage.
    tokenContainer.shrink_to_fit();
    tokenText.clear();
    tokenText.shrink_to_fit();
    lastMaterial = nullptr;
}

void TextDisplay::Exit() {
    // Only the pointers are forgotten; no Font is deleted here.
    fonts.clear();
    // The names reported go with the registry they were missing from.
    reportedFonts.clear();
    fontStyle.font = nullptr;
    fontStyleStack.clear();
    fontStyleStack.shrink_to_fit();
}

void TextDisplay::AddFont(const char* name, Font* font) {
    // A name registered twice points to the later font. The first font added becomes current while
    // none is.
    fonts[name] = font;
    if (fontStyle.font == nullptr) {
        fontStyle.font = font;
    }
}

// A null name is looked up as the empty string.
Font* TextDisplay::FindFont(const char* name) const { return FontNamed(name != nullptr ? name : ""); }

Font* TextDisplay::FontNamed(std::string_view name) const {
    const auto found = fonts.find(name);
    return found != fonts.end() ? found->second : nullptr;
}

void TextDisplay::SetFont(const char* name) { SelectFont(name != nullptr ? name : ""); }

void TextDisplay::SelectFont(std::string_view name) {
    Font* font = FontNamed(name);
    if (font != nullptr) {
        fontStyle.font = font;
        return;
    }
    // Each missing name is warned about once, until Exit clears the set.
    if (reportedFonts.find(name) == reportedFonts.end()) {
        const std::string key(name);
        reportedFonts.insert(key);
        Warning("Text font <%s> is not registered; the current font is kept\n", key.c_str());
    }
}

void TextDisplay::PushStyle() { fontStyleStack.push_back(fontStyle); }

// Popping an empty stack leaves the current style as it is.
void TextDisplay::PopStyle() {
    if (fontStyleStack.empty()) {
        return;
    }
    fontStyle = fontStyleStack.back();
    fontStyleStack.pop_back();
}

void TextDisplay::UpdateRotMatrix() {
    const Matrix3 toCentre(1, 0, 0, 0, 1, 0, -rotationCenter.x, -rotationCenter.y, 1);
    const Matrix3 back(1, 0, 0, 0, 1, 0, rotationCenter.x, rotationCenter.y, 1);
    // Moves the centre to the origin, rotates, and moves it back; callers run this after changing
    // rotation or rotationCenter.
    rotationMatrix = toCentre * Matrix3::CreateRotationZ(rotation) * back;
}

float TextDisplay::GetTextWidth(const char* text) const {
    const Font* font = fontStyle.font;
    if (font == nullptr || text == nullptr) {
        return 0.0f;
    }
    const Font* renderFont = fontStyle.GetRenderFont();
    float sx = 0.0f;
    float sy = 0.0f;
    fontStyle.GetScale(sx, sy);
    sx *= globalScaleX;
    float width = 0.0f;
    for (const char* c = text; *c != 0; ++c) {
        // Every character, the last included, adds spacingX and the style's spacing. Two
        // characters 10 wide with spacingX 1, spacing 0 and scale 1 measure 22 before kerning.
        width += sx * (font->spacingX + font->GetCharWidth(u8(*c), false) + float(fontStyle.spacing));
        if (c[1] != 0) {
            // The pair is read from c and c[1]. The drawing font's kerning is added when it
            // differs from the style's font, as DrawGlyphs does.
            float kerning = font->GetKerning(c);
            if (renderFont != font && renderFont != nullptr) {
                kerning += renderFont->GetKerning(c);
            }
            width += kerning * sx;
        }
    }
    return width;
}

float TextDisplay::GetTextHeight(const char* /*text*/) const {
    const Font* font = fontStyle.font;
    if (font == nullptr) {
        return minLineHeight;
    }
    float sx = 0.0f;
    float sy = 0.0f;
    fontStyle.GetScale(sx, sy);
    // One line's height whatever the text, never below minLineHeight.
    const float height = (font->fontHeight + font->spacingY) * sy * globalScaleY;
    return height > minLineHeight ? height : minLineHeight;
}

void TextDisplay::Draw(const char* text, float x, float y) {
    // x and y are offsets from displayRect's corner, and the rectangle keeps displayRect's size.
    Draw(text, FRect(displayRect.x + x, displayRect.y + y, displayRect.width, displayRect.height));
}

void TextDisplay::Draw(const char* text, const FRect& rect) {
    Render2d* render = Render2d::Instance();
    // The 2D rendering is begun around the whole draw, so no glyph batch has to begin its own.
    render->Begin(true, true);
    Layout(text, rect);
    DrawTokens(Vector2(rect.x, rect.y));
    // The tokens are cleared after drawing, so GetTokens finds none after Draw.
    tokenContainer.clear();
    render->End();
}

void TextDisplay::Layout(const char* text, const FRect& rect) {
    tokenContainer.clear();
    ParseText(text);
    DoLayout(rect);
}

FRect TextDisplay::GetTextArea(const char* text) {
    Layout(text, displayRect);
    bool any = false;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    for (const TextToken& token : tokenContainer) {
        if (token.type != TEXTTOKEN_TEXT) {
            continue;
        }
        const FRect& a = token.screenArea;
        // The first text token sets all four edges; later ones only widen them. With no text token
        // the result is an empty rectangle.
        left = !any || a.x < left ? a.x : left;
        top = !any || a.y < top ? a.y : top;
        right = !any || a.x + a.width > right ? a.x + a.width : right;
        bottom = !any || a.y + a.height > bottom ? a.y + a.height : bottom;
        any = true;
    }
    tokenContainer.clear();
    return any ? FRect(left, top, right - left, bottom - top) : FRect();
}
