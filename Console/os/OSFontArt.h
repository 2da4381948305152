#pragma once
#include "Console/os/OSTypes.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// The drawings of the built-in font, and the grid they are drawn on.
namespace osfont {

// The cell every glyph is drawn in. Rows 0 to kAscent - 1 lie above the baseline: capitals,
// digits and ascenders start at row kCapTop, lower-case letters at kXHeightTop, and the rows
// above are left to accents; descenders reach the cell's last row.
inline constexpr int kCellWidth = 12;
inline constexpr int kCellHeight = 16;
inline constexpr int kAscent = 13;
inline constexpr int kDescent = kCellHeight - kAscent;
inline constexpr int kLeading = 18;
inline constexpr int kCapTop = 3;
inline constexpr int kXHeightTop = 6;

// A glyph's drawing sits one pixel in from the cell's left edge and its advance leaves two
// more, so the widest drawing is the cell less those.
inline constexpr int kMaxArtWidth = kCellWidth - 2;

// Drawings side by side, like a type specimen: each row string holds that row of every
// glyph of the strip, each between '|' marks, '#' for ink and ' ' for blank. A glyph is as
// wide as its drawing; codes names the glyphs in order.
template <std::size_t Rows>
struct ArtStrip {
    std::string_view codes;
    std::array<std::string_view, Rows> rows;
};

// The accent marks, bottom-aligned in a few rows and named by a character each:
// '`' grave, '\'' acute, '^' circumflex, '~' tilde, ':' diaeresis, 'o' ring, ',' cedilla.
inline constexpr std::size_t kAccentRows = 3;
// Those drawn under the letter's baseline; the others go above it.
inline constexpr std::string_view kAccentsBelow = ",";

// Codes firstCode, firstCode + 1, ... are the base letter with each accent in turn.
struct AccentRun {
    u8 firstCode;
    char base;
    std::string_view accents;
};

// Whole cells, row 0 at the top.
std::span<const ArtStrip<kCellHeight>> GlyphArt();
const ArtStrip<kAccentRows>& AccentArt();
std::span<const AccentRun> AccentRuns();

}  // namespace osfont
