/*
 * Checks World::IsLodName and World::GetLodId against one table of names, where each row gives a
 * name, whether it is a LOD name and the id GetLodId must return; a null name gets its own test.
 */
#include "Game/World/World.h"

#include <gtest/gtest.h>

namespace {

struct LodNameCase {
    const char* name;
    bool isLodName;
    const char* id;
};

const LodNameCase LOD_NAME_CASES[] = {
    {"Sector_05_LOD1", true, "Sector_05_LOD"},
    {"Sector_05_lod2", true, "Sector_05_lod"},
    {"Sector_05_LoD9", true, "Sector_05_LoD"},
    {"Root|CliffsL0", true, "CliffsL"},
    {"x|y|SceneL3", true, "SceneL"},
    {"abcdL7", true, "abcdL"},
    {"abcdl0", true, "abcdl"},
    // "LOD" before the digit counts only with its underscore.
    {"SectorXLOD1", false, ""},
    {"Sector-LOD1", false, ""},
    {"Sector_LOX1", false, ""},
    {"TreesL", false, ""},
    {"Sector_05", false, ""},
    {"Sector_LOD", false, ""},
    {"ab_L1", false, ""},
    {"", false, ""},
};

TEST(WorldLodNameTest, LodNamesAndTheirIdsFollowTheSuffixRules) {
    for (const LodNameCase& c : LOD_NAME_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(World::IsLodName(c.name), c.isLodName);
        // The flag starts as the opposite of the expected answer, so the test only passes if
        // GetLodId writes it.
        bool isLodName = !c.isLodName;
        const String id = World::GetLodId(c.name, isLodName);
        EXPECT_EQ(isLodName, c.isLodName);
        // An empty String may give a null c_str(), so a null is compared as "".
        EXPECT_STREQ(id.c_str() ? id.c_str() : "", c.id);
    }
}

TEST(WorldLodNameTest, ANullNameIsNoLodName) {
    EXPECT_FALSE(World::IsLodName(nullptr));
    // Seeded true so that GetLodId is seen clearing it for a null name.
    bool isLodName = true;
    EXPECT_EQ(World::GetLodId(nullptr, isLodName), "");
    EXPECT_FALSE(isLodName);
}

} // namespace
