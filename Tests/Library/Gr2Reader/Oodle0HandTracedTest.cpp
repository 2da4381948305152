// Streams worked out by hand from the coder's rules (the range narrowed symbol by symbol, the
// settled bits shifted out, the look-ahead counted), so that the decoder and the tools' encoder
// are each held to the rules rather than only to each other.

#include "Library/Gr2Reader/Oodle0Decompress.h"
#include "Tests/Library/Gr2Reader/ReportLog.h"
#include "Tests/Library/Gr2Reader/StoredBytes.h"
#include "Tests/Library/Gr2Reader/TracedAreas.h"
#include "Tools/SectionCompression/Oodle0Compressor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The traces of this codec keep to their own names: the other codec's traces share them.
namespace oodle0_traced {
namespace {

struct Traced {
    const char* name;
    u32 header[3];
    std::initializer_list<u32> stream;
    std::string output;
};

// "A": the length model of context 0 learns symbol 0 (an escape [0, 3) of 3, then 0 below 65);
// the literal model learns 65 below 256. The range after the literal's escape is 0x7e07e040, the
// literal narrows it to [0x1ffffff0, 0x207e07cf], which 1 + 6 middle widenings settle; the
// decoder reads 31 + 13 bits. Any code in that range decodes "A": code 0x800000 below is one.
//
// "AAAAA": then symbol 3 (a match of 4) in context 0, whose model now holds [escape 4, symbol 0
// 2] of 6; the low distance part 0 and the high part 0, both below 1 in a window of 1.
const u32 HEADER_A[3] = {0x100, 1, 0x01000000};
const u32 HEADER_AAAAA[3] = {0x300, 0x201, 0x02000000};

const Traced TRACED[] = {
    {"code 0x800000", {0x100, 1, 0x01000000}, {0x00000080, 0x00000000}, "A"},
    {"low end of A", {0x100, 1, 0x01000000}, {0xffffff00, 0x00000001}, "A"},
    {"high end of AAAAA", {0x300, 0x201, 0x02000000}, {0x3a940080, 0x0003f2d5}, "AAAAA"},
    {"low end of AAAAA", {0x300, 0x201, 0x02000000}, {0xa0f80080, 0x00000e06}, "AAAAA"},
};

std::vector<u8> Stored(const u32 (&header)[3], std::initializer_list<u32> stream, bool bigEndian) {
    std::vector<u8> stored;
    StoredBytes::AppendWords(stored, {header[0], header[1], header[2]}, bigEndian);
    StoredBytes::AppendWords(stored, stream, bigEndian);
    return stored;
}

bool DecodeChunk(std::vector<u8> stored, bool bigEndian, std::vector<u8>& output) {
    return Oodle0Decompress(StoredBytes::IsReversedOnThisHost(bigEndian), static_cast<int>(stored.size()),
                            stored.data(), static_cast<int>(output.size()), output.data());
}

TEST(Oodle0HandTracedTest, DecoderReadsTheTracedStreamsInEitherByteOrder) {
    for (const Traced& traced : TRACED) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(traced.name) + (bigEndian ? ", big-endian" : ", little-endian"));
            std::vector<u8> output(traced.output.size());
            ASSERT_TRUE(DecodeChunk(Stored(traced.header, traced.stream, bigEndian), bigEndian, output));
            EXPECT_EQ(std::string(output.begin(), output.end()), traced.output);
        }
    }
}

TEST(Oodle0HandTracedTest, EncoderWritesTheLowEndOfTheFinalRange) {
    // The encoder writes the final range's low end whole: exactly the bits the decoder reads.
    const Oodle0Compressor compressor;
    std::vector<u8> stored;
    ASSERT_TRUE(compressor.CompressTokens({{0, {LzToken::Literal('A')}}}, true, stored));
    EXPECT_EQ(stored, Stored(HEADER_A, {0xffffff00, 0x00000001}, true));
    ASSERT_TRUE(
        compressor.CompressTokens({{0, {LzToken::Literal('A'), LzToken::Match(4, 1)}}}, false, stored));
    EXPECT_EQ(stored, Stored(HEADER_AAAAA, {0xa0f80080, 0x00000e06}, false));
}

TEST(Oodle0HandTracedTest, LookAheadPastTheStoredWordsReadsTheReserveAsZeros) {
    // "A" needs 44 bits; with its second word (all zeros) not stored, the reserve stands in.
    std::vector<u8> output(1);
    ASSERT_TRUE(DecodeChunk(Stored(HEADER_A, {0x00000080}, true), true, output));
    EXPECT_EQ(output[0], 'A');
    EXPECT_EQ(GetOodle0DecompressBufferPaddingSize(), 4);
}

// Three areas at outputs 0, 5 and 14, traced with the models reopened from each area's header
// and the coder running on: "ab" and a match (3, 2) in a window of 3; a match (4, 3) reaching
// back into the first area, 'c' and a match (4, 6) in a window of 16; 'z' and a match (5, 2) in
// a window of 2. The high parts' new values are bounded by the bytes written in their own area:
// 0 and 5 (below 1 and 2), where the whole output's 5 and 10 would give 2 and 3.
const u32 THREE_HEADERS[3][3] = {{0x100 | 3 << 9, 4 | 2 << 9, 0x05050505},
                                 {0x100 | 16 << 9, 4 | 2 << 9, 0x05050505},
                                 {0x100 | 2 << 9, 4 | 2 << 9, 0x05050505}};
const std::initializer_list<u32> THREE_AREAS_STREAM = {0xcbbf0180, 0x31ef05bd, 0xd94bf544, 0x000002a5};

TEST(Oodle0HandTracedTest, AreasBoundTheirDistancesByTheirOwnPosition) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        std::vector<u8> stored;
        for (const auto& header : THREE_HEADERS) {
            StoredBytes::AppendWords(stored, {header[0], header[1], header[2]}, bigEndian);
        }
        StoredBytes::AppendWords(stored, THREE_AREAS_STREAM, bigEndian);
        std::vector<u8> output(20);
        ASSERT_TRUE(Oodle0Decompress(StoredBytes::IsReversedOnThisHost(bigEndian), static_cast<int>(stored.size()),
                                     stored.data(), 5, 14, 20, output.data()));
        EXPECT_EQ(std::string(output.begin(), output.end()), "ababa" "abaacaaba" "zazaza");
    }
}

// The encoder's own headers for the traced areas: windows of the largest distance and
// alphabets of exactly the values used. The high part of the match (3, 1) is new below 1.
TEST(Oodle0HandTracedTest, EncoderBoundsEachAreaByItsOwnPosition) {
    const Oodle0Compressor compressor;
    std::vector<u8> stored;
    ASSERT_TRUE(compressor.CompressTokens(TracedAreas::EncoderAreas(), true, stored));
    std::vector<u8> expected;
    StoredBytes::AppendWords(expected, {0x500, 0x202, 0x02000000, 0x900, 0x204, 0x03000000, 0x300, 0x201, 0x02000000},
                             true);
    StoredBytes::AppendWords(expected, {0x2bbf0180, 0x98b9b850, 0xbf8a99cb, 0xe1dfe744, 0x0000624e}, true);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(TracedAreas::Decoded(Oodle0Decompress, expected, true), TracedAreas::OUTPUT);
}

struct Damaged {
    const char* name;
    const char* report;
    u32 header[3];
    std::initializer_list<u32> stream;
    int outputSize;
};

// Each is refused with one report. "before the start": "A", then a match of 4 whose low part
// is 3 in a window of 4 (hand-coded like the streams above): distance 4 at output position 1;
// "just before the start" a match of 2 with low part 1 in a window of 2: distance 2 there.
const Damaged DAMAGED[] = {
    {"a match reaching before the start", "reaches before the start of the output",
     {0x900, 0x201, 0x02000000}, {0x63640080, 0x0000191b}, 5},
    {"a match reaching just before the start", "reaches before the start of the output",
     {0x100 | 2 << 9, 4 | 2 << 9, 0x05050505}, {0x41f00080, 0x00001c0e}, 3},
    {"a match running past its area", "runs past the end of its area",
     {0x300, 0x201, 0x02000000}, {0xa0f80080, 0x00000e06}, 3},
    {"an escape in a model of no values", "learned its whole alphabet",
     {0x100, 0, 0x01000000}, {0x00000080, 0x00000000}, 1},
    {"a new literal with a bound of 0", "has none to give",
     {0x000, 1, 0x01000000}, {0x00000080, 0x00000000}, 1},
    {"a stream read past the reserve", "stream ends before the area does",
     {0x100, 1, 0x01000000}, {}, 1},
};

TEST(Oodle0HandTracedTest, DamagedStreamsFailTheSectionWithAReport) {
    for (const Damaged& damaged : DAMAGED) {
        SCOPED_TRACE(damaged.name);
        std::vector<u8> output(static_cast<size_t>(damaged.outputSize));
        const ReportLog log;
        EXPECT_FALSE(DecodeChunk(Stored(damaged.header, damaged.stream, true), true, output));
        EXPECT_EQ(log.NewErrors(), 1);
        EXPECT_NE(log.Text().find(damaged.report), std::string::npos) << log.Text();
    }
}

}  // namespace
}  // namespace oodle0_traced
