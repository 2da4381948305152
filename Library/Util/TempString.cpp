#include "Library/Util/TempString.h"

#include "Library/Memory/SmartHeap.h"
#include "Library/Util/String.h"
#include "Library/Util/StringOps.h"

#include <cstring>

TempString::TempString(const TempString& other) : StringBase() { CopyFrom(other.string); }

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

void TempString::Free() {
    Release(string);
    string = nullptr;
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
