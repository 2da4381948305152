/*
 * Checks that kit objects allocate through the callbacks installed with GrannySetAllocator, and
 * that a block goes back to the pair that made it even after a switch. It also checks that a
 * half-null pair falls back to the default allocator, and that KitMemory::Allocate meets the
 * requested alignment. Recorder counts calls per instantiation. The fixture zeroes the counts
 * before each test and reinstalls the defaults after it.
 */
#include "Library/GrannyKit/GrannyKit.h"
#include "Library/GrannyKit/KitMemory.h"
#include "Library/GrannyKit/LocalPose.h"
#include "Library/GrannyKit/WorldPose.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Two recording allocators, so a block can be made by one and freed after the other took over.
template <int Which>
struct Recorder {
    // Inline statics live once per template instantiation, so First and Second keep separate
    // counts.
    static inline int allocations = 0;
    static inline int frees = 0;
    // The alignment argument is ignored and operator new's own alignment is used, so the 256-byte
    // alignment checked below must come from KitMemory itself.
    static void* Allocate(const char*, int, std::size_t, std::size_t size) {
        ++allocations;
        return ::operator new(size);
    }
    static void Free(const char*, int, void* memory) {
        ++frees;
        ::operator delete(memory);
    }
    static void Reset() { allocations = frees = 0; }
};
using First = Recorder<1>;
using Second = Recorder<2>;

class KitMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        First::Reset();
        Second::Reset();
    }
    // Restores the defaults so later tests never call into a Recorder.
    void TearDown() override { GrannySetAllocator(nullptr, nullptr); }
};

TEST_F(KitMemoryTest, KitObjectsAndTheirContainersGoThroughTheInstalledCallbacks) {
    GrannySetAllocator(First::Allocate, First::Free);
    LocalPose* pose = GrannyNewLocalPose(12);
    WorldPose* world = GrannyNewWorldPose(12);
    // The objects themselves and their bone arrays.
    EXPECT_GE(First::allocations, 4);
    const int made = First::allocations;
    GrannyFreeWorldPose(world);
    GrannyFreeLocalPose(pose);
    EXPECT_EQ(First::frees, made);
}

TEST_F(KitMemoryTest, ABlockGoesBackToTheAllocatorThatMadeIt) {
    GrannySetAllocator(First::Allocate, First::Free);
    LocalPose* pose = GrannyNewLocalPose(3);
    const int made = First::allocations;
    // The switch comes after allocation, so the free must still reach First.
    GrannySetAllocator(Second::Allocate, Second::Free);
    GrannyFreeLocalPose(pose);
    EXPECT_EQ(First::frees, made);
    EXPECT_EQ(Second::frees, 0);
}

TEST_F(KitMemoryTest, NullCallbacksRestoreTheDefaultPair) {
    // A pair with a null member installs the defaults, so First::Allocate is never called.
    GrannySetAllocator(First::Allocate, nullptr);
    GrannyFreeLocalPose(GrannyNewLocalPose(2));
    EXPECT_EQ(First::allocations, 0);
}

TEST_F(KitMemoryTest, PayloadsHaveTheAlignmentAskedFor) {
    GrannySetAllocator(First::Allocate, First::Free);
    for (const std::size_t alignment : {1u, 8u, 16u, 64u, 256u}) {
        void* memory = KitMemory::Allocate(__FILE__, __LINE__, alignment, 24);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignment, 0u) << alignment;
        // The payload is writable end to end.
        std::memset(memory, 0xAB, 24);
        KitMemory::Free(__FILE__, __LINE__, memory);
    }
    EXPECT_EQ(First::frees, First::allocations);
    // Freeing null must reach no callback, leaving the counts equal.
    KitMemory::Free(__FILE__, __LINE__, nullptr);
    EXPECT_EQ(First::frees, First::allocations);
}

}  // namespace
