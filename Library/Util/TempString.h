#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Util/StringBase.h"

class String;

// The short-lived twin of String, for text built and thrown away within one function. Its
// block (exactly length + 1 bytes, no header) comes from the top end of the string heap, away
// from the region where long-lived strings live, and is replaced on every change of length.
// A null text reads as the empty text.
class TempString : public StringBase<TempString> {
public:
    TempString() = default;
    TempString(const TempString& other);
    TempString(TempString&& other) noexcept : StringBase(other.string) { other.string = nullptr; }
    TempString(const String& other);
    TempString(const char* text);
    ~TempString();

    TempString& operator=(const char* text);
    TempString& operator=(const TempString& other);
    TempString& operator=(const String& other);
    TempString& operator+=(const char* text) { return Append(text); }

    void Free();

    // As String::Replace.
    int Replace(const char* toBeReplaced, const char* replacement, int startPos, bool allOccurances);

    TempString SubTempString(int start, int length) const { return Piece(start, length); }

    TempString& Append(const char* text);
    using StringBase::CopyFrom;
    void CopyFrom(const char* text, u32 count);

private:
    // Exhaustion of the string heap falls back to the program heaps; Release tells the two
    // apart by address.
    static char* AllocBlock(u32 bytes);
    static void Release(char* block);
};

TempString operator+(const TempString& a, const TempString& b);
