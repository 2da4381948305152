/*
 * Hands out a section's coded bytes: whole words come straight from the buffer while four bytes
 * remain, and otherwise come byte by byte so that the zero reserve and the overrun mark still
 * apply.
 */
#include "Library/Gr2Reader/CodedStream.h"

#include <cstring>

u32 CodedStream::NextWord(bool fileIsByteReversed) {
    u8 word[4];
    if (position + 4 <= size) {
        std::memcpy(word, bytes + position, 4);
        position += 4;
    } else {
        for (u8& byte : word) {
            byte = NextByte();
        }
    }
    u32 value;
    std::memcpy(&value, word, 4);
    return fileIsByteReversed ? __builtin_bswap32(value) : value;
}

// Each call inside the reserve advances position by one, so after PADDING zero bytes past size
// every further call sets the overrun mark instead.
u8 CodedStream::PastEnd() {
    // position counts the padding bytes read so far beyond size.
    if (position - size >= PADDING) {
        overran = true;
        return 0;
    }
    ++position;
    return 0;
}
