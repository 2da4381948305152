/*
 * Checks how Object keeps its name. SetName stores its own copy, or null, and copying or assigning
 * gives each object its own text. GetNameOnly returns the part after the last bar, and HasName
 * compares the whole name without regard to case.
 */
#include "Library/Base/Object.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectTest, NewObjectIsNamelessAndKeepsNoSaveData) {
    Object object;
    EXPECT_EQ(object.GetName(), nullptr);
    EXPECT_STREQ(object.GetNameOnly(), "");
    // An object with no name matches no name, not even the empty one.
    EXPECT_FALSE(object.HasName(""));
    EXPECT_FALSE(object.IsUsingSaveData());
}

TEST(ObjectTest, SetNameKeepsACopy) {
    char name[] = "Rock";
    Object object;
    object.SetName(name);
    name[0] = 'S';
    EXPECT_STREQ(object.GetName(), "Rock");
    object.SetName(nullptr);
    EXPECT_EQ(object.GetName(), nullptr);
}

TEST(ObjectTest, SetNameWithItsOwnNameOrAPartOfItKeepsTheText) {
    Object object;
    object.SetName("Level|Sector1|Rock");
    const char* own = object.GetName();
    object.SetName(own);
    EXPECT_EQ(object.GetName(), own);
    // GetNameOnly points into the very text being replaced; getting "Rock" shows the new name is
    // read before the old one goes.
    object.SetName(object.GetNameOnly());
    EXPECT_STREQ(object.GetName(), "Rock");
}

TEST(ObjectTest, NameOnlyIsTheLastPathComponent) {
    const struct {
        const char* name;
        const char* nameOnly;
    } cases[] = {
        {"Level|Sector1|Rock", "Rock"},
        {"Rock", "Rock"},
        {"Level|", ""},
        {"", ""},
    };
    // A trailing bar leaves an empty last component, so "Level|" gives an empty name only.
    for (const auto& c : cases) {
        Object object;
        object.SetName(c.name);
        EXPECT_STREQ(object.GetNameOnly(), c.nameOnly) << c.name;
    }
}

TEST(ObjectTest, HasNameComparesTheWholeNameIgnoringCase) {
    Object object;
    object.SetName("rock");
    EXPECT_TRUE(object.HasName("ROCK"));
    EXPECT_TRUE(object.HasName("rock"));
    EXPECT_FALSE(object.HasName("roc"));
    EXPECT_FALSE(object.HasName("rocks"));
    EXPECT_FALSE(object.HasName(nullptr));
}

TEST(ObjectTest, CopiesHaveTheirOwnName) {
    Object original;
    original.SetName("Tree");
    Object copy(original);
    EXPECT_STREQ(copy.GetName(), "Tree");
    EXPECT_NE(copy.GetName(), original.GetName());

    Object assigned;
    assigned.SetName("Bush");
    assigned = original;
    EXPECT_STREQ(assigned.GetName(), "Tree");
    EXPECT_NE(assigned.GetName(), original.GetName());

    Object& self = assigned;
    const char* before = assigned.GetName();
    // Assigning an object to itself keeps the same text pointer and makes no new copy.
    assigned = self;
    EXPECT_EQ(assigned.GetName(), before);

    assigned = Object();
    EXPECT_EQ(assigned.GetName(), nullptr);
}

}  // namespace
