/*
 * Shares palette slots among textures by their content. The constructor gives each of the
 * SLOT_COUNT slots a TLUT region, registers the region callback and creates a handle for each
 * entry. Add adds a reference to a live slot whose mode and four identification words match;
 * otherwise it fills and loads a free slot. Remove drops a reference, and a slot left with none is
 * free for reuse. Exit, Add and Remove run under the manager's lock.
 */
#include "Library/Graphics/wii/PaletteManager.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/wii/PaletteHandle.h"

#include <cstring>

namespace {

// Size code of a 256-entry region for GXInitTlutRegion (entries / 16).
constexpr u32 REGION_SIZE_CODE = 16;
// The modes Add accepts: -1 loads the table as RGB565; 0 and 1 load it as IA8, and 1 reads the
// second of two tables.
constexpr int MODE_R5G6B5 = -1;
constexpr int MODE_SECOND_TABLE = 1;

}  // namespace

PaletteManager::PaletteManager() {
    for (unsigned int i = 0; i < SLOT_COUNT; ++i) {
        // Region i begins at REGION_BASE + i x REGION_STEP, so the slot number Add returns selects
        // its own region.
        GXInitTlutRegion(&regions[i], REGION_BASE + i * REGION_STEP, REGION_SIZE_CODE);
    }
    GXSetTlutRegionCallback(&PaletteManager::GetTlutRegionCallback);
    for (Entry& entry : entries) {
        entry.palHandle = new PaletteHandle(static_cast<int>(TABLE_ENTRIES), PALETTEFORMAT_IA8);
    }
}

PaletteManager::~PaletteManager() {
    Exit();
}

void PaletteManager::Exit() {
    ScopedLock scoped(lock);
    for (Entry& entry : entries) {
        delete entry.palHandle;
        // Reset to a default Entry with no handle; a later Add that takes this slot creates a new
        // one.
        entry = Entry();
    }
    count = 0;
}

GXTlutRegion* PaletteManager::GetTlutRegionCallback(u32 idx) {
    if (idx >= SLOT_COUNT) {
        return nullptr;
    }
    // A slot number out of range gives null.
    return &Instance()->regions[idx];
}

bool PaletteManager::IsKnownMode(int mode) {
    return mode >= MODE_R5G6B5 && mode <= MODE_SECOND_TABLE;
}

u32 PaletteManager::Add(const void* pal32, int paletteMode) {
    if (pal32 == nullptr || !IsKnownMode(paletteMode)) {
        Error("PaletteManager: no palette to add (mode %d)\n", paletteMode);
        return NO_SLOT;
    }
    ScopedLock scoped(lock);
    // In mode 1 the source holds two tables and the second is used. The four identification words
    // follow the chosen table. Example: mode 1 reads the table at pal32 + TABLE_BYTES and the
    // words at pal32 + 2 x TABLE_BYTES.
    const u8* table = static_cast<const u8*>(pal32) + (paletteMode == MODE_SECOND_TABLE ? TABLE_BYTES : 0);
    u32 words[4];
    std::memcpy(words, table + TABLE_BYTES, sizeof(words));

    // Only the words and the mode are compared, never the table itself, so equal words count as
    // the same palette.
    const int shared = IndexOf(words, paletteMode);
    if (shared >= 0) {
        ++entries[shared].refCounter;
        return static_cast<u32>(shared);
    }
    // Overwriting a live slot would give its textures another palette: refuse instead.
    const u32 slot = FindFreeIndex();
    if (slot == NO_SLOT) {
        Error("PaletteManager: all %u palette slots are in use\n", SLOT_COUNT);
        return NO_SLOT;
    }
    Entry& entry = entries[slot];
    if (entry.palHandle == nullptr) {
        entry.palHandle = new PaletteHandle(static_cast<int>(TABLE_ENTRIES), PALETTEFORMAT_IA8);
    }
    // The full TABLE_BYTES are copied to the table start, flushed, and loaded into the slot in the
    // mode's format.
    std::memcpy(entry.palHandle->Lock(0, static_cast<int>(TABLE_ENTRIES)), table, TABLE_BYTES);
    entry.palHandle->Unlock();
    entry.palHandle->Bind(static_cast<int>(slot),
                          paletteMode == MODE_R5G6B5 ? PALETTEFORMAT_R5G6B5 : PALETTEFORMAT_IA8);
    entry.checkSumR = words[0];
    entry.checkSumG = words[1];
    entry.checkSumB = words[2];
    entry.checkSumA = words[3];
    entry.refCounter = 1;
    entry.mode = paletteMode;
    ++count;
    return slot;
}

void PaletteManager::Remove(unsigned int index) {
    ScopedLock scoped(lock);
    if (index >= SLOT_COUNT || entries[index].refCounter <= 0) {
        Error("PaletteManager: palette slot %u is not in use\n", index);
        return;
    }
    // At zero the slot becomes free for FindFreeIndex, but its handle and table stay until the
    // slot is reused.
    if (--entries[index].refCounter == 0 && count > 0) {
        --count;
    }
}

int PaletteManager::IndexOf(const u32* words, int mode) const {
    for (unsigned int i = 0; i < SLOT_COUNT; ++i) {
        const Entry& entry = entries[i];
        // Free slots are skipped, so a released palette with the same words is loaded again rather
        // than reused.
        if (entry.refCounter != 0 && entry.mode == mode && entry.checkSumR == words[0] &&
            entry.checkSumG == words[1] && entry.checkSumB == words[2] && entry.checkSumA == words[3]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

u32 PaletteManager::FindFreeIndex() const {
    for (unsigned int i = 0; i < SLOT_COUNT; ++i) {
        if (entries[i].refCounter == 0) {
            return i;
        }
    }
    return NO_SLOT;
}
