#pragma once
#include "Console/os/OSTypes.h"

// Text routines shared by String and TempString. A null text reads as the empty text.
namespace StringOps {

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

}  // namespace StringOps
