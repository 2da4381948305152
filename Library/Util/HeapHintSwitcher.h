#pragma once
#include "Library/Platform/MemoryLayer.h"

// A heap hint for one scope, applied only while the thread allocates for the given group:
// the model runtime uses it to steer one group's allocations to another heap.
class HeapHintSwitcher {
public:
    HeapHintSwitcher(AllocGroup group, HeapHint hint);
    ~HeapHintSwitcher();
    HeapHintSwitcher(const HeapHintSwitcher&) = delete;
    HeapHintSwitcher& operator=(const HeapHintSwitcher&) = delete;

private:
    bool resetHint;  // the constructor pushed a hint
};
