/*
 * Draws the HUD fonts as outlined bitmap fonts. Each glyph of the European set is rendered once in
 * the bold face and padded by OUTLINE on every side. A grown copy of the padded glyph is made for
 * the outline. For each HUD style, the grown glyphs are packed into a page. The page is then
 * coloured from the padded fills, with the fill colour over the outline colour, and written as a
 * TGA page beside a .fnt file. Padding must come before growing so that the ring fits inside the
 * glyph's box.
 */
#include "Tools/SampleDisc/SampleHudFonts.h"

#include "Game/Main.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/FontMaker/BitmapFontMaker.h"
#include "Tools/FontMaker/FontRasterizer.h"
#include "Tools/FontMaker/SampleFonts.h"
#include "Tools/Text/FntWriter.h"
#include "Tools/Texture/TgaWriter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

using HudFontsGlyph = FontRasterizer::Glyph;

// A glyph with OUTLINE empty pixels added on every side.
HudFontsGlyph Padded(const HudFontsGlyph& glyph) {
    const int pad = SampleHudFonts::OUTLINE;
    HudFontsGlyph padded;
    // For example, with a pad of 2, a 10 × 12 glyph becomes 14 × 16.
    padded.width = glyph.width + 2 * pad;
    padded.height = glyph.height + 2 * pad;
    padded.coverage.assign(size_t(padded.width) * size_t(padded.height), 0);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            padded.coverage[size_t(y + pad) * size_t(padded.width) + size_t(x + pad)] =
                glyph.coverage[size_t(y) * size_t(glyph.width) + size_t(x)];
        }
    }
    return padded;
}

// The glyph grown by the outline: each pixel takes the strongest coverage within reach, fading
// over the last pixel of the reach so that the ring's edge stays smooth.
HudFontsGlyph Grown(const HudFontsGlyph& fill) {
    const int reach = SampleHudFonts::OUTLINE;
    // The copy supplies the size; every coverage value is overwritten below.
    HudFontsGlyph grown = fill;
    for (int y = 0; y < fill.height; ++y) {
        for (int x = 0; x < fill.width; ++x) {
            float strongest = 0.0f;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= fill.width || sy >= fill.height) {
                        continue;
                    }
                    const float distance = std::sqrt(float(dx * dx + dy * dy));
                    // Weight is 1 up to reach − 0.5 and falls to 0 at reach + 0.5. With a reach of
                    // 2, a diagonal neighbour at 1.41 weighs 1, a straight neighbour at 2 weighs
                    // 0.5, and (2, 1) at 2.24 weighs 0.26. The square's far corners weigh 0.
                    const float weight = std::clamp(float(reach) + 0.5f - distance, 0.0f, 1.0f);
                    strongest = std::max(strongest, weight * fill.coverage[size_t(sy) * size_t(fill.width) + size_t(sx)]);
                }
            }
            // The pixel's own coverage weighs 1 when the reach is at least 1, so grown coverage is
            // never below fill coverage.
            grown.coverage[size_t(y) * size_t(fill.width) + size_t(x)] = std::uint8_t(std::lround(strongest));
        }
    }
    return grown;
}

// The page coloured: the glyph's own coverage in the fill colour over the outline colour, the
// grown coverage as alpha.
void Colour(const std::vector<HudFontsGlyph>& fills, const FntWriter::Font& font, const SampleHudFonts::Fill& style,
            BitmapFontMaker::Page& page) {
    for (size_t i = 0; i < fills.size(); ++i) {
        const HudFontsGlyph& fill = fills[i];
        // Fill i is placed at font glyph i's position, so the grown glyphs must keep the fills'
        // order and sizes.
        const int left = int(font.glyphs[i].x);
        const int top = int(font.glyphs[i].y);
        for (int y = 0; y < fill.height; ++y) {
            for (int x = 0; x < fill.width; ++x) {
                std::uint8_t* texel = page.rgba.data() + (size_t(top + y) * size_t(page.width) + size_t(left + x)) * 4;
                const float alpha = texel[3];
                // own is fill over alpha, capped at 1: fill 64 under alpha 128 gives 0.5, an even
                // mix. Where alpha equals the fill, the texel is pure fill colour; where the fill
                // is 0, it is pure outline colour. Alpha 0 gives own 0, and alpha is never
                // changed.
                const float own = alpha > 0.0f ? std::min(1.0f, fill.coverage[size_t(y) * size_t(fill.width) + size_t(x)] / alpha) : 0.0f;
                for (int c = 0; c < 3; ++c) {
                    texel[c] = std::uint8_t(std::lround(SampleHudFonts::OUTLINE_COLOUR[c] * (1.0f - own) + style.colour[c] * own));
                }
            }
        }
    }
}

bool WriteStyle(const std::filesystem::path& folder, const std::vector<HudFontsGlyph>& fills, const std::vector<HudFontsGlyph>& grown,
                const std::string& set, int spaceWidth, const char* file, const SampleHudFonts::Fill& style,
                std::string& error) {
    FntWriter::Font font;
    BitmapFontMaker::Page page;
    BitmapFontMaker::MakeData(grown, set, spaceWidth, font, page);
    // The outlines of neighbours overlap, as the glyphs of a font without outline would touch.
    font.spacingX = -float(SampleHudFonts::OUTLINE);
    Colour(fills, font, style, page);
    std::vector<std::uint8_t> tga;
    const std::filesystem::path pageFile = folder / file;
    std::filesystem::path fntFile = pageFile;
    // The .fnt file shares the page's name and folder.
    fntFile.replace_extension(".fnt");
    // Encoding the TGA, writing the page and writing the .fnt happen in that order and stop at the
    // first failure.
    return TgaWriter::Write(page.rgba, std::uint32_t(page.width), std::uint32_t(page.height), TgaWriter::Options{}, tga,
                            error) &&
           HostFile::Write(pageFile, tga, error) && HostFile::Write(fntFile, FntWriter::Write(font), error);
}

}  // namespace

bool SampleHudFonts::Write(const std::filesystem::path& root, std::string& error) {
    const std::string set = SampleFonts::EuropeanSet();
    std::vector<HudFontsGlyph> glyphs;
    // The space width is a third of the pixel height unless Render, which takes it by reference,
    // sets another.
    int spaceWidth = PIXEL_HEIGHT / 3;
    if (!FontRasterizer::Render(BOLD_FACE, PIXEL_HEIGHT, set, glyphs, spaceWidth, error)) {
        return false;
    }
    std::vector<HudFontsGlyph> fills;
    std::vector<HudFontsGlyph> grown;
    for (const HudFontsGlyph& glyph : glyphs) {
        fills.push_back(Padded(glyph));
        // back() is the padded glyph just pushed, so fills[i] and grown[i] stay paired.
        grown.push_back(Grown(fills.back()));
    }
    const std::filesystem::path folder = root / FONT_FOLDER;
    static_assert(std::size(FILLS) == Main::HUD_FONT_COUNT);
    for (int i = 0; i < Main::HUD_FONT_COUNT; ++i) {
        // Each style reuses the same glyphs; only the colour and the file differ. The first failed
        // style ends the run.
        if (!WriteStyle(folder, fills, grown, set, spaceWidth, Main::HUD_FONTS[i].file, FILLS[i], error)) {
            return false;
        }
    }
    return true;
}
