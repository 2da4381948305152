/*
 * Chooses where the console's storage lies on the host: an absolute XDG_DATA_HOME first, then an
 * absolute HOME, else a folder relative to the current directory.
 */
#include "Library/Platform/wii/StorageFolder.h"

#include <cstdlib>

namespace {

constexpr const char* GAME_FOLDER = "winter-games";

// Null or relative values count as unset.
bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

}  // namespace

std::string DefaultStorageFolder(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) {
        return std::string(xdgDataHome) + "/" + GAME_FOLDER;
    }
    if (IsAbsolute(home)) {
        return std::string(home) + "/.local/share/" + GAME_FOLDER;
    }
    return GAME_FOLDER;
}

std::string DefaultStorageFolder() {
    return DefaultStorageFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
