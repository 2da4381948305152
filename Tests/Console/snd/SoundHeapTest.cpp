/*
 * Checks SoundHeap's levels: each Alloc rounds up to 32 bytes, SaveState pushes a level and
 * returns the new count, and LoadState(n) disposes every block taken above level n, newest first,
 * through its callback. Record logs each block's tag so the order can be compared.
 */
#include "Console/snd/SoundHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Disposals {
    std::vector<int> order;
};

void Record(void* /*memory*/, u32 /*size*/, void* arg) {
    // The argument carries the log to append to and this block's tag.
    auto* tag = static_cast<std::pair<Disposals*, int>*>(arg);
    tag->first->order.push_back(tag->second);
}

TEST(SoundHeap, LevelsFreeTheBlocksTakenAfterThemNewestFirst) {
    alignas(32) static uint8_t memory[4096];
    snd::SoundHeap heap;
    ASSERT_TRUE(heap.Create(memory, sizeof memory));
    Disposals disposals;
    std::pair<Disposals*, int> a{&disposals, 1}, b{&disposals, 2}, c{&disposals, 3};
    void* first = heap.Alloc(100, Record, &a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 32, 0u);
    EXPECT_EQ(heap.SaveState(), 1);
    heap.Alloc(10, Record, &b);
    heap.Alloc(10, Record, &c);
    EXPECT_EQ(heap.SaveState(), 2);
    // The 100-byte block took 128, and each 10-byte block took 32.
    EXPECT_EQ(heap.GetFreeSize(), 4096u - 128 - 32 - 32);
    heap.LoadState(1);
    EXPECT_EQ(disposals.order, (std::vector<int>{3, 2}));
    EXPECT_EQ(heap.GetCurrentLevel(), 1);
    EXPECT_EQ(heap.GetFreeSize(), 4096u - 128);
    heap.LoadState(0);
    EXPECT_EQ(disposals.order, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(heap.GetFreeSize(), 4096u);
}

TEST(SoundHeap, ABlockThatDoesNotFitIsRefusedAndTheHeapStaysUsable) {
    alignas(32) static uint8_t memory[256];
    snd::SoundHeap heap;
    ASSERT_TRUE(heap.Create(memory, sizeof memory));
    EXPECT_EQ(heap.Alloc(257, nullptr, nullptr), nullptr);
    EXPECT_NE(heap.Alloc(200, nullptr, nullptr), nullptr);
    // After 224 bytes (200 rounded up), 32 remain, so 33 is refused but 32 fits.
    EXPECT_EQ(heap.Alloc(33, nullptr, nullptr), nullptr);
    EXPECT_NE(heap.Alloc(32, nullptr, nullptr), nullptr);
    // Loading a level above the current one frees nothing; all 256 bytes stay taken.
    heap.LoadState(5);
    EXPECT_EQ(heap.GetFreeSize(), 0u);
}

}  // namespace
