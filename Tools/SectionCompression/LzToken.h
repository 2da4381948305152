#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

// One token of an area: a literal byte, or a match copying `length` bytes from `distance`
// bytes back (distance 0 marks a literal).
struct LzToken {
    u32 length = 1;
    u32 distance = 0;
    u8 literal = 0;

    static LzToken Literal(u8 byte) { return {1, 0, byte}; }
    static LzToken Match(u32 length, u32 distance) { return {length, distance, 0}; }
    bool IsLiteral() const { return distance == 0; }
};

// The tokens of one area, which starts at `start` in the section's output.
struct LzArea {
    u32 start = 0;
    std::vector<LzToken> tokens;
};
