/*
 * Draws a menu text item. The string is either the literal text, which the menu prepares when it
 * holds '%', or a text id from the text manager; an animation can cycle through a list of ids
 * instead. Serialization stores the vertical alignment counted from centre, and on a plain read it
 * maps the "menu" font onto fixed sizes. DoUpdate runs the caret blink and the id animation.
 * DoRender sets the shared text display's rotation, alignment, scale, clipping and style from the
 * item's transformed corners, draws the shadow, text and caret, then puts the display back as it
 * found it.
 */
#include "Library/Menu/MenuText.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Math/Math.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cmath>

namespace {

// The vertical block alignments as the display numbers them; files count from centre.
constexpr int FILE_VALIGN_BASE = TextDisplay::CENTER;

// The text frame count as the serializer's mode has it (see the image's frame count).
void UpdateTextFrameCount(Serializer* serializer, std::vector<unsigned int>& frames) {
    // The count is skipped entirely while updating. Otherwise it is kept within 0..MAX_FRAMES, and
    // on reading the list is resized, with new entries set to id 0.
    if (serializer->IsUpdating()) {
        return;
    }
    int count = static_cast<int>(frames.size());
    MenuKeys::Update(serializer, "TextFrameCount", &count, 0, MenuText::MAX_FRAMES);
    if (serializer->IsReading()) {
        frames.resize(static_cast<std::size_t>(count), 0u);
    }
}

// The display's settings that a text changes while it draws, put back afterwards.
struct SavedDisplay {
    // Holds only the fields DoRender sets outside the style push.
    explicit SavedDisplay(const TextDisplay& display)
        : rotation(display.rotation),
          rotationCenter(display.rotationCenter),
          horizontal(display.horizontalAlignment),
          verticalBlock(display.verticalBlockAlignment),
          clipping(display.clipping) {}

    void Restore(TextDisplay& display) const {
        display.rotation = rotation;
        display.rotationCenter = rotationCenter;
        // The matrix is derived from the rotation, so it must be rebuilt after the rotation is put
        // back.
        display.UpdateRotMatrix();
        display.horizontalAlignment = horizontal;
        display.verticalBlockAlignment = verticalBlock;
        display.clipping = clipping;
    }

    float rotation;
    Vector2 rotationCenter;
    TextDisplay::Alignment horizontal;
    TextDisplay::Alignment verticalBlock;
    bool clipping;
};

// Both gradient colours are set and the gradient is switched off, so the text is one solid colour.
void SetStyleColour(TextDisplay& display, const Color& colour) {
    display.fontStyle.textColor[0] = colour;
    display.fontStyle.textColor[1] = colour;
    display.fontStyle.hasGradient = false;
}

}  // namespace

MenuText::MenuText()
    : textColor(1.0f, 1.0f, 1.0f, 1.0f),
      disabledTextColor(150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f),
      highLightColor(1.0f, 1.0f, 1.0f, 1.0f),
      fontName("normal"),
      fontScale(1.0f, 1.0f),
      shadowColor(0.0f, 0.0f, 0.0f, 1.0f),
      caretColor(0.0f, 0.0f, 0.0f, 1.0f),
      frames(1, 0u) {}

void MenuText::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    MembersSerialize(serializer, section);
    MenuItem::Serialize(serializer, "MenuItem");
    serializer->SectionEnd();
}

void MenuText::MembersSerialize(Serializer* serializer, const char*) {
    serializer->Update("TextID", &textId);
    if (serializeText) {
        MenuKeys::Update(serializer, "Text", text);
    }
    serializer->Section("Animation", "Animation");
    UpdateTextFrameCount(serializer, frames);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        int id = static_cast<int>(frames[i]);
        // Keys are numbered from 1 ("TextID1" for index 0).
        serializer->Update((String("TextID") + String(static_cast<int>(i) + 1)).c_str(), &id);
        frames[i] = static_cast<unsigned int>(id);
    }
    MenuKeys::Update(serializer, "TextAnimation", &animation, TA_NONE, TA_COUNT - 1);
    MenuKeys::Update(serializer, "TextAnimationTime", &animationTime);
    serializer->SectionEnd();
    MenuKeys::Update(serializer, "TextColor", &textColor);
    MenuKeys::Update(serializer, "DisabledTextColor", &disabledTextColor);
    MenuKeys::Update(serializer, "HightlightColor", &highLightColor);
    MenuKeys::Update(serializer, "TextHAlign", &textHAlign, TextDisplay::LEFT, TextDisplay::CENTER);
    // A file value of 0 stands for CENTER; the value is converted back to the display's numbering
    // once it has been read or written.
    int fileVAlign = textVAlign - FILE_VALIGN_BASE;
    MenuKeys::Update(serializer, "TextVAlign", &fileVAlign, 0, TextDisplay::BOTTOM - FILE_VALIGN_BASE);
    textVAlign = fileVAlign + FILE_VALIGN_BASE;
    MenuKeys::Update(serializer, "TextOffset", &textOffset);
    MenuKeys::Update(serializer, "MinLingHeight", &minLineHeight);
    MenuKeys::Update(serializer, "Font", fontName);
    MenuKeys::Update(serializer, "FontScale", &fontScale);
    serializer->Update("DynamicScale", &dynamicScale);
    serializer->Update("ResolutionScale", &resolutionScale);
    MenuKeys::Update(serializer, "ShadowType", &shadowType, ST_NONE, ST_OUTLINE);
    MenuKeys::Update(serializer, "ShadowDist", &shadowDist);
    MenuKeys::Update(serializer, "ShadowColor", &shadowColor);
    serializer->Update("EnableClipping", &enableClipping);
    MenuKeys::Update(serializer, "ClippingArea", &clippingArea);
    serializer->Update("ShowCaret", &showCaret);
    MenuKeys::Update(serializer, "CaretInterval", &caretInterval);
    MenuKeys::Update(serializer, "CaretColor", &caretColor);
    MenuKeys::Update(serializer, "CaretWidth", &caretWidth);
    MenuKeys::Update(serializer, "CaretXOffset", &caretXOffset);
    // Font rules apply only on a plain read, not while updating.
    if (serializer->IsReading() && !serializer->IsUpdating()) {
        ApplyFontRules();
    }
}

void MenuText::ApplyFontRules() {
    // Only the "menu" font is rewritten. A scale below SMALL_MENU_FONT_BELOW picks "menu_small",
    // and both axes are then fixed at MENU_FONT_SCALE. The file's scale therefore only chooses the
    // size.
    if (fontName.Compare("menu") != 0) {
        return;
    }
    if (fontScale.x < SMALL_MENU_FONT_BELOW) {
        fontName = "menu_small";
    }
    fontScale = Vector2(MENU_FONT_SCALE, MENU_FONT_SCALE);
}

void MenuText::DoUpdate(MenuTraversalState* state) {
    if (showCaret) {
        // Each visible or hidden phase lasts about caretInterval.
        caretTimer -= state->deltaTime;
        if (caretTimer < 0.0f) {
            caretTimer = caretInterval;
            caretIsVisible = !caretIsVisible;
        }
    }
    if (animation != TA_NONE) {
        animationTimer += state->deltaTime;
        // The timer restarts at 0, so any time left over is dropped. With animationTime 0.5 and
        // steps of 0.2, a frame advances on the third step, at 0.6.
        if (animationTimer >= animationTime) {
            // An empty cycle has nothing to advance to.
            currentFrame = frames.empty() ? 0 : (currentFrame + 1) % static_cast<int>(frames.size());
            animationTimer = 0.0f;
        }
    }
}

// The id cycle is used only when there is no literal text; otherwise textId is used. -1 stands for
// no text.
int MenuText::EffectiveId() const {
    if (animation != TA_NONE && text.IsEmpty()) {
        // The index may come from a file or a caller: outside the cycle there is no text.
        return currentFrame >= 0 && currentFrame < static_cast<int>(frames.size())
                   ? static_cast<int>(frames[static_cast<std::size_t>(currentFrame)])
                   : -1;
    }
    return textId;
}

// Unlike DrawnText, this always lets the menu prepare a literal, does not check that the id
// exists, and returns a copy.
String MenuText::GetDisplayText() const {
    if (!text.IsEmpty()) {
        return menu != nullptr ? menu->PrepareString(text) : text;
    }
    const int id = EffectiveId();
    return id != -1 ? String(TextManager::Instance()->GetText(id, 0)) : String("");
}

// The reference is to a member, so it stays valid only until the next call.
const String& MenuText::DrawnText() {
    if (!text.IsEmpty()) {
        // Only a text with variables needs the menu to prepare it; any other is copied into the
        // room the last frame's text left.
        if (menu != nullptr && text.Find('%', 0) >= 0) {
            drawn = menu->PrepareString(text);
        } else {
            drawn = text;
        }
        return drawn;
    }
    const int id = EffectiveId();
    drawn = id != -1 && TextManager::Instance()->HasText(id, 0) ? TextManager::Instance()->GetText(id, 0) : "";
    return drawn;
}

// Disabled wins over selected, and selected wins over normal; every colour is tinted by the pass.
Color MenuText::CurrentColor(MenuTraversalState* state) const {
    if (!GetBoolState(STATE_ENABLED)) {
        return state->Tint(disabledTextColor);
    }
    if (IsItemSelected(true)) {
        return state->Tint(highLightColor);
    }
    return state->Tint(textColor);
}

// An item 100×50 drawn at 200×100 gives k = 2. With a 640×480 reference in a 1280×960 window, q =
// 0.5, so the result is 4.
float MenuText::DrawnScale(const Vector2* corners) const {
    const float drawnWidth = (corners[1] - corners[0]).GetLength();
    const float drawnHeight = (corners[2] - corners[1]).GetLength();
    // An item of no width or height keeps the font as it is in that direction rather than
    // dividing by zero.
    const float kx = alignedRect.rect.width != 0.0f ? drawnWidth / alignedRect.rect.width : 1.0f;
    const float ky = alignedRect.rect.height != 0.0f ? drawnHeight / alignedRect.rect.height : 1.0f;
    const float k = std::min(kx, ky);
    const float referenceWidth = std::floor(Align2d::referenceSize.x);
    const float referenceHeight = std::floor(Align2d::referenceSize.y);
    const GraphicsManager* const graphics = GraphicsManager::Instance();
    const float windowWidth = static_cast<float>(graphics->GetWindowWidth());
    const float windowHeight = static_cast<float>(graphics->GetWindowHeight());
    if (windowWidth <= 0.0f || windowHeight <= 0.0f) {
        return k;
    }
    const float qx = referenceWidth / windowWidth;
    const float qy = referenceHeight / windowHeight;
    const float q = qx > qy ? qx : qy;
    return q > 0.0f ? k / q : k;
}

void MenuText::DoRender(MenuTraversalState* state) {
    const int id = EffectiveId();
    TextManager* const texts = TextManager::Instance();
    // There is nothing to draw without a known id, literal text or a caret.
    if ((id == -1 || !texts->HasText(id, 0)) && text.IsEmpty() && !showCaret) {
        return;
    }
    // The text is laid out in the menus' own space: the display corrects every glyph for the
    // pixel aspect as it draws, so correcting the corners here as well would pull texts off
    // the sides of a 4:3 screen towards its middle.
    Vector2 corners[4];
    state->menuRectStack.Transform(alignedRect, corners);
    TextDisplay* const display = TextDisplay::Instance();
    if (!display->ratioCorrection) {
        Align2d::CorrectRatio(corners, 4);
    }
    Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    centre.x += textOffset.x * Align2d::referenceToCurrentScaleUniform.x;
    centre.y += textOffset.y * Align2d::referenceToCurrentScaleUniform.y;
    const Vector2 size((corners[1] - corners[0]).GetLength(), (corners[2] - corners[1]).GetLength());
    const Vector2 edge = corners[1] - corners[0];
    // The angle of the top edge, brought into 0..2π.
    float angle = std::atan2(edge.y, edge.x);
    if (angle < 0.0f) {
        angle += Math::DOUBLE_PI;
    } else if (angle >= Math::DOUBLE_PI) {
        angle -= Math::DOUBLE_PI;
    }
    const Color colour = CurrentColor(state);

    // Saved before any change, so Restore puts back the state from before this item.
    const SavedDisplay saved(*display);
    display->clipping = enableClipping;
    if (enableClipping) {
        display->clipArea = alignment.Apply(clippingArea);
    }
    display->PushStyle();
    display->rotation = angle;
    display->rotationCenter = centre;
    display->UpdateRotMatrix();

    // resolutionScale takes priority over dynamicScale; with neither, the file's scale is used as
    // it is.
    float sx = fontScale.x;
    float sy = fontScale.y;
    float lineHeight = minLineHeight;
    if (resolutionScale) {
        sx *= Align2d::referenceToCurrentScaleUniform.x;
        sy *= Align2d::referenceToCurrentScaleUniform.y;
        lineHeight *= Align2d::referenceToCurrentScaleUniform.y;
    } else if (dynamicScale) {
        const float factor = DrawnScale(corners);
        sx *= factor;
        sy *= factor;
        lineHeight *= factor;
    }
    display->minLineHeight = lineHeight;
    display->fontStyle.scaleX = sx;
    display->fontStyle.scaleY = sy;
    display->horizontalAlignment = static_cast<TextDisplay::Alignment>(textHAlign);
    display->verticalBlockAlignment = static_cast<TextDisplay::Alignment>(textVAlign);
    display->SetFont(fontName.c_str());

    const String& shown = DrawnText();
    // An unrotated box of the drawn size around the centre; the display rotates it about that
    // centre.
    const FRect area(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
    if (shadowType != ST_NONE && !shown.IsEmpty()) {
        // A fading text takes its shadow with it, faster, so that no dark ghost stays behind.
        Color shadow = shadowColor;
        // A text at alpha 0.5 gives its shadow 0.0625 of the shadow colour's alpha.
        shadow.alpha *= colour.alpha * colour.alpha * colour.alpha * colour.alpha;
        SetStyleColour(*display, shadow);
        const float d = shadowDist;
        display->Draw(shown.c_str(), FRect(area.x + d, area.y + d, area.width, area.height));
        // An outline adds the other three diagonal offsets to the first.
        if (shadowType == ST_OUTLINE) {
            display->Draw(shown.c_str(), FRect(area.x - d, area.y - d, area.width, area.height));
            display->Draw(shown.c_str(), FRect(area.x - d, area.y + d, area.width, area.height));
            display->Draw(shown.c_str(), FRect(area.x + d, area.y - d, area.width, area.height));
        }
    }
    SetStyleColour(*display, colour);
    if (!shown.IsEmpty()) {
        display->Draw(shown.c_str(), area);
    }
    if (showCaret && caretIsVisible) {
        RenderCaret(centre, shown);
    }
    // minLineHeight is not in SavedDisplay, so it is cleared here.
    display->minLineHeight = 0.0f;
    display->PopStyle();
    saved.Restore(*display);
}

void MenuText::RenderCaret(const Vector2& centre, const String& shown) const {
    TextDisplay* const display = TextDisplay::Instance();
    const float textWidth = shown.IsEmpty() ? 0.0f : display->GetTextWidth(shown.c_str());
    const float letterWidth = display->GetTextWidth("W");
    // The caret starts half the text's width right of the centre, plus the offset. Its height is
    // the width of "W", centred on the text's middle.
    const FRect caret(centre.x + textWidth * 0.5f + caretXOffset, centre.y - letterWidth * 0.5f, caretWidth,
                      letterWidth);
    // In the glyphs' space: corrected as the display corrects them.
    Render2d::Instance()->RenderBox(display->ratioCorrection ? Align2d::CorrectRatio(caret) : caret, caretColor, true);
}
