/*
 * Draws the symbol font's single glyph, a button disc with a letter on it, and saves it as a
 * bitmap font. Write rasterises the letter, fills a BUTTON_SIZE-square coverage grid from
 * DiscCoverage and lets BitmapFontMaker lay it out on a page as the glyph for "a". It then tints
 * that glyph's texels with LetterCoverage and writes the page as a TGA, with the .fnt data file of
 * the same name beside it.
 */
#include "Tools/SampleDisc/SampleSymbolFont.h"

#include "Game/Main.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/FontMaker/BitmapFontMaker.h"
#include "Tools/FontMaker/FontRasterizer.h"
#include "Tools/SampleDisc/SampleHudFonts.h"
#include "Tools/Text/FntWriter.h"
#include "Tools/Texture/TgaWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How much of the pixel at (x, y) the button's disc covers, its edge smoothed over a pixel.
std::uint8_t DiscCoverage(int x, int y) {
    // Coverage is how far the texel's centre lies inside the edge, clamped to one texel. With
    // BUTTON_SIZE 34 the middle is 17, so a centre 16.5 away gives lround(127.5) = 128, and any
    // centre 16 or closer gives 255.
    const float middle = static_cast<float>(SampleSymbolFont::BUTTON_SIZE) / 2.0f;
    const float distance = std::hypot(static_cast<float>(x) + 0.5f - middle, static_cast<float>(y) + 0.5f - middle);
    return static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(middle - distance, 0.0f, 1.0f)));
}

// The letter's coverage on the button, centred on it; 0 outside the letter's cell.
std::uint8_t LetterCoverage(const FontRasterizer::Glyph& letter, int x, int y) {
    // Integer division puts an odd spare column on the right: a letter 19 wide starts at (34 - 19)
    // / 2 = 7, leaving 7 columns to its left and 8 to its right.
    const int lx = x - (SampleSymbolFont::BUTTON_SIZE - letter.width) / 2;
    const int ly = y - (SampleSymbolFont::BUTTON_SIZE - letter.height) / 2;
    if (lx < 0 || ly < 0 || lx >= letter.width || ly >= letter.height) {
        return 0;
    }
    return letter.coverage[static_cast<std::size_t>(ly) * static_cast<std::size_t>(letter.width) + static_cast<std::size_t>(lx)];
}

}  // namespace

bool SampleSymbolFont::Write(const std::filesystem::path& root, std::string& error) {
    std::vector<FontRasterizer::Glyph> letters;
    int spaceWidth = LETTER_HEIGHT / 3;
    if (!FontRasterizer::Render(SampleHudFonts::BOLD_FACE, LETTER_HEIGHT, "A", letters, spaceWidth, error) || letters.empty()) {
        // Render's own message is kept if it set one; otherwise, including when it succeeded but
        // produced no glyph, this fixed message is used.
        error = error.empty() ? "the symbol font's letter could not be drawn" : error;
        return false;
    }
    FontRasterizer::Glyph button;
    button.width = BUTTON_SIZE;
    button.height = BUTTON_SIZE;
    for (int y = 0; y < BUTTON_SIZE; ++y) {
        for (int x = 0; x < BUTTON_SIZE; ++x) {
            button.coverage.push_back(DiscCoverage(x, y));
        }
    }
    FntWriter::Font font;
    BitmapFontMaker::Page page;
    BitmapFontMaker::MakeData({button}, "a", spaceWidth, font, page);
    // White where the disc is bare, the letter's colour where the letter covers it.
    const int left = static_cast<int>(font.glyphs[0].x);
    const int top = static_cast<int>(font.glyphs[0].y);
    for (int y = 0; y < BUTTON_SIZE; ++y) {
        for (int x = 0; x < BUTTON_SIZE; ++x) {
            // Each texel is four bytes, rows page.width texels long. Only the three colour bytes
            // are rewritten, so the alpha MakeData wrote stays as it is.
            std::uint8_t* const texel =
                page.rgba.data() + (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(left + x)) * 4;
            const float ink = static_cast<float>(LetterCoverage(letters[0], x, y)) / 255.0f;
            for (int c = 0; c < 3; ++c) {
                // Blends from white to the letter colour by ink: at ink 0.5 the red byte is
                // lround(127.5 + 6) = 134.
                texel[c] = static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - ink) + static_cast<float>(LETTER_COLOUR[c]) * ink));
            }
        }
    }
    std::vector<std::uint8_t> tga;
    const std::filesystem::path pageFile = root / SampleHudFonts::FONT_FOLDER / Main::SYMBOL_FONT.file;
    std::filesystem::path fntFile = pageFile;
    fntFile.replace_extension(".fnt");
    // Encodes the page, then writes the page, then the .fnt file; each step runs only if the one
    // before it succeeded.
    return TgaWriter::Write(page.rgba, static_cast<std::uint32_t>(page.width), static_cast<std::uint32_t>(page.height),
                            TgaWriter::Options{}, tga, error) &&
           HostFile::Write(pageFile, tga, error) && HostFile::Write(fntFile, FntWriter::Write(font), error);
}
