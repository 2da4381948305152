#include "Console/os/OSFontGlyphs.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <string_view>

namespace osfont {
namespace {

// A drawing as bits, as wide as it is drawn.
struct Art {
    int width = 0;
    std::array<u16, kCellHeight> rows{};
};

std::string_view Segment(std::string_view row, std::size_t index) {
    std::size_t start = 1;
    for (std::size_t i = 0; i < index; ++i) {
        start = row.find('|', start) + 1;
    }
    return row.substr(start, row.find('|', start) - start);
}

template <std::size_t Rows>
Art ReadArt(const ArtStrip<Rows>& strip, std::size_t index) {
    Art art;
    for (std::size_t r = 0; r < Rows; ++r) {
        const std::string_view segment = Segment(strip.rows[r], index);
        art.width = static_cast<int>(segment.size());
        for (std::size_t c = 0; c < segment.size(); ++c) {
            if (segment[c] == '#') {
                art.rows[r] |= static_cast<u16>(1u << c);
            }
        }
    }
    return art;
}

bool HasInk(u16 bits) {
    return bits != 0;
}

int FirstInkRow(const Art& art) {
    const auto row = std::find_if(art.rows.begin(), art.rows.end(), HasInk);
    return static_cast<int>(row - art.rows.begin());
}

int LastInkRow(const Art& art) {
    const auto row = std::find_if(art.rows.rbegin(), art.rows.rend(), HasInk);
    return static_cast<int>(art.rows.rend() - row) - 1;
}

// Twice the middle of a row's ink: its first plus its last inked column.
int InkMiddleTwice(u16 bits) {
    return std::countr_zero(bits) + (15 - std::countl_zero(bits));
}

int FloorHalf(int value) {
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// The top row of a letter's body, above which an accent goes.
int BodyTop(char base) {
    return (base >= 'A' && base <= 'Z') ? kCapTop : kXHeightTop;
}

// The base letter with the mark above it (one row of gap, or less at the cell's top, and
// whatever the letter had there, the dot of an i, gives way) or under its baseline. The row
// of the mark nearest the letter is centred on it, which puts the foot of a grave or acute
// accent over the letter's middle; a mark wider than the letter widens the glyph.
Art Compose(const Art& base, char baseCode, const Art& mark, bool below) {
    const int markTop = FirstInkRow(mark);
    const int markBottom = LastInkRow(mark);
    const int nearRow = below ? markTop : markBottom;
    const int shift = FloorHalf((base.width - 1) - InkMiddleTwice(mark.rows[nearRow]));
    const int baseX = std::max(0, -shift);
    const int markX = std::max(0, shift);
    const int bodyTop = BodyTop(baseCode);
    const int rowShift =
        below ? kAscent - markTop : std::max(bodyTop - 2 - markBottom, -markTop);

    Art out;
    out.width = std::max(baseX + base.width, markX + mark.width);
    for (int r = 0; r < kCellHeight; ++r) {
        const bool cleared = !below && r < bodyTop;
        out.rows[r] = cleared ? 0 : static_cast<u16>(base.rows[r] << baseX);
    }
    for (int r = markTop; r <= markBottom; ++r) {
        out.rows[r + rowShift] |= static_cast<u16>(mark.rows[r] << markX);
    }
    return out;
}

Glyph ToGlyph(const Art& art) {
    Glyph glyph;
    glyph.advance = static_cast<u8>(art.width + 2);
    std::transform(art.rows.begin(), art.rows.end(), glyph.rows.begin(),
                   [](u16 bits) { return static_cast<u16>(bits << 1); });
    return glyph;
}

std::array<Art, 256> ReadDrawnGlyphs() {
    std::array<Art, 256> arts{};
    for (const ArtStrip<kCellHeight>& strip : GlyphArt()) {
        for (std::size_t i = 0; i < strip.codes.size(); ++i) {
            arts[static_cast<u8>(strip.codes[i])] = ReadArt(strip, i);
        }
    }
    return arts;
}

void ComposeAccentedLetters(std::array<Art, 256>& arts) {
    const ArtStrip<kAccentRows>& accents = AccentArt();
    for (const AccentRun& run : AccentRuns()) {
        const Art& base = arts[static_cast<u8>(run.base)];
        for (std::size_t i = 0; i < run.accents.size(); ++i) {
            const char accent = run.accents[i];
            const Art mark = ReadArt(accents, accents.codes.find(accent));
            const bool below = kAccentsBelow.find(accent) != std::string_view::npos;
            arts[run.firstCode + i] = Compose(base, run.base, mark, below);
        }
    }
}

GlyphSet BuildGlyphs() {
    std::array<Art, 256> arts = ReadDrawnGlyphs();
    ComposeAccentedLetters(arts);
    GlyphSet glyphs{};
    for (std::size_t code = 0; code < arts.size(); ++code) {
        if (arts[code].width > 0) {
            glyphs[code] = ToGlyph(arts[code]);
        }
    }
    return glyphs;
}

}  // namespace

const GlyphSet& Glyphs() {
    static const GlyphSet glyphs = BuildGlyphs();
    return glyphs;
}

}  // namespace osfont
