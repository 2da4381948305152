/*
 * Splits and rebuilds path text by scanning backwards for the last dot or separator, and computes
 * the hash the data archives index paths by. The split helpers share FindLast and Slice, and treat
 * a null name as empty through LengthOf. ChangeFilenameExt writes through AppendBounded into a
 * caller's buffer. ConvertCommonToPlatform is the one helper that reaches FileSystem, and it
 * expands with the shortcuts set at the time of the call.
 */
#include "Library/File/Filename.h"

#include "Library/File/FileSystem.h"

#include <bit>
#include <cstring>

namespace {

// A colon ends a folder part too, so "dev:file" splits after the colon; the extension helpers do
// not use this test.
bool IsPathSeparator(char c) {
    return Filename::IsDelimiter(c) || c == ':';
}

// The index of the last character that passes the test, or -1.
template <typename Test>
int FindLast(const char* text, int length, Test test) {
    for (int i = length - 1; i >= 0; --i) {
        if (test(text[i])) {
            return i;
        }
    }
    return -1;
}

int LengthOf(const char* text) {
    return text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
}

String Slice(const char* text, int start, int end) {
    String slice;
    slice.Assign(text + start, text + end);
    return slice;
}

// Appends as much of text as fits before the last byte of the buffer.
unsigned int AppendBounded(char* buffer, unsigned int used, unsigned int bufferSize,
                           const char* text, unsigned int length) {
    // Needs used to be at most bufferSize - 1, which each call keeps by returning no more than
    // that, so the last byte stays free for the terminator.
    const unsigned int room = bufferSize - 1 - used;
    const unsigned int count = length < room ? length : room;
    std::memcpy(buffer + used, text, count);
    return used + count;
}

}  // namespace

String Filename::GetFilenameExt(const String& filename) {
    const char* const text = filename.c_str();
    const int length = static_cast<int>(filename.GetLength());
    const int dot = FindLast(text, length, [](char c) { return c == '.'; });
    return dot < 0 ? String() : Slice(text, dot + 1, length);
}

void Filename::ChangeFilenameExt(const char* filename, const char* newExt, char* buffer,
                                 unsigned int bufferSize) {
    // Nothing is written when there is no byte for the terminator.
    if (buffer == nullptr || bufferSize == 0) {
        return;
    }
    const int length = LengthOf(filename);
    const int dot = FindLast(filename, length, [](char c) { return c == '.'; });
    // For "abc.txt", "dat" and an 8-byte buffer: "abc" (3), "." (4), then room 3 takes "dat" (7)
    // and the zero goes at 7; a 6-byte buffer ends as "abc.d". A name without a dot is copied
    // whole.
    unsigned int used = 0;
    if (length > 0) {
        used = AppendBounded(buffer, used, bufferSize, filename,
                             static_cast<unsigned int>(dot < 0 ? length : dot));
    }
    used = AppendBounded(buffer, used, bufferSize, ".", 1);
    if (newExt != nullptr) {
        used = AppendBounded(buffer, used, bufferSize, newExt, std::strlen(newExt));
    }
    buffer[used] = '\0';
}

String Filename::ChangeFilenameExt(const char* filename, const char* newExt) {
    // Results longer than CHANGE_EXT_BUFFER_SIZE - 1 characters come back cut.
    char buffer[CHANGE_EXT_BUFFER_SIZE];
    ChangeFilenameExt(filename, newExt, buffer);
    return String(buffer);
}

String Filename::GetFilenamePath(const char* filename) {
    const int separator = FindLast(filename, LengthOf(filename), IsPathSeparator);
    // The separator is kept: "data/x.bin" gives "data/", "dev:x" gives "dev:".
    return separator < 0 ? String() : Slice(filename, 0, separator + 1);
}

String Filename::GetFilenameNoExt(const char* filename) {
    const int dot = FindLast(filename, LengthOf(filename), [](char c) { return c == '.'; });
    return dot < 0 ? String() : Slice(filename, 0, dot);
}

String Filename::GetFilenameNoPath(const char* filename) {
    const int length = LengthOf(filename);
    const int separator = FindLast(filename, length, IsPathSeparator);
    // With no separator, separator + 1 is 0 and the whole name is returned.
    return length == 0 ? String() : Slice(filename, separator + 1, length);
}

void Filename::CheckTrailingPathDelimiter(String& path) {
    const u32 length = path.GetLength();
    // An empty path stays empty; it never becomes "/".
    if (length > 0 && !IsDelimiter(path.c_str()[length - 1])) {
        path.Append("/");
    }
}

String Filename::IncludeTrailingPathDelimiter(const String& path) {
    String copy(path);
    CheckTrailingPathDelimiter(copy);
    return copy;
}

String Filename::ConvertToPlatform(const String& filename, bool) {
    String lower(filename);
    lower.ToLower();
    return lower;
}

void Filename::ConvertCommonToPlatform(const String& filename, String& pcPath, String& wiiPath) {
    String platform(filename);
    platform.ReplaceNoCase("<CP>", "<PP>", 0, true);
    platform.ReplaceNoCase("<LP>", "<PLP>", 0, true);
    pcPath = FileSystem::Instance()->DecodePath(platform.c_str());
    wiiPath = ConvertToPlatform(pcPath, false);
}

String Filename::OneLevelUp(const String& path) {
    const char* const text = path.c_str();
    int length = static_cast<int>(path.GetLength());
    // "a/b/c/" trims to "a/b/c" and its last separator is at 3, giving "a/b"; "c/" trims to "c"
    // and, with no separator, stays "c".
    while (length > 0 && IsDelimiter(text[length - 1])) {
        --length;
    }
    const int separator = FindLast(text, length, IsPathSeparator);
    return Slice(text, 0, separator < 0 ? length : separator);
}

u32 Filename::CalcHash(const char* path) {
    u32 hash = 0;
    if (path == nullptr) {
        return hash;
    }
    for (const char* c = path; *c != '\0'; ++c) {
        // Bytes of 0x80 and more enter sign-extended, as the archives were built.
        s32 value = static_cast<signed char>(*c);
        // A delimiter is hashed as a space, so "/" and "\\" give the same hash.
        if (IsDelimiter(*c)) {
            value = ' ';
        } else if (value >= 'A' && value <= 'Z') {
            value += 'a' - 'A';
        }
        // For "A/": "a" gives 0x61; then rotl(0x61, 7) = 0x3080, and the space 0x20 makes 0x30A0.
        hash = std::rotl(hash, 7) ^ static_cast<u32>(value);
    }
    return hash;
}
