#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Renders the characters of a one-byte character set (the game's code page, Windows-1252)
// from a TrueType font into white glyphs whose coverage is their alpha, all on one base line.
class FontRasterizer {
public:
    struct Glyph {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;  // width x height, rows top first
    };

    // The font file at pixelHeight pixels a line. False, with error set, when it cannot be
    // opened or a character cannot be rendered.
    static bool Render(const std::string& fontFile, int pixelHeight, const std::string& characterSet,
                       std::vector<Glyph>& glyphs, int& spaceWidth, std::string& error);
    // The Unicode character of a byte of the code page.
    static std::uint32_t CodePoint(std::uint8_t byte);
};
