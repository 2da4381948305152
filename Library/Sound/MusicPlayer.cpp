#include "Library/Sound/MusicPlayer.h"

#include "Library/File/File.h"
#include "Library/File/FileSystem.h"

#include <cstring>

namespace {

// Lines are read up to 199 characters; the rest of a longer line reads as the next line.
constexpr unsigned int LINE_LENGTH = 200;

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

void MusicPlayer::LoadMapping(const char* path) {
    mappings.clear();
    FileSystem* const fileSystem = FileSystem::Instance();
    File* const file = fileSystem->OpenReadAscii(path, FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        return;
    }
    char line[LINE_LENGTH];
    while (!file->Eof()) {
        file->GetString(line, LINE_LENGTH);
        ParseLine(line);
    }
    fileSystem->Close(file);
}

void MusicPlayer::ParseLine(const char* line) {
    if (std::strlen(line) < 3 || line[0] == '#') {
        return;
    }
    // "<stream name>" "<label>": the label must be there, but a stream is found in the sound
    // archive by its own name.
    const char* cursor = line;
    const char* nameStart = nullptr;
    const char* nameEnd = nullptr;
    const char* labelStart = nullptr;
    const char* labelEnd = nullptr;
    if (!NextQuoted(cursor, nameStart, nameEnd) || !NextQuoted(cursor, labelStart, labelEnd)) {
        return;
    }
    Mapping mapping;
    mapping.name.Assign(nameStart, nameEnd);
    mapping.stream = mapping.name;
    mappings.push_back(mapping);
}

void MusicPlayer::Exit() {
    mappings.clear();
    mappings.shrink_to_fit();
}

const char* MusicPlayer::FindStream(const char* name) const {
    for (const Mapping& mapping : mappings) {
        if (mapping.name == name) {
            return mapping.stream.c_str();
        }
    }
    return nullptr;
}
