#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Util/StringBase.h"

#include <vector>

class SmartHeap;
class TempString;

// The text type of the whole program: one pointer, null or the first character of a
// NUL-terminated text. A null string reads as the empty text everywhere.
//
// The text lives in a storage block that starts with a 16-bit header just before the first
// character: allocation size (whole block, header included) x 4 + allocation class. The class
// says where the block came from and so how it goes back:
//   0  string heap, plain first-fit allocation while the program starts up (isInVAZ)
//   1  the program heaps, through the global array allocator
//   2  string heap, from its top end (the thread allocates to the right)
//   3  string heap, size-class pools or heap, with the size kept in the header
// The header holds the size in 14 bits, so a block stays below 16,384 bytes: a longer text is
// cut to the longest that fits, with a warning. Copies never share storage, and storage only
// grows, to exactly what is needed (pool classes aside).
class String : public StringBase<String> {
public:
    String() = default;
    String(const String& other);
    String(String&& other) noexcept : StringBase(other.string) { other.string = nullptr; }
    String(const TempString& other);
    String(const char* text);
    // Decimal text of the value.
    explicit String(int value);
    // value rounded to digits places after the point: String(2.345f, 2) is 2.35.
    String(float value, int digits);
    ~String();

    String& operator=(const char* text);
    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;
    String& operator=(const TempString& other);
    String& operator+=(const char* text) { return Append(text); }

    // Bytes for characters and terminator in the current block; 0 without one.
    u32 GetCapacity() const;
    // Size of the whole storage block and its class, as the header gives them; 0 without one.
    u32 GetAllocSize() const;
    u32 GetAllocClass() const;

    // Gives the storage back; the string becomes null.
    void Free();

    int CompareNoCase(const char* text) const;
    bool StartsWith(const char* prefix) const;
    bool StartsWithNoCase(const char* prefix) const;
    bool EndsWith(const char* suffix) const;
    bool EndsWithNoCase(const char* suffix) const;

    // Hash of the tables keyed by text: h = 5381, then h = h * 33 + c for the signed
    // characters c0, c0, c1, ..., the first one entering twice.
    u32 CalcHash() const { return CalcHash(string); }
    static u32 CalcHash(const char* text);

    // Character index of the match, or -1.
    using StringBase::Find;
    int Find(char c, int startPos) const;
    int FindNoCase(const char* text, int startPos) const;
    using StringBase::FindReverse;
    int FindReverse(const char* text, int unused) const;
    int FindLastOf(const char* occurances, int unused) const;

    // Replaces the first match at or after startPos, or every one. Answers -1 when the last
    // search found nothing, otherwise the position behind the last replacement.
    int Replace(const char* toBeReplaced, const char* replacement, int startPos, bool allOccurances);
    int ReplaceNoCase(const char* toBeReplaced, const char* replacement, int startPos,
                      bool allOccurances);

    String SubString(int start, int length) const { return Piece(start, length); }
    void Trim(const char* occurances);
    void TrimRight(const char* occurances);
    void EraseLeft(int count);
    void EraseRight(int count);
    // ASCII letters only; control characters and bytes above 127 stay as they are.
    void ToUpper();

    String& Append(const char* text);
    using StringBase::CopyFrom;
    void CopyFrom(const char* text, u32 count);
    // Appends the pieces between the separators, the one after the last included.
    void Tokenize(const String& separator, std::vector<String>& tokens) const;

    // scanf "%d"; success tells whether a value was read (0 when none was).
    int ParseInt(bool* success) const;
    float ParseFloat() const;
    // True exactly for "true" in any case.
    bool ParseBool() const;

    static SmartHeap* GetHeap();
    // Whether p lies in the string heap's memory.
    static bool IsInStringHeap(const void* p);

    // True while the program starts up; strings made then are packed at the string heap's
    // low end. The program object clears it at the end of start-up.
    static bool isInVAZ;

private:
    static SmartHeap* AllocStringPoolHeap();
    // Storage for at least n characters by the calling thread's rules; returns the number of
    // characters that fit (n unless the header's limit cut it).
    u32 Alloc(u32 n);
    int ReplaceWith(int (String::*find)(const char*, int) const, const char* toBeReplaced,
                    const char* replacement, int startPos, bool allOccurances);
    static void FreeBlock(char* text);

    static SmartHeap* heap;
};

String operator+(const String& a, const String& b);
// Text equality (the hash tables' key test); a null string equals the empty text.
inline bool operator==(const String& a, const String& b) { return a.Compare(b.c_str()) == 0; }
inline bool operator==(const String& a, const char* b) { return a.Compare(b) == 0; }
