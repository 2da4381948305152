#include "Library/Debug/Debug.h"
#include "Library/Text/Font.h"
#include "Library/Util/ByteStream.h"

// The font data file is little-endian, read in the order it was written. Its counts come from
// outside: each is checked against what the file still holds before anything is taken.
bool Font::ReadFontData(u8* data, int size) {
    ByteStream stream(data, size < MAX_DATA_BYTES ? size : MAX_DATA_BYTES, false);
    const u32 version = stream.ReadU32();
    if (stream.IsOk() && version != DATA_VERSION) {
        // The fatal error screen names the file, as it does for every file the game cannot
        // do without.
        FatalError("Font has wrong version (%x): the font data of <%s> is damaged or missing", version,
                   filename.c_str());
    }
    const int setLength = stream.ReadInt();
    if (!stream.IsOk() || setLength < 0 || setLength > MAX_GLYPHS + 1 || setLength > stream.GetRemaining()) {
        Error("Font data <%s> has a character set of %d bytes, past its end\n", filename.c_str(), setLength);
        return false;
    }
    // The set's bytes include their terminating zero; a set without one stops at its length.
    std::vector<char> set(size_t(setLength) + 1, 0);
    stream.ReadBuffer(reinterpret_cast<u8*>(set.data()), setLength);
    characterSet = set.data();
    constexpr int GLYPH_BYTES = 20;
    const int glyphCount = stream.ReadInt();
    if (!stream.IsOk() || glyphCount < 0 || glyphCount > MAX_GLYPHS || glyphCount > stream.GetRemaining() / GLYPH_BYTES) {
        Error("Font data <%s> counts %d glyphs, more than it holds\n", filename.c_str(), glyphCount);
        return false;
    }
    std::vector<CharDefinition> read(static_cast<size_t>(glyphCount));
    for (CharDefinition& glyph : read) {
        glyph.yOffset = s16(stream.ReadInt() & 0xFFFF);
        glyph.rect.x = stream.ReadFloat();
        glyph.rect.y = stream.ReadFloat();
        glyph.rect.width = stream.ReadFloat();
        glyph.rect.height = stream.ReadFloat();
    }
    const int pageWidth = stream.ReadInt();
    const int pageHeight = stream.ReadInt();
    widthSpace = stream.ReadFloat();
    spacingX = stream.ReadFloat();
    spacingY = stream.ReadFloat();
    proportionalNumbers = stream.ReadU8() != 0;
    onlyLowerCase = stream.ReadU8() != 0;
    onlyUpperCase = stream.ReadU8() != 0;
    fontHeight = stream.ReadFloat();
    maxDigitWidth = stream.ReadFloat();
    isWidescreenFont = stream.ReadU8() != 0;
    constexpr int PAIR_BYTES = 6;
    const int pairCount = stream.ReadInt();
    if (!stream.IsOk() || pairCount < 0 || pairCount > stream.GetRemaining() / PAIR_BYTES) {
        Error("Font data <%s> ends before its metrics and %d kerning pairs\n", filename.c_str(), pairCount);
        return false;
    }
    glyphs = std::move(read);
    SetPageSize(pageWidth > 0 ? pageWidth : 0, pageHeight > 0 ? pageHeight : 0);
    realScaleFactor = isWidescreenFont ? WIDESCREEN_SCALE : 1.0f;
    kerningInfo.clear();
    for (int i = 0; i < pairCount; ++i) {
        const u8 first = stream.ReadU8();
        const u8 second = stream.ReadU8();
        kerningInfo[{first, second}] = stream.ReadFloat();
    }
    return true;
}
