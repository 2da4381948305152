#pragma once
#include "Console/os/OSTypes.h"

// One slot of a HashTable: the entry's value and key, the home slot of the entry stored here
// (0xFFFF while the slot is empty) and the number of stored entries whose home is this slot.
template <typename K, typename V>
struct HashNode {
    V element{};
    K key{};
    u16 sourceIndex = 0xFFFF;
    u16 elementCount = 0;
};
