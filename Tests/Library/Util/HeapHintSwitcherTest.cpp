/*
 * Checks that a HeapHintSwitcher sets the current heap hint for its scope only when the active
 * allocation group matches its own, puts the earlier hint back when the scope ends, and leaves a
 * hint pushed as forced in place.
 */
#include "Library/Util/HeapHintSwitcher.h"

#include <gtest/gtest.h>

TEST(HeapHintSwitcherTest, SwitchesOnlyForItsGroup) {
    struct Case {
        AllocGroup current;
        AllocGroup group;
        HeapHint inside;
    };
    // Taken before any group begins; each case must see this hint again once the switcher is gone.
    const HeapHint outside = GetCurrentHint();
    const Case cases[] = {
        {ALLOCGROUP_PLAYER_GEOMETRY, ALLOCGROUP_PLAYER_GEOMETRY, HEAPHINT_MEM2},
        {ALLOCGROUP_NPC_GEOMETRY, ALLOCGROUP_PLAYER_GEOMETRY, outside},
        {ALLOCGROUP_DEFAULT, ALLOCGROUP_DEFAULT, HEAPHINT_MEM2},
    };
    for (const Case& c : cases) {
        BeginAllocGroup(c.current);
        {
            HeapHintSwitcher switcher(c.group, HEAPHINT_MEM2);
            EXPECT_EQ(GetCurrentHint(), c.inside) << c.current;
        }
        EXPECT_EQ(GetCurrentHint(), outside) << c.current;
        EndAllocGroup();
    }
}

TEST(HeapHintSwitcherTest, ForcedHintOutsideWins) {
    PushHint(HEAPHINT_MEM1, true);
    {
        HeapHintSwitcher switcher(ALLOCGROUP_DEFAULT, HEAPHINT_MEM2);
        EXPECT_EQ(GetCurrentHint(), HEAPHINT_MEM1);
    }
    PopHint();
}
