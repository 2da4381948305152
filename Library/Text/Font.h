#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Graphics/Material.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

#include <array>
#include <map>
#include <vector>

class Image;
class Texture;

// A bitmap font: one texture page with every glyph, the glyph rectangles by character code
// and the metrics the text layout needs. It comes from a prepared fnt file beside its page
// image, or, when there is none, from a strip image of glyphs side by side with a small info
// file; the strip's glyphs are found by their empty columns and packed into a page here.
//
// Every file read is outside data: a font file whose counts run past its bytes, or a strip
// with more glyphs than the table holds, is reported and loads no more than is there.
class Font {
public:
    struct CharDefinition {
        s16 yOffset = 0;
        u16 characterCode = 0;
        FRect rect;  // on the page, in pixels
    };

    // A to Z, a to z, 0 to 9, the punctuation and the accented letters of the game's code page.
    static const char CHARSET_EUROPE[];
    // Character codes are single bytes.
    static constexpr int MAX_GLYPHS = 256;
    // Only this much of a font data file is read.
    static constexpr int MAX_DATA_BYTES = 10000;
    static constexpr u32 DATA_VERSION = 0x10000;
    static constexpr float WIDESCREEN_SCALE = 1.285937f;

    Font();
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads the font whose glyph image is filename (a full path with backslashes); false,
    // reported, when neither its data file nor its image can be found.
    bool Create(const char* filename, const char* characterSet);

    // The glyph drawn for c, with the fallbacks ? and X; null below 32 or without a fallback.
    const CharDefinition* FindCharDefinition(int c) const;
    float GetCharWidth(int c, bool ignoreNumberRule) const;
    bool GetCharData(int c, float& width, float& realWidth, FRect& srcRect, FRect& destRect) const;
    float GetFontHeight() const { return fontHeight; }
    // The kerning of the first two characters of pair; 0 for a pair the font does not list.
    float GetKerning(const char* pair) const;

    // The pieces of loading, each over data already in memory.
    // Parses a font data file's bytes; false, reported, for a file whose counts run past it.
    bool ReadFontData(u8* data, int size);
    // Finds the glyphs of a strip image of four bytes per pixel.
    bool FindCharacterPositions(const Image& strip);
    // Packs the found glyphs of the strip into a new page image (the caller deletes it).
    Image* CreatePageImage(const Image& strip);
    // Gives the glyphs their codes from the character set and fills the lookup table.
    void BuildCharacterTable();

    Material& GetMaterial() { return material; }
    Texture* GetTexture() const { return texture; }
    int GetGlyphCount() const { return int(glyphs.size()); }
    const CharDefinition& GetGlyph(int i) const { return glyphs[size_t(i)]; }

    String path;
    String filename;
    String characterSet;
    int textureWidth = 0;
    int textureHeight = 0;
    float oneByTexWidth = 0.0f;
    float oneByTexHeight = 0.0f;
    float widthSpace = 5.0f;
    float spacingX = 0.0f;
    float spacingY = 2.0f;
    bool proportionalNumbers = true;
    bool onlyLowerCase = false;
    bool onlyUpperCase = false;
    float fontHeight = 0.0f;
    float maxDigitWidth = 0.0f;
    bool isWidescreenFont = false;
    Font* widescreenFont = nullptr;
    float realScaleFactor = 1.0f;
    std::map<std::pair<u8, u8>, float> kerningInfo;

private:
    bool CreateFromData(const String& dataFile, const String& pageFile);
    bool CreateFromStrip(const char* imageFile, const String& infoFile, const char* characterSet);
    void ReadFontInfo(const String& infoFile);
    // Reports a character set whose length differs from the strip's glyph count.
    void CheckCharacterSet(const String& infoFile) const;
    void SetPageSize(int width, int height);
    void SetPage(Texture* page);
    void MeasureDigits();
    const CharDefinition* Lookup(int c) const;

    std::vector<CharDefinition> glyphs;
    // Index into glyphs by character code; -1 where the font has no glyph.
    std::array<s16, MAX_GLYPHS> characterTable;
    Texture* texture = nullptr;
    Material material;
};
