/*
 * Checks ByteStream reads of integers, bools, floats, strings and buffers, with and without byte
 * swapping, and what happens when a read would pass the end. A swapped read writes the swapped
 * bytes back into the buffer it reads. A failed read sets the stream not ok and leaves both its
 * position and the data untouched.
 */
#include "Library/Util/ByteStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(ByteStreamTest, ReadsValuesAsTheyLieWithoutSwapping) {
    u8 data[] = {0x12, 0x34, 0x56, 0x78, 0xAB, 0xCD, 0x00, 0x02, 0x00, 0x00, 0x80, 0x3F};
    ByteStream stream(data, sizeof(data), false);
    // Without swapping, the bytes 12 34 56 78 come back as 0x78563412.
    EXPECT_EQ(stream.ReadU32(), 0x78563412u);
    EXPECT_EQ(stream.ReadU16(), 0xCDABu);
    EXPECT_EQ(stream.ReadU8(), 0u);
    EXPECT_TRUE(stream.ReadBool());
    // After the u32, the u16, the u8 at 6 and the bool at 7, the position is 8; going back 2 reads
    // the zero at 6 as false, and Skip(1) brings it to 8 for the float.
    stream.Advance(-2);
    EXPECT_FALSE(stream.ReadBool());
    stream.Skip(1);
    EXPECT_EQ(stream.ReadFloat(), 1.0f);
    EXPECT_EQ(stream.GetPosition(), 12);
    EXPECT_TRUE(stream.IsOk());
}

TEST(ByteStreamTest, SwappedReadsWriteTheSwappedValueBack) {
    u8 data[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    ByteStream stream(data, sizeof(data), true);
    EXPECT_EQ(stream.ReadU32(), 0x12345678u);
    EXPECT_EQ(stream.ReadU16(), 0x9ABCu);
    const u8 swapped[] = {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A};
    // Swapping is done in place, so the buffer now holds the bytes reversed within each value.
    EXPECT_EQ(std::memcmp(data, swapped, sizeof(data)), 0);
    // A second pass over the same bytes swaps them back.
    ByteStream again(data, sizeof(data), true);
    // The bytes are now 78 56 34 12, so swapping them gives 0x78563412.
    EXPECT_EQ(again.ReadInt(), 0x78563412);
}

TEST(ByteStreamTest, BigEndianFloatReadsWithSwapping) {
    u8 data[] = {0x3F, 0xC0, 0x00, 0x00};
    ByteStream stream(data, sizeof(data), true);
    EXPECT_EQ(stream.ReadFloat(), 1.5f);
}

TEST(ByteStreamTest, BuffersAndStringsCopyAndAdvance) {
    u8 data[] = {'a', 'b', 0, 'c', 'd'};
    ByteStream stream(data, sizeof(data), true);
    char text[3];
    // Three bytes are copied, the zero included, so the text ends after "ab".
    ASSERT_TRUE(stream.ReadString(text, 3));
    EXPECT_STREQ(text, "ab");
    u8 rest[2];
    ASSERT_TRUE(stream.ReadBuffer(rest, 2));
    EXPECT_EQ(rest[1], 'd');
    EXPECT_EQ(stream.GetCurrentData(), data + 5);
    EXPECT_EQ(stream.GetRemaining(), 0);
}

TEST(ByteStreamTest, ReadsPastTheEndFailWithoutMoving) {
    struct Case {
        const char* what;
        bool (*read)(ByteStream&);
    };
    const Case cases[] = {
        {"u32", [](ByteStream& s) { return s.ReadU32() == 0; }},
        {"u16", [](ByteStream& s) { return s.ReadU16() == 0; }},
        {"u8", [](ByteStream& s) { s.ReadU8(); return s.ReadU8() == 0; }},
        {"float", [](ByteStream& s) { return s.ReadFloat() == 0.0f; }},
        {"buffer", [](ByteStream& s) { u8 out[4] = {}; return !s.ReadBuffer(out, 4) && out[0] == 0; }},
        {"negative buffer", [](ByteStream& s) { u8 out[1]; return !s.ReadBuffer(out, -1); }},
        {"advance", [](ByteStream& s) { return !s.Advance(2); }},
        {"advance back", [](ByteStream& s) { return !s.Advance(-3); }},
        {"skip", [](ByteStream& s) { return !s.Skip(0x80000000u); }},
    };
    for (const Case& c : cases) {
        u8 data[] = {1, 2, 3};
        ByteStream stream(data, sizeof(data), true);
        stream.Skip(2);
        // The u8 case reads one byte that succeeds before the read that fails, so its position is
        // expected one further.
        const int position = stream.GetPosition() + (std::strcmp(c.what, "u8") == 0 ? 1 : 0);
        EXPECT_TRUE(c.read(stream)) << c.what;
        EXPECT_FALSE(stream.IsOk()) << c.what;
        EXPECT_EQ(stream.GetPosition(), position) << c.what;
        EXPECT_EQ(data[2], 3) << c.what;
    }
}

TEST(ByteStreamTest, EmptyStreamReadsNothing) {
    // Null data gives a size of 0 whatever size is passed, so the first read already fails.
    ByteStream stream(nullptr, 16, false);
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.ReadU8(), 0u);
    EXPECT_FALSE(stream.IsOk());
}
