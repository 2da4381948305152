/*
 * Turns a layout archive's bytes into colours, a glyph table and a pointer to the page of texels,
 * checking every size and offset against the buffer before any of it is used. Read checks the
 * header, then the page and table bounds, then hands the table to ReadGlyphs; the page and the
 * valid flag are set only after both succeed. Find and TextWidth answer lookups from the table and
 * find nothing while the layout is invalid.
 */
#include "Console/hbm/HbmLayout.h"

#include "Console/os/ByteOrder.h"
#include "Console/os/OSReport.h"

#include <cstring>

namespace hbm {

namespace {

// The page's texels come in tiles of 8 x 4 (the I8 format).
constexpr u32 TILE_WIDTH = 8;
constexpr u32 TILE_HEIGHT = 4;

// A side must be nonzero, at most MAX_PAGE_SIDE and a whole number of tiles: a width of 100 fails
// (100 % 8 = 4), while 104 passes.
bool PageSideFits(u32 side, u32 tile) {
    return side > 0 && side <= HbmLayout::MAX_PAGE_SIDE && side % tile == 0;
}

}  // namespace

bool HbmLayout::Read(const void* data, u32 size) {
    // Cleared first so that every early return leaves the layout unusable, even one that was valid
    // before this call.
    valid = false;
    const u8* const bytes = static_cast<const u8*>(data);
    if (bytes == nullptr) {
        // No archive on the disc: the file system has said so already.
        return false;
    }
    if (size < HEADER_SIZE) {
        OSReportWarning("HBM: no layout (%u bytes): the menu keeps its built-in look\n", size);
        return false;
    }
    if (std::memcmp(bytes, MAGIC, sizeof MAGIC) != 0 || ReadBig32(bytes + 4) != VERSION) {
        OSReportWarning("HBM: the layout is not one this menu reads\n");
        return false;
    }
    for (int i = 0; i < COLOUR_COUNT; ++i) {
        const u8* const rgba = bytes + 8 + 4 * i;
        colours[i] = {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    pageWidth = ReadBig16(bytes + 40);
    pageHeight = ReadBig16(bytes + 42);
    lineHeight = ReadBig16(bytes + 44);
    const u32 glyphCount = ReadBig16(bytes + 46);
    const u32 pageOffset = ReadBig32(bytes + 48);
    const u32 pageBytes = ReadBig32(bytes + 52);
    // At most 0xFFFF glyphs of 6 bytes plus the 56-byte header, so this cannot wrap; 95 glyphs end
    // the table at 626.
    const u32 tableEnd = HEADER_SIZE + glyphCount * GLYPH_SIZE;
    // The check that pageOffset is at most size comes before size - pageOffset, so that
    // subtraction cannot wrap.
    if (!PageSideFits(pageWidth, TILE_WIDTH) || !PageSideFits(pageHeight, TILE_HEIGHT) || lineHeight == 0 ||
        lineHeight > pageHeight || glyphCount > MAX_GLYPHS || tableEnd > size ||
        pageBytes != u32(pageWidth) * pageHeight || pageOffset < tableEnd || pageOffset > size ||
        pageBytes > size - pageOffset) {
        OSReportWarning("HBM: the layout's font does not fit its %u bytes: the menu keeps its built-in look\n", size);
        return false;
    }
    if (!ReadGlyphs(bytes + HEADER_SIZE, glyphCount)) {
        return false;
    }
    page = bytes + pageOffset;
    valid = true;
    return true;
}

bool HbmLayout::ReadGlyphs(const u8* table, u32 count) {
    // Codes past count keep width 0, which Find reads as no glyph.
    glyphs.fill(Glyph{});
    for (u32 i = 0; i < count; ++i) {
        const u8* const entry = table + i * GLYPH_SIZE;
        const Glyph glyph{ReadBig16(entry), ReadBig16(entry + 2), ReadBig16(entry + 4)};
        // Summed in 32 bits, so a large x plus width is not cut back to 16 bits and passed off as
        // on the page.
        if (u32(glyph.x) + glyph.width > pageWidth || u32(glyph.y) + lineHeight > pageHeight) {
            OSReportWarning("HBM: the layout's glyph of code %u lies off its page\n", FIRST_CODE + i);
            return false;
        }
        glyphs[i] = glyph;
    }
    return true;
}

const HbmLayout::Glyph* HbmLayout::Find(u8 code) const {
    // Codes below 32 and empty entries give null; the index is at most 255 - 32 = 223, inside
    // MAX_GLYPHS.
    if (!valid || code < FIRST_CODE || glyphs[code - FIRST_CODE].width == 0) {
        return nullptr;
    }
    return &glyphs[code - FIRST_CODE];
}

u32 HbmLayout::TextWidth(const char* text) const {
    u32 width = 0;
    // A null text gives 0, and characters without a glyph add nothing.
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        const Glyph* const glyph = Find(static_cast<u8>(*c));
        width += glyph != nullptr ? glyph->width : 0;
    }
    return width;
}

}  // namespace hbm
