#include "Game/Hud/HudTextFormat.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Appends to a buffer, cutting at its end; the buffer always holds a terminated text.
class TextSink {
public:
    TextSink(char* out, size_t size) : out(out), size(size) {
        if (size > 0) {
            out[0] = '\0';
        }
    }
    void Append(const char* text, size_t length) {
        for (size_t i = 0; i < length && used + 1 < size; ++i) {
            out[used++] = text[i];
        }
        if (size > 0) {
            out[used] = '\0';
        }
    }
    void Append(const char* text) { Append(text, std::strlen(text)); }

private:
    char* out;
    size_t size;
    size_t used = 0;
};

const char* FindNoCase(const char* text, const char* token) {
    const size_t length = std::strlen(token);
    if (length == 0) {
        return nullptr;
    }
    for (const char* at = text; *at != '\0'; ++at) {
        size_t i = 0;
        while (i < length && at[i] != '\0' &&
               std::tolower(static_cast<unsigned char>(at[i])) == std::tolower(static_cast<unsigned char>(token[i]))) {
            ++i;
        }
        if (i == length) {
            return at;
        }
    }
    return nullptr;
}

// The length of an integer conversion starting at its '%' ("%-05d"), or 0 when it is not one.
// At most five flags, then a width and a precision of at most two digits each: no text asks
// for more, and a bounded conversion fits CONVERSION_ROOM and keeps its output small.
constexpr size_t MAX_FLAGS = 5;
constexpr size_t CONVERSION_ROOM = 16;

size_t IntegerConversionLength(const char* at) {
    size_t i = 1;
    while (i <= MAX_FLAGS && at[i] != '\0' && std::strchr("-+ 0#", at[i]) != nullptr) {
        ++i;
    }
    for (int digits = 0; digits < 2 && std::isdigit(static_cast<unsigned char>(at[i])); ++digits) {
        ++i;
    }
    if (at[i] == '.') {
        ++i;
        for (int digits = 0; digits < 2 && std::isdigit(static_cast<unsigned char>(at[i])); ++digits) {
            ++i;
        }
    }
    return at[i] == 'd' || at[i] == 'i' ? i + 1 : 0;
}

}  // namespace

void HudTextFormat::ReplaceFirstNoCase(const char* text, const char* token, const char* replacement, char* out,
                                       size_t size) {
    TextSink sink(out, size);
    const char* const found = FindNoCase(text, token);
    if (found == nullptr) {
        sink.Append(text);
        return;
    }
    sink.Append(text, static_cast<size_t>(found - text));
    sink.Append(replacement);
    sink.Append(found + std::strlen(token));
}

bool HudTextFormat::FormatIntegers(const char* text, const int* values, int count, char* out, size_t size) {
    TextSink sink(out, size);
    bool wellFormed = true;
    int next = 0;
    const char* at = text;
    while (*at != '\0') {
        if (*at != '%') {
            sink.Append(at++, 1);
            continue;
        }
        if (at[1] == '%') {
            sink.Append("%");
            at += 2;
            continue;
        }
        const size_t length = IntegerConversionLength(at);
        if (length == 0 || next >= count) {
            wellFormed = false;
            sink.Append(at++, 1);
            continue;
        }
        // Checked above: one integer conversion, so the value is the only argument it reads.
        char conversion[CONVERSION_ROOM];
        std::memcpy(conversion, at, length);
        conversion[length] = '\0';
        char number[128];
        std::snprintf(number, sizeof(number), conversion, values[next++]);
        sink.Append(number);
        at += length;
    }
    return wellFormed;
}
