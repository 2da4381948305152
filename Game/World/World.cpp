#include "Game/World/World.h"

#include <cctype>
#include <cstring>

namespace {

// The shortest name that can carry a level-of-detail suffix and still name something.
constexpr size_t MIN_LOD_NAME_LENGTH = 6;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetterNoCase(char c, char upper) {
    return std::toupper(static_cast<unsigned char>(c)) == upper;
}

} // namespace

bool World::IsLodName(const char* name) {
    if (name == nullptr) {
        return false;
    }
    const size_t length = std::strlen(name);
    if (length < MIN_LOD_NAME_LENGTH || !IsDigit(name[length - 1])) {
        return false;
    }
    const char* suffix = name + length - 1;
    if (IsLetterNoCase(suffix[-1], 'L')) {
        return true;
    }
    return suffix[-4] == '_' && IsLetterNoCase(suffix[-3], 'L') && IsLetterNoCase(suffix[-2], 'O') &&
           IsLetterNoCase(suffix[-1], 'D');
}

String World::GetLodId(const char* name, bool& isLodName) {
    isLodName = IsLodName(name);
    if (!isLodName) {
        return String();
    }
    const char* idEnd = name + std::strlen(name) - 1;
    const char* idStart = name;
    for (const char* c = name; c != idEnd; ++c) {
        if (*c == '|') {
            idStart = c + 1;
        }
    }
    String id;
    id.CopyFrom(idStart, static_cast<u32>(idEnd - idStart));
    return id;
}
