#pragma once
#include "Console/gx/GXTexObj.h"
#include "Library/Graphics/ImageFormat.h"

// One palette table in main memory and the graphics library's object over it. The table
// lives in MEM2, 32-byte aligned, because the graphics processor reads it from there when it
// is loaded into a palette slot.
class PaletteHandle {
public:
    PaletteHandle(int entries, PaletteFormat format);
    ~PaletteHandle();
    PaletteHandle(const PaletteHandle&) = delete;
    PaletteHandle& operator=(const PaletteHandle&) = delete;

    // The address of entry `start`; the count is taken for symmetry with the other locks.
    u8* Lock(int start, int count);
    // Makes what was written through Lock visible to the graphics processor.
    void Unlock();
    // Loads the table into palette slot `index`, first setting the object up again when
    // the entries are now read in another format.
    void Bind(int index, PaletteFormat newFormat);

    // Bytes of the table: entries x 16 bits (every format the slots load is 16 bits wide).
    u32 GetBytes() const;
    static GXTlutFmt ToTlutFormat(PaletteFormat format);

    GXTlutObj lutObj;
    int entries = 0;
    PaletteFormat format = PALETTEFORMAT_NONE;
    u8* palette = nullptr;
};
