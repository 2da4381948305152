/*
 * Tests the Western font that OSInitFont builds inside a caller's buffer: a header, a width table
 * and an I4 glyph sheet. OSGetFontTexture and OSGetFontWidth then map each character to a sheet
 * image, a cell position and an advance. Every fixture test first rebuilds the font in gameBuffer.
 * Ask, Texel and DecodeCell turn one lookup into a bitmap with one bit per inked column. That lets
 * glyphs be compared with osfont::Glyphs() and with each other. The tests cover the header layout,
 * refusal of short buffers, fallback to '?', the terminator, and the two string walkers keeping
 * step.
 */
#include "Console/os/OSFont.h"

#include "Console/os/OSFontGlyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace {

using Bitmap = std::array<u16, osfont::kCellHeight>;

// What the game sets aside for the Western font, and a second buffer for the refusals.
alignas(32) u8 gameBuffer[OS_FONT_SIZE_ANSI];
// Refilled with a pattern in the refusal test so that any write shows. It ends that test as the
// font in use, until the next SetUp rebuilds gameBuffer.
alignas(32) u8 otherBuffer[OS_FONT_SIZE_ANSI];

// Describes gameBuffer only, so it is meaningful only after SetUp's OSInitFont. It keeps
// describing gameBuffer even when another buffer holds the font in use.
const OSFontHeader& Font() {
    return *reinterpret_cast<const OSFontHeader*>(gameBuffer);
}

// ASCII 0x20 to 0x7E and Latin-1 0xA0 to 0xFF. DEL and the C1 range 0x80 to 0x9F fall outside, and
// the fallback test uses exactly those.
bool IsPrintable(int code) {
    return (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF);
}

struct Answer {
    void* image = nullptr;
    s32 x = 0;
    s32 y = 0;
    s32 width = 0;
    std::ptrdiff_t consumed = 0;
};

// A one-character string lets consumed show how far the cursor moved: 1 for a character, and 0
// when the code is 0 and the string is empty.
Answer Ask(u8 code) {
    const char text[2] = {static_cast<char>(code), '\0'};
    Answer answer;
    const char* next = OSGetFontTexture(text, &answer.image, &answer.x, &answer.y, &answer.width);
    answer.consumed = next - text;
    return answer;
}

// Reads an I4 texel the way the graphics library does: 8 x 8 tiles of 32 bytes, row-major,
// two texels a byte, the left one in the high nibble.
u8 Texel(const void* sheet, int x, int y) {
    // For example, on a sheet 64 texels wide, texel (10, 9) lies in tile 1 * 8 + 1 = 9. Its byte
    // is 9 * 32 + 1 * 4 + 1 = 293, and because x is even it sits in the high nibble.
    const int tile = (y / 8) * (Font().sheetWidth / 8) + x / 8;
    const u8 byte = static_cast<const u8*>(sheet)[tile * 32 + (y % 8) * 4 + (x % 8) / 2];
    return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// The cell at (x, y), one bit per inked texel; texels are either blank or full ink.
Bitmap DecodeCell(const void* sheet, int x, int y) {
    Bitmap bitmap{};
    for (int r = 0; r < Font().cellHeight; ++r) {
        for (int c = 0; c < Font().cellWidth; ++c) {
            const u8 texel = Texel(sheet, x + c, y + r);
            EXPECT_TRUE(texel == 0 || texel == 15) << "texel (" << x + c << ", " << y + r << ")";
            // Bit c of row r is column c. The header test caps cellWidth at 16, so a row fits a
            // u16.
            bitmap[r] |= static_cast<u16>((texel != 0 ? 1u : 0u) << c);
        }
    }
    return bitmap;
}

Bitmap Decode(const Answer& answer) {
    return DecodeCell(answer.image, answer.x, answer.y);
}

// The OR of all rows has a bit set for each column inked in any row. 0 means the cell is blank.
u16 InkColumns(const Bitmap& bitmap) {
    u16 columns = 0;
    for (const u16 row : bitmap) {
        columns |= row;
    }
    return columns;
}

// Whether rows [first, last) of the two bitmaps match once one is moved sideways.
bool SameRowsUpToShift(const Bitmap& a, const Bitmap& b, int first, int last) {
    // Both directions are tried, up to a whole cell. Shifting in u32 keeps bits pushed past bit
    // 15, so such a shift simply fails to match. For example, base row 0b0110 moved by 1 gives
    // 0b1100.
    for (int shift = -osfont::kCellWidth; shift <= osfont::kCellWidth; ++shift) {
        bool same = true;
        for (int r = first; r < last && same; ++r) {
            const u32 moved = shift >= 0 ? u32{b[r]} << shift : u32{b[r]} >> -shift;
            same = a[r] == moved;
        }
        if (same) {
            return true;
        }
    }
    return false;
}

class OSFontTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OSInitFont(reinterpret_cast<OSFontHeader*>(gameBuffer), sizeof(gameBuffer)));
    }

    // The offset just past the last sheet, that is, the bytes a buffer must hold. The refusal test
    // uses it as the exact threshold.
    static u32 DataSize() { return Font().sheetImage + Font().sheetCount * Font().sheetSize; }
};

TEST(OSFont, TheEncodingIsTheWesternOne) {
    EXPECT_EQ(OS_FONT_ENCODE_ANSI, 0);
    EXPECT_EQ(OSGetFontEncode(), OS_FONT_ENCODE_ANSI);
}

TEST_F(OSFontTest, TheHeaderDescribesAFontThatFitsTheGamesBuffer) {
    const OSFontHeader& font = Font();
    EXPECT_EQ(font.fontType, OS_FONT_ENCODE_ANSI);
    EXPECT_EQ(font.firstChar, 0x20);
    EXPECT_EQ(font.lastChar, 0xFF);
    EXPECT_EQ(font.invalidChar, '?');
    EXPECT_EQ(font.cellHeight, font.ascent + font.descent);
    // A line's cells, blank parts included, must not cover the line above.
    EXPECT_GE(font.leading, font.cellHeight);
    EXPECT_LE(font.cellWidth, 16);
    EXPECT_EQ(font.sheetFormat, OS_FONT_SHEET_FORMAT_I4);
    EXPECT_EQ(font.sheetWidth % 8, 0);
    EXPECT_EQ(font.sheetHeight % 8, 0);
    EXPECT_LE(font.sheetColumns * font.cellWidth, font.sheetWidth);
    EXPECT_LE(font.sheetRows * font.cellHeight, font.sheetHeight);
    const u32 codes = font.lastChar - font.firstChar + 1u;
    EXPECT_GE(font.sheetCount * font.sheetColumns * font.sheetRows, codes);
    // I4 packs two texels per byte. For example, a 256 x 128 sheet takes 16384 bytes.
    EXPECT_EQ(font.sheetSize, font.sheetWidth * font.sheetHeight / 2u);
    EXPECT_GE(font.widthTable, sizeof(OSFontHeader));
    // One width byte per code from firstChar to lastChar: 0x20 to 0xFF is 224 bytes. They must end
    // before the sheet starts.
    EXPECT_LE(font.widthTable + codes, font.sheetImage);
    // The sheet is laid out in 32-byte tiles. gameBuffer is alignas(32), so this offset also
    // aligns the sheet's address.
    EXPECT_EQ(font.sheetImage % 32, 0u);
    EXPECT_LE(DataSize(), OS_FONT_SIZE_ANSI);
}

TEST_F(OSFontTest, ATooSmallBufferIsRefusedAndLeftAlone) {
    const u32 needed = DataSize();
    auto* other = reinterpret_cast<OSFontHeader*>(otherBuffer);
    struct Case {
        OSFontHeader* buffer;
        u32 size;
    };
    // A null buffer with the full size, a zero size, and one byte short of DataSize. The last
    // case, together with the success at exactly DataSize below, pins the threshold.
    const Case cases[] = {{nullptr, OS_FONT_SIZE_ANSI}, {other, 0}, {other, needed - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The pattern is reset each case, so a write by any refused call is caught.
        std::memset(otherBuffer, 0xA5, sizeof(otherBuffer));
        EXPECT_FALSE(OSInitFont(c.buffer, c.size));
        EXPECT_TRUE(std::all_of(std::begin(otherBuffer), std::end(otherBuffer),
                                [](u8 b) { return b == 0xA5; }));
        // A refused call must not replace the font built by SetUp.
        EXPECT_EQ(Ask('A').image, gameBuffer + Font().sheetImage) << "the font in use stays";
    }
    // From here the font in use lives in otherBuffer, and lookups point into it.
    ASSERT_TRUE(OSInitFont(other, needed));
    EXPECT_EQ(Ask('A').image, otherBuffer + other->sheetImage);
}

TEST_F(OSFontTest, EveryPrintableCharacterHasItsOwnInkedGlyph) {
    const OSFontHeader& font = Font();
    for (int code = 0; code < 256; ++code) {
        if (!IsPrintable(code)) {
            continue;
        }
        SCOPED_TRACE(code);
        const Answer answer = Ask(static_cast<u8>(code));
        // For example, 'A' (0x41) is cell 33. With 16 sheet columns that is x = 1 * cellWidth and
        // y = 2 * cellHeight.
        const int cell = code - font.firstChar;
        EXPECT_EQ(answer.consumed, 1);
        EXPECT_EQ(answer.image, gameBuffer + font.sheetImage);
        EXPECT_EQ(answer.x, cell % font.sheetColumns * font.cellWidth);
        EXPECT_EQ(answer.y, cell / font.sheetColumns * font.cellHeight);
        EXPECT_GT(answer.width, 0);
        EXPECT_LE(answer.width, font.width);
        EXPECT_LE(font.width, font.cellWidth);

        const u16 ink = InkColumns(Decode(answer));
        const bool isSpace = code == ' ' || code == 0xA0;
        EXPECT_EQ(ink == 0, isSpace);
        // The fatal error screen sets text one pixel tighter than the advances.
        EXPECT_EQ(ink >> (answer.width - 1), 0) << "ink reaches the next glyph";
    }
}

TEST_F(OSFontTest, TheSheetHoldsEveryCellAsDrawn) {
    const OSFontHeader& font = Font();
    const u8* sheet = gameBuffer + font.sheetImage;
    for (int code = font.firstChar; code <= font.lastChar; ++code) {
        SCOPED_TRACE(code);
        const int cell = code - font.firstChar;
        // Glyphs() is indexed by the character code, while the sheet position and width table use
        // the cell index.
        const osfont::Glyph& glyph = osfont::Glyphs()[code];
        const Bitmap drawn = DecodeCell(sheet, cell % font.sheetColumns * font.cellWidth,
                                        cell / font.sheetColumns * font.cellHeight);
        EXPECT_EQ(drawn, glyph.rows);
        EXPECT_EQ(gameBuffer[font.widthTable + cell], glyph.advance);
    }
}

TEST_F(OSFontTest, AccentedLettersAreTheirBaseWithAMark) {
    struct Case {
        u8 accented;
        char base;
    };
    // ä ö ü Ä Ö Ü, é è ê ë É à, â ç Ç î ï ô, ù û ñ Ñ á í, ó ú ì ò À Å, å ã õ Í Ý ÿ
    const Case cases[] = {
        {0xE4, 'a'}, {0xF6, 'o'}, {0xFC, 'u'}, {0xC4, 'A'}, {0xD6, 'O'}, {0xDC, 'U'},
        {0xE9, 'e'}, {0xE8, 'e'}, {0xEA, 'e'}, {0xEB, 'e'}, {0xC9, 'E'}, {0xE0, 'a'},
        {0xE2, 'a'}, {0xE7, 'c'}, {0xC7, 'C'}, {0xEE, 'i'}, {0xEF, 'i'}, {0xF4, 'o'},
        {0xF9, 'u'}, {0xFB, 'u'}, {0xF1, 'n'}, {0xD1, 'N'}, {0xE1, 'a'}, {0xED, 'i'},
        {0xF3, 'o'}, {0xFA, 'u'}, {0xEC, 'i'}, {0xF2, 'o'}, {0xC0, 'A'}, {0xC5, 'A'},
        {0xE5, 'a'}, {0xE3, 'a'}, {0xF5, 'o'}, {0xCD, 'I'}, {0xDD, 'Y'}, {0xFF, 'y'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accented);
        const Bitmap accented = Decode(Ask(c.accented));
        const Bitmap base = Decode(Ask(static_cast<u8>(c.base)));
        // The inequality proves a mark exists. The rows from kXHeightTop to ascent must then equal
        // the base letter's, allowing a sideways shift.
        EXPECT_NE(accented, base);
        EXPECT_TRUE(SameRowsUpToShift(accented, base, osfont::kXHeightTop, Font().ascent))
            << "the letter's body is the base's";
    }
}

TEST_F(OSFontTest, CharactersOutsideTheFontFallBackToTheQuestionMark) {
    const Answer question = Ask('?');
    // Control codes, DEL and the C1 range each take '?''s cell and width, yet still consume
    // exactly their own byte.
    for (const u8 code : {0x01, 0x0A, 0x1F, 0x7F, 0x80, 0x9F}) {
        SCOPED_TRACE(code);
        const Answer answer = Ask(code);
        EXPECT_EQ(answer.consumed, 1);
        EXPECT_EQ(answer.image, question.image);
        EXPECT_EQ(answer.x, question.x);
        EXPECT_EQ(answer.y, question.y);
        EXPECT_EQ(answer.width, question.width);
    }
}

TEST_F(OSFontTest, TheTerminatorIsNotSteppedOver) {
    // Consuming 0 is what lets a caller's loop stop at the end. Width is 0 and the cell it reports
    // is blank.
    const Answer answer = Ask('\0');
    EXPECT_EQ(answer.consumed, 0);
    EXPECT_EQ(answer.width, 0);
    EXPECT_EQ(InkColumns(Decode(answer)), 0);
}

TEST_F(OSFontTest, WidthAndTextureWalkAStringAlike) {
    // The literal is split after each hex escape because an escape swallows every hex digit that
    // follows. For example, "\xFCcke" would read as one value. The trailing 0x01 exercises the
    // fallback.
    const char text[] = "Dr\xFC" "cke \xA1" "A\xF1o! \xBFQu\xE9?\x01";
    const char* byTexture = text;
    const char* byWidth = text;
    while (*byTexture != '\0') {
        const u8 code = static_cast<u8>(*byTexture);
        void* image = nullptr;
        s32 x = 0;
        s32 y = 0;
        s32 textureWidth = 0;
        s32 width = 0;
        byTexture = OSGetFontTexture(byTexture, &image, &x, &y, &textureWidth);
        byWidth = OSGetFontWidth(byWidth, &width);
        EXPECT_EQ(byWidth, byTexture);
        EXPECT_EQ(width, textureWidth);
        // Unprintable codes report the advance of '?', as in the fallback test.
        EXPECT_EQ(width, osfont::Glyphs()[IsPrintable(code) ? code : '?'].advance);
    }
    // Both walkers stop exactly on the terminator without stepping past it.
    EXPECT_EQ(byTexture, text + std::strlen(text));
}

}  // namespace
