/*
 * Checks the hash functors and the open-addressed HashTable with its String and const char* forms,
 * and HashSet. A key's home slot is its hash modulo the table size; a key whose home is taken goes
 * to the next free slot, wrapping at the end. Lookups and removals follow the same path. Iteration
 * and GetValueArray run in slot order, not in the order keys were added. A full table, an absent
 * key given to operator[] and a size that is not a power of two below 65536 each end the process.
 */
#include "Library/Util/HashSet.h"
#include "Library/Util/HashTable.h"
#include "Library/Util/ObjectCalcHash.h"
#include "Library/Util/PointerCalcHash.h"
#include "Library/Util/StringCalcHash.h"
#include "Library/Util/StringHashTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using IntTable = HashTable<u32, int, PointerCalcHash<u32>>;

// The slots a table's entries occupy, in iteration order.
std::vector<int> OccupiedSlots(IntTable& table) {
    // Collects GetIndex of each entry the iterator visits.
    std::vector<int> slots;
    for (IntTable::Iterator it = table.Begin(); it != table.End(); it++) {
        slots.push_back(it.GetIndex());
    }
    return slots;
}

TEST(HashCalcTest, TextHashFeedsTheFirstCharacterTwice) {
    const u32 a = 'a';
    const u32 b = 'b';
    // "ab" hashes as 5381 then a, a, b, each step multiplying by 33 and adding the character.
    const u32 expected = ((5381u * 33 + a) * 33 + a) * 33 + b;
    EXPECT_EQ(StringCalcHash()("ab"), expected);
    EXPECT_EQ(StringCalcHash()(String("ab")), expected);
    EXPECT_EQ(ObjectCalcHash<String>()(String("ab")), expected);
}

TEST(HashCalcTest, EmptyAndNullTextHashTo5381) {
    EXPECT_EQ(StringCalcHash()(""), 5381u);
    // A null pointer hashes like the empty text, to the seed alone.
    EXPECT_EQ(StringCalcHash()(static_cast<const char*>(nullptr)), 5381u);
    EXPECT_EQ(StringCalcHash()(String()), 5381u);
}

TEST(HashCalcTest, CharactersAreSignedBytes) {
    const u32 e9 = static_cast<u32>(-23);  // 0xE9 read as a signed byte
    EXPECT_EQ(StringCalcHash()("\xE9"), (5381u * 33 + e9) * 33 + e9);
}

TEST(HashCalcTest, TextHashWrapsAt32Bits) {
    u32 expected = 5381;
    const char* text = "a rather long name that overflows";
    // The extra step for the first character comes before the loop, which then goes over every
    // character including the first; u32 arithmetic wraps.
    expected = expected * 33 + static_cast<u32>(text[0]);
    for (const char* p = text; *p; ++p) {
        expected = expected * 33 + static_cast<u32>(*p);
    }
    EXPECT_EQ(StringCalcHash()(text), expected);
}

TEST(HashCalcTest, PointerHashIsTheValue) {
    // An integer key is its own hash: 513 stays 513.
    EXPECT_EQ(PointerCalcHash<u32>()(513u), 513u);
    int object = 0;
    EXPECT_EQ(PointerCalcHash<int*>()(&object),
              static_cast<u32>(reinterpret_cast<std::uintptr_t>(&object)));
}

TEST(HashTableTest, KeyGoesToItsHomeSlot) {
    IntTable table(512);
    table.Add(513, 7);
    // 513 modulo 512 is 1, so the key's home is slot 1.
    EXPECT_EQ(table.FindIndex(513), 1u);
    EXPECT_EQ(table[513], 7);
    EXPECT_EQ(table.GetSize(), 1u);
}

TEST(HashTableTest, SameHomeTakesTheNextSlotAndSurvivesRemovalOfTheFirst) {
    IntTable table(8);
    table.Add(3, 30);
    // 11 modulo 8 is 3, the home of 3, so 11 goes to the next slot, 4.
    table.Add(11, 110);
    EXPECT_EQ(table.FindIndex(3), 3u);
    EXPECT_EQ(table.FindIndex(11), 4u);

    // Removing the first key of the home must not hide 11, which lies past it.
    table.Remove(3);
    EXPECT_FALSE(table.Contains(3));
    ASSERT_NE(table.Get(11), nullptr);
    EXPECT_EQ(*table.Get(11), 110);

    // The freed home slot is the first empty one for the next key of that home.
    table.Add(19, 190);
    // 19 modulo 8 is 3, and slot 3 is free again, so 19 takes it.
    EXPECT_EQ(table.FindIndex(19), 3u);
    EXPECT_EQ(table.GetSize(), 2u);
}

TEST(HashTableTest, ProbingWrapsAndSkipsSlotsOfOtherHomes) {
    IntTable table(8);
    table.Add(7, 1);   // slot 7
    table.Add(15, 2);  // home 7, wraps to slot 0
    table.Add(0, 3);   // home 0 is taken: slot 1
    table.Add(23, 4);  // home 7: slot 2
    EXPECT_EQ(table.FindIndex(15), 0u);
    EXPECT_EQ(table.FindIndex(0), 1u);
    EXPECT_EQ(table.FindIndex(23), 2u);
    EXPECT_EQ(*table.Get(0), 3);
    EXPECT_EQ(*table.Get(23), 4);
    // 31 also has home 7 but was never added, so Get finds nothing.
    EXPECT_EQ(table.Get(31), nullptr);
}

TEST(HashTableTest, SecondAddOfAKeyStoresASecondEntry) {
    IntTable table(8);
    table.Add(5, 1);
    // A second Add of key 5 is stored as a second entry; operator[] finds the first, and once that
    // is removed, the second.
    table.Add(5, 2);
    EXPECT_EQ(table.GetSize(), 2u);
    EXPECT_EQ(table[5], 1);
    table.Remove(5);
    EXPECT_EQ(table[5], 2);
}

TEST(HashTableTest, RemoveOfAnAbsentKeyDoesNothing) {
    IntTable table(8);
    table.Add(1, 1);
    table.Remove(9);
    EXPECT_EQ(table.GetSize(), 1u);
    EXPECT_TRUE(table.Contains(1));
}

TEST(HashTableTest, FullTableAnswersLookupsAndRefusesAdd) {
    IntTable table(4);
    for (u32 key = 0; key < 4; ++key) {
        table.Add(key * 4, static_cast<int>(key));  // all with home 0
    }
    // The table is full, yet lookups of absent keys, 16 with home 0 and 1 with home 1, end with
    // null.
    EXPECT_EQ(table.Get(16), nullptr);
    EXPECT_EQ(table.Get(1), nullptr);
    EXPECT_EQ(*table.Get(12), 3);
    // Add into a full table ends the process with "Hash table full".
    EXPECT_DEATH(table.Add(1, 1), "Hash table full");
}

TEST(HashTableTest, IndexingAnAbsentKeyIsFatal) {
    IntTable table(8);
    // operator[] of an absent key ends the process with a message containing "no entry".
    EXPECT_DEATH(table[3], "no entry");
}

TEST(HashTableTest, SizeMustBeAPowerOfTwoBelow65536) {
    // 12 is no power of two, 65536 is too large and 0 is refused as well.
    EXPECT_DEATH(IntTable(12), "power of two");
    EXPECT_DEATH(IntTable(65536), "power of two");
    EXPECT_DEATH(IntTable(0), "power of two");
}

TEST(HashTableTest, BeginOfAnEmptyTableIsEnd) {
    IntTable table(16);
    EXPECT_TRUE(table.Begin() == table.End());
    table.Add(3, 3);
    table.Remove(3);
    // A removed entry leaves no occupied slot for Begin to start on.
    EXPECT_TRUE(table.Begin() == table.End());
}

TEST(HashTableTest, IterationAndValueArrayRunInSlotOrder) {
    IntTable table(16);
    table.Add(9, 90);
    table.Add(2, 20);
    table.Add(25, 250);  // home 9: slot 10
    EXPECT_EQ(OccupiedSlots(table), (std::vector<int>{2, 9, 10}));
    // The values come out in slot order: 20 from slot 2, 90 from 9 and 250 from 10.
    EXPECT_EQ(table.GetValueArray(), (std::vector<int>{20, 90, 250}));

    IntTable::Iterator it = table.Begin();
    EXPECT_EQ(it.GetKey(), 2u);
    // GetValue gives the stored value itself, so writing to it changes the table.
    it.GetValue() = 21;
    EXPECT_EQ(table[2], 21);
}

TEST(HashTableTest, FindGivesTheEntryOrEnd) {
    IntTable table(16);
    table.Add(4, 40);
    IntTable::Iterator found = table.Find(4);
    ASSERT_FALSE(found == table.End());
    EXPECT_EQ(found.GetKey(), 4u);
    EXPECT_EQ(found.GetValue(), 40);
    EXPECT_TRUE(table.Find(5) == table.End());
}

TEST(HashTableTest, ClearEmptiesEverySlotAndKeepsTheTableUsable) {
    IntTable table(8);
    table.Add(1, 1);
    table.Add(9, 9);
    table.Clear();
    EXPECT_EQ(table.GetSize(), 0u);
    EXPECT_FALSE(table.Contains(1));
    EXPECT_TRUE(table.Begin() == table.End());
    table.Add(9, 99);
    // After Clear, 9 goes straight to its home, 9 modulo 8 = 1, with no leftover entry in the way.
    EXPECT_EQ(table.FindIndex(9), 1u);
}

TEST(HashTableTest, ExitReleasesAndInitStartsAfresh) {
    IntTable table(8);
    table.Add(1, 1);
    // After Exit, lookups give nothing; Init makes the table usable again.
    table.Exit();
    EXPECT_FALSE(table.Contains(1));
    EXPECT_EQ(table.Get(1), nullptr);
    table.Init();
    table.Add(2, 2);
    EXPECT_EQ(table[2], 2);
}

TEST(HashTableTest, StringKeysCompareAsText) {
    StringHashTable<int> table(64);
    table.Add(String("alpha"), 1);
    // A String() key is stored and then found by the empty text "".
    table.Add(String(), 2);
    EXPECT_EQ(table[String("alpha")], 1);
    // A null key counts as the empty text.
    ASSERT_NE(table.Get(String("")), nullptr);
    EXPECT_EQ(*table.Get(String("")), 2);
}

TEST(HashTableTest, RemovedStringKeyGivesUpItsTextButKeepsItsStorage) {
    StringHashTable<int> table(8);
    table.Add(String("beta"), 1);
    // The reference is to the key held in the table, so it shows what Remove does to the stored
    // String.
    const String& stored = table.Find(String("beta")).GetKey();
    const u32 capacity = stored.GetCapacity();
    table.Remove(String("beta"));
    EXPECT_TRUE(stored.IsEmpty());
    EXPECT_EQ(stored.GetCapacity(), capacity);
    EXPECT_FALSE(table.Contains(String("beta")));
}

TEST(HashTableTest, CharacterPointerKeysCompareAsText) {
    HashTable<const char*, int, StringCalcHash> table(32);
    char name[] = "Logo";
    table.Add("Logo", 5);
    // A different char array with the same text finds the entry, and text differing only in case
    // does not.
    EXPECT_EQ(table[name], 5);
    EXPECT_FALSE(table.Contains("logo"));
}

TEST(HashSetTest, AddReturnsTheStoredNodeAndGetFindsIt) {
    HashSet<String, ObjectCalcHash<String>> set(16);
    HashSetNode<String>* node = set.Add(String("x"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->key.Compare("x"), 0);
    EXPECT_EQ(set.Get(String("x")), node);
    EXPECT_EQ(set.Get(String("y")), nullptr);
    // "x" is the only key in the set, so it lies in its home slot.
    EXPECT_EQ(set.FindIndex(String("x")), set.GetHome(String("x")));
    set.Clear();
    EXPECT_EQ(set.Get(String("x")), nullptr);
    EXPECT_EQ(set.GetSize(), 0u);
}

}  // namespace
