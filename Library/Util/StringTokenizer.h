#pragma once
#include "Library/Util/String.h"

#include <string_view>
#include <vector>

// Splits one line into tokens at a set of delimiter characters and hands them out one by one
// as text, integer, float or boolean. Runs of delimiters separate like one, so there are no
// empty tokens, and delimiters at either end are ignored.
//
// Callers check TokensLeft before reading. Reading past the last token is reported and answers
// the empty token (0, 0.0 or false), without moving past the end.
class StringTokenizer {
public:
    StringTokenizer() = default;
    StringTokenizer(const char* text, const char* delimiters);
    ~StringTokenizer();

    // Replaces the tokens by those of text and rewinds to the first; the line given to the
    // constructor stays. A null text gives no tokens, null delimiters split nothing.
    bool Create(const char* text, const char* delimiters);

    int TokenCount() const { return static_cast<int>(tokens.size()); }
    int TokensLeft() const { return TokenCount() - actToken; }
    // Moves the cursor by n tokens (back for negative n), kept between the first token and
    // the end.
    void SkipToken(int n);

    // Each hands out the next token and moves on by one, whether or not it converts.
    const String& GetString();
    // Read as "%d"; 0 for a token that is no number, the int range's end for one beyond it.
    int GetInt();
    // Read as "%f"; 0.0 for a token that is no number.
    float GetFloat();
    // Read as "%d": whether the number is non-zero; false for a token that is no number.
    bool GetBool();
    // Up to count floats (each as GetFloat) into values while tokens are left; the values past
    // the last token keep theirs.
    void GetFloats(float* values, int count);

    // For readers that look at a line's tokens where they lie instead of copying each: the
    // first token of text at spaces and tabs as a view into it (empty when there is none), and
    // the conversions of GetInt and GetFloat of such a token.
    static std::string_view FirstToken(const char* text);
    static int ToInt(std::string_view token);
    static float ToFloat(std::string_view token);

private:
    String line;
    std::vector<String> tokens;
    int actToken = 0;
};
