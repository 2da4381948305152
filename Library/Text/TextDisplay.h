#pragma once
#include "Library/Math/Matrix3.h"
#include "Library/Math/Vector2.h"
#include "Library/Text/FontStyle.h"
#include "Library/Text/TextToken.h"
#include "Library/Util/FRect.h"
#include "Library/Util/Singleton.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class Font;
class Material;

// The game's one text renderer. A text with inline tags is split into words, spaces and tags;
// the style tags (scale, colour, gradient, italic, offset, spacing, font) are applied, every
// piece measured, lines broken to the rectangle's width and aligned as the layout tags and the
// settings below say, and each word drawn as one batch of glyph quads. It also keeps the fonts
// by name and the current style with a style stack.
//
// Texts come from the text database and from files: a tag or word longer than
// MAX_TOKEN_LENGTH is cut with a warning, a tag missing its numbers uses only those that are
// there, and a font name that is not registered keeps the current font (reported once).
class TextDisplay : public Singleton<TextDisplay> {
public:
    enum Alignment : int { LEFT = 0, RIGHT = 1, CENTER = 2, TOP = 3, BOTTOM = 4 };
    static constexpr int MAX_TOKEN_LENGTH = 4095;

    ~TextDisplay() override = default;

    void Init();
    void Reset();
    void Exit();

    void AddFont(const char* name, Font* font);
    // An unregistered name keeps the current font; it is reported the first time (after each
    // Exit).
    void SetFont(const char* name);
    bool HasFont(const char* name) const { return FindFont(name) != nullptr; }
    Font* FindFont(const char* name) const;
    void SetDisplayRect(const FRect& rect) { displayRect = rect; }
    void PushStyle();
    void PopStyle();
    void UpdateRotMatrix();

    void Draw(const char* text, float x, float y);
    void Draw(const char* text, const FRect& rect);
    FRect GetTextArea(const char* text);
    float GetTextWidth(const char* text) const;
    float GetTextHeight(const char* text) const;
    // One plain string (no tags) at a position, in the current style.
    void DrawSimple(float x, float y, const char* text, const Vector2& startPosition);
    void SetQuadVertices(Vector2* vertices, const FRect& rect, bool italic, Vector2 unused) const;

    // The laying out without drawing, for those that measure and for tests: the tokens stay
    // until the next call.
    void Layout(const char* text, const FRect& rect);
    const std::vector<TextToken>& GetTokens() const { return tokenContainer; }

    FontStyle fontStyle;
    std::vector<FontStyle> fontStyleStack;
    Alignment horizontalAlignment = LEFT;
    Alignment verticalAlignment = TOP;
    Alignment verticalBlockAlignment = TOP;
    FRect displayRect = FRect(0.0f, 0.0f, 800.0f, 600.0f);
    float globalScaleX = 1.0f;
    float globalScaleY = 1.0f;
    float rotation = 0.0f;
    Vector2 rotationCenter;
    Matrix3 rotationMatrix;
    bool delayedDrawing = false;
    Material* lastMaterial = nullptr;
    FRect clipArea;
    bool clipping = false;
    bool ratioCorrection = true;
    bool constrictCharactersToDisplay = false;
    int currentDisplayedCharacters = 0;
    int maxDisplayedCharacters = -1;
    float minLineHeight = 0.0f;
    bool avoidScaling = false;

private:
    friend class Singleton<TextDisplay>;
    TextDisplay() = default;

    void ParseText(const char* text);
    void AddToken(std::string& word, TextTokenType type);
    void PrepareFontStyles();
    // Applies a style tag to the current style; false for any other tag.
    bool ApplyStyleTag(const std::vector<std::string>& words, Vector2& offset);
    void PrepareBoundingRectangles();
    void DoLayout(const FRect& rect);
    void LayoutTextY(const FRect& rect, float totalHeight);
    void LayoutTextX(const FRect& rect);
    // The run of tokens of line n from first on: [begin, end); false when the lines are over.
    bool FindLine(size_t& begin, size_t& end, int n) const;
    bool DrawTokens(const Vector2& start);

    std::map<std::string, Font*> fonts;
    std::set<std::string> reportedFonts;
    std::vector<TextToken> tokenContainer;
};
