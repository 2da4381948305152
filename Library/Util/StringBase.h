#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Util/StringOps.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

// What String and TempString share: the one pointer, null or the first character of a
// NUL-terminated text (a null text reads as the empty text), and every operation that only
// reads the text or hands a new one to the kind's own storage. Text, the kind itself, supplies
// that storage through CopyFrom(const char* text, u32 count).
template <typename Text>
class StringBase {
public:
    StringBase(const StringBase&) = delete;
    StringBase& operator=(const StringBase&) = delete;

    const char* c_str() const { return string ? string : ""; }
    u32 GetLength() const { return string ? static_cast<u32>(std::strlen(string)) : 0; }
    bool IsEmpty() const { return !string || string[0] == '\0'; }

    // Copies end - begin characters.
    void Assign(const char* begin, const char* end) {
        if (!begin || end <= begin) {
            Clear();
            return;
        }
        Self().CopyFrom(begin, static_cast<u32>(end - begin));
    }
    // Empties the text but keeps the storage (a null text stays null).
    void Clear() {
        if (string) {
            string[0] = '\0';
        }
    }

    // printf-style; the result is cut to 511 characters with a warning.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    static Text Create(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // -1, 0 or 1 in strcmp order; a null argument counts as empty.
    int Compare(const char* text) const { return StringOps::Compare(string, text); }
    // ASCII letters only; control characters and bytes above 127 stay as they are.
    void ToLower() { StringOps::ToLower(string); }
    // Character index of the match, or -1.
    int Find(const char* text, int startPos) const { return StringOps::Find(string, text, startPos); }
    int FindReverse(char c, int startPos) const { return StringOps::FindReverse(string, c, startPos); }

    Text Left(int count) const { return Piece(0, count); }
    Text Right(int count) const {
        const int length = static_cast<int>(GetLength());
        count = std::min(count, length);
        return Piece(length - count, count);
    }

    void CopyFrom(const char* text) { Self().CopyFrom(text, COPY_ALL); }
    void CopyFrom(const char* text, u32 start, u32 count) {
        if (!text || start > std::strlen(text)) {
            Clear();
            return;
        }
        Self().CopyFrom(text + start, count);
    }

protected:
    StringBase() = default;
    explicit StringBase(char* text) : string(text) {}
    ~StringBase() = default;

    // The characters from start on, at most length of them, clamped to the text.
    Text Piece(int start, int length) const {
        Text result;
        if (StringOps::ClampSubRange(static_cast<int>(GetLength()), start, length)) {
            result.CopyFrom(string + start, static_cast<u32>(length));
        }
        return result;
    }

    // The one-argument CopyFrom copies "everything".
    static constexpr u32 COPY_ALL = 0x7FFFFFF;

    char* string = nullptr;

private:
    Text& Self() { return static_cast<Text&>(*this); }
    void FormatList(const char* format, va_list args) __attribute__((format(printf, 2, 0))) {
        char buffer[StringOps::FORMAT_BUFFER_SIZE];
        StringOps::FormatBuffer(buffer, format, args);
        Self().CopyFrom(buffer);
    }
};

template <typename Text>
void StringBase<Text>::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatList(format, args);
    va_end(args);
}

template <typename Text>
Text StringBase<Text>::Create(const char* format, ...) {
    Text text;
    va_list args;
    va_start(args, format);
    text.FormatList(format, args);
    va_end(args);
    return text;
}
