/*
 * Checks the banner record: its file size grows with the icon count, and NANDInitBanner clears the
 * whole record before writing the signature, the flags, the title and the comment in big-endian
 * order. It also checks that the icon speeds are written into the header and read back.
 */
#include "Console/nand/NANDBanner.h"
#include "Console/os/ByteOrder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(NandBanner, FileSizesFollowTheIconCount) {
    // Each icon adds 4608 bytes: 29344 - 24736 = 4608 and 33952 - 29344 = 4608. The largest count
    // gives exactly sizeof(NANDBanner).
    EXPECT_EQ(NANDBannerFileSize(0), 24736u);
    EXPECT_EQ(NANDBannerFileSize(1), 29344u);
    EXPECT_EQ(NANDBannerFileSize(2), 33952u);
    EXPECT_EQ(NANDBannerFileSize(NAND_BANNER_ICON_MAX), sizeof(NANDBanner));
}

TEST(NandBanner, InitClearsTheRecordAndWritesTheHeaderBigEndian) {
    auto banner = std::make_unique<NANDBanner>();
    // Filling the record with 0xAB makes the zeros checked later prove that Init cleared them.
    std::memset(banner.get(), 0xAB, sizeof(NANDBanner));
    const u16 title[] = {'S', 'n', 0x00FC, 0};  // "Snü"
    u16 comment[40];
    for (u16& c : comment) {
        c = 'c';  // longer than the field, no terminator
    }
    NANDInitBanner(banner.get(), NAND_BANNER_FLAG_NOTCOPY | NAND_BANNER_FLAG_ANIM_BOUNCE, title, comment);
    const u8* bytes = reinterpret_cast<const u8*>(banner.get());
    EXPECT_EQ(ReadBig32(bytes), NAND_BANNER_SIGNATURE);
    EXPECT_EQ(ReadBig32(bytes + 4), 0x11u);
    EXPECT_EQ(ReadBig16(bytes + 32), u16{'S'});
    EXPECT_EQ(ReadBig16(bytes + 36), u16{0x00FC});
    EXPECT_EQ(ReadBig16(bytes + 38), 0u);
    EXPECT_EQ(ReadBig16(bytes + 96), u16{'c'});
    // 96 + 62 is the comment field's last 16-bit slot, just before 160. The 40-character comment
    // therefore fills the field to its end, with no terminator written.
    EXPECT_EQ(ReadBig16(bytes + 96 + 62), u16{'c'});
    EXPECT_EQ(ReadBig16(bytes + 160), 0u) << "the picture starts cleared";
    EXPECT_EQ(bytes[sizeof(NANDBanner) - 1], 0u);
    NANDSetIconSpeeds(banner.get(), 0x0123);
    EXPECT_EQ(ReadBig16(bytes + 8), 0x0123u);
    EXPECT_EQ(NANDGetIconSpeeds(banner.get()), 0x0123u);
}

}  // namespace
