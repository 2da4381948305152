#include "Library/Util/String.h"

#include "Console/os/OSReport.h"
#include "Library/Memory/SmartHeap.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Util/StringOps.h"
#include "Library/Util/TempString.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

SmartHeap* String::heap = nullptr;
bool String::isInVAZ = true;

namespace {

// Where a block came from; kept in the low two bits of its header.
enum AllocClass : u32 {
    ALLOC_CLASS_STARTUP = 0,
    ALLOC_CLASS_PROGRAM = 1,
    ALLOC_CLASS_END = 2,
    ALLOC_CLASS_POOL = 3,
};

constexpr u32 HEADER_SIZE = 2;
// The header keeps the allocation size in 14 bits.
constexpr u32 MAX_ALLOC_SIZE = 0x3FFF;
// The largest pool-class block is also a multiple of 4.
constexpr u32 MAX_POOL_ALLOC_SIZE = MAX_ALLOC_SIZE & ~3u;

constexpr u32 STRING_HEAP_INDEX = 2;
constexpr u32 STRING_HEAP_SIZE = 0xD0000;
constexpr u32 STRING_HEAP_ALIGNMENT = 4;

// The string heap. Start-up strings are packed from its low end with first fit, switched on
// for that one allocation under the heap's own lock, so that no other thread's allocation
// runs with the changed strategy.
class StringPoolHeap final : public SmartHeap {
public:
    using SmartHeap::SmartHeap;

    void* AllocFirstFit(u32 size) {
        ScopedLock guard(lock);
        const bool wasFindBest = findBest;
        findBest = false;
        void* block = AllocDirect(size);
        findBest = wasFindBest;
        return block;
    }
};

alignas(32) u8 stringHeapBuffer[STRING_HEAP_SIZE];
// The string heap is built in place and never destroyed: strings in objects that outlive
// every other static (and strings freed during exit) still find it.
alignas(StringPoolHeap) u8 stringHeapStorage[sizeof(StringPoolHeap)];

// Blocks from the string heap are 4-aligned (pool elements sit at 4 mod 8) and those of the
// program heaps 8-aligned: the u16 header in front of the text is always aligned.
u16* HeaderOf(char* text) { return reinterpret_cast<u16*>(text) - 1; }

u32 PoolAllocSize(u32 size) {
    static constexpr u32 POOL_SIZES[] = {8, 16, 32, 64, 96, 128};
    for (u32 poolSize : POOL_SIZES) {
        if (size <= poolSize) {
            return poolSize;
        }
    }
    return (size + 3) & ~3u;
}

// The thread's direction and hint decide first; then whether the program is starting up.
AllocClass ChooseAllocClass() {
    if (GetCurrentHeapAllocDirection() == HEAPALLOC_DIRECTION_RIGHT) {
        return ALLOC_CLASS_END;
    }
    const HeapHint hint = GetCurrentHint();
    if (hint == HEAPHINT_MEM1_TEMP || hint == HEAPHINT_MEM1) {
        return ALLOC_CLASS_PROGRAM;
    }
    return String::isInVAZ ? ALLOC_CLASS_STARTUP : ALLOC_CLASS_POOL;
}

void* AllocFromStringHeap(AllocClass allocClass, u32 size) {
    SmartHeap* stringHeap = String::GetHeap();
    switch (allocClass) {
        case ALLOC_CLASS_STARTUP:
            return static_cast<StringPoolHeap*>(stringHeap)->AllocFirstFit(size);
        case ALLOC_CLASS_END:
            return stringHeap->AllocFromEnd(size, 0, 0);
        case ALLOC_CLASS_POOL:
            return stringHeap->AllocWithKnownSize(size);
        case ALLOC_CLASS_PROGRAM:
            break;
    }
    return nullptr;
}

int FindNoCaseIn(const char* text, const char* s, int startPos) {
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    if (!text || !s || !*s || startPos < 0 || startPos >= length) {
        return -1;
    }
    const int sLength = static_cast<int>(std::strlen(s));
    const char first = StringOps::ToLower(s[0]);
    for (int p = startPos; p <= length - sLength; ++p) {
        if (StringOps::ToLower(text[p]) == first && strncasecmp(text + p, s, sLength) == 0) {
            return p;
        }
    }
    return -1;
}

}  // namespace

String::String(const String& other) : StringBase() { CopyFrom(other.string); }

String::String(const TempString& other) { CopyFrom(other.c_str()); }

String::String(const char* text) { CopyFrom(text); }

String::String(int value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    CopyFrom(text);
}

// v = floor(value * 10^digits + 0.5) as a 32-bit integer, its digits padded to digits + 1 and
// the point set before the last `digits` of them. Negative values keep their sign in front
// (-0.5 with one digit is -0.5); no digits gives the rounded integer without a point.
String::String(float value, int digits) {
    digits = std::clamp(digits, 0, 20);
    float scale = 1.0f;
    for (int i = 0; i < digits; ++i) {
        scale *= 10.0f;
    }
    const float scaled = std::floor(value * scale + 0.5f);
    i64 v = 0;
    if (scaled == scaled) {  // NaN reads as 0
        v = static_cast<i64>(std::clamp(scaled, static_cast<float>(INT_MIN), 2147483520.0f));
    }
    char magnitude[24];
    std::snprintf(magnitude, sizeof(magnitude), "%lld", static_cast<long long>(v < 0 ? -v : v));
    const int magnitudeDigits = static_cast<int>(std::strlen(magnitude));
    const int zeros = std::max(0, digits + 1 - magnitudeDigits);
    const int integerDigits = zeros + magnitudeDigits - digits;
    // sign, at most 21 digits, point, terminator
    char text[32];
    char* out = text;
    if (v < 0) {
        *out++ = '-';
    }
    for (int i = 0; i < zeros + magnitudeDigits; ++i) {
        if (i == integerDigits) {
            *out++ = '.';
        }
        *out++ = i < zeros ? '0' : magnitude[i - zeros];
    }
    *out = '\0';
    CopyFrom(text);
}

String::~String() { Free(); }

String& String::operator=(const char* text) {
    if (text != string) {
        CopyFrom(text);
    }
    return *this;
}

String& String::operator=(const String& other) {
    if (other.string != string) {
        CopyFrom(other.string);
    }
    return *this;
}

String& String::operator=(String&& other) noexcept {
    if (this != &other) {
        Free();
        string = other.string;
        other.string = nullptr;
    }
    return *this;
}

String& String::operator=(const TempString& other) {
    CopyFrom(other.c_str());
    return *this;
}

u32 String::GetAllocSize() const { return string ? *HeaderOf(string) >> 2 : 0; }

u32 String::GetAllocClass() const { return string ? *HeaderOf(string) & 3 : 0; }

u32 String::GetCapacity() const { return string ? GetAllocSize() - HEADER_SIZE : 0; }

void String::Free() {
    FreeBlock(string);
    string = nullptr;
}

int String::CompareNoCase(const char* text) const {
    const int result = strcasecmp(c_str(), text ? text : "");
    return (result > 0) - (result < 0);
}

bool String::StartsWith(const char* prefix) const {
    if (!prefix) {
        return false;
    }
    const std::size_t length = std::strlen(prefix);
    return length <= GetLength() && std::strncmp(c_str(), prefix, length) == 0;
}

bool String::StartsWithNoCase(const char* prefix) const {
    if (!prefix) {
        return false;
    }
    const std::size_t length = std::strlen(prefix);
    return length <= GetLength() && strncasecmp(c_str(), prefix, length) == 0;
}

bool String::EndsWith(const char* suffix) const {
    if (!string || !suffix) {
        return false;
    }
    const u32 length = GetLength();
    const u32 suffixLength = static_cast<u32>(std::strlen(suffix));
    return suffixLength <= length && std::strcmp(string + length - suffixLength, suffix) == 0;
}

bool String::EndsWithNoCase(const char* suffix) const {
    if (!string || !suffix) {
        return false;
    }
    const u32 length = GetLength();
    const u32 suffixLength = static_cast<u32>(std::strlen(suffix));
    return suffixLength <= length && strcasecmp(string + length - suffixLength, suffix) == 0;
}

u32 String::CalcHash(const char* text) {
    u32 hash = 5381;
    if (!text || !*text) {
        return hash;
    }
    hash = hash * 33 + static_cast<u32>(static_cast<s32>(static_cast<s8>(text[0])));
    for (const char* p = text; *p; ++p) {
        hash = hash * 33 + static_cast<u32>(static_cast<s32>(static_cast<s8>(*p)));
    }
    return hash;
}

int String::Find(char c, int startPos) const {
    if (!string || startPos < 0) {
        return -1;
    }
    const int length = static_cast<int>(GetLength());
    for (int i = startPos; i < length; ++i) {
        if (string[i] == c) {
            return i;
        }
    }
    return -1;
}

int String::FindNoCase(const char* text, int startPos) const {
    return FindNoCaseIn(string, text, startPos);
}

int String::FindReverse(const char* text, int /*unused*/) const {
    if (!string || !text) {
        return -1;
    }
    const std::size_t textLength = std::strlen(text);
    for (int i = static_cast<int>(GetLength()) - 1; i >= 0; --i) {
        if (std::strncmp(string + i, text, textLength) == 0) {
            return i;
        }
    }
    return -1;
}

int String::FindLastOf(const char* occurances, int /*unused*/) const {
    if (!string || !occurances) {
        return -1;
    }
    for (int i = static_cast<int>(GetLength()) - 1; i >= 0; --i) {
        if (std::strchr(occurances, string[i])) {
            return i;
        }
    }
    return -1;
}

int String::Replace(const char* toBeReplaced, const char* replacement, int startPos,
                    bool allOccurances) {
    return ReplaceWith(&String::Find, toBeReplaced, replacement, startPos, allOccurances);
}

int String::ReplaceNoCase(const char* toBeReplaced, const char* replacement, int startPos,
                          bool allOccurances) {
    return ReplaceWith(&String::FindNoCase, toBeReplaced, replacement, startPos, allOccurances);
}

int String::ReplaceWith(int (String::*find)(const char*, int) const, const char* toBeReplaced,
                        const char* replacement, int startPos, bool allOccurances) {
    return StringOps::Replace(
        toBeReplaced, replacement, startPos, allOccurances,
        [this, find](const char* pattern, int pos) { return (this->*find)(pattern, pos); },
        [this](int pos, const char* text, int n) { std::memcpy(string + pos, text, n); },
        [this](int pos, int oldLength, const char* text) {
            // The pieces are thrown away at once: they go to the program heaps, not the
            // string heap.
            PushHint(HEAPHINT_MEM1_TEMP, false);
            String rebuilt = Left(pos);
            rebuilt.Append(text);
            rebuilt.Append(Right(static_cast<int>(GetLength()) - pos - oldLength).c_str());
            PopHint();
            *this = rebuilt;
        });
}

void String::Trim(const char* occurances) {
    if (!string || !occurances) {
        return;
    }
    u32 start = 0;
    while (string[start] && std::strchr(occurances, string[start])) {
        ++start;
    }
    u32 end = GetLength();
    while (end > start && std::strchr(occurances, string[end - 1])) {
        --end;
    }
    std::memmove(string, string + start, end - start);
    string[end - start] = '\0';
}

void String::TrimRight(const char* occurances) {
    if (!string || !occurances) {
        return;
    }
    u32 end = GetLength();
    while (end > 0 && std::strchr(occurances, string[end - 1])) {
        --end;
    }
    string[end] = '\0';
}

void String::EraseLeft(int count) {
    const int length = static_cast<int>(GetLength());
    if (count > length) {
        Clear();
    } else if (count > 0) {
        std::memmove(string, string + count, length - count + 1);
    }
}

void String::EraseRight(int count) {
    const int length = static_cast<int>(GetLength());
    if (count > length) {
        Clear();
    } else if (count > 0) {
        string[length - count] = '\0';
    }
}

void String::ToUpper() { StringOps::ToUpper(string); }

// The old text may be (part of) the appended one: it is freed only after the copy.
String& String::Append(const char* text) {
    if (!text) {
        return *this;
    }
    const u32 length = GetLength();
    const u32 textLength = static_cast<u32>(std::strlen(text));
    if (length == 0 && textLength == 0) {
        return *this;
    }
    u32 total = length + textLength;
    if (GetCapacity() > total) {
        std::memmove(string + length, text, textLength);
        string[total] = '\0';
        return *this;
    }
    char* old = string;
    total = Alloc(total);
    const u32 kept = std::min(length, total);
    if (kept > 0) {
        std::memcpy(string, old, kept);
    }
    std::memcpy(string + kept, text, total - kept);
    string[total] = '\0';
    FreeBlock(old);
    return *this;
}

// The source may lie in the own text: a new block is taken (and the old one freed) only when
// the text does not fit, which a piece of the own text always does.
void String::CopyFrom(const char* text, u32 count) {
    if (!text || !*text) {
        Clear();
        return;
    }
    u32 length = static_cast<u32>(strnlen(text, count));
    if (string && GetCapacity() > length) {
        std::memmove(string, text, length);
        string[length] = '\0';
        return;
    }
    char* old = string;
    length = Alloc(length);
    std::memcpy(string, text, length);
    string[length] = '\0';
    FreeBlock(old);
}

// An empty separator cannot split anything: the whole text is the one piece.
void String::Tokenize(const String& separator, std::vector<String>& tokens) const {
    const int separatorLength = static_cast<int>(separator.GetLength());
    const int length = static_cast<int>(GetLength());
    int pos = 0;
    if (separatorLength > 0) {
        for (int found = Find(separator.string, pos); found >= 0;
             found = Find(separator.string, pos)) {
            tokens.push_back(SubString(pos, found - pos));
            pos = found + separatorLength;
        }
    }
    tokens.push_back(SubString(pos, length - pos));
}

int String::ParseInt(bool* success) const {
    int value = 0;
    const bool converted = std::sscanf(c_str(), "%d", &value) == 1;
    if (success) {
        *success = converted;
    }
    return converted ? value : 0;
}

float String::ParseFloat() const {
    float value = 0.0f;
    return std::sscanf(c_str(), "%f", &value) == 1 ? value : 0.0f;
}

bool String::ParseBool() const { return CompareNoCase("true") == 0; }

SmartHeap* String::GetHeap() {
    static SmartHeap* const created = AllocStringPoolHeap();
    return created;
}

bool String::IsInStringHeap(const void* p) {
    const u8* address = static_cast<const u8*>(p);
    return address >= stringHeapBuffer && address < stringHeapBuffer + STRING_HEAP_SIZE;
}

SmartHeap* String::AllocStringPoolHeap() {
    heap = new (stringHeapStorage)
        StringPoolHeap(STRING_HEAP_INDEX, stringHeapBuffer, STRING_HEAP_SIZE, STRING_HEAP_ALIGNMENT,
                  "StringPool", Heap::DUMP_STRING_DATA, true, false);
    return heap;
}

// A block for n characters (n + 1 bytes behind the header), by the calling thread's rules.
// Host decisions:
// - A block must stay below 16,384 bytes for its header: a longer text is cut to the longest
//   that fits, with a warning.
// - When the string heap is exhausted, the block comes from the program heaps (class 1)
//   instead, so no text is lost; those never fail (running out stops the console).
u32 String::Alloc(u32 n) {
    const AllocClass allocClass = ChooseAllocClass();
    const u32 limit = allocClass == ALLOC_CLASS_POOL ? MAX_POOL_ALLOC_SIZE : MAX_ALLOC_SIZE;
    const u32 maxCharacters = limit - HEADER_SIZE - 1;
    if (n > maxCharacters) {
        OSReportProgramWarning("String of %u characters does not fit its storage, cut to %u\n",
                               n, maxCharacters);
        n = maxCharacters;
    }
    u32 size = n + 1 + HEADER_SIZE;
    if (allocClass == ALLOC_CLASS_POOL) {
        size = PoolAllocSize(size);
    }
    u32 finalClass = allocClass;
    void* block = AllocFromStringHeap(allocClass, size);
    if (!block) {
        size = n + 1 + HEADER_SIZE;
        finalClass = ALLOC_CLASS_PROGRAM;
        block = new u8[size];
    }
    string = static_cast<char*>(block) + HEADER_SIZE;
    *HeaderOf(string) = static_cast<u16>(size * 4 + finalClass);
    return n;
}

void String::FreeBlock(char* text) {
    if (!text) {
        return;
    }
    const u16 header = *HeaderOf(text);
    void* block = HeaderOf(text);
    switch (header & 3) {
        case ALLOC_CLASS_STARTUP:
            GetHeap()->FreeDirect(block);
            break;
        case ALLOC_CLASS_PROGRAM:
            delete[] static_cast<u8*>(block);
            break;
        case ALLOC_CLASS_END:
            GetHeap()->Free(block);
            break;
        case ALLOC_CLASS_POOL:
            GetHeap()->FreeWithKnownSize(block, header >> 2);
            break;
    }
}

String operator+(const String& a, const String& b) {
    String result(a);
    result.Append(b.c_str());
    return result;
}
