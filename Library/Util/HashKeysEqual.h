#pragma once
#include <cstring>

// Key equality of the hash tables: keys compare by value, except character pointers, which
// compare as text (a null pointer reading as the empty text, as a null String does).
template <typename K>
bool HashKeysEqual(const K& a, const K& b) {
    return a == b;
}

inline bool HashKeysEqual(const char* a, const char* b) {
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}
