/*
 * Checks MemoryUtil's dump formatting: FormatRow renders up to 16 bytes as hex followed by their
 * characters, DumpText writes one line per call and DumpBinary one row per 16 bytes, with
 * DumpCapture collecting the lines written.
 */
#include "Library/Memory/MemoryUtil.h"
#include "Tests/Library/Memory/DumpCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MemoryUtilTest, RowShowsHexThenPrintableCharacters) {
    struct Case {
        std::string bytes;
        const char* line;
    };
    // Hex fills 16 columns of three characters each, then one space, then the characters; only
    // 0x20 through 0x7E show as themselves, so newline, NUL, 0x7F and 0x80 print as dots.
    const Case cases[] = {
        {"AB c\n~", "41 42 20 63 0A 7E                                AB.c.~\n"},
        {std::string("0123456789abcdef"), "30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66  0123456789abcdef\n"},
        {std::string("\0\x7F\x80", 3), "00 7F 80                                         ...\n"},
    };
    for (const Case& c : cases) {
        char line[MemoryUtil::ROW_TEXT_SIZE];
        MemoryUtil::FormatRow(reinterpret_cast<const u8*>(c.bytes.data()), static_cast<u32>(c.bytes.size()), line);
        EXPECT_STREQ(line, c.line);
    }
}

TEST(MemoryUtilTest, TextDumpIsOneLineCutAtTheLimit) {
    DumpCapture capture;
    const std::string longText(10000, 'x');
    MemoryUtil::DumpText(longText.data(), static_cast<u32>(longText.size()));
    // An empty text still writes one empty line.
    MemoryUtil::DumpText("", 0);
    MemoryUtil::DumpText("a\0b", 3);  // a block's bytes, NULs included
    EXPECT_EQ(capture.Get(), (std::vector<std::string>{std::string(MemoryUtil::TEXT_LINE_LIMIT, 'x'), "",
                                                        std::string("a\0b", 3)}));
}

TEST(MemoryUtilTest, BinaryDumpShowsEveryByteInRowsOfSixteen) {
    DumpCapture capture;
    const std::string bytes = "0123456789abcdefXYZ";
    MemoryUtil::DumpBinary(bytes.data(), static_cast<u32>(bytes.size()));
    // A length of 0 writes no row, so only the two rows for the 19 bytes are captured: 16 bytes,
    // then 3.
    MemoryUtil::DumpBinary(bytes.data(), 0);
    EXPECT_EQ(capture.Get(),
              (std::vector<std::string>{"30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66  0123456789abcdef\n",
                                        "58 59 5A                                         XYZ\n"}));
}
