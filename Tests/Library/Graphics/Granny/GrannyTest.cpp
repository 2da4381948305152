#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/Granny/GrannyAllocator.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

namespace {

TEST(Granny, TheClockIsRecentredEveryHourOfPlay) {
    Granny* const granny = Granny::Instance();
    granny->Exit();
    granny->Init();
    EXPECT_TRUE(granny->IsInitialized());
    EXPECT_FLOAT_EQ(granny->GetAccumulatedClock(), 0.0f);
    const unsigned int recentres = granny->GetRecentreCount();
    granny->Update(3599.0f);
    EXPECT_EQ(granny->GetRecentreCount(), recentres);
    granny->Update(2.0f);
    EXPECT_EQ(granny->GetRecentreCount(), recentres + 1);
    EXPECT_FLOAT_EQ(granny->GetAccumulatedClock(), 1.0f);
    // A second Init while initialised keeps the clock.
    granny->Init();
    EXPECT_FLOAT_EQ(granny->GetAccumulatedClock(), 1.0f);
    granny->Exit();
    EXPECT_FALSE(granny->IsInitialized());
    granny->Init();
    EXPECT_FLOAT_EQ(granny->GetAccumulatedClock(), 0.0f);
    granny->Exit();
}

// The block's start is kept in a whole pointer below the address, which is aligned to at least
// a pointer's size: every alignment asked for is met and the block comes back whole.
TEST(GrannyAllocator, BlocksAreAlignedAndKeepTheirWholeStart) {
    for (std::size_t alignment : {std::size_t{1}, std::size_t{4}, std::size_t{16}, std::size_t{64}}) {
        void* memory = GrannyAllocator::Allocate(alignment, 40);
        ASSERT_NE(memory, nullptr);
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(memory);
        EXPECT_EQ(address % alignment, 0u) << alignment;
        EXPECT_EQ(address % sizeof(void*), 0u) << alignment;
        char* start = nullptr;
        std::memcpy(&start, static_cast<char*>(memory) - sizeof(void*), sizeof(start));
        EXPECT_LE(reinterpret_cast<std::uintptr_t>(start), address - sizeof(void*));
        EXPECT_GT(reinterpret_cast<std::uintptr_t>(start) + alignment + sizeof(void*), address - sizeof(void*));
        std::memset(memory, 0xAB, 40);
        GrannyAllocator::Free(memory);
    }
    GrannyAllocator::Free(nullptr);
}

}  // namespace
