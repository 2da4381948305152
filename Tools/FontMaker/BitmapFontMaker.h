#pragma once
#include "Tools/FontMaker/FontRasterizer.h"
#include "Tools/Text/FntWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// Lays rendered glyphs out as the game's two font sources: a font data file with its page
// image, or a glyph strip with its info file. Images are RGBA8 (red first), white with the
// glyph's coverage as alpha.
class BitmapFontMaker {
public:
    struct Page {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    // Glyphs packed in rows on a page of power-of-two sides.
    static void MakeData(const std::vector<FontRasterizer::Glyph>& glyphs, const std::string& characterSet,
                         int spaceWidth, FntWriter::Font& font, Page& page);
    // Glyphs side by side, two empty columns apart. Every glyph column holds a set pixel on
    // the bottom row, so that a glyph's empty columns inside it do not split it and its
    // height is the line's.
    static void MakeStrip(const std::vector<FontRasterizer::Glyph>& glyphs, Page& strip);
    // The info file of a strip: its character set and spacing.
    static std::string InfoFile(const std::string& characterSet);
};
