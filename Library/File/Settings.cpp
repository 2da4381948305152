/*
 * Holds a settings file as its raw text lines and answers every lookup by scanning them again.
 * Load and Read only append lines. Each query goes through FindEntry, which tracks whether the
 * scan is inside the asked section and hands each entry line, with its first token, to a visitor
 * that decides the match. The typed getters read the entry's first value where it lies in the held
 * line.
 */
#include "Library/File/Settings.h"

#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr const char* DELIMITERS = " \t";

bool IsComment(const char* line) { return line[0] == '#'; }

// Points just past the token inside the held line, so the next FirstToken call starts scanning
// after it.
const char* After(std::string_view token) { return token.data() + token.size(); }

// Compared as a whole token without regard to case.
bool IsWord(std::string_view token, const char* word) {
    // The length test is needed because strncasecmp stops after token.size() characters, so
    // without it the token "size" would match the word "sizes". The token lies inside a longer
    // line with nothing ending it, so the compare must be bounded.
    return std::strlen(word) == token.size() &&
           strncasecmp(token.data(), word, token.size()) == 0;
}

}  // namespace

bool Settings::Load(const char* name) {
    // The name is kept even when the open fails.
    fileName = name;
    FileSystem* fileSystem = FileSystem::Instance();
    File* file = fileSystem->OpenReadAscii(name, FileSystem::OPEN_STANDARD);
    if (!file) {
        Error("Settings::Load could not open file <%s>\n", name ? name : "");
        return false;
    }
    Read(*file);
    fileSystem->Close(file);
    return true;
}

void Settings::Read(File& file) {
    char buffer[MAX_LINE_LENGTH + 1];
    while (!file.Eof()) {
        const unsigned int before = file.Tell();
        file.GetString(buffer, sizeof(buffer));
        settings.emplace_back(buffer);
        if (file.Tell() == before) {
            break;  // a file that reports no end but delivers nothing more
        }
    }
}

// Lookups read the held lines' tokens where they lie instead of copying each into new ones:
// the font files are looked up many times each while the game starts.
template <typename Visit>
const String* Settings::FindEntry(const char* section, Visit visit) const {
    // Stays set from the asked section's SECTION line until the next ENDSECTION. SECTION and
    // ENDSECTION lines are never handed to visit as entries, even when section is null.
    bool inSection = false;
    for (const String& line : settings) {
        const char* text = line.c_str();
        if (IsComment(text)) {
            continue;
        }
        const std::string_view first = StringTokenizer::FirstToken(text);
        if (first.empty()) {
            continue;
        }
        if (IsWord(first, "SECTION")) {
            const std::string_view name = StringTokenizer::FirstToken(After(first));
            if (name.empty()) {
                Error("Section defined without name\n");
            } else if (section && IsWord(name, section)) {
                inSection = true;
                visit(nullptr, first);  // the asked section starts
            }
            continue;
        }
        if (IsWord(first, "ENDSECTION")) {
            inSection = false;
            continue;
        }
        if ((!section || inSection) && visit(&line, first)) {
            return &line;
        }
    }
    return nullptr;
}

const String* Settings::FindKey(const char* key, const char* section) const {
    return FindEntry(section, [key](const String* entry, std::string_view first) {
        // The section-start call carries no entry and never matches; a null key matches nothing.
        return entry && key && IsWord(first, key);
    });
}

bool Settings::GetLine(String& line, const char* key, const char* section) const {
    const String* found = FindKey(key, section);
    if (found) {
        line = *found;
    }
    return found != nullptr;
}

bool Settings::GetLine(String& line, const char* section, int index) const {
    if (!section) {
        return false;
    }
    // Counts the section's entries from -1 and restarts at every SECTION line of the asked name.
    // With "SECTION Info", "size 32", "height 40", index 1 answers "height 40". A section written
    // twice has each occurrence counted on its own.
    int n = -1;
    const String* found = FindEntry(section, [&n, index](const String* entry, std::string_view) {
        if (!entry) {
            n = -1;
            return false;
        }
        return ++n == index;
    });
    if (found) {
        line = *found;
    }
    return found != nullptr;
}

bool Settings::HasLine(const char* key, const char* section) const {
    return FindKey(key, section) != nullptr;
}

StringTokenizer Settings::GetTokens(const char* key, const char* section) const {
    const String* found = FindKey(key, section);
    return StringTokenizer(found ? found->c_str() : "", DELIMITERS);
}

std::string_view Settings::FirstValue(const char* key, const char* section) const {
    const String* found = FindKey(key, section);
    // Skips the key, the line's first token, and answers the token after it: for "size 32" that is
    // "32". A line with a key only answers empty.
    return found ? StringTokenizer::FirstToken(After(StringTokenizer::FirstToken(found->c_str()))) : std::string_view();
}

String Settings::GetString(const char* key, const char* section) const {
    const std::string_view value = FirstValue(key, section);
    String text;
    if (!value.empty()) {
        text.Assign(value.data(), After(value));
    }
    return text;
}

float Settings::GetFloat(const char* key, const char* section) const {
    const std::string_view value = FirstValue(key, section);
    return value.empty() ? 0.0f : StringTokenizer::ToFloat(value);
}

bool Settings::GetBool(const char* key, const char* section) const {
    const std::string_view value = FirstValue(key, section);
    // True only for a present value whose integer reading is not 0.
    return !value.empty() && StringTokenizer::ToInt(value) != 0;
}
