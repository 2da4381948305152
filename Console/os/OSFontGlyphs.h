#pragma once
#include "Console/os/OSFontArt.h"
#include "Console/os/OSTypes.h"

#include <array>

// The built-in font's glyphs as bitmaps, made once from the drawings.
namespace osfont {

inline constexpr u8 kFirstCode = 0x20;
inline constexpr u8 kLastCode = 0xFF;
inline constexpr u8 kInvalidCode = '?';

// One glyph in its cell: a bit per texel for each row (bit c is column c), and the advance in
// pixels. An advance of 0 marks a code the font lacks.
struct Glyph {
    u8 advance = 0;
    std::array<u16, kCellHeight> rows{};
};

using GlyphSet = std::array<Glyph, 256>;

// Indexed by ISO 8859-1 code.
const GlyphSet& Glyphs();

}  // namespace osfont
