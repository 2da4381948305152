#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Util/String.h"

// Helpers on path text. A delimiter is "/" or the backslash; the helpers that split off a
// folder also stop at ":" (a device name).
class Filename {
public:
    static constexpr unsigned int CHANGE_EXT_BUFFER_SIZE = 256;

    // The text after the last "." of the whole string; empty without one.
    static String GetFilenameExt(const String& filename);
    // The name up to and including its last "." followed by newExt; a name without "." gets
    // "." and newExt appended. Cut to what the buffer holds, always terminated.
    static void ChangeFilenameExt(const char* filename, const char* newExt, char* buffer,
                                  unsigned int bufferSize);
    template <unsigned int N>
    static void ChangeFilenameExt(const char* filename, const char* newExt, char (&buffer)[N]) {
        ChangeFilenameExt(filename, newExt, buffer, N);
    }
    static String ChangeFilenameExt(const char* filename, const char* newExt);
    // Up to and including the last delimiter or ":"; empty without one or for null.
    static String GetFilenamePath(const char* filename);
    // The text before the last "."; empty without one.
    static String GetFilenameNoExt(const char* filename);
    // The text after the last delimiter or ":"; the whole name without one; empty for null.
    static String GetFilenameNoPath(const char* filename);
    // Appends "/" to a non-empty path that does not end with a delimiter.
    static void CheckTrailingPathDelimiter(String& path);
    static String IncludeTrailingPathDelimiter(const String& path);
    // A lower-case copy; the flag is not used.
    static String ConvertToPlatform(const String& filename, bool unused);
    // The platform twin of a common-data path: pcPath has "<CP>" replaced by "<PP>" and
    // "<LP>" by "<PLP>" (in any case) and is expanded; wiiPath is pcPath in lower case.
    static void ConvertCommonToPlatform(const String& filename, String& pcPath, String& wiiPath);
    // Trailing delimiters removed, then the text before the last delimiter or ":"; the
    // trimmed text without one.
    static String OneLevelUp(const String& path);
    // The path hash of the data archives: for each byte, the hash turns left by 7 bits and
    // takes an exclusive or with the byte, where a delimiter counts as a space, "A" to "Z"
    // as lower case, and bytes of 0x80 and more as negative (sign-extended) values.
    static u32 CalcHash(const char* path);

    static bool IsDelimiter(char c) { return c == '/' || c == '\\'; }
};
