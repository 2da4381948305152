/*
 * Exercises DefragHeap's Free and MovableMemory's bookkeeping over a heap whose blocks are laid
 * out by hand. DefragHeapTestAccess points the heap at a byte vector owned by the test and writes
 * a MemoryEntry header at the start of each block. It links live blocks into the allocated list
 * and free blocks into the free list, each in address order, and registers each owner with the
 * heap. After a Free, the tests read both lists back as sequences of lengths.
 */
#include "Library/Memory/DefragHeap.h"

#include "Library/Memory/MovableMemory.h"

#include <gtest/gtest.h>

#include <vector>

// Lays out blocks by hand: nothing in the game allocates from a DefragHeap.
class DefragHeapTestAccess {
public:
    using Entry = DefragHeap::MemoryEntry;

    // The heap's buffer pointer and size are replaced with the test's vector, so the vector must
    // outlive any use of the heap. The fixture declares memory before heap and access, which gives
    // that order.
    DefragHeapTestAccess(DefragHeap& heap, std::vector<u8>& memory) : heap(heap), memory(memory) {
        heap.bufferPtr = memory.data();
        heap.size = static_cast<u32>(memory.size());
    }

    // Blocks of the given lengths tiling the memory; a null owner makes a free block.
    void Layout(const std::vector<std::pair<u32, MovableMemory*>>& blocks) {
        // Both list heads are cleared, so each Layout starts over rather than adding to an earlier
        // one.
        heap.firstAlloc = nullptr;
        heap.firstFree = nullptr;
        Entry* lastLive = nullptr;
        Entry* lastFree = nullptr;
        u32 offset = 0;
        for (const auto& [length, owner] : blocks) {
            // Each header sits at the start of its block, and the block length includes that
            // header. The lengths must add up to no more than the vector's size; every layout
            // below totals exactly 1024.
            Entry* const e = reinterpret_cast<Entry*>(memory.data() + offset);
            *e = Entry{length, 0, owner, nullptr, nullptr};
            // These references pick the tail and head of the list matching the block's kind, so a
            // single code path builds both lists.
            Entry*& last = owner != nullptr ? lastLive : lastFree;
            Entry*& head = owner != nullptr ? heap.firstAlloc : heap.firstFree;
            e->prev = last;
            (last != nullptr ? last->next : head) = e;
            last = e;
            if (owner != nullptr) {
                owner->SetHeap(&heap);
                // The owner's pointer is set just past the header, where a block's user data
                // begins.
                owner->OnMemoryAllocated(reinterpret_cast<u8*>(e) + sizeof(Entry));
            }
            offset += length;
        }
    }

    std::vector<u32> FreeLengths() const { return Lengths(heap.firstFree); }
    std::vector<u32> LiveLengths() const { return Lengths(heap.firstAlloc); }

private:
    // The walk follows next links only, so a list compares as its lengths in address order.
    static std::vector<u32> Lengths(const Entry* head) {
        std::vector<u32> lengths;
        for (const Entry* e = head; e != nullptr; e = e->next) {
            lengths.push_back(e->length);
            if (e->next != nullptr && e->next->prev != e) {
                lengths.push_back(0);  // a broken back link shows as a zero length
            }
        }
        return lengths;
    }

    DefragHeap& heap;
    std::vector<u8>& memory;
};

// Members are destroyed in reverse order of declaration, so a, b and c go before heap. Their
// destructors therefore free blocks while the heap still exists.
class DefragHeapTest : public testing::Test {
protected:
    std::vector<u8> memory = std::vector<u8>(1024);
    DefragHeap heap;
    DefragHeapTestAccess access{heap, memory};
    MovableMemory a{32};
    MovableMemory b{32};
    MovableMemory c{32};
};

TEST_F(DefragHeapTest, FreeMergesWithBothFreeNeighbours) {
    // b's 128 bytes sit between free blocks of 64 and 256, and freeing it leaves one free block of
    // 64 + 128 + 256 = 448.
    access.Layout({{64, &a}, {64, nullptr}, {128, &b}, {256, nullptr}, {512, &c}});
    heap.Free(&b);
    EXPECT_EQ(access.FreeLengths(), (std::vector<u32>{448}));
    EXPECT_EQ(access.LiveLengths(), (std::vector<u32>{64, 512}));
    EXPECT_EQ(b.GetHeap(), nullptr);
    EXPECT_EQ(b.GetPointer(), nullptr);
}

TEST_F(DefragHeapTest, FreeOfTheFirstLiveBlockKeepsItsNeighboursApart) {
    // a lies at offset 0 with live b after it, so its 64 bytes become a separate free block listed
    // ahead of the 128 one.
    access.Layout({{64, &a}, {64, &b}, {128, nullptr}, {768, &c}});
    heap.Free(&a);
    EXPECT_EQ(access.FreeLengths(), (std::vector<u32>{64, 128}));
    EXPECT_EQ(access.LiveLengths(), (std::vector<u32>{64, 768}));
}

TEST_F(DefragHeapTest, BlockNotInTheHeapIsLeftAlone) {
    access.Layout({{512, &a}, {512, nullptr}});
    // stranger was never laid out in this heap, and freeing it must leave both lists unchanged.
    MovableMemory stranger(8);
    heap.Free(&stranger);
    EXPECT_EQ(access.LiveLengths(), (std::vector<u32>{512}));
    EXPECT_EQ(access.FreeLengths(), (std::vector<u32>{512}));
}

TEST_F(DefragHeapTest, MovableMemoryFreesItsBlockAsItGoes) {
    {
        // owned's destructor at the end of this scope frees its 256 bytes. Both neighbours are
        // live, so nothing merges.
        MovableMemory owned(100);
        access.Layout({{256, &a}, {256, &owned}, {512, &c}});
        EXPECT_EQ(owned.GetHeap(), &heap);
    }
    EXPECT_EQ(access.FreeLengths(), (std::vector<u32>{256}));
    EXPECT_EQ(access.LiveLengths(), (std::vector<u32>{256, 512}));
}

TEST(MovableMemoryTest, LockPinsTheCurrentAddress) {
    MovableMemory block(64);
    u8 data[64];
    EXPECT_EQ(block.GetLength(), 64u);
    EXPECT_TRUE(block.IsMovable());
    // Before any memory is assigned, Lock returns null yet still marks the block locked.
    EXPECT_EQ(block.Lock(), nullptr);
    EXPECT_TRUE(block.IsLocked());
    block.Unlock();
    block.OnMemoryAllocated(data);
    // After a move, Lock returns the new address.
    block.OnMemoryMoved(data + 8);
    EXPECT_EQ(block.Lock(), data + 8);
    block.Unlock();
    EXPECT_FALSE(block.IsLocked());
    block.OnMemoryFreed();
    EXPECT_EQ(block.GetPointer(), nullptr);
}
