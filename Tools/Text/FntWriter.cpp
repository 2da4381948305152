/*
 * Serialises a font description into the game's fnt layout. A small writer appends 32-bit values
 * low byte first and writes floats as their raw bit pattern. Write emits the fields in a fixed
 * order that the reader must match field for field.
 */
#include "Tools/Text/FntWriter.h"

#include <cstring>

namespace {

class LittleEndian {
public:
    explicit LittleEndian(std::vector<std::uint8_t>& out) : out(out) {}
    void U32(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(std::uint8_t(v >> shift));
        }
    }
    void I32(std::int32_t v) { U32(std::uint32_t(v)); }
    // The float's bits are copied, not converted, so the host's float format is written as is.
    void F32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof(bits));
        U32(bits);
    }
    void U8(std::uint8_t v) { out.push_back(v); }

private:
    std::vector<std::uint8_t>& out;
};

}  // namespace

std::vector<std::uint8_t> FntWriter::Write(const Font& font) {
    std::vector<std::uint8_t> bytes;
    LittleEndian out(bytes);
    out.U32(font.version);
    // The count includes the terminating zero written after the set, so "ab" gives 3.
    out.I32(std::int32_t(font.characterSet.size() + 1));
    for (char c : font.characterSet) {
        out.U8(std::uint8_t(c));
    }
    out.U8(0);
    out.I32(std::int32_t(font.glyphs.size()));
    for (const Glyph& glyph : font.glyphs) {
        out.I32(glyph.yOffset);
        out.F32(glyph.x);
        out.F32(glyph.y);
        out.F32(glyph.width);
        out.F32(glyph.height);
    }
    out.I32(font.pageWidth);
    out.I32(font.pageHeight);
    out.F32(font.widthSpace);
    out.F32(font.spacingX);
    out.F32(font.spacingY);
    out.U8(font.proportionalNumbers ? 1 : 0);
    out.U8(font.onlyLowerCase ? 1 : 0);
    out.U8(font.onlyUpperCase ? 1 : 0);
    out.F32(font.fontHeight);
    out.F32(font.maxDigitWidth);
    out.U8(font.isWidescreenFont ? 1 : 0);
    out.I32(std::int32_t(font.kerning.size()));
    for (const Kerning& pair : font.kerning) {
        // Each character of a pair is written as one byte.
        out.U8(std::uint8_t(pair.first));
        out.U8(std::uint8_t(pair.second));
        out.F32(pair.value);
    }
    return bytes;
}
