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
    while (!file->Eof()) {
        line[0] = '\0';
        file->GetString(line, LINE_LENGTH);
        line[LINE_LENGTH - 1] = '\0';
        if (ParseLine(line, name)) {
            onName(name);
        } else if (!IsSkipped(line)) {
            ++damaged;
        }
    }
    fileSystem->Close(file);
    if (damaged != 0) {
        // A cut or overwritten list loses its sounds without a word otherwise.
        Warning("The sound list '%s' has %d damaged lines, left out\n", path, damaged);
    }
    return true;
}
