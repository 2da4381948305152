#include "Library/File/DamagedFiles.h"

#include "Library/File/FileSystem.h"

#include <set>
#include <string>

namespace {

std::set<std::string>& Marked() {
    static std::set<std::string> marked;
    return marked;
}

std::string KeyOf(const char* path, unsigned int readAs) {
    FileSystem* const files = FileSystem::Instance();
    // A missing file has no length to ask for (the asking would report it).
    const unsigned int length = files->FileExists(path, true) ? files->FileLength(path, true) : 0;
    return std::string(files->DecodePath(path).c_str()) + '|' + std::to_string(length) + '|' + std::to_string(readAs);
}

}  // namespace

bool DamagedFiles::Mark(const char* path, unsigned int readAs) { return Marked().insert(KeyOf(path, readAs)).second; }

// Asked at every load: with nothing marked (a good disc) the file is not even looked up.
bool DamagedFiles::IsMarked(const char* path, unsigned int readAs) {
    return !Marked().empty() && Marked().count(KeyOf(path, readAs)) != 0;
}

void DamagedFiles::Forget() { Marked().clear(); }
