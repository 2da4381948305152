#include "Library/Sound/SoundList.h"

#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"

#include <cstring>

namespace {

// The quoted string starting at the first '"' from cursor on; false when the line has no
// complete one left.
bool NextQuoted(const char*& cursor, const char*& begin, const char*& end) {
    const char* const open = std::strchr(cursor, '"');
    if (open == nullptr) {
        return false;
    }
    const char* const close = std::strchr(open + 1, '"');
    if (close == nullptr) {
        return false;
    }
    begin = open + 1;
    end = close;
    cursor = close + 1;
    return true;
}

// Whether the file's last byte ends a line (or the file is empty).
bool EndsWithALineEnd(File* file) {
    const unsigned int length = file->Length();
    char last = '\n';
    if (length != 0) {
        file->Seek(length - 1, File::SEEK_ORIGIN_START);
        if (file->Read(&last, 1) != 1) {
            return true;
        }
    }
    return last == '\n' || last == '\r';
}

}  // namespace

// Line ends are no part of an entry: a line of blanks and line ends alone is an empty one.
bool SoundList::IsSkipped(const char* line) {
    if (line[0] == '#') {
        return true;
    }
    return line[std::strspn(line, " \t\r\n")] == '\0';
}

bool SoundList::ParseLine(const char* line, std::string& name) {
    if (std::strlen(line) < 3 || line[0] == '#') {
        return false;
    }
    const char* cursor = line;
    const char* nameStart = nullptr;
    const char* nameEnd = nullptr;
    const char* secondStart = nullptr;
    const char* secondEnd = nullptr;
    if (!NextQuoted(cursor, nameStart, nameEnd) || !NextQuoted(cursor, secondStart, secondEnd)) {
        return false;
    }
    name.assign(nameStart, nameEnd);
    return true;
}

bool SoundList::Read(const char* path, const std::function<void(const std::string&)>& onName) {
    FileSystem* const fileSystem = FileSystem::Instance();
    File* const file = fileSystem->OpenReadAscii(path, FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        return false;
    }
    char line[LINE_LENGTH];
    std::string name;
    int damaged = 0;
    // Whether the last line read was damaged.
    bool lastDamaged = false;
    while (!file->Eof()) {
        line[0] = '\0';
        file->GetString(line, LINE_LENGTH);
        line[LINE_LENGTH - 1] = '\0';
        const bool entry = ParseLine(line, name);
        if (entry) {
            onName(name);
        }
        const bool damagedLine = !entry && !IsSkipped(line);
        damaged += damagedLine ? 1 : 0;
        if (line[0] != '\0') {
            lastDamaged = damagedLine;
        }
    }
    const bool ended = EndsWithALineEnd(file);
    fileSystem->Close(file);
    // A cut or overwritten list loses its sounds without a word otherwise. Every line of a list
    // ends with a line end: one that does not is where the file was cut, often a whole entry.
    const String shown = fileSystem->DecodePath(path);
    if (!ended) {
        Warning("The sound list '%s' ends inside a line: it is cut short; the sounds past the cut are left out\n",
                shown.c_str());
    }
    if (damaged > (!ended && lastDamaged ? 1 : 0)) {
        Warning("The sound list '%s' has %d damaged lines, left out\n", shown.c_str(), damaged);
    }
    return true;
}
