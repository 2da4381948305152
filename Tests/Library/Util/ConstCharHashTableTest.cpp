/*
 * Checks ConstCharHashTable: its hash, how the wanted size becomes a slot count, removal among
 * keys of one home slot, behaviour when full, and the iterator and Clear. KeysOfOneHome builds
 * keys that collide by trying names until enough share the home of "key0". Slots are found with
 * Find and read with At, and At on a home slot also gives how many stored keys have that home.
 */
#include "Library/Util/ConstCharHashTable.h"
#include "Library/Util/ConstCharHashTableIter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Table = ConstCharHashTable<int>;

// The hash starts at 5381, and each byte multiplies it by 33 before adding the byte.
TEST(ConstCharHashTableTest, HashTimes33FromSignedBytes) {
    EXPECT_EQ(Table::Hash(""), 5381u);
    EXPECT_EQ(Table::Hash("a"), 5381u * 33u + 97u);
    EXPECT_EQ(Table::Hash("ab"), (5381u * 33u + 97u) * 33u + 98u);
    // Bytes above 127 count as negative.
    EXPECT_EQ(Table::Hash("\xff"), 5381u * 33u - 1u);
}

TEST(ConstCharHashTableTest, SlotCountIsAPowerOfTwoThatFitsTheHomeField) {
    const struct {
        u32 wanted;
        u32 slots;
    } cases[] = {{0, 1}, {1, 1}, {5, 8}, {4096, 4096}, {0x10000, 0x8000}, {0xFFFFFFFF, 0x8000}};
    for (const auto& c : cases) {
        EXPECT_EQ(Table(c.wanted).GetTabSize(), c.slots) << c.wanted;
    }
}

// Keys of one home slot in a table of the size, found by trying names.
std::vector<std::string> KeysOfOneHome(const Table& table, int count) {
    std::vector<std::string> keys;
    const u32 home = table.HomeOf("key0");
    // Tries "key0", "key1" and so on, keeping each name whose home matches, until count are found.
    for (int i = 0; int(keys.size()) < count; ++i) {
        std::string key = "key" + std::to_string(i);
        if (table.HomeOf(key.c_str()) == home) {
            keys.push_back(key);
        }
    }
    return keys;
}

// With two keys of the same home, removing the first leaves the second findable in place.
TEST(ConstCharHashTableTest, RemovingOneKeyOfAHomeKeepsTheOthers) {
    Table table(16);
    const std::vector<std::string> keys = KeysOfOneHome(table, 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(table.Add(keys[i].c_str(), i));
    }
    const u32 home = table.HomeOf(keys[0].c_str());
    // The home slot counts all three keys, even though two of them lie in other slots.
    EXPECT_EQ(table.At(home).elementCount, 3u);
    const u32 second = table.Find(keys[1].c_str());
    table.Remove(table.Find(keys[0].c_str()));
    EXPECT_EQ(table.Find(keys[0].c_str()), Table::NOT_FOUND);
    // The second key is still found in the same slot after the first is removed.
    EXPECT_EQ(table.Find(keys[1].c_str()), second);
    EXPECT_EQ(table.At(table.Find(keys[2].c_str())).element, 2);
    EXPECT_EQ(table.At(home).elementCount, 2u);
    EXPECT_EQ(table.GetSize(), 2u);
    // Copies of a key are found: keys compare by bytes.
    const std::string copy = keys[2];
    EXPECT_EQ(table.Find(copy.c_str()), table.Find(keys[2].c_str()));
}

// A full table refuses the next key, and looking for a missing one ends.
TEST(ConstCharHashTableTest, FullTableRefusesAndSearchesEnd) {
    Table table(4);
    const char* keys[] = {"a", "b", "c", "d"};
    for (const char* key : keys) {
        ASSERT_TRUE(table.Add(key, 1));
    }
    // With all four slots taken, Add refuses, and Find of a missing key still returns.
    EXPECT_FALSE(table.Add("e", 1));
    EXPECT_EQ(table.GetSize(), 4u);
    EXPECT_EQ(table.Find("e"), Table::NOT_FOUND);
    // A null key is neither added nor found.
    EXPECT_FALSE(table.Add(nullptr, 1));
    EXPECT_EQ(table.Find(nullptr), Table::NOT_FOUND);
    for (const char* key : keys) {
        EXPECT_NE(table.Find(key), Table::NOT_FOUND) << key;
    }
}

TEST(ConstCharHashTableTest, IteratorWalksOccupiedSlotsInOrderAndClearEmpties) {
    Table table(8);
    table.Add("x", 1);
    table.Add("y", 2);
    table.Add("z", 3);
    // Removing "y" leaves a gap, which the iterator skips: only the slots of "x" and "z" are
    // visited, with 1 + 3 = 4.
    table.Remove(table.Find("y"));
    std::vector<u32> slots;
    int sum = 0;
    for (ConstCharHashTableIter<int> it(table); it.IsValid(); it.Next()) {
        slots.push_back(it.GetIndex());
        sum += it.GetElement();
    }
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_LT(slots[0], slots[1]);
    EXPECT_EQ(sum, 4);
    table.Clear();
    EXPECT_EQ(table.GetSize(), 0u);
    EXPECT_FALSE(ConstCharHashTableIter<int>(table).IsValid());
    // Clear also resets the home slot's count, so the table takes keys again.
    EXPECT_EQ(table.At(table.HomeOf("x")).elementCount, 0u);
    EXPECT_TRUE(table.Add("x", 5));
}

}  // namespace
