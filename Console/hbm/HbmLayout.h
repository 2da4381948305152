#pragma once
#include "Console/os/OSTypes.h"

#include <array>

namespace hbm {

// The menu's look from its layout archive (the disc's homeBtn*.arc): its colours and the font
// its texts are written in. The archive is the library's own data file, big-endian:
//
//   0   "HBLY", u32 version (1)
//   8   COLOUR_COUNT colours, RGBA, in Colour order
//   40  u16 page width, u16 page height (texels; multiples of 8 and 4), u16 line height
//   46  u16 glyph count n (at most 224), u32 page offset, u32 page bytes (width x height)
//   56  n glyphs for the codes 32, 33, ... (the Western encoding): u16 x, u16 y, u16 width
//       (also the advance; 0: no glyph); each glyph is a cell of the line height
//   ..  the page: intensity (I8 texels in 8 x 4 tiles), the text's coverage
//
// Whatever the archive says is checked against the bytes it came in: a layout that does not
// hold together is reported and left out, and the menu keeps the built-in look.
class HbmLayout {
public:
    enum Colour : int {
        TITLE_BAR,
        TITLE_TEXT,
        BUTTON_TOP,
        BUTTON_BOTTOM,
        FOCUSED_TOP,
        FOCUSED_BOTTOM,
        BORDER,
        CAPTION,
        COLOUR_COUNT,
    };
    struct Rgba {
        u8 r = 0, g = 0, b = 0, a = 0;
    };
    struct Glyph {
        u16 x = 0;
        u16 y = 0;
        u16 width = 0;
    };

    static constexpr char MAGIC[4] = {'H', 'B', 'L', 'Y'};
    static constexpr u32 VERSION = 1;
    static constexpr u32 FIRST_CODE = 32;
    static constexpr u32 MAX_GLYPHS = 256 - FIRST_CODE;
    static constexpr u32 HEADER_SIZE = 56;
    static constexpr u32 GLYPH_SIZE = 6;
    static constexpr u32 MAX_PAGE_SIDE = 1024;

    // Takes the layout from size bytes at data; the page is used where it lies, so the bytes
    // must stay while the layout is in use. False, with a report, when there is none to take.
    bool Read(const void* data, u32 size);
    void Clear() { valid = false; }
    bool IsValid() const { return valid; }

    Rgba Get(Colour colour) const { return colours[colour]; }
    // The glyph of a code of the Western encoding, null when the font lacks it.
    const Glyph* Find(u8 code) const;
    // In texels of the page, one unit of the menu a texel.
    u32 TextWidth(const char* text) const;
    u16 LineHeight() const { return lineHeight; }
    u16 PageWidth() const { return pageWidth; }
    u16 PageHeight() const { return pageHeight; }
    const void* Page() const { return page; }

private:
    bool ReadGlyphs(const u8* bytes, u32 count);

    bool valid = false;
    std::array<Rgba, COLOUR_COUNT> colours{};
    std::array<Glyph, MAX_GLYPHS> glyphs{};
    u16 pageWidth = 0;
    u16 pageHeight = 0;
    u16 lineHeight = 0;
    const void* page = nullptr;
};

}  // namespace hbm
