#include "Library/File/Settings.h"

#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"

#include <strings.h>

namespace {

constexpr const char* DELIMITERS = " \t";

bool IsComment(const String& line) { return line.c_str()[0] == '#'; }

}  // namespace

bool Settings::Load(const char* name) {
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

template <typename Visit>
const String* Settings::FindEntry(const char* section, Visit visit) const {
    bool inSection = false;
    for (const String& line : settings) {
        if (IsComment(line)) {
            continue;
        }
        StringTokenizer tokens(line.c_str(), DELIMITERS);
        if (tokens.TokenCount() == 0) {
            continue;
        }
        const String& first = tokens.GetString();
        if (strcasecmp(first.c_str(), "SECTION") == 0) {
            if (tokens.TokensLeft() == 0) {
                Error("Section defined without name\n");
            } else if (section && strcasecmp(tokens.GetString().c_str(), section) == 0) {
                inSection = true;
                visit(nullptr, nullptr);  // the asked section starts
            }
            continue;
        }
        if (strcasecmp(first.c_str(), "ENDSECTION") == 0) {
            inSection = false;
            continue;
        }
        if ((!section || inSection) && visit(&line, first.c_str())) {
            return &line;
        }
    }
    return nullptr;
}

bool Settings::GetLine(String& line, const char* key, const char* section) const {
    const String* found = FindEntry(section, [key](const String* entry, const char* first) {
        return entry && key && strcasecmp(first, key) == 0;
    });
    if (found) {
        line = *found;
    }
    return found != nullptr;
}

bool Settings::GetLine(String& line, const char* section, int index) const {
    if (!section) {
        return false;
    }
    int n = -1;
    const String* found = FindEntry(section, [&n, index](const String* entry, const char*) {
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
    String line;
    return GetLine(line, key, section);
}

StringTokenizer Settings::GetTokens(const char* key, const char* section) const {
    String line;
    GetLine(line, key, section);
    return StringTokenizer(line.c_str(), DELIMITERS);
}

String Settings::GetString(const char* key, const char* section) const {
    StringTokenizer tokens = GetTokens(key, section);
    if (tokens.TokensLeft() < 2) {
        return String();
    }
    tokens.SkipToken(1);
    return tokens.GetString();
}

float Settings::GetFloat(const char* key, const char* section) const {
    StringTokenizer tokens = GetTokens(key, section);
    if (tokens.TokensLeft() < 2) {
        return 0.0f;
    }
    tokens.SkipToken(1);
    return tokens.GetFloat();
}

bool Settings::GetBool(const char* key, const char* section) const {
    StringTokenizer tokens = GetTokens(key, section);
    if (tokens.TokensLeft() < 2) {
        return false;
    }
    tokens.SkipToken(1);
    return tokens.GetBool();
}
