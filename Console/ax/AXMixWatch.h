#pragma once
#include "Console/os/OSTypes.h"

// Watches how often the mix has played a source since a moment, by its position in its
// data. A gain set at that moment has surely been played for a whole mix period once the
// position has moved twice: the first move may be a period that was already under way. A
// source that has stopped playing has been through the mix whatever its position says.
class AXMixWatch {
public:
    static constexpr int SURELY_PLAYED = 2;

    void Start(s64 position);
    // The moves seen so far, given whether the source still plays and where it is now.
    int Moves(bool playing, s64 position);
    // The position at the start.
    s64 GetStart() const { return start; }

private:
    s64 start = 0;
    s64 seen = 0;
    int moves = 0;
};
