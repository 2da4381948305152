#pragma once
#include "Library/Math/Matrix3.h"
#include "Library/Math/Vector2.h"
#include "Library/Text/FontStyle.h"
#include "Library/Text/TextToken.h"
#include "Library/Util/FRect.h"
#include "Library/Util/Singleton.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Font;
class Material;

// The game's one text renderer. A text with inline tags is split into words, spaces and tags;
// the style tags (scale, colour, gradient, italic, offset, spacing, font) are applied, every
// piece measured, lines broken to the rectangle's width and aligned as the layout tags and the
// settings below say, and the words drawn as glyph quads, one batch for each run of words that
// draw from one font page. It also keeps the fonts by name and the current style with a style
// stack.
//
// Menus lay out and draw their texts every frame, so a steady text costs no allocation: the
// tokens, their characters, the words and numbers of tags and the alignment stacks live in
// members that keep their room from one call to the next.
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

    // The laying out without drawing, for those that measure and for tests: the tokens and
    // their characters stay until the next call.
    void Layout(const char* text, const FRect& rect);
    const std::vector<TextToken>& GetTokens() const { return tokenContainer; }
    const char* GetText(const TextToken& token) const { return tokenText.data() + token.textStart; }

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

    // A run of text tokens drawn as one batch: [first, end), from one base font and page.
    struct GlyphRun {
        size_t end = 0;
        Font* font = nullptr;
        Font* page = nullptr;
        int quads = 0;
        bool typewriterStopped = false;
    };

    Font* FontNamed(std::string_view name) const;
    void SelectFont(std::string_view name);
    void ParseText(const char* text);
    // Closes the piece collected in tokenText from start on as a token; start moves past it.
    void AddToken(size_t& start, TextTokenType type);
    void PrepareFontStyles();
    // Applies the style tag in tagWords to the current style; false for any other tag.
    bool ApplyStyleTag(Vector2& offset);
    bool IsTag(const TextToken& token, std::string_view name) const;
    std::string_view TagArgument(const TextToken& token) const;
    void PrepareBoundingRectangles();
    void DoLayout(const FRect& rect);
    void LayoutTextY(const FRect& rect, float totalHeight);
    void LayoutTextX(const FRect& rect);
    // The run of tokens of line n from first on: [begin, end); false when the lines are over.
    bool FindLine(size_t& begin, size_t& end, int n) const;
    bool DrawTokens(const Vector2& start);
    // Walks the text tokens from first on that draw from one base font and page, up to where
    // the typewriter stops: counting their quads, or drawing them. counter is the typewriter's.
    GlyphRun WalkRun(size_t first, int& counter, bool draw);
    // The current style's font as drawn: its widescreen twin where scaling is avoided.
    Font* RenderFont() const;
    // The characters of a string of length the typewriter lets through; counts them in counter.
    int TakeCharacters(int& counter, int length) const;
    // The glyph quads of the first n characters of text in the current style, into the open
    // batch.
    void DrawGlyphs(float x, float y, const char* text, int n, const Font& font, const Font& page) const;

    std::map<std::string, Font*, std::less<>> fonts;
    std::set<std::string, std::less<>> reportedFonts;
    std::vector<TextToken> tokenContainer;
    // The characters of the tokens, each piece zero-terminated.
    std::vector<char> tokenText;
    std::vector<std::string_view> tagWords;
    std::vector<float> tagNumbers;
    std::vector<Alignment> lineAlignments;
    std::vector<Alignment> inLineAlignments;
};
