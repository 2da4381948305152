/*
 * Tests the big-endian helpers: FixEndian swaps the bytes of 16- and 32-bit values, the Write and
 * Read calls store and load values high byte first at unaligned addresses, floats are read as
 * their bit patterns, and appends extend a vector in the same order.
 */
#include "Console/os/ByteOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ByteOrder, FixEndianReversesTheBytes) {
    EXPECT_EQ(FixEndian(u16{0x1234}), 0x3412);
    EXPECT_EQ(FixEndian(u16{0x00FF}), 0xFF00);
    EXPECT_EQ(FixEndian(u32{0x12345678}), 0x78563412u);
    EXPECT_EQ(FixEndian(u32{0x000000FF}), 0xFF000000u);
}

// Values land most significant byte first at any address, aligned or not, and read back.
TEST(ByteOrder, WritesPutTheHighByteFirstAndReadsTakeItBack) {
    // The 0xEE fill around the writes shows that bytes 0 and 7 stay untouched.
    u8 bytes[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    WriteBig32(bytes + 1, 0x12345678u);
    WriteBig16(bytes + 5, 0xABCDu);
    const u8 expected[8] = {0xEE, 0x12, 0x34, 0x56, 0x78, 0xAB, 0xCD, 0xEE};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
    }
    EXPECT_EQ(ReadBig32(bytes + 1), 0x12345678u);
    EXPECT_EQ(ReadBig16(bytes + 5), 0xABCD);
    // Only the low 16 bits of a 16-bit value are written.
    WriteBig16(bytes, 0x1FFFEu);
    EXPECT_EQ(ReadBig16(bytes), 0xFFFE);
}

TEST(ByteOrder, FloatsTravelAsTheirBits) {
    // These are IEEE 754 single-precision patterns: 0x3F800000 is 1.0 and 0xC0000000 is -2.0.
    const u8 one[4] = {0x3F, 0x80, 0x00, 0x00};
    EXPECT_EQ(ReadBigF32(one), 1.0f);
    const u8 minusTwo[4] = {0xC0, 0x00, 0x00, 0x00};
    EXPECT_EQ(ReadBigF32(minusTwo), -2.0f);
}

TEST(ByteOrder, AppendsGrowTheBytesInTheSameOrder) {
    std::vector<u8> out = {0x01};
    AppendBig16(out, 0x0203u);
    AppendBig32(out, 0x04050607u);
    EXPECT_EQ(out, (std::vector<u8>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}));
}

}  // namespace
