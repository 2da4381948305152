#include "Library/File/File.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// The first line end among the n characters at text, or text + n. The C library's scan takes
// many characters a step; every text file's lines pass here, most of a buffer beyond the line.
const char* FindLineEnd(const char* text, unsigned int n) {
    const char* feed = static_cast<const char*>(std::memchr(text, '\n', n));
    const unsigned int before = feed ? static_cast<unsigned int>(feed - text) : n;
    const char* ret = static_cast<const char*>(std::memchr(text, '\r', before));
    return ret ? ret : text + before;
}

}  // namespace

char* File::GetString(char* buffer, int bufLen) {
    if (buffer == nullptr || bufLen <= 0) {
        return buffer;
    }
    const unsigned int start = Tell();
    const unsigned int length = static_cast<unsigned int>(bufLen);
    const unsigned int n = std::min(Read(buffer, length), length);
    const LineExtent line = MeasureLine(buffer, n, length);
    buffer[line.length] = '\0';
    if (line.advance != n) {
        Seek(start + line.advance, SEEK_ORIGIN_START);
    }
    return buffer;
}

File::LineExtent File::MeasureLine(const char* window, unsigned int n, unsigned int length) {
    const char* const found = FindLineEnd(window, n);
    if (found != window + n) {
        const unsigned int i = static_cast<unsigned int>(found - window);
        const bool pair = i + 1 < n && IsLineEnd(window[i + 1]) && window[i + 1] != window[i];
        return {i, i + (pair ? 2u : 1u)};  // CR LF or LF CR: one line end
    }
    if (n < length) {
        return {n, n};
    }
    // A whole buffer without a line end: its last byte makes room for the terminator and is
    // read again by the next call.
    return {length - 1, length - 1};
}

void File::Print(const char* format, ...) {
    // Shared by every file: text writers and the log print from the main thread only.
    static char buffer[PRINT_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    const int formatted = std::vsnprintf(buffer, PRINT_LIMIT, format, args);
    va_end(args);
    if (formatted <= 0) {
        return;
    }
    // vsnprintf answers the length the whole text would have had; only what it stored is
    // written.
    const int stored = std::min(formatted, PRINT_LIMIT - 1);
    Write(buffer, static_cast<unsigned int>(stored));
}

bool File::SeekTarget(unsigned int position, unsigned int length, unsigned int offset, int origin,
                      unsigned int& target) {
    switch (origin) {
        case SEEK_ORIGIN_START:
            target = offset;
            return true;
        case SEEK_ORIGIN_CURRENT:
            target = position + offset;
            return true;
        case SEEK_ORIGIN_END:
            target = length + offset;
            return true;
        default:
            return false;
    }
}
