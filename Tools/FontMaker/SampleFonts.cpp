/*
 * Writes sample fonts to the host: it rasterises a TrueType file, lays the glyphs out either as a
 * strip or as a data font, and writes the image and its companion file through HostFile. A strip
 * puts its TGA under Textures and its info text in the folder, while a data font puts the TGA and
 * the .fnt side by side.
 */
#include "Tools/FontMaker/SampleFonts.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/FontMaker/BitmapFontMaker.h"
#include "Tools/FontMaker/FontRasterizer.h"
#include "Tools/Text/FntWriter.h"
#include "Tools/Texture/TgaWriter.h"

#include <vector>

namespace {

// Default TGA options; the file is written only if encoding succeeded.
bool WriteTga(const BitmapFontMaker::Page& page, const std::filesystem::path& file, std::string& error) {
    std::vector<std::uint8_t> tga;
    return TgaWriter::Write(page.rgba, std::uint32_t(page.width), std::uint32_t(page.height), TgaWriter::Options{}, tga,
                            error) &&
           HostFile::Write(file, tga, error);
}

bool WriteText(const std::string& text, const std::filesystem::path& file, std::string& error) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return HostFile::Write(file, bytes, error);
}

}  // namespace

std::string SampleFonts::EuropeanSet() {
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!$%&/()?+'-.,;:\""
           "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xE5\xC5\xE9\xE8\xF4\xE2\x9C\xE7\xC9\xCE\xE0\xEA\xEB\xEE\xEF\xF9\xFB\xFC\xFF"
           "\xF1\xFA\xED\xF3\xA1\xB0\x3F"
           // Beyond the game's own set: the letters and signs the Spanish, Italian and French texts
           // need as well (\xBA \xBF \xC0 \xC1 \xE1 \xEC \xF2 \xD1 \xAB \xBB).
           "\xBA\xBF\xC0\xC1\xE1\xEC\xF2\xD1\xAB\xBB";
}

bool SampleFonts::WriteFont(const std::string& fontFile, int pixelHeight, const std::string& characterSet,
                            const std::filesystem::path& folder, const std::string& name, bool strip,
                            std::string& error) {
    std::vector<FontRasterizer::Glyph> glyphs;
    // The default space width is a third of the pixel height, e.g. 8 for 24, and it stays when the
    // font has no space glyph.
    int spaceWidth = pixelHeight / 3;
    if (!FontRasterizer::Render(fontFile, pixelHeight, characterSet, glyphs, spaceWidth, error)) {
        return false;
    }
    BitmapFontMaker::Page page;
    if (strip) {
        BitmapFontMaker::MakeStrip(glyphs, page);
        // The info text is written only after the image was written.
        return WriteTga(page, folder / "Textures" / (name + ".tga"), error) &&
               WriteText(BitmapFontMaker::InfoFile(characterSet), folder / (name + ".txt"), error);
    }
    FntWriter::Font font;
    // MakeData fills both the font description and its page image, which are written below.
    BitmapFontMaker::MakeData(glyphs, characterSet, spaceWidth, font, page);
    const std::vector<std::uint8_t> fnt = FntWriter::Write(font);
    return WriteTga(page, folder / (name + ".tga"), error) && HostFile::Write(folder / (name + ".fnt"), fnt, error);
}
