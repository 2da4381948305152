/*
 * Serves reads by copying from the caller's buffer and clamps each read at the buffer's end.
 */
#include "Library/Gr2Reader/Gr2MemoryReader.h"

#include <algorithm>
#include <cstring>

u32 Gr2MemoryReader::ReadAtMost(u32 position, u32 count, void* buffer) {
    if (count == 0 || position >= size) {
        return 0;
    }
    const std::size_t length = std::min<std::size_t>(count, size - position);
    std::memcpy(buffer, data + position, length);
    return static_cast<u32>(length);
}
