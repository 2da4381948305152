#pragma once
#include "Console/os/OSTypes.h"

#include <cstddef>

// The banner the console's data management shows next to a program's saves: a title, a
// comment, a picture and up to eight animated icons. A banner file holds the record's first
// NANDBannerFileSize(icons) bytes, exactly as they lie in memory.
//
// Layout, big-endian like everything the console stores (offsets in bytes):
//     0      signature, the characters "WIBN"
//     4      flags (u32): NAND_BANNER_FLAG_ bits
//     8      icon speeds (u16): two bits per icon, icon i in bits 2i and 2i + 1; a 0 field
//            ends the animation
//     10     reserved, zero (22 bytes)
//     32     title, 32 UTF-16 characters, zero-filled
//     96     comment, likewise
//     160    picture, 192 x 64 texels of RGB5A3
//     24736  icons, 48 x 48 texels of RGB5A3 each
// The 160 bytes before the picture are the header.

constexpr u32 NAND_BANNER_SIGNATURE = 0x5749424E;  // "WIBN"
constexpr u32 NAND_BANNER_FLAG_NOTCOPY = 0x1;
constexpr u32 NAND_BANNER_FLAG_ANIM_BOUNCE = 0x10;

constexpr u32 NAND_BANNER_COMMENT_LENGTH = 32;
constexpr u32 NAND_BANNER_HEADER_SIZE = 160;
constexpr u32 NAND_BANNER_TEXTURE_SIZE = 192 * 64 * 2;
constexpr u32 NAND_BANNER_ICON_SIZE = 48 * 48 * 2;
constexpr u32 NAND_BANNER_ICON_MAX = 8;

struct NANDBanner {
    u8 signature[4];
    u8 flags[4];
    u8 iconSpeed[2];
    u8 reserved[22];
    u8 title[NAND_BANNER_COMMENT_LENGTH * 2];
    u8 comment[NAND_BANNER_COMMENT_LENGTH * 2];
    u8 bannerTexture[NAND_BANNER_TEXTURE_SIZE];
    u8 iconTexture[NAND_BANNER_ICON_MAX][NAND_BANNER_ICON_SIZE];
};
static_assert(offsetof(NANDBanner, bannerTexture) == NAND_BANNER_HEADER_SIZE);
static_assert(sizeof(NANDBanner) == 61600);

// The bytes of a banner file with iconCount icons.
constexpr u32 NANDBannerFileSize(u32 iconCount) {
    return NAND_BANNER_HEADER_SIZE + NAND_BANNER_TEXTURE_SIZE + NAND_BANNER_ICON_SIZE * iconCount;
}

// Clears the record and fills its header: signature, flags, and the title and comment (up to
// NAND_BANNER_COMMENT_LENGTH characters each, zero-terminated or not). Null texts stay empty.
void NANDInitBanner(NANDBanner* banner, u32 flags, const u16* title, const u16* comment);

// The icon speed word.
u16 NANDGetIconSpeeds(const NANDBanner* banner);
void NANDSetIconSpeeds(NANDBanner* banner, u16 speeds);
