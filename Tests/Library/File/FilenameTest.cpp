/*
 * Checks the Filename helpers that split, join and convert path text, along with the path hash and
 * FileSystem::FixPathDelimiters. Apply maps a helper name to one call, so each row of
 * HelpersSplitPaths is one input and its expected answer. One test gives ChangeFilenameExt an
 * 8-byte buffer to show the output is cut to fit. Another sets FileSystem shortcuts and removes
 * them again.
 */
#include "Library/File/FileSystem.h"
#include "Library/File/Filename.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct HelperCase {
    const char* helper;
    const char* input;  // null: a null argument
    const char* expected;
};

// Helpers taking a String get input, built from c.input. Path, NoExt, NoPath and ChangeExt get
// c.input itself, so the null rows reach them as a null pointer. An unknown name fails the test
// and answers an empty string.
std::string Apply(const HelperCase& c) {
    const String input(c.input);
    const std::string name = c.helper;
    if (name == "Ext") return Filename::GetFilenameExt(input).c_str();
    if (name == "Path") return Filename::GetFilenamePath(c.input).c_str();
    if (name == "NoExt") return Filename::GetFilenameNoExt(c.input).c_str();
    if (name == "NoPath") return Filename::GetFilenameNoPath(c.input).c_str();
    if (name == "Trailing") return Filename::IncludeTrailingPathDelimiter(input).c_str();
    if (name == "Up") return Filename::OneLevelUp(input).c_str();
    if (name == "Platform") return Filename::ConvertToPlatform(input, true).c_str();
    if (name == "ChangeExt") return Filename::ChangeFilenameExt(c.input, "bin").c_str();
    ADD_FAILURE() << "unknown helper " << name;
    return {};
}

}  // namespace

TEST(FilenameTest, HelpersSplitPaths) {
    const HelperCase cases[] = {
        {"Ext", "file.txt", "txt"},
        {"Ext", "a.b/c", "b/c"},  // the last dot of the whole text, even in a folder
        {"Ext", "noext", ""},
        {"Ext", "a.", ""},
        {"Path", "a/b\\c.txt", "a/b\\"},
        {"Path", "dev:file", "dev:"},
        {"Path", "file", ""},
        {"Path", nullptr, ""},
        {"NoExt", "a/b.c.txt", "a/b.c"},
        {"NoExt", "abc", ""},
        {"NoExt", nullptr, ""},
        {"NoPath", "a/b\\c.txt", "c.txt"},
        {"NoPath", "dev:x", "x"},
        {"NoPath", "file", "file"},
        {"NoPath", "dir/", ""},
        {"NoPath", nullptr, ""},
        {"Trailing", "a", "a/"},
        {"Trailing", "a/", "a/"},
        {"Trailing", "a\\", "a\\"},
        {"Trailing", "", ""},
        {"Up", "a/b/c/", "a/b"},
        {"Up", "a/b\\c", "a/b"},
        {"Up", "abc//", "abc"},
        {"Up", "dev:x", "dev"},
        {"Up", "", ""},
        {"Platform", "Data/ABC.Txt", "data/abc.txt"},
        {"ChangeExt", "dir/file.txt", "dir/file.bin"},
        {"ChangeExt", "file", "file.bin"},
        {"ChangeExt", "a.b/c", "a.bin"},
        {"ChangeExt", nullptr, ".bin"},
    };
    for (const HelperCase& c : cases) {
        EXPECT_EQ(Apply(c), c.expected) << c.helper << "(" << (c.input ? c.input : "null") << ")";
    }
}

TEST(FilenameTest, ChangeFilenameExtStaysInsideTheBuffer) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    Filename::ChangeFilenameExt("folder/name.txt", "bin", buffer);
    // "folder/name.bin" does not fit in 8 bytes, so only the first 7 bytes and a terminator are
    // kept; the 'x' fill shows that the terminator was written.
    EXPECT_STREQ(buffer, "folder/");
}

TEST(FilenameTest, ConvertCommonToPlatformSwapsRootsAndExpands) {
    FileSystem* const fs = FileSystem::Instance();
    fs->SetShortcut("<PP>", "Wii", false);
    fs->SetShortcut("<PLP>", "Wii\\Level1\\", false);
    String pcPath;
    String wiiPath;
    // The test expects <cp> to resolve through <PP> and <Lp> through <PLP>, with keys matched
    // without case; the second output is the first in lower case.
    Filename::ConvertCommonToPlatform("<cp>\\Menu\\<Lp>X.bns", pcPath, wiiPath);
    EXPECT_STREQ(pcPath.c_str(), "Wii/Menu/Wii/Level1/X.bns");
    EXPECT_STREQ(wiiPath.c_str(), "wii/menu/wii/level1/x.bns");
    fs->RemoveShortcut("<PP>");
    fs->RemoveShortcut("<PLP>");
}

TEST(FilenameTest, CalcHashMatchesTheArchiveHash) {
    const struct {
        const char* path;
        u32 hash;
    } cases[] = {
        {"", 0u},
        {"a", 0x61u},
        {"ab", 0x30E2u},
        {"a/b", 0x185062u},
        {"A\\B", 0x185062u},           // delimiters and case do not count
        {"\xE9", 0xFFFFFFE9u},         // bytes of 0x80 and more enter sign-extended
        {"a\xE9", 0xFFFFCF69u},
        {"data/menu/title.tga", 0x7FA7FF4Du},
        {"DATA\\Menu\\Title.TGA", 0x7FA7FF4Du},
        {"wii/Sound/SoundArchive.rsid", 0xB23B7830u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Filename::CalcHash(c.path), c.hash) << c.path;
    }
    // A null path hashes like the empty one, to 0.
    EXPECT_EQ(Filename::CalcHash(nullptr), 0u);
}

TEST(FilenameTest, FixPathDelimitersCollapsesRuns) {
    String path("a\\\\b//c///d\\");
    // Works in place on the String, and the trailing delimiter stays.
    FileSystem::FixPathDelimiters(path);
    EXPECT_STREQ(path.c_str(), "a/b/c/d/");
}
