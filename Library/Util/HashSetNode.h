#pragma once
#include "Console/os/OSTypes.h"

// One slot of a HashSet: the key, its home slot (0xFFFF while empty) and the number of stored
// keys whose home is this slot.
template <typename K>
struct HashSetNode {
    K key{};
    u16 sourceIndex = 0xFFFF;
    u16 elementCount = 0;
};
