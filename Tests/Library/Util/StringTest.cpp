/*
 * Checks String: where its text storage comes from and goes back to, how its block sizes grow, and
 * its text operations. The fixture clears String::isInVAZ for each test and restores it
 * afterwards, so strings come from the string heap's pools unless a test sets conditions of its
 * own. MakeUnder sets the start-up flag, a heap hint and an allocation direction, then undoes them
 * in reverse order. Allocation class 1 marks storage outside the string heap.
 */
#include "Library/Util/String.h"

#include "Library/Debug/Debug.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Util/TempString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace {

// Strings made by the tests live after start-up, in the string heap's pools, unless a test
// says otherwise.
class StringTest : public testing::Test {
protected:
    void SetUp() override {
        wasInVAZ = String::isInVAZ;
        String::isInVAZ = false;
    }
    void TearDown() override { String::isInVAZ = wasInVAZ; }

    static int Warnings() { return Debug::Instance()->GetWarningCount(); }

private:
    bool wasInVAZ = false;
};

std::vector<std::string> Texts(const std::vector<String>& strings) {
    std::vector<std::string> texts;
    for (const String& s : strings) {
        texts.emplace_back(s.c_str());
    }
    return texts;
}

TEST_F(StringTest, DefaultStringIsEmptyWithoutStorage) {
    String s;
    EXPECT_EQ(s.Compare(""), 0);
    // 5381 is the hash's starting value, left unchanged for an empty text.
    EXPECT_EQ(s.CalcHash(), 5381u);
    EXPECT_STREQ(s.c_str(), "");
    s.Clear();
    EXPECT_EQ(s.GetAllocSize(), 0u);
    EXPECT_EQ(String("").GetAllocSize(), 0u);
}

TEST_F(StringTest, ShortTextTakesAPoolBlockAndGrowsToTheNextOne) {
    // abc plus its terminator fits the 8-byte block of class 3; at eight characters plus the
    // terminator it no longer fits and moves to the 16-byte block.
    String s("abc");
    EXPECT_EQ(s.GetAllocSize(), 8u);
    EXPECT_EQ(s.GetAllocClass(), 3u);
    s.Append("defgh");
    EXPECT_STREQ(s.c_str(), "abcdefgh");
    EXPECT_EQ(s.GetAllocSize(), 16u);
}

TEST_F(StringTest, PoolSizesAboveTheLastPoolAreMultiplesOfFour) {
    // 100 characters get 128 bytes, while 130 get 136, a multiple of four.
    EXPECT_EQ(String(std::string(100, 'x').c_str()).GetAllocSize(), 128u);
    EXPECT_EQ(String(std::string(130, 'x').c_str()).GetAllocSize(), 136u);
}

struct StorageCase {
    const char* name;
    bool startingUp;
    int hint;  // -1: none pushed
    HeapAllocDirection direction;
    // In the cases below: 0 at start-up, 1 for the program heaps, 2 with the right direction, 3
    // for the pools.
    u32 allocClass;
    u32 allocSize;  // for the text abc
};

class StringStorageTest : public StringTest, public testing::WithParamInterface<StorageCase> {};

// Makes abc under the case's conditions; the storage is released when the string goes.
String MakeUnder(const StorageCase& c) {
    // The string is made under the case's flag, hint and direction, which are undone in reverse
    // order before it is returned, so later code runs under the fixture's conditions.
    String::isInVAZ = c.startingUp;
    if (c.hint >= 0) {
        PushHint(static_cast<HeapHint>(c.hint), false);
    }
    PushHeapAllocDirection(c.direction);
    String s("abc");
    PopHeapAllocDirection();
    if (c.hint >= 0) {
        PopHint();
    }
    String::isInVAZ = false;
    return s;
}

TEST_P(StringStorageTest, ThreadStateChoosesTheBlockAndItGoesBackWhereItCameFrom) {
    const StorageCase& c = GetParam();
    const bool inStringHeap = c.allocClass != 1;
    const void* first = nullptr;
    {
        const String s = MakeUnder(c);
        EXPECT_EQ(s.GetAllocClass(), c.allocClass);
        EXPECT_EQ(s.GetAllocSize(), c.allocSize);
        EXPECT_EQ(String::IsInStringHeap(s.c_str()), inStringHeap);
        first = s.c_str();
    }
    // Given back to the string heap in the way it was taken, the block is the next one given
    // out under the same conditions.
    const String again = MakeUnder(c);
    // Reuse is checked only for blocks that came from the string heap.
    if (inStringHeap) {
        EXPECT_EQ(again.c_str(), first);
    }
}

// A MEM2 hint keeps the pools; a MEM1 hint at start-up or MEM1_TEMP afterwards sends abc to the
// program heaps; at start-up the right direction gives class 2 even with a MEM1 hint pushed.
INSTANTIATE_TEST_SUITE_P(
    Classes, StringStorageTest,
    testing::Values(StorageCase{"Pools", false, -1, HEAPALLOC_DIRECTION_LEFT, 3, 8},
                    StorageCase{"Mem2HintStaysInPools", false, HEAPHINT_MEM2,
                                HEAPALLOC_DIRECTION_LEFT, 3, 8},
                    StorageCase{"StartUp", true, -1, HEAPALLOC_DIRECTION_LEFT, 0, 6},
                    StorageCase{"Mem1Hint", true, HEAPHINT_MEM1, HEAPALLOC_DIRECTION_LEFT, 1, 6},
                    StorageCase{"Mem1TempHint", false, HEAPHINT_MEM1_TEMP,
                                HEAPALLOC_DIRECTION_LEFT, 1, 6},
                    StorageCase{"RightDirectionComesFirst", true, HEAPHINT_MEM1,
                                HEAPALLOC_DIRECTION_RIGHT, 2, 6}),
    [](const testing::TestParamInfo<StorageCase>& info) { return info.param.name; });

TEST_F(StringTest, OtherThreadsKeepTheirStringsInTheProgramHeaps) {
    u32 allocClass = 0;
    std::thread worker([&allocClass] {
        {
            const String s("worker");
            allocClass = s.GetAllocClass();
        }
        // Called only after the string has been destroyed, just before the thread ends.
        UnregisterCurrentThread();
    });
    worker.join();
    EXPECT_EQ(allocClass, 1u);
}

TEST_F(StringTest, EmptyAssignmentKeepsTheStorage) {
    String s("hello");
    const char* storage = s.c_str();
    // An empty assignment keeps the block, so the shorter text that follows reuses the same
    // storage.
    s = "";
    EXPECT_EQ(s.c_str(), storage);
    EXPECT_TRUE(s.IsEmpty());
    s = "hi";
    EXPECT_EQ(s.c_str(), storage);
}

TEST_F(StringTest, CopiesNeverShareStorage) {
    const String a("shared?");
    String b(a);
    String c;
    c = a;
    EXPECT_NE(b.c_str(), a.c_str());
    EXPECT_NE(c.c_str(), a.c_str());
    // Changing the copy leaves the original as it was, because each copy has its own block.
    b.ToUpper();
    EXPECT_STREQ(a.c_str(), "shared?");
}

TEST_F(StringTest, TextOfItsOwnCanBeCopiedAndAppended) {
    String s("abcdef");
    // The source lies inside the string's own block, so it has to be read before that block is
    // changed or replaced.
    s = s.c_str() + 2;
    EXPECT_STREQ(s.c_str(), "cdef");
    s = s;
    // The append must read its own text before the block grows to hold eight characters.
    s.Append(s.c_str());
    EXPECT_STREQ(s.c_str(), "cdefcdef");
}

TEST_F(StringTest, AppendAndConcatenation) {
    String s;
    s.Append("");
    // An empty append takes no block, and the null append below changes nothing.
    EXPECT_EQ(s.GetAllocSize(), 0u);
    s += "ski";
    s.Append(nullptr);
    const String joined = s + String("jump");
    EXPECT_STREQ(joined.c_str(), "skijump");
    EXPECT_STREQ(s.c_str(), "ski");
}

TEST_F(StringTest, CopyFromFormsAndAssign) {
    String s;
    // With two arguments a count is copied from the start; with three, a count from a start
    // position, here 3 characters from index 3 of biathlon.
    s.CopyFrom("biathlon", 3);
    EXPECT_STREQ(s.c_str(), "bia");
    s.CopyFrom("biathlon", 3, 3);
    EXPECT_STREQ(s.c_str(), "thl");
    s.CopyFrom(nullptr, 0, 3);
    EXPECT_STREQ(s.c_str(), "");
    const char* text = "curling";
    // Assign takes a half-open range: text + 1 to text + 4 copies indices 1 to 3, giving url.
    s.Assign(text + 1, text + 4);
    EXPECT_STREQ(s.c_str(), "url");
}

TEST_F(StringTest, FormatAndCreate) {
    String s;
    s.Format("%s%d", "Stage", 4);
    EXPECT_STREQ(s.c_str(), "Stage4");
    EXPECT_STREQ(String::Create("Point%02d", 1).c_str(), "Point01");
}

TEST_F(StringTest, OverlongFormatIsCutTo511WithOneWarning) {
    const std::string text(600, 'x');
    const int warnings = Warnings();
    String s;
    // 600 characters go beyond the 511 that Format keeps, and the cut raises a single warning.
    s.Format("%s", text.c_str());
    EXPECT_EQ(s.GetLength(), 511u);
    EXPECT_EQ(Warnings(), warnings + 1);
    EXPECT_EQ(String::Create("%s", text.c_str()).GetLength(), 511u);
}

TEST_F(StringTest, TextBeyondTheHeaderLimitIsCutWithAWarning) {
    const std::string text(20000, 'y');
    const int warnings = Warnings();
    const String pooled(text.c_str());
    // Under the fixture's conditions 20000 characters are cut to 16377 with one warning, while
    // under a MEM1 hint the program heap copy keeps 16380.
    EXPECT_EQ(pooled.GetLength(), 16377u);
    EXPECT_EQ(pooled.GetAllocSize(), 16380u);
    EXPECT_EQ(Warnings(), warnings + 1);

    PushHint(HEAPHINT_MEM1, false);
    const String program(text.c_str());
    PopHint();
    EXPECT_EQ(program.GetLength(), 16380u);
    EXPECT_EQ(program.GetAllocSize(), 16383u);
}

TEST_F(StringTest, ExhaustedStringHeapFallsBackToTheProgramHeaps) {
    const std::string text(16000, 'z');
    std::vector<String> strings;
    // Keeps every 16000-character string alive so the string heap fills; the loop stops at the
    // first string of class 1, or after 100 strings.
    for (int i = 0; i < 100 && (strings.empty() || strings.back().GetAllocClass() != 1); ++i) {
        strings.emplace_back(text.c_str());
    }
    ASSERT_EQ(strings.back().GetAllocClass(), 1u);
    EXPECT_EQ(strings.back().Compare(text.c_str()), 0);
    EXPECT_FALSE(String::IsInStringHeap(strings.back().c_str()));
}

struct FloatCase {
    float value;
    int digits;
    const char* text;
};

TEST_F(StringTest, NumbersBecomeText) {
    // Rounding goes to the nearest value: 2.345f with two digits gives 2.35 and 7.6 with none
    // gives 8. Trailing zeros are kept up to the digit count, as in 2.00, and -0.5 keeps its sign.
    const FloatCase cases[] = {{2.345f, 2, "2.35"},  {0.5f, 1, "0.5"},   {3.14159f, 2, "3.14"},
                               {0.05f, 2, "0.05"},   {2.0f, 2, "2.00"},  {123.456f, 1, "123.5"},
                               {-2.5f, 1, "-2.5"},   {-0.5f, 1, "-0.5"}, {7.6f, 0, "8"},
                               {1e12f, 2, "21474835.20"}};
    for (const FloatCase& c : cases) {
        EXPECT_STREQ(String(c.value, c.digits).c_str(), c.text) << c.value << " " << c.digits;
    }
    EXPECT_STREQ(String(12).c_str(), "12");
    EXPECT_STREQ(String(-7).c_str(), "-7");
    EXPECT_STREQ(String(INT_MIN).c_str(), "-2147483648");
}

TEST_F(StringTest, Comparisons) {
    const String s("Alpine");
    // Compare answers only -1, 0 or 1; a null text counts as empty, so it is smaller than Alpine
    // and equal to an empty string.
    EXPECT_EQ(s.Compare("Alpine"), 0);
    EXPECT_EQ(s.Compare("Alpinf"), -1);
    EXPECT_EQ(s.Compare("Alp"), 1);
    EXPECT_EQ(s.Compare(nullptr), 1);
    EXPECT_EQ(String().Compare(nullptr), 0);
    EXPECT_EQ(s.CompareNoCase("ALPINE"), 0);
    EXPECT_EQ(s.CompareNoCase("alpinez"), -1);
    EXPECT_TRUE(s == String("Alpine"));
    EXPECT_TRUE(s == "Alpine");
    EXPECT_FALSE(String() == "x");
}

TEST_F(StringTest, PrefixAndSuffixTests) {
    const String s("Snowboard");
    EXPECT_TRUE(s.StartsWith("Snow"));
    // An empty prefix matches a non-empty string, yet an empty string does not end with an empty
    // suffix, and a null text matches nothing.
    EXPECT_TRUE(s.StartsWith(""));
    EXPECT_FALSE(s.StartsWith("snow"));
    EXPECT_FALSE(s.StartsWith("Snowboarding"));
    EXPECT_FALSE(s.StartsWith(nullptr));
    EXPECT_TRUE(s.StartsWithNoCase("SNOW"));
    EXPECT_TRUE(s.EndsWith("board"));
    EXPECT_FALSE(s.EndsWith("BOARD"));
    EXPECT_TRUE(s.EndsWithNoCase("BOARD"));
    EXPECT_FALSE(s.EndsWith("xSnowboard"));
    EXPECT_FALSE(String().EndsWith(""));
}

TEST_F(StringTest, Searches) {
    const String s("hello world");
    EXPECT_EQ(s.Find("o", 0), 4);
    EXPECT_EQ(s.Find("o", 5), 7);
    // A negative start and a start at or past the end both give -1, as does an empty pattern for
    // FindNoCase.
    EXPECT_EQ(s.Find("o", -1), -1);
    EXPECT_EQ(s.Find("o", 11), -1);
    EXPECT_EQ(String("abc").Find("b", 5), -1);
    EXPECT_EQ(s.Find('l', 4), 9);
    EXPECT_EQ(s.Find('l', -1), -1);
    EXPECT_EQ(String().Find('a', 0), -1);
    EXPECT_EQ(s.FindNoCase("WOR", 0), 6);
    EXPECT_EQ(s.FindNoCase("", 0), -1);
    EXPECT_EQ(s.FindNoCase("LD", 10), -1);
    EXPECT_EQ(s.FindReverse("o", 0x7FFFFFFF), 7);
    EXPECT_EQ(s.FindReverse("xyz", 0x7FFFFFFF), -1);
    // FindReverse searches the positions before its start: from 6 it finds the o at 4, and from 0
    // it finds nothing.
    EXPECT_EQ(s.FindReverse('o', 100), 7);
    EXPECT_EQ(s.FindReverse('o', 6), 4);
    EXPECT_EQ(String("abc").FindReverse('a', 0), -1);
    // A start of -1 searches the whole text for the last of any listed character, here the
    // backslash at index 3.
    EXPECT_EQ(String("a/b\\c").FindLastOf("/\\", -1), 3);
    EXPECT_EQ(s.FindLastOf("#", -1), -1);
}

struct ReplaceCase {
    const char* text;
    const char* from;
    const char* to;
    int startPos;
    bool all;
    const char* result;
    // With all set the answer is -1; otherwise it is the index just past the inserted text. In
    // aXbXc from 2, the X at 3 becomes -- and the answer is 3 + 2 = 5.
    int answer;
};

TEST_F(StringTest, Replace) {
    const ReplaceCase cases[] = {
        {"hello", "l", "L", 0, true, "heLLo", -1},
        {"hello", "l", "", 0, false, "helo", 2},
        {"hello", "l", "", 0, true, "heo", -1},
        {"aXbXc", "X", "--", 0, true, "a--b--c", -1},
        {"aXbXc", "X", "--", 2, false, "aXb--c", 5},
        {"aa", "a", "aa", 0, true, "aaaa", -1},
        {"hello", "z", "y", 0, true, "hello", -1},
        {"hello", "", "y", 0, true, "hello", -1},
    };
    // Inserted text is not searched again, so replacing a with aa in aa stops at four characters;
    // an empty pattern changes nothing.
    for (const ReplaceCase& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to, c.startPos, c.all), c.answer) << c.text << " " << c.from;
        EXPECT_STREQ(s.c_str(), c.result) << c.text << " " << c.from;
    }
    String s("Player %number%");
    s.Replace("%number%", "2", 0, false);
    EXPECT_STREQ(s.c_str(), "Player 2");
}

TEST_F(StringTest, ReplaceNoCase) {
    String s("HeLlo");
    // The lower-case pattern also matches the capital L, and with all set the answer is -1, as for
    // Replace.
    EXPECT_EQ(s.ReplaceNoCase("l", "x", 0, true), -1);
    EXPECT_STREQ(s.c_str(), "Hexxo");
}

TEST_F(StringTest, Substrings) {
    const String s("hello");
    // The count is cut at the end of the text; a start at the end or a zero count gives an empty
    // string, and Right with too large a count returns the whole text.
    EXPECT_STREQ(s.SubString(1, 3).c_str(), "ell");
    EXPECT_STREQ(s.SubString(4, 10).c_str(), "o");
    EXPECT_STREQ(s.SubString(5, 1).c_str(), "");
    EXPECT_STREQ(s.SubString(1, 0).c_str(), "");
    EXPECT_STREQ(s.Left(2).c_str(), "he");
    EXPECT_STREQ(s.Right(3).c_str(), "llo");
    EXPECT_STREQ(s.Right(10).c_str(), "hello");
}

TEST_F(StringTest, TrimAndEraseWorkInPlace) {
    String s("  -ab- ");
    const char* storage = s.c_str();
    // Trim removes any of the listed characters from both ends without moving the text to a new
    // block.
    s.Trim(" -");
    EXPECT_STREQ(s.c_str(), "ab");
    EXPECT_EQ(s.c_str(), storage);

    s = "path//";
    s.TrimRight("/");
    EXPECT_STREQ(s.c_str(), "path");
    s.EraseLeft(1);
    EXPECT_STREQ(s.c_str(), "ath");
    s.EraseRight(1);
    EXPECT_STREQ(s.c_str(), "at");
    s.EraseLeft(3);
    EXPECT_STREQ(s.c_str(), "");
    s = "xy";
    s.EraseRight(2);
    EXPECT_STREQ(s.c_str(), "");

    String none;
    none.Trim(" ");
    none.EraseLeft(1);
    EXPECT_EQ(none.GetAllocSize(), 0u);
}

TEST_F(StringTest, CaseMappingTouchesOnlyAsciiLetters) {
    // The byte above 0x7F, the control byte and [ , which lies just past Z, stay as they are.
    String s("a\xE9z\x01Q[");
    s.ToUpper();
    EXPECT_STREQ(s.c_str(), "A\xE9Z\x01Q[");
    s.ToLower();
    EXPECT_STREQ(s.c_str(), "a\xE9z\x01q[");
}

struct TokenizeCase {
    const char* text;
    const char* separator;
    std::vector<std::string> tokens;
};

TEST_F(StringTest, Tokenize) {
    const TokenizeCase cases[] = {
        {"a,b,", ",", {"a", "b", ""}},
        {"x", ",", {"x"}},
        {"", ",", {""}},
        {"a::b", "::", {"a", "b"}},
        {",", ",", {"", ""}},
    };
    // Each separator ends a token, so a trailing separator adds an empty token and an empty text
    // gives one empty token.
    for (const TokenizeCase& c : cases) {
        std::vector<String> tokens;
        String(c.text).Tokenize(String(c.separator), tokens);
        EXPECT_EQ(Texts(tokens), c.tokens) << c.text;
    }
    // Tokenize appends to the vector and keeps what it already holds.
    std::vector<String> tokens = {String("kept")};
    String("p q").Tokenize(String(" "), tokens);
    EXPECT_EQ(Texts(tokens), (std::vector<std::string>{"kept", "p", "q"}));
}

TEST_F(StringTest, Parsing) {
    bool ok = false;
    EXPECT_EQ(String("42").ParseInt(&ok), 42);
    EXPECT_TRUE(ok);
    // Leading spaces are skipped and parsing stops at the first non-digit while still reporting
    // success; a text with no digits gives 0 and reports failure.
    EXPECT_EQ(String(" -5x").ParseInt(&ok), -5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(String("abc").ParseInt(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(String().ParseInt(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(String("7").ParseInt(nullptr), 7);
    EXPECT_FLOAT_EQ(String("2.5").ParseFloat(), 2.5f);
    EXPECT_FLOAT_EQ(String("x").ParseFloat(), 0.0f);
    // Only the whole word true, in any case, counts; 1 and true with a trailing space give false.
    EXPECT_TRUE(String("TRUE").ParseBool());
    EXPECT_TRUE(String("true").ParseBool());
    EXPECT_FALSE(String("1").ParseBool());
    EXPECT_FALSE(String("true ").ParseBool());
}

TEST_F(StringTest, ConvertsFromTempString) {
    const TempString temp("temporary");
    String s(temp);
    EXPECT_STREQ(s.c_str(), "temporary");
    s = TempString();
    EXPECT_STREQ(s.c_str(), "");
}

}  // namespace
