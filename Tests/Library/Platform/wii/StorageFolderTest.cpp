/*
 * Checks DefaultStorageFolder, which uses XDG_DATA_HOME when it is absolute, otherwise HOME plus
 * ".local/share" when HOME is absolute, and otherwise the bare relative name "winter-games".
 */
#include "Library/Platform/wii/StorageFolder.h"

#include <gtest/gtest.h>

namespace {

struct FolderCase {
    const char* xdgDataHome;
    const char* home;
    const char* folder;
};

TEST(StorageFolder, FollowsTheDataHomeConvention) {
    // An empty or relative XDG_DATA_HOME is ignored, just like an unset one.
    const FolderCase cases[] = {
        {"/data", "/home/player", "/data/winter-games"},
        {nullptr, "/home/player", "/home/player/.local/share/winter-games"},
        {"", "/home/player", "/home/player/.local/share/winter-games"},
        {"relative/data", "/home/player", "/home/player/.local/share/winter-games"},
        {nullptr, nullptr, "winter-games"},
        {nullptr, "not/absolute", "winter-games"},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(DefaultStorageFolder(c.xdgDataHome, c.home), c.folder)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
