/*
 * Owns one 16-bit palette table and the library object that describes it. The constructor
 * allocates the table and sets up the object. Writers go through Lock and then call Unlock, which
 * flushes the data cache. Bind loads the table into a hardware slot and first sets the object up
 * again if the format has changed.
 */
#include "Library/Graphics/wii/PaletteHandle.h"

#include "Console/gx/DCache.h"
#include "Console/gx/GX.h"
#include "Library/Platform/MemoryLayer.h"

#include <algorithm>

namespace {

// Every palette the slots load has 16-bit entries (IA8, RGB565), whatever the format
// asked for.
constexpr u32 ENTRY_BYTES = 2;

}  // namespace

PaletteHandle::PaletteHandle(int entryCount, PaletteFormat paletteFormat)
    : entries(std::max(entryCount, 0)), format(paletteFormat) {
    // The graphics processor reads the table from MEM2 in 32-byte bursts.
    PushHint(HEAPHINT_MEM2, false);
    PushHeapAlignment(HEAPALIGNMENT_32);
    // Zero-filled and at least one byte, so a count of 0 (negative counts are clamped to 0) still
    // gets a valid address.
    palette = new u8[std::max<u32>(GetBytes(), 1)]();
    PopHeapAlignment();
    PopHint();
    GXInitTlutObj(&lutObj, palette, ToTlutFormat(format), static_cast<u16>(entries));
}

PaletteHandle::~PaletteHandle() {
    delete[] palette;
}

u32 PaletteHandle::GetBytes() const {
    return static_cast<u32>(entries) * ENTRY_BYTES;
}

GXTlutFmt PaletteHandle::ToTlutFormat(PaletteFormat paletteFormat) {
    return paletteFormat == PALETTEFORMAT_R5G6B5 ? GX_TL_RGB565 : GX_TL_IA8;
}

u8* PaletteHandle::Lock(int start, int /*count*/) {
    if (start < 0 || start >= entries) {
        return nullptr;
    }
    // Only start is checked, so the caller must keep its writes within GetBytes() of the table
    // start. Example: start 10 gives palette + 20.
    return palette + static_cast<u32>(start) * ENTRY_BYTES;
}

void PaletteHandle::Unlock() {
    // Flushes the whole table, not just the range that was locked.
    DCFlushRange(palette, GetBytes());
}

void PaletteHandle::Bind(int index, PaletteFormat newFormat) {
    GXFlush();
    if (newFormat != format) {
        format = newFormat;
        // The same table is read from now on as the new format; its bytes are not converted.
        GXInitTlutObj(&lutObj, palette, ToTlutFormat(format), static_cast<u16>(entries));
    }
    GXLoadTlut(&lutObj, static_cast<u32>(index));
    GXFlush();
}
