#include "Tools/SampleDisc/SampleHomeButton.h"

#include "Console/hbm/HbmLayout.h"
#include "Console/os/ByteOrder.h"
#include "Library/Main/HomeButton.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/FontMaker/BitmapFontMaker.h"
#include "Tools/FontMaker/FontRasterizer.h"
#include "Tools/FontMaker/SampleFonts.h"
#include "Tools/Texture/TexelEncoder.h"

#include <algorithm>
#include <cstring>

namespace {

using hbm::HbmLayout;

// In the layout's order of colours: the menus' blue tiles, their orange for the chosen one, and
// captions dark enough to read on both.
constexpr HbmLayout::Rgba HOME_BUTTON_LOOK[HbmLayout::COLOUR_COUNT] = {
    {20, 34, 68, 240},     // title bar
    {255, 255, 255, 255},  // title
    {228, 241, 255, 255},  // button, top and bottom
    {146, 192, 244, 255},
    {255, 241, 216, 255},  // chosen button, top and bottom
    {248, 184, 100, 255},
    {24, 68, 148, 255},    // border
    {16, 24, 44, 255},     // caption
};

// Consoles' languages 0 to 6 each load their own archive.
constexpr int HOME_BUTTON_LANGUAGES = 7;
// The page starts on a 32-byte boundary, as textures do.
constexpr std::uint32_t PAGE_ALIGNMENT = 32;

// The page's coverage as intensity, the texel format the menu reads.
bool IntensityPage(const BitmapFontMaker::Page& page, std::vector<std::uint8_t>& texels, std::string& error) {
    std::vector<std::uint8_t> grey(page.rgba.size());
    for (std::size_t i = 0; i + 3 < page.rgba.size(); i += 4) {
        std::fill_n(grey.begin() + std::ptrdiff_t(i), 4, page.rgba[i + 3]);
    }
    EncodedTexture encoded;
    if (!TexelEncoder::Encode(grey, std::uint32_t(page.width), std::uint32_t(page.height), TexelFormat::I8,
                              TlutFormat{}, encoded, error)) {
        return false;
    }
    texels = std::move(encoded.texels);
    return true;
}

}  // namespace

bool SampleHomeButton::Layout(std::vector<std::uint8_t>& archive, std::string& error) {
    // The space first, so that the codes from 32 on have their glyphs.
    const std::string set = " " + SampleFonts::EuropeanSet();
    std::vector<FontRasterizer::Glyph> glyphs;
    int spaceWidth = PIXEL_HEIGHT / 3;
    if (!FontRasterizer::Render(SampleFonts::DEJAVU_SANS, PIXEL_HEIGHT, set, glyphs, spaceWidth, error)) {
        return false;
    }
    FntWriter::Font font;
    BitmapFontMaker::Page page;
    BitmapFontMaker::MakeData(glyphs, set, spaceWidth, font, page);
    std::vector<std::uint8_t> texels;
    if (!IntensityPage(page, texels, error)) {
        return false;
    }
    const std::uint32_t tableEnd = HbmLayout::HEADER_SIZE + HbmLayout::MAX_GLYPHS * HbmLayout::GLYPH_SIZE;
    const std::uint32_t pageOffset = (tableEnd + PAGE_ALIGNMENT - 1) / PAGE_ALIGNMENT * PAGE_ALIGNMENT;
    archive.assign(pageOffset, 0);
    std::uint8_t* const header = archive.data();
    std::memcpy(header, HbmLayout::MAGIC, sizeof HbmLayout::MAGIC);
    WriteBig32(header + 4, HbmLayout::VERSION);
    for (int i = 0; i < HbmLayout::COLOUR_COUNT; ++i) {
        const HbmLayout::Rgba& colour = HOME_BUTTON_LOOK[i];
        const std::uint8_t rgba[4] = {colour.r, colour.g, colour.b, colour.a};
        std::memcpy(header + 8 + 4 * i, rgba, 4);
    }
    WriteBig16(header + 40, std::uint32_t(page.width));
    WriteBig16(header + 42, std::uint32_t(page.height));
    WriteBig16(header + 44, std::uint32_t(font.fontHeight));
    WriteBig16(header + 46, HbmLayout::MAX_GLYPHS);
    WriteBig32(header + 48, pageOffset);
    WriteBig32(header + 52, std::uint32_t(texels.size()));
    // A code's first glyph in the set is its own (the set holds some twice).
    std::vector<bool> taken(256, false);
    for (std::size_t i = 0; i < set.size() && i < font.glyphs.size(); ++i) {
        const std::uint8_t code = std::uint8_t(set[i]);
        if (code < HbmLayout::FIRST_CODE || taken[code]) {
            continue;
        }
        taken[code] = true;
        std::uint8_t* const entry = header + HbmLayout::HEADER_SIZE + (code - HbmLayout::FIRST_CODE) * HbmLayout::GLYPH_SIZE;
        const FntWriter::Glyph& glyph = font.glyphs[i];
        WriteBig16(entry, std::uint32_t(glyph.x));
        WriteBig16(entry + 2, std::uint32_t(glyph.y));
        WriteBig16(entry + 4, std::uint32_t(glyph.width));
    }
    archive.insert(archive.end(), texels.begin(), texels.end());
    return true;
}

bool SampleHomeButton::Write(const std::filesystem::path& root, std::string& error) {
    std::vector<std::uint8_t> archive;
    if (!Layout(archive, error)) {
        return false;
    }
    for (int language = 0; language < HOME_BUTTON_LANGUAGES; ++language) {
        const std::filesystem::path file =
            root / (std::string(HomeButton::DATA_FOLDER) + HomeButton::LayoutFileName(language));
        if (!HostFile::Write(file, archive, error)) {
            return false;
        }
    }
    return true;
}
