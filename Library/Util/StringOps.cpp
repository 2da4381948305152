/*
 * Implements the StringOps routines: formatting into a fixed buffer that is cut and reported on
 * overflow, comparison, forward and backward search, ASCII case change and substring clamping.
 * Each works in place on the pointers it is given and allocates nothing.
 */
#include "Library/Util/StringOps.h"

#include "Console/os/OSReport.h"

#include <cstdio>
#include <cstring>

namespace {

// Set while the warning of an overlong Format is reported, in case reporting formats again.
thread_local bool reportingTooLong = false;

}  // namespace

namespace StringOps {

void FormatBuffer(char* buffer, const char* format, va_list args) {
    // Leaves a valid empty text should vsnprintf fail before writing anything.
    buffer[0] = '\0';
    const int written = std::vsnprintf(buffer, FORMAT_BUFFER_SIZE, format, args);
    // vsnprintf answers the length the whole output needs, so 512 or more means it was cut.
    if (written >= 0 && written < FORMAT_BUFFER_SIZE) {
        return;
    }
    buffer[FORMAT_BUFFER_SIZE - 1] = '\0';
    if (!reportingTooLong) {
        reportingTooLong = true;
        OSReportProgramWarning("String too long: %s\n", buffer);
        reportingTooLong = false;
    }
}

int Compare(const char* a, const char* b) {
    const int result = std::strcmp(a ? a : "", b ? b : "");
    // Turns any strcmp result into its sign: -7 becomes -1.
    return (result > 0) - (result < 0);
}

int Find(const char* text, const char* s, int startPos) {
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    if (!s || startPos < 0 || startPos >= length) {
        return -1;
    }
    const char* match = std::strstr(text + startPos, s);
    return match ? static_cast<int>(match - text) : -1;
}

int FindReverse(const char* text, char c, int startPos) {
    if (!text || startPos < 1) {
        return -1;
    }
    const int length = static_cast<int>(std::strlen(text));
    // For "abc" and startPos 9, the scan starts at index 2.
    for (int i = startPos > length ? length - 1 : startPos; i >= 0; --i) {
        if (text[i] == c) {
            return i;
        }
    }
    return -1;
}

void ToUpper(char* text) {
    for (char* p = text; p && *p; ++p) {
        if (*p >= 'a' && *p <= 'z') {
            *p = static_cast<char>(*p - 'a' + 'A');
        }
    }
}

char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void ToLower(char* text) {
    for (char* p = text; p && *p; ++p) {
        *p = ToLower(*p);
    }
}

bool ClampSubRange(int textLength, int& start, int& length) {
    if (length <= 0 || start >= textLength) {
        return false;
    }
    if (start < 0) {
        // For textLength 5, start -2 and length 4, length becomes 2 and start 0, so characters 0
        // and 1 are taken.
        length += start;
        start = 0;
    }
    length = length < textLength - start ? length : textLength - start;
    return length > 0;
}

}  // namespace StringOps
