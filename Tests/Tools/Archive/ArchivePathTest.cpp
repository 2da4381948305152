/*
 * Pins down how ArchivePath normalises paths, how it splits a path into folder and name, and the
 * loose comparison that game lookups use. In the case table, accepted paths carry their normalised
 * form and refused ones carry an empty expectation.
 */
#include "Tools/Archive/ArchivePath.h"

#include <gtest/gtest.h>

namespace {

struct NormaliseCase {
    std::string path;
    std::string expected;  // empty: refused
};

// Both delimiters, and runs of them, collapse into one slash. Leading or trailing delimiters, .
// and .. parts, control bytes and paths longer than 255 bytes are refused.
const NormaliseCase NORMALISE_CASES[] = {
    {"a.txt", "a.txt"},
    {"Common/Settings/X.txt", "Common/Settings/X.txt"},  // case is kept
    {"a\\b\\c.txt", "a/b/c.txt"},
    {"a//b\\/\\c", "a/b/c"},
    {"..a/b..", "..a/b.."},  // dots inside names are fine
    {"", ""},
    {"/etc/passwd", ""},
    {"\\a", ""},
    {"a/", ""},
    {"..", ""},
    {"../a", ""},
    {"a/../../b", ""},
    {"a\\..\\b", ""},
    {"a/./b", ""},
    {"a/.", ""},
    {"a/\nb", ""},
    {"a\x7F", ""},
    {std::string(255, 'x'), std::string(255, 'x')},
    {std::string(256, 'x'), ""},
};

TEST(ArchivePath, NormalisesOrRefuses) {
    for (const NormaliseCase& c : NORMALISE_CASES) {
        std::string normalised;
        std::string error;
        const bool accepted = ArchivePath::Normalise(c.path, normalised, error);
        EXPECT_EQ(accepted, !c.expected.empty()) << "'" << c.path << "' " << error;
        if (accepted) {
            EXPECT_EQ(normalised, c.expected);
        } else {
            EXPECT_FALSE(error.empty()) << c.path;
        }
    }
}

TEST(ArchivePath, SplitsAfterTheLastDelimiter) {
    EXPECT_EQ(ArchivePath::Split("a/b\\c.txt"),
              std::make_pair(std::string_view("a/b\\"), std::string_view("c.txt")));
    EXPECT_EQ(ArchivePath::Split("c.txt"),
              std::make_pair(std::string_view(), std::string_view("c.txt")));
}

TEST(ArchivePath, ComparesAsTheGameLooksUp) {
    EXPECT_TRUE(ArchivePath::SameLookupPath("DATA\\X.TXT", "data/x.txt"));
    EXPECT_FALSE(ArchivePath::SameLookupPath("data/x.txt", "data/x.tx"));
    // A space and a delimiter hash alike, so this comparison has to look at the path itself and
    // not only its hash.
    EXPECT_FALSE(ArchivePath::SameLookupPath("a b", "a/b"));
    EXPECT_FALSE(ArchivePath::SameLookupPath("\xC9", "\xE9"));  // ASCII letters only
}

}  // namespace
