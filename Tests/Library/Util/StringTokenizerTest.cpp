/*
 * Tests StringTokenizer, which splits a text at runs of delimiter characters and hands the tokens
 * out in order through a cursor. A helper drains a tokenizer into a vector so that one
 * parameterized suite can compare whole splits. The other tests cover rebuilding with Create, the
 * typed reads that each consume one token, moving the cursor with SkipToken, reads past the end
 * and overlong tokens. They also cover the static helpers that find and convert a token where it
 * lies in a line. Error counts are read from the shared Debug instance as differences from a
 * snapshot.
 */
#include "Library/Util/StringTokenizer.h"

#include "Library/Debug/Debug.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Tokens(const char* text, const char* delimiters) {
    StringTokenizer tokenizer(text, delimiters);
    std::vector<std::string> tokens;
    // TokensLeft bounds the loop, so the helper never reads past the end, which would add to the
    // Debug error count.
    while (tokenizer.TokensLeft() > 0) {
        // Each token is copied into a std::string, so the vector stays valid after the tokenizer
        // is gone.
        tokens.emplace_back(tokenizer.GetString().c_str());
    }
    return tokens;
}

// Either pointer may be null in the cases below: null delimiters split like an empty set, and null
// text gives no tokens.
struct SplitCase {
    const char* text;
    const char* delimiters;
    std::vector<std::string> tokens;
};

class StringTokenizerSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(StringTokenizerSplitTest, SplitsAtDelimiterRuns) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(Tokens(c.text, c.delimiters), c.tokens);
}

// A run of delimiters makes one break, and leading or trailing runs make none. For example "1,,2"
// split at "," gives {"1", "2"} with no empty token between the commas, and ",x," gives only
// {"x"}.
INSTANTIATE_TEST_SUITE_P(
    Scanners, StringTokenizerSplitTest,
    testing::Values(
        // whitespace scanner
        SplitCase{"  pos 1.5\t\t-2 ", " \t", {"pos", "1.5", "-2"}},
        SplitCase{" \t \t  ", " \t", {}},
        SplitCase{"a,b c", " \t", {"a,b", "c"}},
        // single-character scanner
        SplitCase{"1,,2", ",", {"1", "2"}},
        SplitCase{",x,", ",", {"x"}},
        SplitCase{"a b", ",", {"a b"}},
        // general scanner
        SplitCase{"[1;2] [3]", "[]; ", {"1", "2", "3"}},
        SplitCase{"\t\ta b", "\t ", {"a", "b"}},
        SplitCase{"", ",;", {}},
        SplitCase{";;;", ",;", {}},
        // no delimiters at all: the whole text is one token
        SplitCase{"a b", "", {"a b"}},
        SplitCase{"a b", nullptr, {"a b"}},
        SplitCase{nullptr, " \t", {}}));

TEST(StringTokenizerTest, DefaultTokenizerIsEmpty) {
    StringTokenizer tokenizer;
    EXPECT_EQ(tokenizer.TokenCount(), 0);
    EXPECT_EQ(tokenizer.TokensLeft(), 0);
}

// The GetString call moves the cursor first, so the checks show that Create both recounts from the
// new text and rewinds to its first token.
TEST(StringTokenizerTest, CreateReplacesTheTokensAndRewinds) {
    StringTokenizer tokenizer("a b c", " \t");
    tokenizer.GetString();
    EXPECT_TRUE(tokenizer.Create("x,y", ","));
    EXPECT_EQ(tokenizer.TokenCount(), 2);
    EXPECT_EQ(tokenizer.TokensLeft(), 2);
    EXPECT_STREQ(tokenizer.GetString().c_str(), "x");
}

// GetBool reads "2" and "-1" as true and "0" as false, so any nonzero number is true here. "7abc"
// converts its leading digits to 7.
TEST(StringTokenizerTest, ConversionsEachConsumeOneToken) {
    StringTokenizer tokenizer("12 -3.25 2 0 -1 7abc", " \t");
    EXPECT_EQ(tokenizer.GetInt(), 12);
    EXPECT_FLOAT_EQ(tokenizer.GetFloat(), -3.25f);
    EXPECT_TRUE(tokenizer.GetBool());
    EXPECT_FALSE(tokenizer.GetBool());
    EXPECT_TRUE(tokenizer.GetBool());
    EXPECT_EQ(tokenizer.GetInt(), 7);
    EXPECT_EQ(tokenizer.TokensLeft(), 0);
}

// Words are not numbers, so "true" and "yes" read as false and "x.5" reads as 0. Each read still
// uses up its token.
TEST(StringTokenizerTest, TokensThatAreNoNumbersReadAsZeroAndAreConsumed) {
    StringTokenizer tokenizer("true yes x.5", " \t");
    EXPECT_FALSE(tokenizer.GetBool());
    EXPECT_EQ(tokenizer.GetInt(), 0);
    EXPECT_EQ(tokenizer.GetFloat(), 0.0f);
    EXPECT_EQ(tokenizer.TokensLeft(), 0);
}

// Three tokens fill three of the four requested slots ("x" gives 0). The fourth slot keeps its 9
// and the fifth lies beyond count. Unlike single reads past the end, running out inside GetFloats
// adds no error.
TEST(StringTokenizerTest, GetFloatsFillsWhatTheTokensCoverWithoutReportingTheRest) {
    StringTokenizer tokenizer("1.5 -2 x", " \t");
    float values[5] = {9.0f, 9.0f, 9.0f, 9.0f, 9.0f};
    // Debug is shared across tests, so only the change in its count is compared.
    const int errors = Debug::Instance()->GetErrorCount();
    tokenizer.GetFloats(values, 4);
    EXPECT_EQ(values[0], 1.5f);
    EXPECT_EQ(values[1], -2.0f);
    EXPECT_EQ(values[2], 0.0f);  // a token that is no number
    EXPECT_EQ(values[3], 9.0f);  // no token left: kept
    EXPECT_EQ(values[4], 9.0f);  // beyond count: untouched
    EXPECT_EQ(tokenizer.TokensLeft(), 0);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
}

// With count 2 the third token is left unread.
TEST(StringTokenizerTest, GetFloatsStopsAtCount) {
    StringTokenizer tokenizer("1 2 3", " \t");
    float values[2] = {};
    tokenizer.GetFloats(values, 2);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[1], 2.0f);
    EXPECT_EQ(tokenizer.TokensLeft(), 1);
}

// Values past the int range clamp to its nearest end. 4294967297 also gives INT_MAX rather than
// the 1 it would leave if cut to 32 bits.
TEST(StringTokenizerTest, IntegersBeyondTheRangeStopAtItsEnds) {
    StringTokenizer tokenizer("99999999999 -99999999999 4294967297", " \t");
    EXPECT_EQ(tokenizer.GetInt(), INT_MAX);
    EXPECT_EQ(tokenizer.GetInt(), INT_MIN);
    EXPECT_EQ(tokenizer.GetInt(), INT_MAX);
}

// Trace: from the start, skipping 2 reaches "c" and GetString consumes it. SkipToken(-1) steps
// back onto "c", so it reads again. Skips of 10 and -10 stop at the end (0 left) and the start (4
// left).
TEST(StringTokenizerTest, SkipTokenMovesTheCursorWithinTheTokens) {
    StringTokenizer tokenizer("a b c d", " \t");
    tokenizer.SkipToken(2);
    EXPECT_STREQ(tokenizer.GetString().c_str(), "c");
    tokenizer.SkipToken(-1);
    EXPECT_STREQ(tokenizer.GetString().c_str(), "c");
    tokenizer.SkipToken(10);
    EXPECT_EQ(tokenizer.TokensLeft(), 0);
    tokenizer.SkipToken(-10);
    EXPECT_EQ(tokenizer.TokensLeft(), 4);
}

TEST(StringTokenizerTest, ReadingPastTheEndIsReportedAndAnswersEmpty) {
    StringTokenizer tokenizer("5", " \t");
    EXPECT_EQ(tokenizer.GetInt(), 5);
    const int errors = Debug::Instance()->GetErrorCount();
    EXPECT_TRUE(tokenizer.GetString().IsEmpty());
    EXPECT_EQ(tokenizer.GetInt(), 0);
    EXPECT_EQ(tokenizer.GetFloat(), 0.0f);
    EXPECT_FALSE(tokenizer.GetBool());
    EXPECT_EQ(tokenizer.TokensLeft(), 0);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 4);
}

// The 40000-character token still counts as one of three tokens and reads as a prefix of itself
// shorter than 16384 characters.
TEST(StringTokenizerTest, AnOverlongTokenIsCutToWhatAStringHolds) {
    const std::string huge(40000, 'x');
    const std::string text = "a " + huge + " b";
    StringTokenizer tokenizer(text.c_str(), " \t");
    ASSERT_EQ(tokenizer.TokenCount(), 3);
    tokenizer.SkipToken(1);
    const String& token = tokenizer.GetString();
    EXPECT_GT(token.GetLength(), 0u);
    EXPECT_LT(token.GetLength(), 16384u);
    EXPECT_EQ(std::string(token.c_str()), huge.substr(0, token.GetLength()));
    // "b" still reads whole, so cutting the long token does not shift the tokens after it.
    EXPECT_STREQ(tokenizer.GetString().c_str(), "b");
}

// Readers look at tokens where they lie in a line: each converts only its own characters,
// never the next token's, exactly as a token the tokenizer made.
TEST(StringTokenizerTest, ATokenInPlaceConvertsAlone) {
    // Space and tab separate tokens here, but the vertical tab does not, so the third token is
    // "\v" itself.
    const char* line = "  12\t34 \v 5";
    const std::string_view first = StringTokenizer::FirstToken(line);
    EXPECT_EQ(first, "12");
    // Each search starts at the end of the previous view, which walks the line without copying it.
    const std::string_view second = StringTokenizer::FirstToken(first.data() + first.size());
    EXPECT_EQ(second, "34");
    const std::string_view third = StringTokenizer::FirstToken(second.data() + second.size());
    EXPECT_EQ(third, "\v");
    // A line of separators only gives an empty view.
    EXPECT_TRUE(StringTokenizer::FirstToken(" \t ").empty());

    // The converters read only the view's characters: "78" cut to length 1 gives 7, and "1.5e3"
    // cut to length 3 gives 1.5, not 1500.
    EXPECT_EQ(StringTokenizer::ToInt(std::string_view("78", 1)), 7);
    EXPECT_EQ(StringTokenizer::ToFloat(std::string_view("1.5e3", 3)), 1.5f);
    // A token of whitespace the converters skip is no number, though one follows it.
    EXPECT_EQ(StringTokenizer::ToFloat(third), 0.0f);
    EXPECT_EQ(StringTokenizer::ToInt(third), 0);
    // FirstToken stops before " 2", and the 81-digit number clamps to INT_MAX.
    const std::string longNumber = "1" + std::string(80, '0') + " 2";
    EXPECT_EQ(StringTokenizer::ToInt(StringTokenizer::FirstToken(longNumber.c_str())), INT_MAX);
}

}  // namespace
