#pragma once
#include "Console/os/OSTypes.h"

#include <cstdarg>
#include <cstring>

// Text routines shared by String and TempString. A null text reads as the empty text.
namespace StringOps {

// The formatting buffer of both kinds' Format and Create; output beyond its last byte is cut
// with the warning "String too long: %s\n".
constexpr int FORMAT_BUFFER_SIZE = 512;
void FormatBuffer(char* buffer, const char* format, va_list args) __attribute__((format(printf, 2, 0)));

// strcmp order reduced to -1, 0 or 1.
int Compare(const char* a, const char* b);
// The first occurrence of s at or after startPos; -1 when startPos lies outside the text.
int Find(const char* text, const char* s, int startPos);
// Going down from startPos (from the last character when startPos is past the end); -1 for
// startPos below 1.
int FindReverse(const char* text, char c, int startPos);
// Only the ASCII letters change: control characters and bytes above 127 stay as they are.
char ToLower(char c);
void ToUpper(char* text);
void ToLower(char* text);

// Clamps a substring request to a text of textLength characters: false when nothing is left
// to copy, else start and length name the characters to take.
bool ClampSubRange(int textLength, int& start, int& length);

// The replace loop of both string kinds: find(pattern, pos) searches, overwrite(pos, text, n)
// replaces in place when the lengths match, splice(pos, oldLength, text) rebuilds the text
// otherwise. Answers -1 when the search ended without a match, else the position after the
// last replacement. An empty pattern would match everywhere without advancing: it replaces
// nothing.
template <typename Find, typename Overwrite, typename Splice>
int Replace(const char* toBeReplaced, const char* replacement, int startPos, bool allOccurances,
            Find find, Overwrite overwrite, Splice splice) {
    if (!toBeReplaced || !*toBeReplaced) {
        return -1;
    }
    if (!replacement) {
        replacement = "";
    }
    const int oldLength = static_cast<int>(std::strlen(toBeReplaced));
    const int newLength = static_cast<int>(std::strlen(replacement));
    int pos = startPos;
    do {
        pos = find(toBeReplaced, pos);
        if (pos < 0) {
            return -1;
        }
        if (oldLength == newLength) {
            overwrite(pos, replacement, newLength);
        } else {
            splice(pos, oldLength, replacement);
        }
        pos += newLength;
    } while (allOccurances);
    return pos;
}

}  // namespace StringOps
