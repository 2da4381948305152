/*
 * Checks that AllocScope pushes each heap setting it is given (hint, alignment, alignment offset
 * and alloc group) for its lifetime and restores it when the scope ends. Settings that are not
 * given are left untouched. Stacks snapshots the four current values so that a whole state can be
 * compared at once. The fixture first pushes a MEM1 hint and a menu group so that a correct
 * restore can be told apart from the defaults.
 */
#include "Library/Platform/AllocScope.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct Stacks {
    HeapHint hint;
    HeapAlignment alignment;
    HeapAlignmentOffset offset;
    AllocGroup group;

    static Stacks Now() {
        return {GetCurrentHint(), GetCurrentHeapAlignment(), GetCurrentHeapAlignmentOffset(), GetCurrentAllocGroup()};
    }
    bool operator==(const Stacks&) const = default;
};

// A start that differs from every setting the tests make.
class AllocScopeTest : public testing::Test {
protected:
    void SetUp() override {
        PushHint(HEAPHINT_MEM1, false);
        BeginAllocGroup(ALLOCGROUP_MENU);
        start = Stacks::Now();
    }
    // Undoes SetUp in reverse order, ending the group before popping the hint.
    void TearDown() override {
        EndAllocGroup();
        PopHint();
    }

    Stacks start{};
};

TEST_F(AllocScopeTest, EverySettingHoldsForTheScopeAndGoesAfter) {
    {
        const AllocScope scope({.hint = HEAPHINT_MEM2,
                                .alignment = HEAPALIGNMENT_32,
                                .alignmentOffset = HEAPALIGNMENT_OFFSET_4,
                                .group = ALLOCGROUP_FRAMEBUFFER});
        EXPECT_EQ(Stacks::Now(),
                  (Stacks{HEAPHINT_MEM2, HEAPALIGNMENT_32, HEAPALIGNMENT_OFFSET_4, ALLOCGROUP_FRAMEBUFFER}));
    }
    EXPECT_EQ(Stacks::Now(), start);
}

// Settings not given leave their stacks as the surrounding code set them.
TEST_F(AllocScopeTest, SettingsNotGivenAreLeftAlone) {
    {
        const AllocScope scope({.hint = HEAPHINT_MEM1_TEMP, .group = ALLOCGROUP_MEMORY_MAPPED_FILES});
        EXPECT_EQ(Stacks::Now(), (Stacks{HEAPHINT_MEM1_TEMP, start.alignment, start.offset,
                                         ALLOCGROUP_MEMORY_MAPPED_FILES}));
        {
            // A group given explicitly as std::nullopt counts as not given, so the outer scope's
            // group stays in force.
            const AllocScope inner({.alignment = HEAPALIGNMENT_32, .group = std::nullopt});
            EXPECT_EQ(Stacks::Now(), (Stacks{HEAPHINT_MEM1_TEMP, HEAPALIGNMENT_32, start.offset,
                                             ALLOCGROUP_MEMORY_MAPPED_FILES}));
        }
        EXPECT_EQ(Stacks::Now(), (Stacks{HEAPHINT_MEM1_TEMP, start.alignment, start.offset,
                                         ALLOCGROUP_MEMORY_MAPPED_FILES}));
    }
    EXPECT_EQ(Stacks::Now(), start);
}

// An allocation in the scope lands as the settings say: 32-byte aligned data after a
// four-byte header.
TEST_F(AllocScopeTest, AllocationsFollowTheSettings) {
    // Requests of 36 to 39 bytes vary the size. With 32-byte alignment and an offset of 4, the
    // block's address plus 4 must be a multiple of 32; for example, an address of 60 gives 64.
    for (int i = 0; i < 4; ++i) {
        const AllocScope scope({.hint = HEAPHINT_MEM2,
                                .alignment = HEAPALIGNMENT_32,
                                .alignmentOffset = HEAPALIGNMENT_OFFSET_4});
        unsigned char* block = new unsigned char[36 + i];
        EXPECT_EQ((reinterpret_cast<std::uintptr_t>(block) + 4) % 32, 0u);
        delete[] block;
    }
}

}  // namespace
