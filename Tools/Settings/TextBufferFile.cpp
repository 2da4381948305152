/*
 * Keeps a file's contents in a string with a single position shared by reading and writing. Read
 * copies from the position, Write overwrites and extends, and Seek moves the position.
 */
#include "Tools/Settings/TextBufferFile.h"

#include <algorithm>
#include <cstring>

unsigned int TextBufferFile::Read(void* buffer, unsigned int length) {
    if (position >= text.size()) {
        return 0;
    }
    const std::size_t n = std::min<std::size_t>(length, text.size() - position);
    std::memcpy(buffer, text.data() + position, n);
    position += n;
    return static_cast<unsigned int>(n);
}

unsigned int TextBufferFile::Write(const void* buffer, unsigned int length) {
    if (position == text.size()) {
        text.append(static_cast<const char*>(buffer), length);  // the usual case: at the end
        position += length;
        return length;
    }
    // After a seek past the end, the gap is filled with NUL bytes before writing.
    if (position > text.size()) {
        text.resize(position, '\0');
    }
    // This overwrites up to length existing bytes and appends the rest; e.g. "abcdef" at position
    // 4 with "XYZ" replaces 2 bytes, giving "abcdXYZ".
    text.replace(position, std::min<std::size_t>(length, text.size() - position),
                 static_cast<const char*>(buffer), length);
    position += length;
    return length;
}

void TextBufferFile::Seek(unsigned int offset, int origin) {
    unsigned int target = 0;
    // When SeekTarget returns false, the position stays where it was.
    if (SeekTarget(Tell(), Length(), offset, origin, target)) {
        position = target;
    }
}
