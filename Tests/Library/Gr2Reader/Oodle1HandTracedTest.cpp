// Streams worked out by hand from the range coder's rules (each lookup's step, the range left
// by each symbol, the bytes taken in before a lookup finds the range at or below 0x800000), so
// that the decoder and the tools' encoder are each held to the rules rather than only to each
// other.

#include "Library/Gr2Reader/Oodle1Decompress.h"
#include "Tests/Library/Gr2Reader/ReportLog.h"
#include "Tests/Library/Gr2Reader/StoredBytes.h"
#include "Tests/Library/Gr2Reader/TracedAreas.h"
#include "Tools/SectionCompression/Oodle1Compressor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The traces of this codec keep to their own names: the other codec's traces share them.
namespace oodle1_traced {
namespace {

struct Traced {
    const char* name;
    u32 header[3];
    std::vector<u8> stream;
    std::string output;
};

// "A": the length model of context 0 escapes (step 2^17, the escape owns all 16384), learns 0
// below 65 (range 33038209); literal model 0 escapes (step 2016) and learns 65 below 256: value
// in [8388575, 8517630), range 129055. value 8400000 is 01 00 59 00 offset by the spare bit.
//
// "AAAAA": then context 0 again, still before its first rebuild: the escape, a flag of 0 (one
// value learned since the table was built), 3 below 65, which carries into the first byte
// written; then the low part 0 below 2, the high and middle parts 0 below 1.
//
// "AA": the second length symbol 0 is a recent value: the escape, a flag of 1 and index 0 of 1.
// The second literal, at output position 1, is learned anew in literal model 1.
const u32 HEADER_A[3] = {0x100, 1, 0x01000000};
const u32 HEADER_AAAAA[3] = {0x300, 1, 0x02000000};

const Traced TRACED[] = {
    {"value 8400000", {0x100, 1, 0x01000000}, {0x01, 0x00, 0x59, 0x00}, "A"},
    {"low end of A", {0x100, 1, 0x01000000}, {0x00, 0xff, 0xff, 0xbe}, "A"},
    {"high end of AAAAA", {0x300, 1, 0x02000000}, {0x01, 0x00, 0x1a, 0xe3, 0x1c, 0xfe}, "AAAAA"},
    {"low end of AAAAA", {0x300, 1, 0x02000000}, {0x01, 0x00, 0x17, 0x02, 0x62, 0x00}, "AAAAA"},
    {"AA in two literal contexts", {0x100, 1, 0x01000000}, {0x01, 0x02, 0x77, 0xdc, 0x9e}, "AA"},
};

std::vector<u8> Stored(const u32 (&header)[3], const std::vector<u8>& stream, bool bigEndian) {
    std::vector<u8> stored;
    StoredBytes::AppendWords(stored, {header[0], header[1], header[2]}, bigEndian);
    stored.insert(stored.end(), stream.begin(), stream.end());
    return stored;
}

bool DecodeChunk(std::vector<u8> stored, bool bigEndian, std::vector<u8>& output) {
    return Oodle1Decompress(StoredBytes::IsReversedOnThisHost(bigEndian), static_cast<int>(stored.size()),
                            stored.data(), static_cast<int>(output.size()), output.data());
}

TEST(Oodle1HandTracedTest, DecoderReadsTheTracedStreamsInEitherByteOrder) {
    for (const Traced& traced : TRACED) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(traced.name) + (bigEndian ? ", big-endian" : ", little-endian"));
            std::vector<u8> output(traced.output.size());
            ASSERT_TRUE(DecodeChunk(Stored(traced.header, traced.stream, bigEndian), bigEndian, output));
            EXPECT_EQ(std::string(output.begin(), output.end()), traced.output);
        }
    }
}

TEST(Oodle1HandTracedTest, EncoderWritesTheLowEndOfTheFinalRange) {
    // The encoder writes the final range's low end whole: exactly the bytes the decoder reads;
    // the carry out of the match symbol reaches back into the first byte.
    const Oodle1Compressor compressor;
    std::vector<u8> stored;
    ASSERT_TRUE(compressor.CompressTokens({{0, {LzToken::Literal('A')}}}, true, stored));
    EXPECT_EQ(stored, Stored(HEADER_A, {0x00, 0xff, 0xff, 0xbe}, true));
    ASSERT_TRUE(
        compressor.CompressTokens({{0, {LzToken::Literal('A'), LzToken::Match(4, 1)}}}, false, stored));
    EXPECT_EQ(stored, Stored(HEADER_AAAAA, {0x01, 0x00, 0x17, 0x02, 0x62, 0x00}, false));
    ASSERT_TRUE(compressor.CompressTokens({{0, {LzToken::Literal('A'), LzToken::Literal('A')}}}, true, stored));
    EXPECT_EQ(stored, Stored(HEADER_A, {0x01, 0x02, 0x77, 0xdc, 0x9e}, true));
}

TEST(Oodle1HandTracedTest, LookAheadPastTheStoredBytesReadsTheReserveAsZeros) {
    // "A" reads four bytes; with its last (zero) byte not stored, the reserve stands in.
    std::vector<u8> output(1);
    ASSERT_TRUE(DecodeChunk(Stored(HEADER_A, {0x01, 0x00, 0x59}, false), false, output));
    EXPECT_EQ(output[0], 'A');
    EXPECT_EQ(GetOodle1DecompressBufferPaddingSize(), 4);
}

// Three areas at outputs 0, 5 and 1035 (each a different position modulo 4), traced with the
// models reopened from each area's header and the coder running on:
// - "ab" and a match (3, 2) in a window of 3;
// - in a window of 2048: 'x', a match (3, 4) reaching back into the first area, 'y' and
//   matches of 1 back up to 1023 bytes, 'w', then a match (6, 1025) at a reach of exactly 1024:
//   the high part 1 below 2, the middle 0 below 256. The middle part of the match (3, 4) is new
//   below 1 (a reach of 1, the bytes written in the area), where the whole output's 6 gives 2;
// - 'z' and a match (5, 2) in a window of 2.
const u32 THREE_HEADERS[3][3] = {{0x100 | 3 << 9, 8 | 3 << 19, 0x08080808},
                                 {0x100 | 2048 << 9, 8 | 3 << 19, 0x08080808},
                                 {0x100 | 2 << 9, 8 | 3 << 19, 0x08080808}};
const std::vector<u8> THREE_AREAS_STREAM = {0x01, 0x80, 0xc0, 0xa2, 0xf5, 0xc1, 0xc1, 0xf0, 0x39, 0x71, 0x1b, 0xee, 0x73,
                                            0x47, 0x08, 0xfa, 0xb2, 0xde, 0x09, 0x4a, 0x2e, 0x3b, 0x3d, 0x5e, 0x30, 0x00};

TEST(Oodle1HandTracedTest, AreasTakeTheirReachFromTheirOwnPosition) {
    const std::string expected = "ababa" "xaba" + std::string(1019, 'y') + "waxabay" "zyzyzy";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        std::vector<u8> stored;
        for (const auto& header : THREE_HEADERS) {
            StoredBytes::AppendWords(stored, {header[0], header[1], header[2]}, bigEndian);
        }
        stored.insert(stored.end(), THREE_AREAS_STREAM.begin(), THREE_AREAS_STREAM.end());
        std::vector<u8> output(expected.size());
        ASSERT_TRUE(Oodle1Decompress(StoredBytes::IsReversedOnThisHost(bigEndian), static_cast<int>(stored.size()),
                                     stored.data(), 5, 1035, static_cast<int>(output.size()), output.data()));
        EXPECT_EQ(std::string(output.begin(), output.end()), expected);
    }
}

// The encoder's own headers for the traced areas: windows of the largest distance and
// alphabets of exactly the values used, the literals' the busiest context's. The middle part of
// the match (3, 1) is new below 1.
TEST(Oodle1HandTracedTest, EncoderBoundsEachAreaByItsOwnPosition) {
    const Oodle1Compressor compressor;
    std::vector<u8> stored;
    ASSERT_TRUE(compressor.CompressTokens(TracedAreas::EncoderAreas(), false, stored));
    std::vector<u8> expected;
    StoredBytes::AppendWords(expected, {0x500, 1, 0x02000000, 0x900, 3, 0x03000000, 0x300, 1, 0x02000000}, false);
    const std::vector<u8> stream = {0x01, 0x80, 0xc0, 0xa3, 0x59, 0x37, 0x63, 0x04, 0x08, 0x2a,
                                    0xc4, 0x6a, 0x41, 0x18, 0x97, 0xe8, 0x45, 0xc8, 0x8c, 0x00};
    expected.insert(expected.end(), stream.begin(), stream.end());
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(TracedAreas::Decoded(Oodle1Decompress, expected, false), TracedAreas::OUTPUT);
}

struct Damaged {
    const char* name;
    const char* report;
    u32 header[3];
    std::vector<u8> stream;
    int outputSize;
};

// Each is refused with one report. "before the start": "A", then a match of 4 whose low part
// is 3 in a window of 3 (hand-coded like the streams above): distance 4 at output position 1;
// "just before the start" a match of 2 with low part 1 in a window of 2: distance 2 there.
const Damaged DAMAGED[] = {
    {"a match reaching before the start", "reaches before the start of the output",
     {0x700, 1, 0x02000000}, {0x01, 0x00, 0x1c, 0xd3, 0x7a, 0x80}, 5},
    {"a match reaching just before the start", "reaches before the start of the output",
     {0x100 | 2 << 9, 1, 0x02000000}, {0x01, 0x00, 0x0a, 0x15, 0x48, 0x00}, 3},
    {"a match running past its area", "runs past the end of its area",
     {0x300, 1, 0x02000000}, {0x01, 0x00, 0x17, 0x02, 0x62, 0x00}, 4},
    {"an escape in a model of no values", "learned its whole alphabet",
     {0x100, 0, 0x01000000}, {0x01, 0x00, 0x59, 0x00}, 1},
    {"a new literal with a bound of 0", "has none to give",
     {0x000, 1, 0x01000000}, {0x01, 0x00, 0x59, 0x00}, 1},
    {"a stream read past the reserve", "stream ends before the area does",
     {0x300, 1, 0x02000000}, {}, 5},
};

TEST(Oodle1HandTracedTest, DamagedStreamsFailTheSectionWithAReport) {
    for (const Damaged& damaged : DAMAGED) {
        SCOPED_TRACE(damaged.name);
        std::vector<u8> output(static_cast<size_t>(damaged.outputSize));
        const ReportLog log;
        EXPECT_FALSE(DecodeChunk(Stored(damaged.header, damaged.stream, false), false, output));
        EXPECT_EQ(log.NewErrors(), 1);
        EXPECT_NE(log.Text().find(damaged.report), std::string::npos) << log.Text();
    }
}

}  // namespace
}  // namespace oodle1_traced
