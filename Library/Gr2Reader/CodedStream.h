#pragma once
#include "Console/os/OSTypes.h"

// The coded bytes of a section as a decoder consumes them, front to back. A decoder reads a
// little ahead of the symbols it decodes, so a well-made stream may end just short of what is
// read: the few bytes the caller reserves behind it read as zeros (they are never touched).
// Reading beyond that reserve marks the stream overrun and yields zeros; the decoder checks the
// mark and fails the section.
class CodedStream {
public:
    // The bytes read as zeros behind the stored ones.
    static constexpr u32 PADDING = 4;

    CodedStream(const u8* bytes, u32 size) : bytes(bytes), size(size) {}

    u8 NextByte() {
        if (position < size) {
            return bytes[position++];
        }
        return PastEnd();
    }

    // Four bytes as a word in the file's byte order.
    u32 NextWord(bool fileIsByteReversed);

    bool Overran() const { return overran; }

private:
    u8 PastEnd();

    const u8* bytes;
    u32 size;
    u32 position = 0;
    bool overran = false;
};
