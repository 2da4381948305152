#include "Console/hbm/HbmLayout.h"
#include "Console/hbm/HbmMenu.h"
#include "Console/os/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

namespace {

using hbm::HbmLayout;

// A small layout: a 16 x 8 page, a line 4 texels high, glyphs for the space and "A" (code 65),
// the page right behind the table.
std::vector<u8> SmallLayout() {
    const u32 glyphs = 65 - HbmLayout::FIRST_CODE + 1;
    const u32 pageOffset = HbmLayout::HEADER_SIZE + glyphs * HbmLayout::GLYPH_SIZE;
    std::vector<u8> bytes(pageOffset + 16 * 8, 0);
    std::memcpy(bytes.data(), HbmLayout::MAGIC, 4);
    WriteBig32(&bytes[4], HbmLayout::VERSION);
    bytes[8 + 4 * HbmLayout::CAPTION] = 0x12;
    WriteBig16(&bytes[40], 16);
    WriteBig16(&bytes[42], 8);
    WriteBig16(&bytes[44], 4);
    WriteBig16(&bytes[46], glyphs);
    WriteBig32(&bytes[48], pageOffset);
    WriteBig32(&bytes[52], 16 * 8);
    u8* const space = &bytes[HbmLayout::HEADER_SIZE];
    WriteBig16(space + 4, 3);
    u8* const letter = &bytes[HbmLayout::HEADER_SIZE + (65 - HbmLayout::FIRST_CODE) * HbmLayout::GLYPH_SIZE];
    WriteBig16(letter, 8);
    WriteBig16(letter + 2, 4);
    WriteBig16(letter + 4, 7);
    return bytes;
}

u8* GlyphOfA(std::vector<u8>& bytes) {
    return &bytes[HbmLayout::HEADER_SIZE + (65 - HbmLayout::FIRST_CODE) * HbmLayout::GLYPH_SIZE];
}

TEST(HbmLayout, ReadsColoursGlyphsAndThePageWhereItLies) {
    const std::vector<u8> bytes = SmallLayout();
    HbmLayout layout;
    ASSERT_TRUE(layout.Read(bytes.data(), u32(bytes.size())));
    EXPECT_EQ(layout.Get(HbmLayout::CAPTION).r, 0x12);
    EXPECT_EQ(layout.LineHeight(), 4);
    ASSERT_NE(layout.Find('A'), nullptr);
    EXPECT_EQ(layout.Find('A')->x, 8);
    EXPECT_EQ(layout.Find('A')->y, 4);
    // Codes without a glyph are left out of a text, not drawn as anything.
    EXPECT_EQ(layout.Find('B'), nullptr);
    EXPECT_EQ(layout.Find(0xE9), nullptr);
    EXPECT_EQ(layout.TextWidth("A AB"), 7u + 3u + 7u);
    EXPECT_EQ(layout.Page(), bytes.data() + bytes.size() - 16 * 8);
}

struct BrokenLayout {
    const char* name;
    std::function<void(std::vector<u8>&)> spoil;
    friend void PrintTo(const BrokenLayout& layout, std::ostream* out) { *out << layout.name; }
};

class HbmLayoutBroken : public testing::TestWithParam<BrokenLayout> {};

// A layout that does not hold together is left out whole: the menu keeps its built-in look and
// nothing is read past the bytes the archive came in.
TEST_P(HbmLayoutBroken, IsLeftOutWhole) {
    std::vector<u8> bytes = SmallLayout();
    GetParam().spoil(bytes);
    HbmLayout layout;
    EXPECT_FALSE(layout.Read(bytes.data(), u32(bytes.size())));
    EXPECT_FALSE(layout.IsValid());
    EXPECT_EQ(layout.Find('A'), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Spoilt, HbmLayoutBroken,
    testing::Values(
        BrokenLayout{"ShorterThanItsHeader", [](std::vector<u8>& b) { b.resize(HbmLayout::HEADER_SIZE - 1); }},
        BrokenLayout{"NotALayout", [](std::vector<u8>& b) { b[0] = 'X'; }},
        BrokenLayout{"AnotherVersion", [](std::vector<u8>& b) { WriteBig32(&b[4], 2); }},
        BrokenLayout{"PageCutShort", [](std::vector<u8>& b) { b.pop_back(); }},
        BrokenLayout{"PageOffsetPastTheEnd", [](std::vector<u8>& b) { WriteBig32(&b[48], 0xFFFFFFF0u); }},
        BrokenLayout{"PageOverTheTable", [](std::vector<u8>& b) { WriteBig32(&b[48], HbmLayout::HEADER_SIZE); }},
        BrokenLayout{"PageSizeNotItsSides", [](std::vector<u8>& b) { WriteBig32(&b[52], 16 * 4); }},
        BrokenLayout{"PageWidthNotWholeTiles", [](std::vector<u8>& b) { WriteBig16(&b[40], 12); }},
        BrokenLayout{"NoPage", [](std::vector<u8>& b) { WriteBig16(&b[42], 0); }},
        BrokenLayout{"LineTallerThanThePage", [](std::vector<u8>& b) { WriteBig16(&b[44], 9); }},
        BrokenLayout{"MoreGlyphsThanCodes", [](std::vector<u8>& b) { WriteBig16(&b[46], HbmLayout::MAX_GLYPHS + 1); }},
        BrokenLayout{"TableRunsPastTheEnd", [](std::vector<u8>& b) { WriteBig16(&b[46], HbmLayout::MAX_GLYPHS); }},
        BrokenLayout{"GlyphPastThePagesRight", [](std::vector<u8>& b) { WriteBig16(GlyphOfA(b) + 4, 9); }},
        BrokenLayout{"GlyphPastThePagesFoot", [](std::vector<u8>& b) { WriteBig16(GlyphOfA(b) + 2, 5); }}),
    [](const testing::TestParamInfo<BrokenLayout>& info) { return info.param.name; });

TEST(HbmLayout, NoArchiveMeansNoLayout) {
    HbmLayout layout;
    EXPECT_FALSE(layout.Read(nullptr, 0));
    EXPECT_FALSE(layout.IsValid());
}

// The menu takes its layout from the set-up record and lets go of it when deleted: the page
// lies in the caller's buffer, which may go with the menu.
TEST(HbmLayout, TheMenuHoldsItsLayoutWhileItExists) {
    const std::vector<u8> bytes = SmallLayout();
    HBMDataInfo info;
    info.layoutBuf = const_cast<u8*>(bytes.data());
    info.layoutBufSize = u32(bytes.size());
    HBMCreate(&info);
    EXPECT_TRUE(hbm::HbmMenu::Get().GetLayout().IsValid());
    HBMDelete();
    EXPECT_FALSE(hbm::HbmMenu::Get().GetLayout().IsValid());
}

// The caller learns from the menu whether the bytes it handed over were refused, so that it can
// name their file; no bytes at all are the file system's to report.
TEST(HbmLayout, TheMenuSaysWhetherItRefusedTheLayout) {
    const std::vector<u8> whole = SmallLayout();
    const std::vector<u8> cut(whole.begin(), whole.begin() + 16);
    const struct {
        const char* what;
        const std::vector<u8>* bytes;
        BOOL refused;
    } cases[] = {{"whole", &whole, FALSE}, {"cut", &cut, TRUE}, {"none", nullptr, FALSE}};
    for (const auto& c : cases) {
        HBMDataInfo info;
        info.layoutBuf = c.bytes != nullptr ? const_cast<u8*>(c.bytes->data()) : nullptr;
        info.layoutBufSize = c.bytes != nullptr ? u32(c.bytes->size()) : 0;
        HBMCreate(&info);
        EXPECT_EQ(HBMIsLayoutRefused(), c.refused) << c.what;
        HBMDelete();
    }
}

}  // namespace
