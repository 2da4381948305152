#include "Console/os/OSArena.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::uintptr_t Address(void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// The sizes can be chosen only until something asks for the arenas, so this whole story runs
// in one test, in a program that has not touched them.
TEST(OSArenaConfiguration, SizesAreChosenBeforeTheFirstQueryOnly) {
    EXPECT_FALSE(OSConfigureArenas(0, 1u << 20));
    EXPECT_FALSE(OSConfigureArenas(1u << 20, 0));
    EXPECT_FALSE(OSConfigureArenas(OS_MAX_ARENA_SIZE + 1, 1u << 20));
    EXPECT_FALSE(OSConfigureArenas(1u << 20, OS_MAX_ARENA_SIZE + 1));
    EXPECT_TRUE(OSConfigureArenas(OS_MAX_ARENA_SIZE, OS_MAX_ARENA_SIZE));
    // The last choice before the first query counts.
    EXPECT_TRUE(OSConfigureArenas(1u << 20, 2u << 20));

    EXPECT_EQ(Address(OSGetMEM1ArenaHi()) - Address(OSGetMEM1ArenaLo()), 1u << 20);
    EXPECT_EQ(Address(OSGetMEM2ArenaHi()) - Address(OSGetMEM2ArenaLo()), 2u << 20);

    EXPECT_FALSE(OSConfigureArenas(4u << 20, 4u << 20));
    EXPECT_EQ(Address(OSGetMEM1ArenaHi()) - Address(OSGetMEM1ArenaLo()), 1u << 20);
}

TEST(OSArenaConfiguration, ArenasStartZeroedAndKeepTheBoundsTheyAreGiven) {
    u8* const lo = static_cast<u8*>(OSGetMEM2ArenaLo());
    u8* const hi = static_cast<u8*>(OSGetMEM2ArenaHi());
    EXPECT_EQ(lo[0], 0);
    EXPECT_EQ(hi[-1], 0);
    lo[0] = 0xAB;
    hi[-1] = 0xCD;
    EXPECT_EQ(lo[0], 0xAB);

    // What a platform library takes from the arena is moved out of the bounds.
    OSSetMEM2ArenaLo(lo + 32);
    OSSetMEM2ArenaHi(hi - 32);
    EXPECT_EQ(OSGetMEM2ArenaLo(), lo + 32);
    EXPECT_EQ(OSGetMEM2ArenaHi(), hi - 32);
}

}  // namespace
