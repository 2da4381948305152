/*
 * Checks StringDatabase, which interns texts: a lookup returns one shared copy kept in the string
 * heap, and equal texts give the same pointer. The constructor takes a slot count and a
 * reference-count flag. The tests cover the short hash over the first three characters, lookup
 * counting, Clear, the return of cleared texts to the string heap, and the report made when every
 * slot is in use.
 */
#include "Library/Util/StringDatabase.h"

#include "Library/Memory/SmartHeap.h"
#include "Library/Util/String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

u32 WrapperHash(const char* text) {
    StringDatabase::StringWrapper wrapper;
    wrapper.str = const_cast<char*>(text);
    const u32 hash = wrapper.CalcHash();
    wrapper.str = nullptr;  // only borrowed
    return hash;
}

TEST(StringDatabaseTest, EqualTextsShareOneStableCopy) {
    StringDatabase db(64, false);
    char text[] = "position";
    const char* interned = db["position"];
    // The result is the database's own copy, not the caller's buffer, and a second lookup through
    // that buffer finds the same copy.
    EXPECT_NE(interned, text);
    EXPECT_STREQ(interned, "position");
    EXPECT_TRUE(String::IsInStringHeap(interned));
    EXPECT_EQ(db[text], interned);
    EXPECT_EQ(db.GetSize(), 1u);
}

TEST(StringDatabaseTest, TextsSharingTheirFirstThreeCharactersStayApart) {
    StringDatabase db(64, false);
    // Both texts hash alike because only their first three characters are hashed, so the lookups
    // must tell them apart by the full text.
    const char* first = db["rotationX"];
    const char* second = db["rotationY"];
    EXPECT_NE(first, second);
    EXPECT_STREQ(first, "rotationX");
    EXPECT_STREQ(second, "rotationY");
    EXPECT_EQ(db["rotationX"], first);
    EXPECT_EQ(db["rotationY"], second);
}

TEST(StringDatabaseTest, NullAndEmptyTextsAnswerTheEmptyStringWithoutAnEntry) {
    StringDatabase db(16, false);
    EXPECT_EQ(db[nullptr], StringDatabase::EMPTY_STRING);
    EXPECT_EQ(db[""], StringDatabase::EMPTY_STRING);
    EXPECT_STREQ(StringDatabase::EMPTY_STRING, "");
    EXPECT_EQ(db.GetSize(), 0u);
}

TEST(StringDatabaseTest, HashFeedsTheFirstCharacterTwiceAndStopsAfterThree) {
    // Each character is sign-extended through signed char before it is added, so a byte above 0x7F
    // adds a wrapped negative value, as the last check shows.
    const auto step = [](u32 h, char c) { return h * 33 + static_cast<u32>(static_cast<signed char>(c)); };
    EXPECT_EQ(WrapperHash(""), 5381u);
    EXPECT_EQ(WrapperHash("a"), step(step(5381, 'a'), 'a'));
    const u32 abc = step(step(step(step(5381, 'a'), 'a'), 'b'), 'c');
    EXPECT_EQ(WrapperHash("abc"), abc);
    EXPECT_EQ(WrapperHash("abcdef"), abc);
    EXPECT_EQ(WrapperHash("\xE9"), step(step(5381, '\xE9'), '\xE9'));
}

TEST(StringDatabaseTest, RefCountModeCountsLookupsAndKeepsEntriesOnClear) {
    StringDatabase db(16, true);
    const char* interned = db["bone"];
    // In reference-count mode each lookup, the first one included, adds one.
    db["bone"];
    db["bone"];
    EXPECT_EQ(db.GetRefCount("bone"), 3);
    // Clear keeps the entries in this mode, so the same pointer comes back and the count goes on
    // from 3.
    db.Clear();
    EXPECT_EQ(db.GetSize(), 1u);
    EXPECT_EQ(db["bone"], interned);
    EXPECT_EQ(db.GetRefCount("bone"), 4);
}

TEST(StringDatabaseTest, WithoutRefCountModeLookupsLeaveTheCountAtOne) {
    StringDatabase db(16, false);
    db["bone"];
    db["bone"];
    EXPECT_EQ(db.GetRefCount("bone"), 1);
    EXPECT_EQ(db.GetRefCount("absent"), 0);
}

u32 StringHeapFreeBytes() {
    u32 count = 0;
    u32 totalFree = 0;
    u32 biggest = 0;
    String::GetHeap()->GetStatistics(count, totalFree, biggest);
    return totalFree;
}

// Texts longer than the string heap's small-block pools come from the heap itself, so its free
// bytes show every text that was not given back.
TEST(StringDatabaseTest, ClearedTextsGoBackWhenTheirSlotsAreReusedOrTheDatabaseGoes) {
    const u32 before = StringHeapFreeBytes();
    {
        StringDatabase db(16, false);
        // Padding of 200 characters makes every text one of those longer texts.
        const std::string padding(200, 'x');
        const char* first = db[(padding + "first").c_str()];
        db.Clear();
        EXPECT_EQ(db.GetSize(), 0u);
        EXPECT_EQ(std::string(first), padding + "first");  // readable until its slot is reused
        // Each round fills all 16 slots with new texts after a Clear, so every slot emptied before
        // is reused.
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 16; ++i) {
                const std::string name = padding + std::to_string(round * 100 + i);
                EXPECT_EQ(db[name.c_str()], name);
            }
            EXPECT_EQ(db.GetSize(), 16u);
            db.Clear();
        }
        // Left in the database, so that its destructor, not Clear, has to give this text back.
        db[(padding + "kept").c_str()];
    }
    EXPECT_EQ(StringHeapFreeBytes(), before);
}

TEST(StringDatabaseTest, AFullDatabaseIsReportedByName) {
    StringDatabase db(4, false);
    for (const char* name : {"a", "b", "c", "d"}) {
        db[name];
    }
    EXPECT_EQ(db["c"], db["c"]);  // known texts are still found
    // A fifth new text finds no slot left and ends the process with this message.
    EXPECT_DEATH(db["e"], "String database full: all 4 slots");
}

}  // namespace
