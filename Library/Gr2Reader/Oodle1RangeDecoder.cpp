#include "Library/Gr2Reader/Oodle1RangeDecoder.h"

Oodle1RangeDecoder::Oodle1RangeDecoder(const u8* bytes, u32 size, bool) : stream(bytes, size) {
    // The stream is a plain byte sequence, the same in either byte order.
    const u32 first = stream.NextByte();
    value = first >> 1;
    spare = first & 1;
    range = 128;
}
