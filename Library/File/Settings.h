#pragma once
#include "Library/Util/String.h"
#include "Library/Util/StringTokenizer.h"

#include <string_view>
#include <vector>

class File;

// A plain text file of keyed lines in named sections, as the font info files are written:
//
//   # a comment (only with "#" in the very first column)
//   SECTION Info
//   size 32
//   ENDSECTION
//
// An entry's first token (spaces and tabs split) is its key, the rest its values. Keys,
// section names and the words SECTION and ENDSECTION compare without regard to case.
// Sections do not nest.
class Settings {
public:
    // The longest line read, in characters; a longer one arrives as several lines.
    static constexpr int MAX_LINE_LENGTH = 255;

    Settings() = default;

    // Appends the file's lines to those already held. False, with a report, when the file
    // cannot be opened.
    bool Load(const char* fileName);
    // Appends the lines of a file already open (one in memory, say), from its current
    // position; the file stays open.
    void Read(File& file);

    // The first entry with the key inside the named section, or anywhere when section is null.
    bool GetLine(String& line, const char* key, const char* section) const;
    // The section's entry number index (0: the first entry after its SECTION line).
    bool GetLine(String& line, const char* section, int index) const;
    bool HasLine(const char* key, const char* section) const;
    // The entry's tokens, its key first; none when it is absent.
    StringTokenizer GetTokens(const char* key, const char* section) const;

    // The entry's first value: the empty text, 0 and false when it is absent.
    String GetString(const char* key, const char* section) const;
    float GetFloat(const char* key, const char* section) const;
    bool GetBool(const char* key, const char* section) const;

    const String& GetFileName() const { return fileName; }
    const std::vector<String>& GetLines() const { return settings; }

private:
    // Walks the held entries, keeping track of the asked section (none: every entry counts),
    // and answers the first entry for which visit answers true.
    template <typename Visit>
    const String* FindEntry(const char* section, Visit visit) const;
    // The held entry line with the key, or null.
    const String* FindKey(const char* key, const char* section) const;
    // The entry's first value where it lies in the held line; empty when there is none.
    std::string_view FirstValue(const char* key, const char* section) const;

    String fileName;
    std::vector<String> settings;
};
