#pragma once
#include "Library/Util/String.h"

// Hash of text keys, held as String or as character pointers: both give String::CalcHash's
// value, so a table may be searched with either form of the same text.
struct StringCalcHash {
    u32 operator()(const String& key) const { return key.CalcHash(); }
    u32 operator()(const char* key) const { return String::CalcHash(key); }
};
