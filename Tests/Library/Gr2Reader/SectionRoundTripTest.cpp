// Sections through each compressor's encoder and back through its decoder.

#include "Library/Gr2Reader/MatchLengths.h"
#include "Tests/Library/Gr2Reader/ReportLog.h"
#include "Tests/Library/Gr2Reader/SectionCodecs.h"
#include "Tests/Support/SampleSectionData.h"
#include "Tools/SectionCompression/LzMatchFinder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

template <class Codec>
class SectionRoundTripTest : public testing::Test {
protected:
    // Compresses and decodes a section in the given byte order; the decoded bytes must be the
    // section's and no report may be made.
    static void ExpectRoundTrip(const std::vector<u8>& bytes, u32 stop0, u32 stop1, bool bigEndian,
                                const SectionCompressionOptions& options = {}) {
        std::vector<u8> stored;
        ASSERT_TRUE(typename Codec::Compressor(options).Compress(bytes, stop0, stop1, bigEndian, stored));
        const ReportLog log;
        std::vector<u8> output(bytes.size(), 0xcd);
        ASSERT_TRUE(Codec::DecodeSection(stored, bigEndian, stop0, stop1, output)) << log.Text();
        EXPECT_EQ(output, bytes);
        EXPECT_EQ(log.NewErrors(), 0);
    }

    // Bytes drawn from a skewed distribution over many values: models learn most of their
    // alphabet, rescale and drop their rare values again.
    static std::vector<u8> SkewedBytes(size_t size, unsigned seed) {
        std::mt19937 random(seed);
        std::geometric_distribution<int> value(0.02);
        std::uniform_int_distribution<int> repeat(0, 29);
        std::vector<u8> bytes;
        while (bytes.size() < size) {
            if (repeat(random) == 0 && bytes.size() > 300) {
                // An earlier stretch again, from anywhere before: many distinct distances.
                const size_t from = std::uniform_int_distribution<size_t>(0, bytes.size() - 300)(random);
                const size_t length = std::uniform_int_distribution<size_t>(3, 60)(random);
                for (size_t i = 0; i < length && bytes.size() < size; ++i) {
                    bytes.push_back(bytes[from + i]);
                }
            } else {
                bytes.push_back(static_cast<u8>(value(random)));
            }
        }
        return bytes;
    }
};

using Codecs = testing::Types<Oodle0Codec, Oodle1Codec>;
TYPED_TEST_SUITE(SectionRoundTripTest, Codecs);

TYPED_TEST(SectionRoundTripTest, EmptyAreasAnywhere) {
    const std::vector<u8> bytes = this->SkewedBytes(100, 1);
    const struct {
        u32 size, stop0, stop1;
    } layouts[] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 100}, {100, 40, 40}, {100, 0, 60}, {100, 0, 100}};
    for (const auto& layout : layouts) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(testing::Message() << layout.stop0 << " " << layout.stop1 << " " << layout.size);
            const std::vector<u8> section(bytes.begin(), bytes.begin() + layout.size);
            this->ExpectRoundTrip(section, layout.stop0, layout.stop1, bigEndian);
        }
    }
}

TYPED_TEST(SectionRoundTripTest, RunsAtDistanceOneInEveryLength) {
    // Runs of one byte are matches at distance 1 of every length the symbols give, the long
    // ones included.
    std::vector<u8> bytes;
    for (u32 symbol = 1; symbol < MatchLengths::SYMBOLS; ++symbol) {
        bytes.push_back(static_cast<u8>(symbol));
        bytes.insert(bytes.end(), MatchLengths::LengthOf(symbol), static_cast<u8>(symbol));
    }
    const std::vector<LzToken> tokens = LzMatchFinder(0x3ffff).Parse(bytes.data(), static_cast<u32>(bytes.size()));
    EXPECT_TRUE(std::any_of(tokens.begin(), tokens.end(),
                            [](const LzToken& token) { return token.length == 512 && token.distance == 1; }));
    this->ExpectRoundTrip(bytes, 0, 0, true);
}

TYPED_TEST(SectionRoundTripTest, TokensOfEveryLengthAndFarDistances) {
    // Chosen tokens: every length symbol, distances from 1 to the largest window.
    std::vector<u8> bytes = this->SkewedBytes(0x40000 + 1024, 2);
    LzArea area;
    for (u32 i = 0; i < 0x40000; ++i) {
        area.tokens.push_back(LzToken::Literal(bytes[i]));
    }
    u32 position = 0x40000;
    for (u32 symbol = 1; symbol < MatchLengths::SYMBOLS; ++symbol) {
        const u32 length = MatchLengths::LengthOf(symbol);
        const u32 distance = 1 + (symbol * 4099) % 0x3ffff;
        area.tokens.push_back(LzToken::Match(length, distance));
        bytes.resize(position + length);
        for (u32 i = 0; i < length; ++i) {
            bytes[position + i] = bytes[position + i - distance];
        }
        position += length;
    }
    area.tokens.push_back(LzToken::Match(2, 0x3ffff));
    bytes.push_back(bytes[position - 0x3ffff]);
    bytes.push_back(bytes[position + 1 - 0x3ffff]);
    std::vector<u8> stored;
    ASSERT_TRUE(typename TypeParam::Compressor().CompressTokens({area}, false, stored));
    std::vector<u8> output(bytes.size());
    ASSERT_TRUE(TypeParam::DecodeChunk(stored, false, output));
    EXPECT_EQ(output, bytes);
}

TYPED_TEST(SectionRoundTripTest, ModelsThatRescaleAndRelearn) {
    // Enough symbols that every busy model rescales many times, with the alphabets the data
    // needs (escapes retire and come back) and with the largest ones (they never retire).
    const std::vector<u8> bytes = this->SkewedBytes(400000, 3);
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "largest alphabets" : "alphabets the data needs");
        this->ExpectRoundTrip(bytes, 120000, 250001, full, {.fullAlphabets = full});
    }
}

TYPED_TEST(SectionRoundTripTest, TypicalSectionAtOddAreaBoundaries) {
    // Areas need not start at a multiple of four: the 16-bit and byte areas here start off it.
    const SampleSectionData data = SampleSectionData::Make(200000);
    for (const bool bigEndian : {false, true}) {
        this->ExpectRoundTrip(data.bytes, data.stop0, data.stop1, bigEndian);
        this->ExpectRoundTrip(data.bytes, data.stop0 + 1, data.stop1 + 3, bigEndian);
    }
    std::vector<u8> stored;
    ASSERT_TRUE(typename TypeParam::Compressor().Compress(data.bytes, data.stop0, data.stop1, true, stored));
    EXPECT_LT(stored.size(), data.bytes.size() / 3);
}

TYPED_TEST(SectionRoundTripTest, ShortWindowsKeepMatchesNear) {
    const std::vector<u8> bytes = this->SkewedBytes(50000, 4);
    for (const u32 window : {1u, 3u, 4u, 1000u, 5000u}) {
        SCOPED_TRACE(window);
        this->ExpectRoundTrip(bytes, 10000, 20000, false, {.maxDistance = window});
    }
}

TYPED_TEST(SectionRoundTripTest, EncoderRefusesTokensItCannotCode) {
    const typename TypeParam::Compressor compressor;
    std::vector<u8> stored{1, 2, 3};
    const LzArea refused[] = {
        {0, {LzToken::Literal(1), LzToken::Literal(2), LzToken::Match(2, 3)}},  // before the area
        {0, {LzToken::Literal(1), LzToken::Match(62, 1)}},                       // no symbol for 62
        {0, {LzToken::Literal(1), LzToken::Match(1, 1)}},                        // nor for 1
    };
    for (const LzArea& area : refused) {
        EXPECT_FALSE(compressor.CompressTokens({area}, true, stored));
        EXPECT_TRUE(stored.empty());
    }
    EXPECT_FALSE(compressor.Compress(std::vector<u8>(10), 6, 5, true, stored));
    EXPECT_FALSE(compressor.Compress(std::vector<u8>(10), 5, 11, true, stored));
}

TYPED_TEST(SectionRoundTripTest, TruncatedStoredBytesFailWithAReport) {
    const SampleSectionData data = SampleSectionData::Make(20000);
    std::vector<u8> stored;
    ASSERT_TRUE(typename TypeParam::Compressor().Compress(data.bytes, data.stop0, data.stop1, true, stored));
    for (const size_t cut : {size_t{9}, stored.size() / 2, stored.size() - 36}) {
        SCOPED_TRACE(cut);
        const ReportLog log;
        std::vector<u8> output(data.bytes.size());
        EXPECT_FALSE(TypeParam::DecodeSection(std::vector<u8>(stored.begin(), stored.end() - cut), true, data.stop0,
                                              data.stop1, output));
        EXPECT_EQ(log.NewErrors(), 1);
    }
}

TEST(Oodle0CompressorTest, HighPartsBeyondTheAlphabetAreRefused) {
    // Distances 1, 5, 9 ... up to the largest window: all 65536 high parts, one too many.
    const u32 before = 0x3ffff;
    LzArea area;
    area.tokens.assign(before, LzToken::Literal(7));
    for (u32 high = 0; high < 65536; ++high) {
        area.tokens.push_back(LzToken::Match(2, high * 4 + 1));
    }
    std::vector<u8> stored;
    EXPECT_FALSE(Oodle0Compressor().CompressTokens({area}, true, stored));
    area.tokens.pop_back();
    EXPECT_TRUE(Oodle0Compressor().CompressTokens({area}, true, stored));
}

}  // namespace
