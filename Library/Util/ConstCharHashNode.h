#pragma once
#include "Console/os/OSTypes.h"

// One slot of a ConstCharHashTable: the entry stored here (element and key) with the home
// slot it hashed to, and how many stored entries have this slot as their home.
template <class V>
struct ConstCharHashNode {
    static constexpr u16 EMPTY = 0xFFFF;

    V element{};
    // Not owned: the registered object's own name.
    const char* key = nullptr;
    u16 sourceIndex = EMPTY;
    u16 elementCount = 0;
};
