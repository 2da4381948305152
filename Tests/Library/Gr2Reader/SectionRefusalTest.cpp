// What both decompressors refuse before decoding: calls that do not describe a section, and
// headers asking for more than the models hold. Each refusal makes one report.

#include "Tests/Library/Gr2Reader/ReportLog.h"
#include "Tests/Library/Gr2Reader/SectionCodecs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The one-literal streams of the hand-traced tests ("A"), after a header of the caller's.
struct OneLiteral {
    static std::vector<u8> Stored(const u32 (&header)[3], bool oodle1) {
        std::vector<u8> stored;
        StoredBytes::AppendWords(stored, {header[0], header[1], header[2]}, true);
        if (oodle1) {
            stored.insert(stored.end(), {0x01, 0x00, 0x59, 0x00});
        } else {
            StoredBytes::AppendWords(stored, {0x00000080, 0x00000000}, true);
        }
        return stored;
    }
};

struct Headers {
    const char* name;
    u32 header[3];
    bool accepted;
};

// Literal alphabets up to 256, length alphabets up to 65, windows up to 0x3ffff; the high
// distance alphabet up to 65535 in the older compressor (its second word's bits 9-31), up to
// 256 in the newer (bits 19-31 hold it less one). Every header below decodes "A" when taken.
const Headers OODLE0_HEADERS[] = {
    {"each at its largest", {0x100 | (0x3ffffu << 9), 0x100 | (65535u << 9), 0x41414141}, true},
    {"literal alphabet 257", {0x100, 0x101, 0x01000000}, false},
    {"length alphabet 66 in the first group", {0x100, 1, 0x42000000}, false},
    {"length alphabet 66 in the last group", {0x100, 1, 0x01000042}, false},
    {"high distance alphabet 65536", {0x100, 1 | (65536u << 9), 0x01000000}, false},
    {"window 0x40000", {0x100 | (0x40000u << 9), 1, 0x01000000}, false},
};

const Headers OODLE1_HEADERS[] = {
    {"each at its largest", {0x100 | (0x3ffffu << 9), 0x100 | (255u << 19), 0x41414141}, true},
    {"literal alphabet 257", {0x100, 0x101, 0x01000000}, false},
    {"length alphabet 66 in the second group", {0x100, 1, 0x01420000}, false},
    {"length alphabet 66 in the third group", {0x100, 1, 0x01004200}, false},
    {"high distance alphabet 257", {0x100, 1 | (256u << 19), 0x01000000}, false},
    {"window 0x40000", {0x100 | (0x40000u << 9), 1, 0x01000000}, false},
};

template <class Codec>
class SectionRefusalTest : public testing::Test {
protected:
    static constexpr bool OODLE1 = std::is_same_v<Codec, Oodle1Codec>;
};

using Codecs = testing::Types<Oodle0Codec, Oodle1Codec>;
TYPED_TEST_SUITE(SectionRefusalTest, Codecs);

TYPED_TEST(SectionRefusalTest, HeadersBeyondTheModelsAreRefused) {
    for (const Headers& headers : this->OODLE1 ? OODLE1_HEADERS : OODLE0_HEADERS) {
        SCOPED_TRACE(headers.name);
        const ReportLog log;
        std::vector<u8> output(1);
        EXPECT_EQ(TypeParam::DecodeChunk(OneLiteral::Stored(headers.header, this->OODLE1), true, output),
                  headers.accepted);
        EXPECT_EQ(log.NewErrors(), headers.accepted ? 0 : 1);
        if (headers.accepted) {
            EXPECT_EQ(output[0], 'A');
        } else {
            EXPECT_NE(log.Text().find("asks for more than the models hold"), std::string::npos) << log.Text();
        }
    }
}

TYPED_TEST(SectionRefusalTest, CallsThatDoNotDescribeASectionAreRefused) {
    const u32 header[3] = {0x100, 1, 0x01000000};
    std::vector<u8> stored = OneLiteral::Stored(header, this->OODLE1);
    // Three headers' room, the first area the one literal.
    std::vector<u8> section(stored.begin(), stored.begin() + 12);
    StoredBytes::AppendWords(section, {0x100, 0, 0, 0x100, 0, 0}, true);
    section.insert(section.end(), stored.begin() + 12, stored.end());
    const struct {
        const char* name;
        int storedSize;
        int stop0;
        int stop1;
        int outputSize;
    } calls[] = {
        {"stored bytes shorter than the headers", 35, 1, 1, 1},
        {"a negative stored size", -1, 1, 1, 1},
        {"a negative output size", static_cast<int>(section.size()), 0, 0, -1},
        {"a negative stop", static_cast<int>(section.size()), -1, 1, 1},
        {"stops out of order", static_cast<int>(section.size()), 1, 0, 1},
        {"a stop past the output", static_cast<int>(section.size()), 1, 2, 1},
    };
    std::vector<u8> output(1);
    for (const auto& call : calls) {
        SCOPED_TRACE(call.name);
        const ReportLog log;
        const bool decoded = this->OODLE1 ? Oodle1Decompress(true, call.storedSize, section.data(), call.stop0,
                                                             call.stop1, call.outputSize, output.data())
                                          : Oodle0Decompress(true, call.storedSize, section.data(), call.stop0,
                                                             call.stop1, call.outputSize, output.data());
        EXPECT_FALSE(decoded);
        EXPECT_EQ(log.NewErrors(), 1);
    }
    // The same section, described rightly, decodes; a missing output is refused.
    const ReportLog log;
    EXPECT_TRUE(TypeParam::DecodeSection(section, true, 1, 1, output));
    EXPECT_EQ(output[0], 'A');
    EXPECT_FALSE(this->OODLE1 ? Oodle1Decompress(true, 12, stored.data(), 1, nullptr)
                              : Oodle0Decompress(true, 12, stored.data(), 1, nullptr));
    EXPECT_EQ(log.NewErrors(), 1);
}

}  // namespace
