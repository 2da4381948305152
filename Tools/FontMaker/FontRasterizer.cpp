/*
 * Renders each byte of a code-page string through FreeType into a cell as wide as the glyph's
 * advance and as tall as the font's line. Ink is placed from the ascender, so every glyph shares a
 * base line. A small holder releases the face and the library on every return path.
 */
#include "Tools/FontMaker/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace {

// The bytes 80 to 9F of the code page where they differ from Latin-1.
constexpr std::uint32_t HIGH_CONTROLS[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

class Library {
public:
    // ok records whether the library started; the destructor releases the library only then.
    Library() { ok = FT_Init_FreeType(&library) == 0; }
    ~Library() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (ok) {
            FT_Done_FreeType(library);
        }
    }
    bool ok = false;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

}  // namespace

std::uint32_t FontRasterizer::CodePoint(std::uint8_t byte) {
    // Bytes below 0x80 and from 0xA0 on map to the same number, as in Latin-1; only 0x80 to 0x9F
    // go through the table.
    return byte >= 0x80 && byte < 0xA0 ? HIGH_CONTROLS[byte - 0x80] : byte;
}

bool FontRasterizer::Render(const std::string& fontFile, int pixelHeight, const std::string& characterSet,
                            std::vector<Glyph>& glyphs, int& spaceWidth, std::string& error) {
    Library ft;
    if (!ft.ok || FT_New_Face(ft.library, fontFile.c_str(), 0, &ft.face) != 0) {
        error = "cannot open the font " + fontFile;
        return false;
    }
    FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(pixelHeight));
    // FreeType's metrics are 26.6 fixed point, so shifting by 6 gives whole pixels.
    const int ascender = int(ft.face->size->metrics.ascender >> 6);
    const int lineHeight = int(ft.face->size->metrics.height >> 6);
    // If the space cannot be loaded, spaceWidth keeps the caller's value.
    if (FT_Load_Char(ft.face, ' ', FT_LOAD_DEFAULT) == 0) {
        spaceWidth = int(ft.face->glyph->advance.x >> 6);
    }
    glyphs.clear();
    for (char c : characterSet) {
        if (FT_Load_Char(ft.face, CodePoint(std::uint8_t(c)), FT_LOAD_RENDER) != 0) {
            error = "cannot render character " + std::to_string(int(std::uint8_t(c)));
            return false;
        }
        const FT_GlyphSlot slot = ft.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // Each glyph takes its advance as width and the whole line as height, its ink placed
        // on the common base line.
        Glyph glyph;
        // The width covers both the advance and the ink's right edge. Ink that starts left of the
        // origin is moved to column 0 instead of being cut, and a width of at least 1 keeps empty
        // glyphs valid.
        glyph.width = std::max(int(slot->advance.x >> 6), int(bitmap.width) + std::max(slot->bitmap_left, 0));
        glyph.width = std::max(glyph.width, 1);
        glyph.height = lineHeight;
        glyph.coverage.assign(size_t(glyph.width) * size_t(glyph.height), 0);
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            // ascender - bitmap_top is the ink's first row below the line top, e.g. ascender 12
            // and bitmap_top 10 put the first row at y = 2. Rows outside the cell are dropped.
            const int y = ascender - slot->bitmap_top + int(row);
            if (y < 0 || y >= glyph.height) {
                continue;
            }
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = std::max(slot->bitmap_left, 0) + int(column);
                if (x < glyph.width) {
                    // Rows of the rendered bitmap are pitch bytes apart.
                    glyph.coverage[size_t(y) * size_t(glyph.width) + size_t(x)] =
                        bitmap.buffer[row * unsigned(bitmap.pitch) + column];
                }
            }
        }
        glyphs.push_back(std::move(glyph));
    }
    return true;
}
