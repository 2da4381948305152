#include "Console/os/OSArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

std::uintptr_t Address(void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// Checks one step of the story below; a wrong step is told on standard error.
bool Holds(bool held, const char* step) {
    if (!held) {
        std::fprintf(stderr, "wrong: %s\n", step);
    }
    return held;
}

// The arena sizes chosen and then asked for, in a process that has not asked for them yet;
// whether every step went as it should.
bool ChooseThenAsk() {
    const auto span = [](void* lo, void* hi) { return Address(hi) - Address(lo); };
    bool held = Holds(!OSConfigureArenas(0, 1u << 20), "an empty first arena taken");
    held &= Holds(!OSConfigureArenas(1u << 20, 0), "an empty second arena taken");
    held &= Holds(!OSConfigureArenas(OS_MAX_ARENA_SIZE + 1, 1u << 20), "an oversized first arena taken");
    held &= Holds(!OSConfigureArenas(1u << 20, OS_MAX_ARENA_SIZE + 1), "an oversized second arena taken");
    held &= Holds(OSConfigureArenas(OS_MAX_ARENA_SIZE, OS_MAX_ARENA_SIZE), "the largest arenas refused");
    // The last choice before the first query counts.
    held &= Holds(OSConfigureArenas(1u << 20, 2u << 20), "a second choice refused");
    held &= Holds(span(OSGetMEM1ArenaLo(), OSGetMEM1ArenaHi()) == 1u << 20, "the first arena not as last chosen");
    held &= Holds(span(OSGetMEM2ArenaLo(), OSGetMEM2ArenaHi()) == 2u << 20, "the second arena not as last chosen");
    held &= Holds(!OSConfigureArenas(4u << 20, 4u << 20), "a choice after the first query taken");
    held &= Holds(span(OSGetMEM1ArenaLo(), OSGetMEM1ArenaHi()) == 1u << 20, "the first arena changed after its query");
    return held;
}

// The sizes can be chosen only until something asks for the arenas, so this whole story runs
// in a process of its own, a fresh start of this program that runs nothing else: whatever test
// ran before it here has asked for the arenas already. The program itself has no memory layer,
// which would ask for them before any test.
TEST(OSArenaConfigurationDeathTest, SizesAreChosenBeforeTheFirstQueryOnly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(ChooseThenAsk() ? 0 : 1), testing::ExitedWithCode(0), "");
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
