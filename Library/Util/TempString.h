#pragma once
#include "Console/os/OSTypes.h"

class String;

// The short-lived twin of String, for text built and thrown away within one function. Its
// block (exactly length + 1 bytes, no header) comes from the top end of the string heap, away
// from the region where long-lived strings live, and is replaced on every change of length.
// A null text reads as the empty text.
class TempString {
public:
    TempString() = default;
    TempString(const TempString& other);
    TempString(TempString&& other) noexcept : string(other.string) { other.string = nullptr; }
    TempString(const String& other);
    TempString(const char* text);
    ~TempString();

    TempString& operator=(const char* text);
    TempString& operator=(const TempString& other);
    TempString& operator=(const String& other);
    TempString& operator+=(const char* text) { return Append(text); }

    const char* c_str() const { return string ? string : ""; }
    u32 GetLength() const;
    bool IsEmpty() const { return !string || string[0] == '\0'; }

    // Copies end - begin characters.
    void Assign(const char* begin, const char* end);
    // Empties the text but keeps the block (a null text stays null).
    void Clear();
    void Free();

    // printf-style; the result is cut to 511 characters with a warning.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    static TempString Create(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // -1, 0 or 1 in strcmp order; a null argument counts as empty.
    int Compare(const char* text) const;
    void ToLower();
    int Find(const char* text, int startPos) const;
    int FindReverse(char c, int startPos) const;
    // As String::Replace.
    int Replace(const char* toBeReplaced, const char* replacement, int startPos, bool allOccurances);

    TempString SubTempString(int start, int length) const;
    TempString Left(int count) const;
    TempString Right(int count) const;

    TempString& Append(const char* text);
    void CopyFrom(const char* text);
    void CopyFrom(const char* text, u32 count);
    void CopyFrom(const char* text, u32 start, u32 count);

private:
    // Exhaustion of the string heap falls back to the program heaps; Release tells the two
    // apart by address.
    static char* AllocBlock(u32 bytes);
    static void Release(char* block);

    char* string = nullptr;
};

TempString operator+(const TempString& a, const TempString& b);
