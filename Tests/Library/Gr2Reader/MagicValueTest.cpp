/*
 * Checks the magic-value functions against a table of known signatures. Each test builds a 32-byte
 * magic block from a 16-byte signature, optionally word-reversed, then asks the module for its
 * pointer size and byte order, whether it is a Granny file, its normalised form and the platform's
 * standard bytes. The main test runs these in that order on one buffer, so each step sees the
 * bytes the previous steps left behind.
 */
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/MagicValue.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One row per platform: the 16 stored bytes, and the pointer size and byte order the module must
// report for them.
struct Signature {
    const char* name;
    std::uint8_t bytes[16];
    std::uint32_t pointerSize;
    bool littleEndian;
};

const Signature SIGNATURES[] = {
    {"32-bit little-endian", {0xc0, 0x6c, 0xde, 0x29, 0x2b, 0x53, 0xa4, 0xba, 0xa5, 0xb7, 0xf5, 0x25, 0xee, 0xe2, 0x66, 0xf6}, 32, true},
    {"32-bit big-endian", {0xb5, 0x95, 0x11, 0x0e, 0x4b, 0xb5, 0xa5, 0x6a, 0x50, 0x28, 0x28, 0xeb, 0x04, 0xb3, 0x78, 0x25}, 32, false},
    {"64-bit little-endian", {0x5e, 0x49, 0x9b, 0xe5, 0x14, 0x1f, 0x63, 0x6f, 0xa9, 0xeb, 0x13, 0x1e, 0xc4, 0xed, 0xbe, 0x90}, 64, true},
    {"64-bit big-endian", {0xe3, 0xd4, 0x95, 0x31, 0x62, 0x4f, 0xdc, 0x20, 0x3a, 0xd0, 0x36, 0xcc, 0x89, 0xff, 0x82, 0xb1}, 64, false},
};

// A further signature, outside the table, that must read as a 32-bit file and normalise onto the
// standard 32-bit rows.
constexpr std::uint8_t OLD[16] = {0xca, 0xb0, 0x67, 0xb8, 0x0f, 0xb1, 0x6d, 0xf8,
                                  0x7e, 0x8c, 0x72, 0x84, 0x1e, 0x00, 0x19, 0x5e};

// The magic must have room for 32 bytes. The second half is zeroed so that only the header size
// written later at offset 16 differs there; ReverseWords32 is given only the signature's first 16
// bytes.
void MakeMagic(const std::uint8_t* signature, bool reverseWords, std::uint8_t* magic) {
    std::memset(magic, 0, 32);
    std::memcpy(magic, signature, 16);
    if (reverseWords) {
        Gr2Bytes::ReverseWords32(magic, 16);
    }
}

TEST(MagicValue, EverySignatureGivesItsPointerSizeAndByteOrder) {
    for (const Signature& signature : SIGNATURES) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(signature.name) + (reversed ? ", words reversed" : ""));
            std::uint8_t magic[32];
            MakeMagic(signature.bytes, reversed, magic);
            MagicValue::Properties properties;
            ASSERT_TRUE(MagicValue::GetMagicValueProperties(magic, properties));
            EXPECT_EQ(properties.pointerSize, signature.pointerSize);
            EXPECT_EQ(properties.littleEndian, signature.littleEndian);
            std::uint32_t headerSize = 0;
            bool byteReversed = false;
            bool pointerSizeDiffers = false;
            // The header size 0x74 laid out in the file's order: on this host the first constant
            // is stored as 74 00 00 00 and the second as 00 00 00 74, so IsGrannyFile must report
            // 0x74 for both.
            const std::uint32_t stored = signature.littleEndian ? 0x00000074u : 0x74000000u;
            std::memcpy(magic + 16, &stored, 4);
            ASSERT_TRUE(MagicValue::IsGrannyFile(magic, headerSize, byteReversed, pointerSizeDiffers));
            // This host is 64-bit little-endian.
            EXPECT_EQ(byteReversed, !signature.littleEndian);
            // Only the 32-bit signatures differ from the host's 64-bit pointers.
            EXPECT_EQ(pointerSizeDiffers, signature.pointerSize != 64);
            EXPECT_EQ(headerSize, 0x74u);
            // Normalising must undo the word reversal, so both passes end on the table's bytes.
            MagicValue::NormalizeMagicValue(magic);
            EXPECT_EQ(std::memcmp(magic, signature.bytes, 16), 0);
            std::uint8_t standard[32];
            ASSERT_TRUE(MagicValue::GetMagicValueForPlatform(signature.pointerSize, signature.littleEndian, standard));
            EXPECT_EQ(std::memcmp(standard, signature.bytes, 16), 0);
        }
    }
}

TEST(MagicValue, OldSignatureIsA32BitFileAndNormalisesToTheStandardOne) {
    std::uint8_t magic[32];
    MakeMagic(OLD, false, magic);
    MagicValue::Properties properties;
    ASSERT_TRUE(MagicValue::GetMagicValueProperties(magic, properties));
    EXPECT_EQ(properties.pointerSize, 32u);
    EXPECT_FALSE(properties.littleEndian);
    MagicValue::NormalizeMagicValue(magic);
    EXPECT_EQ(std::memcmp(magic, SIGNATURES[1].bytes, 16), 0);

    // With its words reversed the same signature reads as little-endian and normalises to the
    // 32-bit little-endian row.
    MakeMagic(OLD, true, magic);
    ASSERT_TRUE(MagicValue::GetMagicValueProperties(magic, properties));
    EXPECT_TRUE(properties.littleEndian);
    MagicValue::NormalizeMagicValue(magic);
    EXPECT_EQ(std::memcmp(magic, SIGNATURES[0].bytes, 16), 0);
}

TEST(MagicValue, UnknownSignatureFailsAndIsLeftAlone) {
    std::uint8_t magic[32] = {1, 2, 3, 4};
    MagicValue::Properties properties;
    EXPECT_FALSE(MagicValue::GetMagicValueProperties(magic, properties));
    // The outputs start at non-default values, so the checks below show that a failed IsGrannyFile
    // resets them to 0 and false.
    std::uint32_t headerSize = 7;
    bool reversed = true;
    bool differs = true;
    EXPECT_FALSE(MagicValue::IsGrannyFile(magic, headerSize, reversed, differs));
    EXPECT_EQ(headerSize, 0u);
    EXPECT_FALSE(reversed);
    EXPECT_FALSE(differs);
    MagicValue::NormalizeMagicValue(magic);
    EXPECT_EQ(magic[0], 1);
    std::uint8_t none[32];
    // 16 is not a pointer size that any signature is given for.
    EXPECT_FALSE(MagicValue::GetMagicValueForPlatform(16, true, none));
}

TEST(MagicValue, MatchReportsWordReversal) {
    bool reversed = true;
    // reversed starts true, so the match of identical bytes must clear it.
    EXPECT_TRUE(MagicValue::DoesMagicValueMatch(SIGNATURES[2].bytes, SIGNATURES[2].bytes, reversed));
    EXPECT_FALSE(reversed);
    std::uint8_t swapped[32];
    MakeMagic(SIGNATURES[2].bytes, true, swapped);
    EXPECT_TRUE(MagicValue::DoesMagicValueMatch(swapped, SIGNATURES[2].bytes, reversed));
    EXPECT_TRUE(reversed);
    EXPECT_FALSE(MagicValue::DoesMagicValueMatch(SIGNATURES[1].bytes, SIGNATURES[2].bytes, reversed));
}

}  // namespace
