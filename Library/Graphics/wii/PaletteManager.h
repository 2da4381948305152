#pragma once
#include "Console/gx/GXTexObj.h"
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/Singleton.h"

class PaletteHandle;

// The 32 palette slots of texture memory. Textures that carry the same palette share a
// slot: a palette is known by the four identification words stored right after its table,
// together with the mode it was added in, so a palette shared by many textures is loaded
// once and costs one slot.
//
// A palette block is laid out as in a TIMG file: one or two tables of 256 16-bit entries
// (512 bytes each), each followed by its four 32-bit identification words. Mode -1 loads the
// first table as R5G6B5, mode 0 the first as IA8, mode 1 the second (at byte 512) as IA8.
class PaletteManager : public Singleton<PaletteManager> {
public:
    static constexpr unsigned int SLOT_COUNT = 32;
    static constexpr unsigned int TABLE_ENTRIES = 256;
    static constexpr unsigned int TABLE_BYTES = TABLE_ENTRIES * 2;
    // Add's answer when every slot holds another live palette.
    static constexpr unsigned int NO_SLOT = 0xFFFFFFFFu;
    // Texture memory of the slots: 8 KB apart from here, ending at 0x100000.
    static constexpr unsigned int REGION_BASE = 0xC0000;
    static constexpr unsigned int REGION_STEP = 0x2000;

    struct Entry {
        PaletteHandle* palHandle = nullptr;
        int refCounter = 0;  // textures using the slot; 0 = free
        int mode = 0;
        u32 checkSumR = 0;
        u32 checkSumG = 0;
        u32 checkSumB = 0;
        u32 checkSumA = 0;
    };

    PaletteManager();
    ~PaletteManager() override;

    // Frees every slot's table; the slots are free afterwards, and a later Add sets a slot
    // up again.
    void Exit();

    // The slot holding the palette of this block in this mode, shared when it is already
    // loaded. NO_SLOT, with an error reported, when all 32 slots hold other palettes, or for
    // a null block or an unknown mode.
    u32 Add(const void* pal32, int paletteMode);
    // Releases one use of the slot; the table stays loaded until the slot is filled again.
    // A slot that is not in use is reported and left alone.
    void Remove(unsigned int index);

    // The live slot with these four words and this mode, or -1.
    int IndexOf(const u32* words, int mode) const;
    // The lowest free slot, or NO_SLOT when none is free.
    u32 FindFreeIndex() const;

    u32 GetCount() const { return count; }
    // index below SLOT_COUNT.
    const Entry& GetEntry(unsigned int index) const { return entries[index]; }

    // The texture-memory region of palette number idx, for the graphics library.
    static GXTlutRegion* GetTlutRegionCallback(u32 idx);

private:
    static bool IsKnownMode(int mode);

    Entry entries[SLOT_COUNT];
    u32 count = 0;
    GXTlutRegion regions[SLOT_COUNT];
    CriticalSection lock;
};
