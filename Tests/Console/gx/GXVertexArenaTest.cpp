#include "Console/gx/GXVertexArena.h"

#include <gtest/gtest.h>

namespace {

constexpr size_t kRing = GXVertexArena::kBytes;

// The ring lends its room in order and takes it back in order: a primitive gets room only
// once the draws before it have left enough, and never room still being read.
TEST(GXVertexArena, RoomComesBackOnlyWhenTheDrawsBeforeReleaseIt) {
    GXVertexArena arena;
    u64 firstEnd = 0;
    u64 secondEnd = 0;
    u64 end = 0;
    u8* const first = arena.TryReserve(kRing / 2, firstEnd);
    u8* const second = arena.TryReserve(kRing / 2, secondEnd);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, first + kRing / 2);
    EXPECT_EQ(arena.TryReserve(1, end), nullptr);
    arena.Release(firstEnd);
    EXPECT_EQ(arena.TryReserve(kRing / 2 + 1, end), nullptr);
    u8* const third = arena.TryReserve(kRing / 2, end);
    EXPECT_EQ(third, first);
    EXPECT_EQ(arena.TryReserve(1, end), nullptr);
}

// A primitive never crosses the ring's end: it starts at the beginning once that is free.
TEST(GXVertexArena, APrimitiveThatWouldCrossTheEndStartsAtTheBeginning) {
    GXVertexArena arena;
    u64 end = 0;
    u8* const first = arena.TryReserve(kRing - 10, end);
    ASSERT_NE(first, nullptr);
    const u64 firstEnd = end;
    EXPECT_EQ(arena.TryReserve(20, end), nullptr);
    arena.Release(firstEnd);
    u8* const wrapped = arena.TryReserve(20, end);
    EXPECT_EQ(wrapped, first);
    EXPECT_EQ(end, u64(kRing) + 20);
}

// Once every primitive is drawn the next starts at the ring's beginning again: a frame's few
// vertices touch the same pages frame after frame rather than every page of the ring in turn.
TEST(GXVertexArena, AllDrawnTheNextPrimitiveStartsAtTheBeginning) {
    GXVertexArena arena;
    u64 end = 0;
    u8* const first = arena.TryReserve(100, end);
    ASSERT_NE(first, nullptr);
    arena.Release(end);
    u8* const second = arena.TryReserve(100, end);
    EXPECT_EQ(second, first);
    // While it is still being read, the one after it follows it.
    EXPECT_EQ(arena.TryReserve(100, end), first + 100);
    // And a whole ring's room still comes back once all is drawn.
    arena.Release(end);
    EXPECT_EQ(arena.TryReserve(kRing, end), first);
}

TEST(GXVertexArena, NoneOrMoreThanTheRingHoldsGetsNoRoom) {
    GXVertexArena arena;
    u64 end = 0;
    for (const size_t count : {size_t(0), kRing + 1}) {
        EXPECT_EQ(arena.TryReserve(count, end), nullptr) << count;
    }
    EXPECT_NE(arena.TryReserve(kRing, end), nullptr);
}

}  // namespace
