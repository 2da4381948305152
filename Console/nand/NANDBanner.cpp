/*
 * Builds and reads the big-endian header of a banner record through the byte-order helpers, so its
 * bytes match the stored layout on any host.
 */
#include "Console/nand/NANDBanner.h"

#include "Console/os/ByteOrder.h"

#include <cstring>

namespace {

void WriteText(u8* field, const u16* text) {
    if (text == nullptr) {
        return;
    }
    // Stops at a zero or after 32 characters; what follows keeps the zeros that NANDInitBanner's
    // memset left.
    for (u32 i = 0; i < NAND_BANNER_COMMENT_LENGTH && text[i] != 0; ++i) {
        WriteBig16(field + 2 * i, text[i]);
    }
}

}  // namespace

void NANDInitBanner(NANDBanner* banner, u32 flags, const u16* title, const u16* comment) {
    if (banner == nullptr) {
        return;
    }
    std::memset(banner, 0, sizeof(NANDBanner));
    WriteBig32(banner->signature, NAND_BANNER_SIGNATURE);
    WriteBig32(banner->flags, flags);
    WriteText(banner->title, title);
    WriteText(banner->comment, comment);
}

u16 NANDGetIconSpeeds(const NANDBanner* banner) {
    return ReadBig16(banner->iconSpeed);
}

void NANDSetIconSpeeds(NANDBanner* banner, u16 speeds) {
    WriteBig16(banner->iconSpeed, speeds);
}
