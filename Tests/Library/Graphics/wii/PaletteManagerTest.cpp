/*
 * Checks how the program-wide palette manager gives out its slots. A block is added with a mode,
 * and the mode picks which table and which identification words are read. The manager then either
 * shares the slot already holding that palette, raising its reference count, or fills a free slot
 * and loads the table once with LoadTlut. Each test starts from an emptied manager with the GX
 * recorder on, then reads back slots, counts and recorded calls. The last test drives a lone
 * PaletteHandle directly.
 */
#include "Library/Graphics/wii/PaletteManager.h"

#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/wii/PaletteHandle.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// A palette block as the palette manager reads it: the first table at byte 0 with its four
// identification words at 512 to 527, the second table at 512 with its words at 1024 to 1039
// (the first table's words are the start of the second table).
struct PaletteBlock {
    static constexpr size_t TABLE = PaletteManager::TABLE_BYTES;
    static constexpr size_t WORDS = 16;
    // Sized to end just after the second table's words: with 512-byte tables that is 2 * 512 + 16
    // = 1040 bytes.
    alignas(32) std::array<u8, 2 * TABLE + WORDS> bytes{};

    // Tables filled from `seed`, words from `id` (first table) and `id2` (second).
    PaletteBlock(u32 seed, u32 id, u32 id2) {
        // Both tables wrap through u8. Seed 1 gives 1, 2, 3, ... in the first table and 3, 8, 13,
        // ... in the second, so different seeds give different tables.
        for (size_t i = 0; i < TABLE; ++i) {
            bytes[i] = u8(seed + i);
            bytes[TABLE + i] = u8(seed * 3 + i * 5);
        }
        // The words are written after the tables on purpose, so the first words overwrite the
        // second table's opening 16 bytes.
        SetWords(TABLE, id);
        SetWords(2 * TABLE, id2);
    }
    void SetWords(size_t at, u32 id) {
        for (u32 w = 0; w < 4; ++w) {
            // Word values are id * 4 + w; id 10 gives 40 to 43 and id 11 gives 44 to 47. Different
            // ids therefore never give the same four words. They are stored in host byte order.
            const u32 word = id * 4 + w;
            std::memcpy(&bytes[at + w * 4], &word, 4);
        }
    }
    const void* data() const { return bytes.data(); }
};

class PaletteManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // The manager is one for the whole program: each test starts with every slot free.
        manager->Exit();
        // Cleared and switched on here, so each test counts only the GX calls it caused itself.
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
    }
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        manager->Exit();
    }

    static size_t CountOf(GXCall call) { return RecordedCalls::Count(call); }

    PaletteManager* manager = PaletteManager::Instance();
};

// Mode 0 twice: the second Add finds the first slot, only raises its count to 2, and sends no
// second LoadTlut.
TEST_F(PaletteManagerTest, SamePaletteInTheSameModeSharesOneSlot) {
    const PaletteBlock block(1, 10, 20);
    const u32 first = manager->Add(block.data(), 0);
    const u32 second = manager->Add(block.data(), 0);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, first);
    EXPECT_EQ(manager->GetEntry(first).refCounter, 2);
    EXPECT_EQ(manager->GetCount(), 1u);
    EXPECT_EQ(CountOf(GXCall::LoadTlut), 1u);
}

TEST_F(PaletteManagerTest, OtherModeTakesAnotherSlotInItsFormat) {
    const PaletteBlock block(1, 10, 20);
    const u32 ia8 = manager->Add(block.data(), 0);
    // Mode -1 builds the same table in RGB565 where mode 0 uses IA8, so the same block needs a
    // slot per mode.
    const u32 rgb565 = manager->Add(block.data(), -1);
    EXPECT_NE(ia8, rgb565);
    EXPECT_EQ(manager->GetCount(), 2u);
    const PaletteHandle* handle = manager->GetEntry(rgb565).palHandle;
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->format, PALETTEFORMAT_R5G6B5);
    EXPECT_EQ(handle->lutObj.format, GX_TL_RGB565);
    EXPECT_EQ(manager->GetEntry(ia8).palHandle->lutObj.format, GX_TL_IA8);
    EXPECT_EQ(0, std::memcmp(handle->palette, block.data(), PaletteManager::TABLE_BYTES));
    // Each table goes to the palette number of its slot.
    ASSERT_EQ(CountOf(GXCall::LoadTlut), 2u);
    bool loadedIntoSlot = false;
    for (size_t i = 0; i < GXRecorder::Count(); ++i) {
        // LoadTlut carries the slot index as the palette number, so the table lands in that slot's
        // region.
        loadedIntoSlot |= GXRecorder::Matches(i, GXCall::LoadTlut, {&handle->lutObj, rgb565});
    }
    EXPECT_TRUE(loadedIntoSlot);
}

TEST_F(PaletteManagerTest, DifferentWordsTakeDifferentSlots) {
    const PaletteBlock a(1, 10, 20);
    // The tables are equal (same seed) and only the first words differ, yet a new slot is taken:
    // identity goes by the words.
    const PaletteBlock b(1, 11, 20);
    EXPECT_EQ(manager->Add(a.data(), 0), 0u);
    EXPECT_EQ(manager->Add(b.data(), 0), 1u);
}

// Mode 1 reads the second table (from byte 512) and the words after it (bytes 1024 to
// 1039); blocks that differ elsewhere share the slot.
TEST_F(PaletteManagerTest, ModeOneUsesTheSecondTableAndItsWords) {
    const PaletteBlock block(5, 10, 30);
    // The first words sit inside the second table's first 16 bytes. So this block's second table
    // differs too, and sharing the slot below shows that mode 1 matches on the words at 1024
    // alone.
    const PaletteBlock otherFirstWords(5, 99, 30);
    const u32 slot = manager->Add(block.data(), 1);
    ASSERT_NE(slot, PaletteManager::NO_SLOT);
    const PaletteHandle* handle = manager->GetEntry(slot).palHandle;
    EXPECT_EQ(0, std::memcmp(handle->palette, block.bytes.data() + PaletteManager::TABLE_BYTES,
                             PaletteManager::TABLE_BYTES));
    EXPECT_EQ(handle->lutObj.format, GX_TL_IA8);
    EXPECT_EQ(manager->Add(otherFirstWords.data(), 1), slot);
    EXPECT_EQ(manager->GetEntry(slot).refCounter, 2);
    // Other words at 1024 to 1039 make another palette, even over the same tables.
    const PaletteBlock otherSecondWords(5, 10, 31);
    EXPECT_NE(manager->Add(otherSecondWords.data(), 1), slot);
    EXPECT_EQ(manager->GetCount(), 2u);
}

TEST_F(PaletteManagerTest, ReleasedSlotIsTheNextOneFilled) {
    // Each id2 of 0 still writes words 0 to 3 at 1024. Only the first words, 4 to 19, tell these
    // blocks apart in mode 0.
    const PaletteBlock a(1, 1, 0);
    const PaletteBlock b(2, 2, 0);
    const PaletteBlock c(3, 3, 0);
    const PaletteBlock d(4, 4, 0);
    ASSERT_EQ(manager->Add(a.data(), 0), 0u);
    ASSERT_EQ(manager->Add(b.data(), 0), 1u);
    ASSERT_EQ(manager->Add(c.data(), 0), 2u);
    manager->Remove(1);
    EXPECT_EQ(manager->GetCount(), 2u);
    EXPECT_EQ(manager->GetEntry(1).refCounter, 0);
    // d fills slot 1, freed above, before the never-used slot 3.
    EXPECT_EQ(manager->Add(d.data(), 0), 1u);
    // A released palette is not found again: its slot now holds another one.
    EXPECT_EQ(manager->Add(b.data(), 0), 3u);
}

TEST_F(PaletteManagerTest, SlotStaysInUseUntilEveryUserReleasedIt) {
    const PaletteBlock a(1, 1, 0);
    const u32 slot = manager->Add(a.data(), 0);
    manager->Add(a.data(), 0);
    manager->Remove(slot);
    EXPECT_EQ(manager->GetEntry(slot).refCounter, 1);
    EXPECT_EQ(manager->GetCount(), 1u);
    // IndexOf is looked up with the slot's own checkSumR field, in mode 0. It still finds the slot
    // while one user remains and returns -1 once the count reaches zero.
    EXPECT_EQ(manager->IndexOf(&manager->GetEntry(slot).checkSumR, 0), int(slot));
    manager->Remove(slot);
    EXPECT_EQ(manager->GetCount(), 0u);
    EXPECT_EQ(manager->IndexOf(&manager->GetEntry(slot).checkSumR, 0), -1);
}

// A 33rd live palette is refused rather than taking over slot 0 from the textures using it.
TEST_F(PaletteManagerTest, ThirtyThirdPaletteIsRefused) {
    for (u32 i = 0; i < PaletteManager::SLOT_COUNT; ++i) {
        // Seeds and words (100 + i) differ per slot, so no Add shares and every slot ends up
        // filled.
        const PaletteBlock block(i, 100 + i, 0);
        ASSERT_EQ(manager->Add(block.data(), 0), i);
    }
    const PaletteBlock extra(77, 500, 0);
    // Slot 0's check value and its table, rebuilt below as `first`, prove the refused Add touched
    // nothing.
    const u32 before = manager->GetEntry(0).checkSumR;
    const PaletteBlock first(0, 100, 0);
    EXPECT_EQ(manager->FindFreeIndex(), PaletteManager::NO_SLOT);
    EXPECT_EQ(manager->Add(extra.data(), 0), PaletteManager::NO_SLOT);
    EXPECT_EQ(manager->GetCount(), PaletteManager::SLOT_COUNT);
    EXPECT_EQ(manager->GetEntry(0).checkSumR, before);
    EXPECT_EQ(manager->GetEntry(0).refCounter, 1);
    EXPECT_EQ(0, std::memcmp(manager->GetEntry(0).palHandle->palette, first.data(), PaletteManager::TABLE_BYTES));
    // A palette already loaded is still shared when all slots are full.
    EXPECT_EQ(manager->Add(first.data(), 0), 0u);

    manager->Remove(5);
    // Once a slot is released, the refused palette fits there.
    EXPECT_EQ(manager->Add(extra.data(), 0), 5u);
}

TEST_F(PaletteManagerTest, RemovingAFreeSlotChangesNothing) {
    const PaletteBlock a(1, 1, 0);
    manager->Add(a.data(), 0);
    // Slot 4 is free and SLOT_COUNT is one past the last slot. Neither call may lower the count or
    // touch slot 4.
    manager->Remove(4);
    manager->Remove(PaletteManager::SLOT_COUNT);
    EXPECT_EQ(manager->GetCount(), 1u);
    EXPECT_EQ(manager->GetEntry(4).refCounter, 0);
}

TEST_F(PaletteManagerTest, BadBlocksAndModesAreRefused) {
    const PaletteBlock a(1, 1, 0);
    EXPECT_EQ(manager->Add(nullptr, 0), PaletteManager::NO_SLOT);
    // Only modes -1, 0 and 1 succeed in these tests; a null block is refused before any mode is
    // looked at.
    EXPECT_EQ(manager->Add(a.data(), 2), PaletteManager::NO_SLOT);
    EXPECT_EQ(manager->Add(a.data(), -2), PaletteManager::NO_SLOT);
    EXPECT_EQ(manager->GetCount(), 0u);
}

TEST_F(PaletteManagerTest, SlotsWorkAgainAfterExit) {
    const PaletteBlock a(1, 1, 0);
    manager->Add(a.data(), 0);
    manager->Exit();
    EXPECT_EQ(manager->GetCount(), 0u);
    // Exit drops the handles, not just the counts, so the next Add must build a fresh copy of the
    // table.
    EXPECT_EQ(manager->GetEntry(0).palHandle, nullptr);
    EXPECT_EQ(manager->Add(a.data(), 0), 0u);
    ASSERT_NE(manager->GetEntry(0).palHandle, nullptr);
    EXPECT_EQ(0, std::memcmp(manager->GetEntry(0).palHandle->palette, a.data(), PaletteManager::TABLE_BYTES));
}

TEST_F(PaletteManagerTest, EachSlotHasItsOwnRegionOfTextureMemory) {
    for (u32 i = 0; i < PaletteManager::SLOT_COUNT; ++i) {
        const GXTlutRegion* region = PaletteManager::GetTlutRegionCallback(i);
        ASSERT_NE(region, nullptr);
        // Slots sit 0x2000 apart from 0xC0000: slot 0 at 0xC0000, slot 1 at 0xC2000, slot 31 at
        // 0xFE000.
        EXPECT_EQ(region->tmemAddress, 0xC0000u + i * 0x2000u);
        EXPECT_EQ(region->entries, 256u);
    }
    EXPECT_EQ(PaletteManager::GetTlutRegionCallback(PaletteManager::SLOT_COUNT), nullptr);
}

// A plain test without the fixture, so it switches the recorder on and clears it itself.
TEST(PaletteHandleTest, BindSetsTheObjectUpAgainOnlyForAnotherFormat) {
    PaletteHandle handle(256, PALETTEFORMAT_IA8);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(handle.palette) % 32, 0u);
    // Lock(3, 1) is expected at palette + 6. Lock(256, 1), one past the last of 256 entries, gives
    // null.
    EXPECT_EQ(handle.Lock(3, 1), handle.palette + 6);
    EXPECT_EQ(handle.Lock(256, 1), nullptr);
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    handle.Bind(4, PALETTEFORMAT_IA8);
    handle.Bind(4, PALETTEFORMAT_R5G6B5);
    GXRecorder::SetOn(false);
    // Same-format Bind gives Flush then LoadTlut (records 0 and 1). The format change gives Flush,
    // InitTlutObj with RGB565 and LoadTlut (records 2, 4 and 5) among the five records left, seven
    // in all.
    ASSERT_EQ(GXRecorder::Count(), 7u);
    EXPECT_EQ(GXRecorder::CallAt(0), GXCall::Flush);
    EXPECT_TRUE(GXRecorder::Matches(1, GXCall::LoadTlut, {&handle.lutObj, 4}));
    EXPECT_EQ(GXRecorder::CallAt(2), GXCall::Flush);
    EXPECT_TRUE(GXRecorder::Matches(4, GXCall::InitTlutObj,
                                    {&handle.lutObj, static_cast<const void*>(handle.palette), GX_TL_RGB565, 256}));
    EXPECT_TRUE(GXRecorder::Matches(5, GXCall::LoadTlut, {&handle.lutObj, 4}));
    GXRecorder::Clear();
}

}  // namespace
