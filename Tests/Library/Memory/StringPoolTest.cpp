/*
 * Checks StringPool::Read, which parses a block from a ByteStream: a u32 count, a u32 text size,
 * count u16 offsets and a text area of NUL-terminated strings, in the stream's byte order. Find
 * maps an id to a pointer into the stream's own buffer. A block that fails any check leaves the
 * pool empty and the stream where it was.
 */
#include "Library/Memory/StringPool.h"

#include "Console/os/ByteOrder.h"
#include "Library/Util/ByteStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Little-endian numbers are the reversed ones written big-endian.
void PutU32(std::vector<u8>& out, u32 value, bool bigEndian) {
    AppendBig32(out, bigEndian ? value : FixEndian(value));
}

void PutU16(std::vector<u8>& out, u16 value, bool bigEndian) {
    AppendBig16(out, bigEndian ? value : FixEndian(value));
}

// count 2, textSize 8, offsets 0 and 4, text "abc\0def\0", then one byte of what follows.
std::vector<u8> SampleBlock(bool bigEndian, u32 count = 2, u32 textSize = 8, u16 secondOffset = 4) {
    std::vector<u8> out;
    PutU32(out, count, bigEndian);
    PutU32(out, textSize, bigEndian);
    PutU16(out, 0, bigEndian);
    PutU16(out, secondOffset, bigEndian);
    for (char c : std::string("abc\0def\0", 8)) {
        out.push_back(static_cast<u8>(c));
    }
    out.push_back(0x7F);
    return out;
}

}  // namespace

TEST(StringPoolTest, FindsStringsByIdInEitherByteOrder) {
    for (bool bigEndian : {true, false}) {
        std::vector<u8> data = SampleBlock(bigEndian);
        const std::vector<u8> offsetsBefore(data.begin() + 8, data.begin() + 12);
        ByteStream stream(data.data(), static_cast<int>(data.size()), bigEndian);
        StringPool pool;
        ASSERT_TRUE(pool.Read(&stream));
        EXPECT_STREQ(pool.Find(0), "abc");
        EXPECT_STREQ(pool.Find(1), "def");
        EXPECT_EQ(pool.Find(-1), nullptr);
        EXPECT_EQ(pool.Find(2), nullptr);
        // 4 + 4 + 2 * 2 + 8 = 20 bytes are consumed, leaving the 0x7F next.
        EXPECT_EQ(stream.GetPosition(), 20);
        EXPECT_EQ(stream.ReadU8(), 0x7F);
        // The pool points into the stream's buffer, whose offsets it leaves as they were.
        EXPECT_EQ(pool.Find(0), reinterpret_cast<const char*>(data.data() + 12));
        // The offsets are read in the stream's order, not swapped in place.
        EXPECT_EQ(std::vector<u8>(data.begin() + 8, data.begin() + 12), offsetsBefore);
    }
}

TEST(StringPoolTest, OffsetOutsideTheTextAreaFindsNothing) {
    // A second offset of 8 equals the text size, pointing at the 0x7F just past the text area.
    std::vector<u8> data = SampleBlock(true, 2, 8, 8);
    ByteStream stream(data.data(), static_cast<int>(data.size()), true);
    StringPool pool;
    ASSERT_TRUE(pool.Read(&stream));
    EXPECT_STREQ(pool.Find(0), "abc");
    EXPECT_EQ(pool.Find(1), nullptr);
}

TEST(StringPoolTest, BadBlocksLeaveThePoolEmptyAndTheStreamInPlace) {
    struct Case {
        const char* what;
        std::vector<u8> data;
    };
    std::vector<u8> unterminated = SampleBlock(true);
    // Byte 19 is the last NUL of the text area; replacing it leaves the second string unterminated
    // within the text size.
    unterminated[19] = 'x';
    std::vector<u8> truncated = SampleBlock(true);
    // 17 bytes cut the text area, which needs bytes 12 to 19.
    truncated.resize(17);
    const Case cases[] = {
        {"short header", {0, 0, 0}},
        {"count beyond the data", SampleBlock(true, 0x40000000u)},
        {"text beyond the data", SampleBlock(true, 2, 0xFFFFFFF0u)},
        {"cut text area", truncated},
        {"unterminated text", unterminated},
    };
    for (const Case& c : cases) {
        std::vector<u8> data = c.data;
        const std::vector<u8> original = data;
        ByteStream stream(data.data(), static_cast<int>(data.size()), true);
        StringPool pool;
        EXPECT_FALSE(pool.Read(&stream)) << c.what;
        EXPECT_EQ(pool.GetCount(), 0u) << c.what;
        EXPECT_EQ(pool.Find(0), nullptr) << c.what;
        // On failure Read returns the stream to where it started.
        EXPECT_EQ(stream.GetPosition(), 0) << c.what;
        EXPECT_EQ(data, original) << c.what;
    }
}

TEST(StringPoolTest, ReadingAgainReplacesTheTable) {
    std::vector<u8> first = SampleBlock(true);
    // With count 1 the header is 10 bytes, so the 10-byte text area begins at the second offset
    // SampleBlock still writes: 0x00 0x04, then "abc\0def\0". Offset 0 lands on that 0x00, so
    // Find(0) gives the empty string.
    std::vector<u8> second = SampleBlock(true, 1, 10);
    ByteStream firstStream(first.data(), static_cast<int>(first.size()), true);
    ByteStream secondStream(second.data(), static_cast<int>(second.size()), true);
    StringPool pool;
    ASSERT_TRUE(pool.Read(&firstStream));
    ASSERT_TRUE(pool.Read(&secondStream));
    EXPECT_EQ(pool.GetCount(), 1u);
    EXPECT_STREQ(pool.Find(0), "");
    EXPECT_EQ(pool.Find(1), nullptr);
}
