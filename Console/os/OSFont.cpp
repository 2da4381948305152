/*
 * Builds the built-in font into a buffer the caller owns and answers glyph lookups from it.
 * OSInitFont writes a header, a one-byte advance table for codes 0x20 to 0xFF and one I4 sheet
 * drawn from the shared glyph set, then publishes the buffer through an atomic pointer.
 * OSGetFontTexture and OSGetFontWidth both go through Lookup, which reads only the published
 * buffer, so until an OSInitFont succeeds every glyph they answer is empty.
 */
#include "Console/os/OSFont.h"

#include "Console/os/OSFontGlyphs.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

using namespace osfont;

constexpr u32 kCodeCount = kLastCode - kFirstCode + 1;
constexpr u32 kSheetColumns = 16;
// 224 codes at 16 cells a row take 14 rows, rounded up, which makes the sheet 192 by 224 texels.
constexpr u32 kSheetRows = (kCodeCount + kSheetColumns - 1) / kSheetColumns;
constexpr u32 kSheetWidth = kSheetColumns * kCellWidth;
constexpr u32 kSheetHeight = kSheetRows * kCellHeight;
constexpr u32 kTileSize = 8;
// Four-bit texels go two to a byte, so an 8 x 8 tile is 32 bytes.
constexpr u32 kTileBytes = kTileSize * kTileSize / 2;

static_assert(kSheetWidth % kTileSize == 0 && kSheetHeight % kTileSize == 0,
              "the sheet is whole I4 tiles");

constexpr u32 AlignUp(u32 value, u32 alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// Where the parts of the font lie in the caller's buffer. The graphics library reads
// textures from 32-byte boundaries, as the buffer's start is.
constexpr u32 kWidthTableOffset = sizeof(OSFontHeader);
// The advance table holds one byte per code right behind the header; the sheet starts at the next
// 32-byte boundary after the table.
constexpr u32 kSheetOffset = AlignUp(kWidthTableOffset + kCodeCount, 32);
// At four bits a texel: 192 x 224 / 2 = 21504 bytes.
constexpr u32 kSheetSize = kSheetWidth * kSheetHeight / 2;
constexpr u32 kFontDataSize = kSheetOffset + kSheetSize;

static_assert(kFontDataSize <= OS_FONT_SIZE_ANSI, "the font fits the buffer programs set aside");

// The font the calls answer from: the buffer of the last successful OSInitFont.
std::atomic<OSFontHeader*> currentFont{nullptr};

u8 WidestAdvance(const GlyphSet& glyphs) {
    u8 widest = 0;
    for (const Glyph& glyph : glyphs) {
        widest = std::max(widest, glyph.advance);
    }
    return widest;
}

OSFontHeader MakeHeader(const GlyphSet& glyphs) {
    OSFontHeader header{};
    header.fontType = OS_FONT_ENCODE_ANSI;
    header.firstChar = kFirstCode;
    header.lastChar = kLastCode;
    header.invalidChar = kInvalidCode;
    header.ascent = kAscent;
    header.descent = kDescent;
    header.width = WidestAdvance(glyphs);
    header.leading = kLeading;
    header.cellWidth = kCellWidth;
    header.cellHeight = kCellHeight;
    header.sheetSize = kSheetSize;
    header.sheetFormat = OS_FONT_SHEET_FORMAT_I4;
    header.sheetColumns = kSheetColumns;
    header.sheetRows = kSheetRows;
    header.sheetWidth = kSheetWidth;
    header.sheetHeight = kSheetHeight;
    header.sheetCount = 1;
    header.widthTable = kWidthTableOffset;
    header.sheetImage = kSheetOffset;
    return header;
}

void WriteWidths(u8* table, const GlyphSet& glyphs) {
    for (u32 code = kFirstCode; code <= kLastCode; ++code) {
        table[code - kFirstCode] = glyphs[code].advance;
    }
}

void PutInk(u8* sheet, u32 x, u32 y) {
    // Tiles run row by row, 24 to a row of tiles. Texel (13, 9) is in tile 1 x 24 + 1 = 25, byte
    // 25 x 32 + 1 x 4 + 5 / 2 = 806, and as x is odd it takes the low nibble.
    const u32 tile = (y / kTileSize) * (kSheetWidth / kTileSize) + x / kTileSize;
    const u32 byte = tile * kTileBytes + (y % kTileSize) * (kTileSize / 2) + (x % kTileSize) / 2;
    sheet[byte] |= (x % 2 == 0) ? 0xF0 : 0x0F;
}

void DrawCell(u8* sheet, u32 cell, const Glyph& glyph) {
    const u32 left = (cell % kSheetColumns) * kCellWidth;
    // Cells are numbered from code kFirstCode: 'A' (0x41) is cell 33, in column 1 and row 2, so
    // its top left texel is (12, 32).
    const u32 top = (cell / kSheetColumns) * kCellHeight;
    for (u32 r = 0; r < kCellHeight; ++r) {
        for (u32 c = 0; c < kCellWidth; ++c) {
            if ((glyph.rows[r] >> c) & 1u) {
                PutInk(sheet, left + c, top + r);
            }
        }
    }
}

void DrawSheet(u8* sheet, const GlyphSet& glyphs) {
    for (u32 code = kFirstCode; code <= kLastCode; ++code) {
        DrawCell(sheet, code - kFirstCode, glyphs[code]);
    }
}

u8 Advance(const OSFontHeader& font, u32 code) {
    // The table lies widthTable bytes from the header's start; the caller must keep code within
    // firstChar..lastChar.
    return reinterpret_cast<const u8*>(&font)[font.widthTable + code - font.firstChar];
}

// The code whose cell is drawn for c.
u32 CellCode(const OSFontHeader& font, u8 c) {
    // Control codes below firstChar and codes whose advance is 0 draw the invalidChar glyph
    // instead.
    const bool inFont = c >= font.firstChar && c <= font.lastChar && Advance(font, c) != 0;
    return inFont ? c : font.invalidChar;
}

struct Cell {
    void* image = nullptr;
    s32 x = 0;
    s32 y = 0;
    s32 width = 0;
};

Cell FindCell(OSFontHeader& font, u32 code) {
    const u32 index = code - font.firstChar;
    const u32 cellsPerSheet = font.sheetColumns * font.sheetRows;
    const u32 cell = index % cellsPerSheet;
    u8* sheets = reinterpret_cast<u8*>(&font) + font.sheetImage;
    // This font's 224 codes fill the 16 x 14 = 224 cells of one sheet, so the sheet index here is
    // always 0.
    u8* sheet = sheets + index / cellsPerSheet * font.sheetSize;
    return {sheet, static_cast<s32>(cell % font.sheetColumns * font.cellWidth),
            static_cast<s32>(cell / font.sheetColumns * font.cellHeight), Advance(font, code)};
}

// The answer for the character string points at, and where the next one starts.
const char* Lookup(const char* string, Cell& cell) {
    OSFontHeader* font = currentFont.load(std::memory_order_acquire);
    const u8 c = static_cast<u8>(*string);
    const char* next = c == 0 ? string : string + 1;
    if (font == nullptr) {
        cell = {};
    } else if (c == 0) {
        cell = FindCell(*font, ' ');
        cell.width = 0;
    } else {
        cell = FindCell(*font, CellCode(*font, c));
    }
    return next;
}

}  // namespace

u16 OSGetFontEncode() {
    return OS_FONT_ENCODE_ANSI;
}

BOOL OSInitFont(OSFontHeader* fontData, u32 bufferSize) {
    if (fontData == nullptr || bufferSize < kFontDataSize) {
        return FALSE;
    }
    const GlyphSet& glyphs = Glyphs();
    u8* bytes = reinterpret_cast<u8*>(fontData);
    // Zeroed first because PutInk only ORs ink in, so every texel it never touches stays blank.
    std::memset(bytes, 0, kFontDataSize);
    *fontData = MakeHeader(glyphs);
    WriteWidths(bytes + kWidthTableOffset, glyphs);
    DrawSheet(bytes + kSheetOffset, glyphs);
    // Released only after all the writes, and paired with Lookup's acquire load, so a thread that
    // sees the pointer also sees the finished layout.
    currentFont.store(fontData, std::memory_order_release);
    return TRUE;
}

const char* OSGetFontTexture(const char* string, void** image, s32* x, s32* y, s32* width) {
    Cell cell;
    const char* next = Lookup(string, cell);
    *image = cell.image;
    *x = cell.x;
    *y = cell.y;
    *width = cell.width;
    return next;
}

const char* OSGetFontWidth(const char* string, s32* width) {
    Cell cell;
    const char* next = Lookup(string, cell);
    *width = cell.width;
    return next;
}
