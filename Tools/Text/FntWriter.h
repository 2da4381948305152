#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes the font data file (extension fnt) the game reads beside a font's texture page:
// little-endian, the character set with its terminating zero, a glyph rectangle per character
// in set order, the page size, the metrics and the kerning pairs.
class FntWriter {
public:
    static constexpr std::uint32_t VERSION = 0x10000;

    struct Glyph {
        std::int32_t yOffset = 0;
        float x = 0, y = 0, width = 0, height = 0;  // on the page, pixels
    };
    struct Kerning {
        char first = 0;
        char second = 0;
        float value = 0;
    };
    struct Font {
        std::uint32_t version = VERSION;
        std::string characterSet;  // one byte a glyph, in glyph order
        std::vector<Glyph> glyphs;
        std::int32_t pageWidth = 0, pageHeight = 0;
        float widthSpace = 5, spacingX = 0, spacingY = 2;
        bool proportionalNumbers = true, onlyLowerCase = false, onlyUpperCase = false;
        float fontHeight = 0, maxDigitWidth = 0;
        bool isWidescreenFont = false;
        std::vector<Kerning> kerning;
    };

    static std::vector<std::uint8_t> Write(const Font& font);
};
