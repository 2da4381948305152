#pragma once
#include "Console/os/OSTypes.h"

class ByteStream;

// A read-only table of strings addressed by 16-bit ids, as binary settings files store it
// first. The block, in the stream's byte order:
//   count (u32), textSize (u32), count offsets (u16) into the text area, then the text area
//   of textSize bytes holding NUL-terminated strings.
// Nothing is copied: the pool points into the stream's buffer and must not outlive it.
class StringPool {
public:
    StringPool();
    ~StringPool();
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;

    // Reads the block at the stream's position and moves the stream past it. A block that
    // does not fit in the stream, or whose text area does not end with a NUL, is reported as
    // an error: the pool is then empty and the stream where it was. Answers whether the block
    // was taken.
    bool Read(ByteStream* stream);
    // The string of an id, or null for an id out of range or one whose offset lies outside
    // the text area.
    const char* Find(i16 id) const;

    u32 GetCount() const { return idToOffsetSize; }

private:
    void Release();

    bool ownsData;
    char* stringBuffer;
    u32 stringBufferCapacity;
    u32 stringBufferSize;
    u16* idToOffset;
    u32 idToOffsetCapacity;
    u32 idToOffsetSize;
    // The offsets lie in the buffer in the file's byte order; they are swapped as they are
    // looked up, so the buffer is left as it was.
    bool swapOffsets;
};
