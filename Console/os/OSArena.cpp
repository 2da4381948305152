/*
 * Reserves the two console arenas on first use as zeroed anonymous mappings and hands out their
 * low and high bounds, which callers move as they carve memory off. Sizes can change only before
 * that first use, and OSReturnArenaPages hands whole pages of a range back to the system.
 */
#include "Console/os/OSArena.h"

#include "Console/os/OSFatal.h"

#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Arena {
    u8* lo;
    u8* hi;
};

struct Arenas {
    Arena mem1;
    Arena mem2;
};

u32 mem1Size = OS_DEFAULT_MEM1_ARENA_SIZE;
u32 mem2Size = OS_DEFAULT_MEM2_ARENA_SIZE;
// Set when the first GetArenas begins; from then on OSConfigureArenas answers false, because the
// sizes are already fixed.
bool arenasReserved = false;

// Anonymous mappings cost nothing until touched, and start zeroed as after power-on.
u8* Reserve(u32 size) {
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        OSFatal(GXColor{255, 255, 255, 0}, GXColor{0, 0, 255, 0}, "Cannot reserve the memory arenas");
    }
    return static_cast<u8*>(block);
}

Arenas& GetArenas() {
    // The function-local static runs this reservation once, on the first getter or setter call,
    // and C++ lets only one thread run it.
    static Arenas arenas = [] {
        arenasReserved = true;
        u8* const mem1 = Reserve(mem1Size);
        u8* const mem2 = Reserve(mem2Size);
        return Arenas{{mem1, mem1 + mem1Size}, {mem2, mem2 + mem2Size}};
    }();
    return arenas;
}

}  // namespace

bool OSConfigureArenas(u32 newMem1Size, u32 newMem2Size) {
    if (arenasReserved || newMem1Size == 0 || newMem2Size == 0 ||
        newMem1Size > OS_MAX_ARENA_SIZE || newMem2Size > OS_MAX_ARENA_SIZE) {
        return false;
    }
    mem1Size = newMem1Size;
    mem2Size = newMem2Size;
    return true;
}

void* OSGetMEM1ArenaLo() { return GetArenas().mem1.lo; }
void* OSGetMEM1ArenaHi() { return GetArenas().mem1.hi; }
void* OSGetMEM2ArenaLo() { return GetArenas().mem2.lo; }
void* OSGetMEM2ArenaHi() { return GetArenas().mem2.hi; }
void OSSetMEM1ArenaLo(void* lo) { GetArenas().mem1.lo = static_cast<u8*>(lo); }
void OSSetMEM1ArenaHi(void* hi) { GetArenas().mem1.hi = static_cast<u8*>(hi); }
void OSSetMEM2ArenaLo(void* lo) { GetArenas().mem2.lo = static_cast<u8*>(lo); }
void OSSetMEM2ArenaHi(void* hi) { GetArenas().mem2.hi = static_cast<u8*>(hi); }

u32 OSReturnArenaPages(void* begin, void* end) {
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, begin 0x1001 rounds up to 0x2000 and end 0x3FFF rounds down to 0x3000,
    // so one page of 4096 bytes is given back; partial pages at either end stay.
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
    if (last <= first) {
        return 0;
    }
    // Private anonymous memory: the pages given back come again zeroed at the next touch.
    if (madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0) {
        return 0;
    }
    return static_cast<u32>(last - first);
}
