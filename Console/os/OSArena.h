#pragma once
#include "Console/os/OSTypes.h"

// The console's two memory arenas. On the host they are two blocks reserved at the first
// query, 24 MiB and 64 MiB by default as on the console. A program may choose other sizes
// before anything asks for the arenas; later calls are ignored and answer false, and so are
// sizes of 128 MiB or more, which a heap's 27-bit block length cannot cover.
constexpr u32 OS_DEFAULT_MEM1_ARENA_SIZE = 24u * 1024 * 1024;
constexpr u32 OS_DEFAULT_MEM2_ARENA_SIZE = 64u * 1024 * 1024;

constexpr u32 OS_MAX_ARENA_SIZE = (1u << 27) - 32;

bool OSConfigureArenas(u32 mem1Size, u32 mem2Size);

void* OSGetMEM1ArenaLo();
void* OSGetMEM1ArenaHi();
void* OSGetMEM2ArenaLo();
void* OSGetMEM2ArenaHi();
void OSSetMEM1ArenaLo(void* lo);
void OSSetMEM1ArenaHi(void* hi);
void OSSetMEM2ArenaLo(void* lo);
void OSSetMEM2ArenaHi(void* hi);

// Gives the system back the whole pages inside [begin, end): they cost no memory until touched
// again, and then read as zero, as when the arenas were reserved. For memory no block of the
// program holds (a heap's free blocks, past their headers). Answers the bytes given back; 0 when
// the range holds no whole page or the system refused.
u32 OSReturnArenaPages(void* begin, void* end);
