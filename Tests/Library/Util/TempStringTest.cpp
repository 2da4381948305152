/*
 * Tests TempString, whose text comes from the String heap when it fits and from the program heaps
 * when it is too large. The tests cover assignment and conversion to and from String, appending,
 * slicing, searching, Replace and Format. They also check heap placement through
 * String::IsInStringHeap and overlong formats through the Debug warning count.
 */
#include "Library/Util/TempString.h"

#include "Library/Debug/Debug.h"
#include "Library/Util/String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TempStringTest, TextComesFromTheStringHeap) {
    const TempString t("downhill");
    EXPECT_STREQ(t.c_str(), "downhill");
    EXPECT_TRUE(String::IsInStringHeap(t.c_str()));
}

// A default TempString holds no text. It still reads as "" and compares equal to both nullptr and
// "".
TEST(TempStringTest, NullTextReadsAsEmpty) {
    TempString t;
    EXPECT_STREQ(t.c_str(), "");
    EXPECT_EQ(t.Compare(nullptr), 0);
    EXPECT_EQ(t.Compare(""), 0);
    t.Clear();
    EXPECT_TRUE(t.IsEmpty());
    t.Append("");
    EXPECT_TRUE(t.IsEmpty());
}

// Assigning an equal text keeps the same storage pointer. Assigning t.c_str() + 6 reads from t's
// own text and still gives "G".
TEST(TempStringTest, AssignmentsAndConversions) {
    TempString t("slalom");
    const TempString same("slalom");
    const char* storage = t.c_str();
    t = same;  // equal texts: nothing to do
    EXPECT_EQ(t.c_str(), storage);
    t = TempString("giant");
    EXPECT_STREQ(t.c_str(), "giant");
    t = String("super-G");
    EXPECT_STREQ(t.c_str(), "super-G");
    t = t.c_str() + 6;
    EXPECT_STREQ(t.c_str(), "G");
    EXPECT_STREQ(String(TempString("back")).c_str(), "back");
}

TEST(TempStringTest, AppendConcatenationAndCopies) {
    TempString t("ab");
    t += "cd";
    // Appending t's own text doubles it: "abcd" becomes "abcdabcd".
    t.Append(t.c_str());
    EXPECT_STREQ(t.c_str(), "abcdabcd");
    EXPECT_STREQ((TempString("x") + TempString("y")).c_str(), "xy");
    // CopyFrom with two arguments takes the first 2 characters. With three it takes 3 characters
    // from offset 2, so "biathlon" gives "ath".
    t.CopyFrom("biathlon", 2);
    EXPECT_STREQ(t.c_str(), "bi");
    t.CopyFrom("biathlon", 2, 3);
    EXPECT_STREQ(t.c_str(), "ath");
    const char* text = "sledding";
    t.Assign(text, text + 4);
    EXPECT_STREQ(t.c_str(), "sled");
}

// In "Hello World" the 'o's sit at 4 and 7. Find from 5 gives 7, and from 11 (the length) it gives
// -1. FindReverse from 100 gives 7. FindReverse('H', 0) gives -1 although 'H' is at 0, so the
// start position itself is not examined.
TEST(TempStringTest, SearchesSubstringsAndCase) {
    TempString t("Hello World");
    EXPECT_EQ(t.Find("o", 5), 7);
    EXPECT_EQ(t.Find("o", 11), -1);
    EXPECT_EQ(t.FindReverse('o', 100), 7);
    EXPECT_EQ(t.FindReverse('H', 0), -1);
    EXPECT_STREQ(t.SubTempString(6, 3).c_str(), "Wor");
    EXPECT_STREQ(t.Left(5).c_str(), "Hello");
    EXPECT_STREQ(t.Right(5).c_str(), "World");
    EXPECT_STREQ(t.Right(50).c_str(), "Hello World");
    EXPECT_STREQ(t.SubTempString(11, 2).c_str(), "");
    t.ToLower();
    EXPECT_STREQ(t.c_str(), "hello world");
}

TEST(TempStringTest, ReplaceAsString) {
    TempString t("hello");
    // With the last argument true, every "l" is replaced and -1 is returned. With false, only the
    // first "L" goes, and its position 2 is returned.
    EXPECT_EQ(t.Replace("l", "L", 0, true), -1);
    EXPECT_STREQ(t.c_str(), "heLLo");
    EXPECT_EQ(t.Replace("L", "", 0, false), 2);
    EXPECT_STREQ(t.c_str(), "heLo");
}

// A 600-character format result keeps 511 characters and raises exactly one warning.
TEST(TempStringTest, OverlongFormatIsCutTo511WithOneWarning) {
    const std::string text(600, 'x');
    const int warnings = Debug::Instance()->GetWarningCount();
    TempString t;
    t.Format("%s", text.c_str());
    EXPECT_EQ(t.GetLength(), 511u);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
    EXPECT_STREQ(TempString::Create("%d-%s", 3, "x").c_str(), "3-x");
}

TEST(TempStringTest, TextLargerThanTheStringHeapComesFromTheProgramHeaps) {
    const std::string text(0xD0000, 't');
    const TempString t(text.c_str());
    EXPECT_EQ(t.GetLength(), text.size());
    EXPECT_FALSE(String::IsInStringHeap(t.c_str()));
}

}  // namespace
