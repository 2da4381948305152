#include "Library/Sound/MusicPlayer.h"

#include "Library/File/File.h"
#include "Library/File/FileSystem.h"

#include <cstring>

namespace {

constexpr unsigned int LINE_LENGTH = 256;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next run of non-blank characters from cursor on; false when there is none.
bool NextWord(const char*& cursor, const char*& begin, const char*& end) {
    while (*cursor != '\0' && IsBlank(*cursor)) {
        ++cursor;
    }
    begin = cursor;
    while (*cursor != '\0' && !IsBlank(*cursor)) {
        ++cursor;
    }
    end = cursor;
    return end != begin;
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
    const char* cursor = line;
    const char* nameStart = nullptr;
    const char* nameEnd = nullptr;
    const char* streamStart = nullptr;
    const char* streamEnd = nullptr;
    if (!NextWord(cursor, nameStart, nameEnd) || !NextWord(cursor, streamStart, streamEnd)) {
        return;
    }
    Mapping mapping;
    mapping.name.Assign(nameStart, nameEnd);
    mapping.stream.Assign(streamStart, streamEnd);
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
