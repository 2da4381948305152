#include "Library/Text/TextManager.h"

#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/Platform/AllocScope.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The id at the start of a line, as "%d" reads it (leading blanks allowed).
bool ParseId(const char* line, int& id) {
    char* end = nullptr;
    const long value = std::strtol(line, &end, 10);
    if (end == line) {
        return false;
    }
    id = int(value);
    return true;
}

// Whether every quote the line opens is closed again; a doubled quote inside a quoted text
// counts twice and so leaves the quoting as it was.
bool IsQuotingClosed(const std::string& line) {
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        }
    }
    return !quoted;
}

}  // namespace

TextManager::~TextManager() { Exit(); }

String TextManager::FileNameOf(CommonSettings::Language language) {
    const bool known = language >= CommonSettings::LANGUAGE_ENGLISH && language <= CommonSettings::LANGUAGE_ITALIAN;
    const char* name = CommonSettings::GetLanguageString(known ? language : CommonSettings::LANGUAGE_ENGLISH);
    String fileName("<CP>\\Text\\text_");
    fileName += name;
    fileName += ".csv";
    return fileName;
}

bool TextManager::Init(CommonSettings::Language language) { return AddTextFile(FileNameOf(language).c_str()); }

// A file without a single text leaves every text of the game showing its id: that is said, naming
// the file, as are lines a cut or overwritten file leaves without an id or with a quote open.
bool TextManager::AddTextFile(const char* fileName) {
    const AllocScope scope({.group = ALLOCGROUP_INGAME_TEXTS});
    FileSystem* files = FileSystem::Instance();
    const unsigned length = files->FileLength(fileName, true);
    File* file = length == 0 ? nullptr : files->OpenRead(fileName, FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        Error("The text file '%s' is missing or empty: the texts show their ids\n",
              files->DecodePath(fileName).c_str());
        return false;
    }
    std::vector<char> buffer(length);
    const unsigned read = file->Read(buffer.data(), length);
    files->Close(file);
    const Count count = AddText(buffer.data(), read);
    const String shown = files->DecodePath(fileName);
    if (count.texts == 0) {
        Error("The text file '%s' holds no texts: the texts show their ids\n", shown.c_str());
        return false;
    }
    // Every line of the file ends with a line end: a file cut short mostly ends inside a line,
    // which still reads as a text, and the texts past the cut would show their ids unsaid.
    const bool cut = read > 0 && !IsLineEnd(buffer[read - 1]);
    if (cut) {
        Warning("The text file '%s' ends inside a line: it is cut short; the texts past the cut show their ids\n",
                shown.c_str());
    }
    if (count.damaged > (cut ? 1 : 0)) {
        Warning("The text file '%s' has %d damaged lines (no id or an open quote): it may be cut short\n",
                shown.c_str(), count.damaged);
    }
    return true;
}

// Lines end at a carriage return or a line feed, so files written with either read line by
// line; runs of line ends between lines are skipped.
TextManager::Count TextManager::AddText(const char* data, size_t length) {
    Count count;
    std::multimap<int, String> read;
    std::string line;
    size_t at = 0;
    while (at < length) {
        while (at < length && IsLineEnd(data[at])) {
            ++at;
        }
        const size_t start = at;
        while (at < length && !IsLineEnd(data[at])) {
            ++at;
        }
        if (at == start) {
            break;
        }
        size_t lineLength = at - start;
        if (lineLength > MAX_LINE_LENGTH) {
            Warning("Text line of %zu characters cut to %d\n", lineLength, MAX_LINE_LENGTH);
            lineLength = MAX_LINE_LENGTH;
        }
        line.assign(data + start, lineLength);
        int id = 0;
        if (line[0] == '#') {
            continue;
        }
        const bool hasId = ParseId(line.c_str(), id);
        if (!hasId || !IsQuotingClosed(line)) {
            ++count.damaged;
        }
        if (!hasId) {
            continue;
        }
        read.emplace(id, ParseString(line.c_str()));
    }
    count.texts = static_cast<int>(read.size());
    for (auto entry = read.begin(); entry != read.end(); entry = read.upper_bound(entry->first)) {
        text.erase(entry->first);
    }
    for (auto& entry : read) {
        text.emplace(entry.first, std::move(entry.second));
    }
    return count;
}

String TextManager::ParseString(const char* line) {
    std::string field;
    const char* c = line;
    while (*c != 0 && *c != ';') {
        ++c;
    }
    if (*c == 0) {
        return String("");
    }
    bool quoted = false;
    for (++c; *c != 0; ++c) {
        if (*c == '"') {
            if (c[1] == '"') {
                field += '"';
                ++c;
            } else {
                quoted = !quoted;
            }
        } else if (*c == ';' && !quoted) {
            break;
        } else {
            field += *c == 1 ? ';' : *c;
        }
    }
    return String(field.c_str());
}

const char* TextManager::GetText(int num, int line) {
    auto entry = text.find(num);
    for (int step = 0; entry != text.end() && entry->first == num && step < line; ++step) {
        ++entry;
    }
    if (entry == text.end() || entry->first != num || line < 0) {
        std::snprintf(notFound, sizeof(notFound), "(#%d)", num);
        return notFound;
    }
    return entry->second.c_str();
}

bool TextManager::HasText(int num, int line) const {
    if (line < 0) {
        return false;
    }
    const auto range = text.equal_range(num);
    return std::distance(range.first, range.second) > line;
}

bool TextManager::Exit() {
    text.clear();
    return true;
}
