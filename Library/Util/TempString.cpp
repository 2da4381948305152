#include "Library/Util/TempString.h"

#include "Library/Memory/SmartHeap.h"
#include "Library/Util/String.h"
#include "Library/Util/StringOps.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace {

constexpr u32 COPY_ALL = 0x7FFFFFF;

}  // namespace

TempString::TempString(const TempString& other) { CopyFrom(other.string); }

TempString::TempString(const String& other) { CopyFrom(other.c_str()); }

TempString::TempString(const char* text) { CopyFrom(text); }

TempString::~TempString() { Free(); }

TempString& TempString::operator=(const char* text) {
    if (text != string) {
        CopyFrom(text);
    }
    return *this;
}

TempString& TempString::operator=(const TempString& other) {
    if (Compare(other.string) != 0) {
        CopyFrom(other.string);
    }
    return *this;
}

TempString& TempString::operator=(const String& other) {
    CopyFrom(other.c_str());
    return *this;
}

u32 TempString::GetLength() const { return string ? static_cast<u32>(std::strlen(string)) : 0; }

void TempString::Assign(const char* begin, const char* end) {
    if (!begin || end <= begin) {
        Clear();
        return;
    }
    CopyFrom(begin, static_cast<u32>(end - begin));
}

void TempString::Clear() {
    if (string) {
        string[0] = '\0';
    }
}

void TempString::Free() {
    Release(string);
    string = nullptr;
}

void TempString::Format(const char* format, ...) {
    char buffer[String::FORMAT_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    String::FormatBuffer(buffer, format, args);
    va_end(args);
    CopyFrom(buffer);
}

TempString TempString::Create(const char* format, ...) {
    char buffer[String::FORMAT_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    String::FormatBuffer(buffer, format, args);
    va_end(args);
    return TempString(buffer);
}

int TempString::Compare(const char* text) const { return StringOps::Compare(string, text); }

void TempString::ToLower() { StringOps::ToLower(string); }

int TempString::Find(const char* text, int startPos) const {
    return StringOps::Find(string, text, startPos);
}

int TempString::FindReverse(char c, int startPos) const {
    return StringOps::FindReverse(string, c, startPos);
}

// As String::Replace, the pieces of a rebuild being TempStrings themselves.
int TempString::Replace(const char* toBeReplaced, const char* replacement, int startPos,
                        bool allOccurances) {
    return StringOps::Replace(
        toBeReplaced, replacement, startPos, allOccurances,
        [this](const char* pattern, int pos) { return Find(pattern, pos); },
        [this](int pos, const char* text, int n) { std::memcpy(string + pos, text, n); },
        [this](int pos, int oldLength, const char* text) {
            TempString rebuilt = Left(pos);
            rebuilt.Append(text);
            rebuilt.Append(Right(static_cast<int>(GetLength()) - pos - oldLength).string);
            *this = rebuilt;
        });
}

TempString TempString::SubTempString(int start, int length) const {
    TempString result;
    if (StringOps::ClampSubRange(static_cast<int>(GetLength()), start, length)) {
        result.CopyFrom(string + start, static_cast<u32>(length));
    }
    return result;
}

TempString TempString::Left(int count) const { return SubTempString(0, count); }

TempString TempString::Right(int count) const {
    const int length = static_cast<int>(GetLength());
    count = std::min(count, length);
    return SubTempString(length - count, count);
}

// Always a new block for the combined text; the old one goes only after the copy, as the
// appended text may be (part of) it.
TempString& TempString::Append(const char* text) {
    if (!text) {
        return *this;
    }
    const u32 length = GetLength();
    const u32 textLength = static_cast<u32>(std::strlen(text));
    if (length == 0 && textLength == 0) {
        return *this;
    }
    char* block = AllocBlock(length + textLength + 1);
    std::memcpy(block, c_str(), length);
    std::memcpy(block + length, text, textLength);
    block[length + textLength] = '\0';
    Release(string);
    string = block;
    return *this;
}

void TempString::CopyFrom(const char* text) { CopyFrom(text, COPY_ALL); }

void TempString::CopyFrom(const char* text, u32 count) {
    if (!text || !*text) {
        Clear();
        return;
    }
    const u32 length = static_cast<u32>(strnlen(text, count));
    char* block = AllocBlock(length + 1);
    std::memcpy(block, text, length);
    block[length] = '\0';
    Release(string);
    string = block;
}

void TempString::CopyFrom(const char* text, u32 start, u32 count) {
    if (!text || start > std::strlen(text)) {
        Clear();
        return;
    }
    CopyFrom(text + start, count);
}

// Host decision: when the string heap's top end has no room, the block comes from the
// program heaps through the array allocator, so no text is lost.
char* TempString::AllocBlock(u32 bytes) {
    void* block = String::GetHeap()->AllocFromEnd(bytes, 0, 0);
    return block ? static_cast<char*>(block) : new char[bytes];
}

void TempString::Release(char* block) {
    if (!block) {
        return;
    }
    if (String::IsInStringHeap(block)) {
        String::GetHeap()->Free(block);
    } else {
        delete[] block;
    }
}

TempString operator+(const TempString& a, const TempString& b) {
    TempString result(a);
    result.Append(b.c_str());
    return result;
}
