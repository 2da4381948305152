/*
 * Packs rasterised glyphs either onto a font page, recording each glyph's rectangle for FntWriter,
 * or into a single-row strip. Either way it writes white texels whose alpha is the glyph coverage.
 * Glyphs stay one empty column apart on the page and two apart in the strip, and InfoFile gives
 * the strip's companion text.
 */
#include "Tools/FontMaker/BitmapFontMaker.h"

#include <algorithm>
#include <cmath>

namespace {

void Put(BitmapFontMaker::Page& page, int x, int y, std::uint8_t alpha) {
    // Four bytes per texel, rows in order; callers keep x and y inside the page.
    std::uint8_t* texel = page.rgba.data() + (size_t(y) * size_t(page.width) + size_t(x)) * 4;
    texel[0] = texel[1] = texel[2] = 0xFF;
    texel[3] = alpha;
}

void Blit(const FontRasterizer::Glyph& glyph, BitmapFontMaker::Page& page, int left, int top) {
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            Put(page, left + x, top + y, glyph.coverage[size_t(y) * size_t(glyph.width) + size_t(x)]);
        }
    }
}

// Returns the smallest power of two not below value: 0 and 1 give 1, and 100 gives 128.
int PowerOfTwo(int value) {
    int power = 1;
    while (power < value) {
        power *= 2;
    }
    return power;
}

}  // namespace

void BitmapFontMaker::MakeData(const std::vector<FontRasterizer::Glyph>& glyphs, const std::string& characterSet,
                               int spaceWidth, FntWriter::Font& font, Page& page) {
    // Both sums include a one-pixel gap after each glyph.
    int rowHeight = 1;
    int summed = 0;
    for (const auto& glyph : glyphs) {
        rowHeight = std::max(rowHeight, glyph.height + 1);
        summed += glyph.width + 1;
    }
    // Aims at a square page of the glyphs' total area, e.g. rowHeight 20 and summed 500 give
    // sqrt(10000) = 100, plus 1 is 101, rounded up to 128 and capped at 1024.
    page.width = std::min(PowerOfTwo(int(std::sqrt(double(rowHeight) * summed)) + 1), 1024);
    int x = 0;
    int y = 0;
    font = FntWriter::Font();
    font.characterSet = characterSet;
    for (const auto& glyph : glyphs) {
        // A glyph that would cross the right edge starts a new row.
        if (x + glyph.width + 1 > page.width) {
            x = 0;
            y += rowHeight;
        }
        font.glyphs.push_back({0, float(x), float(y), float(glyph.width), float(glyph.height)});
        x += glyph.width + 1;
    }
    // The height is the used rows rounded up to a power of two.
    page.height = PowerOfTwo(y + rowHeight);
    page.rgba.assign(size_t(page.width) * size_t(page.height) * 4, 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Blit(glyphs[i], page, int(font.glyphs[i].x), int(font.glyphs[i].y));
    }
    font.pageWidth = page.width;
    font.pageHeight = page.height;
    font.widthSpace = float(spaceWidth);
    font.spacingX = 0;
    font.spacingY = 2;
    // The font height leaves out the gap pixel counted in rowHeight.
    font.fontHeight = float(rowHeight - 1);
    // Glyph i belongs to character i, so only the digits of the set decide the widest digit.
    for (size_t i = 0; i < glyphs.size() && i < characterSet.size(); ++i) {
        if (characterSet[i] >= '0' && characterSet[i] <= '9') {
            font.maxDigitWidth = std::max(font.maxDigitWidth, float(glyphs[i].width));
        }
    }
}

void BitmapFontMaker::MakeStrip(const std::vector<FontRasterizer::Glyph>& glyphs, Page& strip) {
    // The strip starts with two empty columns, and each glyph adds its width plus two.
    strip.width = 2;
    strip.height = 1;
    for (const auto& glyph : glyphs) {
        strip.width += glyph.width + 2;
        strip.height = std::max(strip.height, glyph.height);
    }
    strip.rgba.assign(size_t(strip.width) * size_t(strip.height) * 4, 0);
    int x = 2;
    for (const auto& glyph : glyphs) {
        Blit(glyph, strip, x, 0);
        // A faint first and last row keep the glyph's columns together and make it span the
        // whole line.
        for (int column = 0; column < glyph.width; ++column) {
            // For a glyph of height 1 both entries are row 0.
            for (int row : {0, glyph.height - 1}) {
                const size_t at = (size_t(row) * size_t(strip.width) + size_t(x + column)) * 4 + 3;
                // Existing coverage is kept; only zero alpha is raised to 1.
                Put(strip, x + column, row, std::max<std::uint8_t>(strip.rgba[at], 1));
            }
        }
        x += glyph.width + 2;
    }
}

std::string BitmapFontMaker::InfoFile(const std::string& characterSet) {
    // The info file is read line by line as tokens between blanks: the set is written when it
    // holds no blank or control byte (letters of the code page above 0x80 are kept as they are),
    // otherwise the game's default set is meant.
    std::string info = "spacingX 0\nspacingY 2\nproportionalNumbers true\n";
    // Bytes up to the space and 0x7F count as blank or control, and a single one of them drops the
    // charset line.
    const bool plain = std::all_of(characterSet.begin(), characterSet.end(),
                                   [](char c) { return std::uint8_t(c) > ' ' && std::uint8_t(c) != 0x7F; });
    if (plain) {
        info = "charset " + characterSet + "\n" + info;
    }
    return info;
}
