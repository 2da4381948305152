/*
 * Checks how FileSystem expands angle-bracket shortcuts in paths and collapses runs of slashes and
 * backslashes into one '/'. FileSystem is a single shared instance, so each test sets its own
 * shortcuts, and TearDown removes all of them, whatever the test left.
 */
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class FileSystemPathTest : public testing::Test {
protected:
    void TearDown() override {
        // Removes entries one at a time, each by the front entry's key as stored, until the list
        // is empty.
        while (!fs->GetShortcuts().empty()) {
            fs->RemoveShortcut(fs->GetShortcuts().front().key.c_str());
        }
    }

    std::string Decode(const char* path) const { return fs->DecodePath(path).c_str(); }

    FileSystem* const fs = FileSystem::Instance();
};

}  // namespace

TEST_F(FileSystemPathTest, ExpandsShortcutsAndNormalisesDelimiters) {
    fs->SetShortcut("<CP>", "data\\common", false);
    fs->SetShortcut("<R>", "root/", false);
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"<CP>\\Settings\\x.txt", "data/common/Settings/x.txt"},
        {"<cp>/a.txt", "data/common/a.txt"},  // keys compare without case
        {"<Cp>/a.txt", "data/common/a.txt"},
        {"<XX>/a", "XX>/a"},                  // an unknown name only loses its "<"
        {"a\\\\b//c", "a/b/c"},
        {"//a", "/a"},
        {"<R>/x", "root/x"},  // the run across the value's end collapses
        {"<R><CP>", "root/data/common"},
        {"<<CP>>", "data/common>"},
        {"a<>b", "a>b"},
        {"a<", "a"},
        {"<CP", "CP"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.path), c.expected) << c.path;
    }
}

TEST_F(FileSystemPathTest, FirstShortcutOfAKeyWinsUntilRemoved) {
    fs->SetShortcut("<MC>", "blue", true);
    // A second value under the same key is kept behind the first rather than replacing it.
    fs->SetShortcut("<MC>", "red", true);
    EXPECT_EQ(Decode("<MC>/x"), "blue/x");

    fs->RemoveShortcut("<mc>");  // removal compares exactly
    EXPECT_EQ(Decode("<MC>/x"), "blue/x");

    fs->RemoveShortcut("<MC>");
    EXPECT_EQ(Decode("<MC>/x"), "red/x");
    fs->RemoveShortcut("<MC>");
    EXPECT_EQ(Decode("<MC>/x"), "MC>/x");
}

TEST_F(FileSystemPathTest, ShortcutKeepsWhatWasSet) {
    fs->SetShortcut("<TP>", "Tex\\tures", true);
    ASSERT_EQ(fs->GetShortcuts().size(), 1u);
    const FileSystem::Shortcut& shortcut = fs->GetShortcuts().front();
    EXPECT_STREQ(shortcut.key.c_str(), "<TP>");
    EXPECT_STREQ(shortcut.lowerCaseKey.c_str(), "<tp>");
    // The backslash in the value was stored as '/', and the lengths count the stored key and
    // value: 4 and 9.
    EXPECT_STREQ(shortcut.value.c_str(), "Tex/tures");
    EXPECT_EQ(shortcut.keyLength, 4u);
    EXPECT_EQ(shortcut.valueLength, 9u);
    EXPECT_TRUE(shortcut.decodeOnly);
}

TEST_F(FileSystemPathTest, DecodeStaysInsideTheBuffer) {
    fs->SetShortcut("<L>", "abcdefghijkl", false);
    const int warnings = Debug::Instance()->GetWarningCount();
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    // "abcdefghijkl/x" needs 14 characters. The 8-byte buffer keeps 7 and the terminator, and each
    // cut adds one warning, so the two calls add two.
    fs->DecodePath("<L>/x", buffer);
    EXPECT_STREQ(buffer, "abcdefg");
    fs->DecodePath("a/b/c/d/e", buffer);
    EXPECT_STREQ(buffer, "a/b/c/d");
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 2);
}
