#pragma once
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

#include <vector>

// A text centred in the item's rectangle and turned with it: a text of the text database, a
// literal text with the menu's variables, or a cycle of database texts; with a drop shadow or
// an outline and a blinking caret for texts being typed. The font grows and shrinks with the
// item as drawn, so a text keeps its place in a scaled or wide screen.
class MenuText : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuText";
    // Far more texts than any cycle shows; a file asking for more gets this many.
    static constexpr int MAX_FRAMES = 256;
    // The old screens' menu font, drawn smaller than its twin in the small font: below this x
    // scale a text reads better in the small one.
    static constexpr float SMALL_MENU_FONT_BELOW = 0.95f;
    static constexpr float MENU_FONT_SCALE = 1.6f;

    enum ShadowType : int { ST_NONE = 0, ST_SHADOW = 1, ST_OUTLINE = 2 };
    enum TextAnimation : int { TA_NONE = 0, TA_SLIDESHOW = 1, TA_COUNT = 2 };

    MenuText();
    ~MenuText() override = default;

    void Serialize(Serializer* serializer, const char* section) override;
    // The text's keys without a section of their own; buttons and switches read their captions
    // with it.
    void MembersSerialize(Serializer* serializer, const char* section);
    void DoUpdate(MenuTraversalState* state) override;
    void DoRender(MenuTraversalState* state) override;

    // The string shown, with the menu's variables expanded.
    String GetDisplayText() const;
    void SetFrame(int frame) { currentFrame = frame; }
    void SetOpacity(float opacity) { textColor.alpha = opacity; }

    String text;
    int textId = -1;
    int textHAlign = 2;
    int textVAlign = 2;
    Color textColor;
    Color disabledTextColor;
    Color highLightColor;
    String fontName;
    Vector2 fontScale;
    bool dynamicScale = true;
    bool resolutionScale = false;
    bool serializeText = true;
    bool enableClipping = false;
    FRect clippingArea;
    Vector2 textOffset;
    int shadowType = ST_NONE;
    float shadowDist = 1.0f;
    Color shadowColor;
    bool showCaret = false;
    float caretInterval = 0.4f;
    bool caretIsVisible = false;
    float caretTimer = 0.0f;
    Color caretColor;
    float caretWidth = 3.0f;
    float caretXOffset = 4.0f;
    int currentFrame = 0;
    std::vector<unsigned int> frames;
    int animation = TA_NONE;
    float animationTime = 1.5f;
    float animationTimer = 0.0f;
    float minLineHeight = 0.0f;

private:
    // The database id shown: the cycle's current entry while a cycle runs over an empty
    // literal text, else textId; -1 for none.
    int EffectiveId() const;
    // The text as drawn: the literal text expanded, else the database text of the id. Kept in
    // drawn, whose room the next frame's text reuses, so a steady text draws without
    // allocating.
    const String& DrawnText();
    Color CurrentColor(MenuTraversalState* state) const;
    // The font scale's factor for the item's drawn size.
    float DrawnScale(const Vector2* corners) const;
    void ApplyFontRules();
    void RenderCaret(const Vector2& centre, const String& shown) const;

    String drawn;
};
