#pragma once
#include "Console/os/OSTypes.h"

// The console's built-in font, which lets the fatal error screen write with no file from the
// disc. The stand-in carries a bitmap font of its own in the Western encoding (ISO 8859-1):
// OSInitFont lays it out into the caller's buffer as a header, an advance table and a sheet
// image of glyph cells that the graphics library takes as a texture as it is.
//
// Sheet layout. The cell of code c lies on sheet i = (c - firstChar) / (sheetColumns x
// sheetRows); within it, cell n = (c - firstChar) mod (sheetColumns x sheetRows) has its top
// left texel at ((n mod sheetColumns) x cellWidth, (n / sheetColumns) x cellHeight). The glyph
// stands on the baseline, ascent rows below the cell's top, and its ink stays left of column
// advance - 1, so text set one pixel tighter than the advances still clips nothing.
// The image is in the I4 texel format: four-bit intensity, 0 blank and 15 ink, in tiles of
// 8 x 8 texels (32 bytes), the tiles row by row across the sheet, the texels of a tile row by
// row, two to a byte with the left one in the high nibble. So texel (x, y) is in byte
//     ((y / 8) x (sheetWidth / 8) + x / 8) x 32 + (y mod 8) x 4 + (x mod 8) / 2.

// The encodings a console reports. The stand-in's font is always the Western one.
constexpr u16 OS_FONT_ENCODE_ANSI = 0;
constexpr u16 OS_FONT_ENCODE_SJIS = 1;

// The bytes a program sets aside for the Western font, as on the console. The stand-in's
// font needs fewer, and OSInitFont checks the buffer it is given against what it needs.
constexpr u32 OS_FONT_SIZE_ANSI = 131360;

// The sheet's texel format, in the graphics library's numbering of texture formats (I4).
constexpr u16 OS_FONT_SHEET_FORMAT_I4 = 0;

// The start of an initialised font buffer. Sizes are in pixels (texels on the sheet);
// the tables lie behind the header, at byte offsets counted from its start.
struct OSFontHeader {
    u16 fontType;      // the encoding, OS_FONT_ENCODE_ANSI
    u16 firstChar;     // the first code with a cell
    u16 lastChar;      // the last code with a cell
    u16 invalidChar;   // the code whose glyph stands in for characters the font lacks
    u16 ascent;        // from the cell's top to the baseline
    u16 descent;       // from the baseline to the cell's bottom
    u16 width;         // the widest advance
    u16 leading;       // from one line's baseline to the next; never less than a cell
    u16 cellWidth;
    u16 cellHeight;    // ascent + descent
    u32 sheetSize;     // bytes of one sheet image
    u16 sheetFormat;   // OS_FONT_SHEET_FORMAT_I4
    u16 sheetColumns;  // cells across a sheet
    u16 sheetRows;     // cells down a sheet
    u16 sheetWidth;    // a multiple of 8
    u16 sheetHeight;   // a multiple of 8
    u16 sheetCount;
    u32 widthTable;    // the advances, one byte per code firstChar..lastChar, 0 where none
    u32 sheetImage;    // the first sheet, 32-byte aligned; the others follow sheetSize apart
};

u16 OSGetFontEncode();

// Lays the font out into fontData, a buffer of bufferSize bytes, and makes it the font the
// calls below answer from; the buffer must stay while they are made. FALSE, with the buffer
// untouched and the font in use unchanged, when fontData is null or the buffer too small.
BOOL OSInitFont(OSFontHeader* fontData, u32 bufferSize = OS_FONT_SIZE_ANSI);

// For the character string points at: the sheet image holding its glyph, the glyph's top left
// texel on it and its advance. Returns where the next character starts. A character the font
// lacks is answered with the glyph of invalidChar. The terminating zero is not stepped over:
// the same pointer comes back, with the blank cell of the space and an advance of 0.
// Before any OSInitFont there is no glyph: null image, everything 0.
const char* OSGetFontTexture(const char* string, void** image, s32* x, s32* y, s32* width);

// The advance alone, with the same rules.
const char* OSGetFontWidth(const char* string, s32* width);
