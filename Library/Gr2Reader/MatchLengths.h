#pragma once
#include "Console/os/OSTypes.h"

// The length symbols of both compressors: 0 is a literal, 1-60 a match of the symbol plus one
// bytes, and 61-64 the long matches of 128, 192, 256 and 512 bytes.
class MatchLengths {
public:
    static constexpr u32 SYMBOLS = 65;
    static constexpr u32 LITERAL = 0;
    static constexpr u32 LAST_SHORT_SYMBOL = 60;
    static constexpr u32 LONGEST = 512;

    static constexpr u32 LengthOf(u32 symbol) {
        constexpr u32 LONG_LENGTHS[4] = {128, 192, 256, 512};
        return symbol <= LAST_SHORT_SYMBOL ? symbol + 1 : LONG_LENGTHS[symbol - LAST_SHORT_SYMBOL - 1];
    }
};
