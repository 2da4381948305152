#include "Tools/Archive/ArchivePath.h"
#include "Tools/Archive/PathHash.h"

#include <gtest/gtest.h>

namespace {

struct HashCase {
    std::string path;
    std::uint32_t hash;
};

// Worked by hand from the rule: turn left by 7, exclusive or with the byte; delimiters
// count as a space, capitals as lower case, bytes from 0x80 as negative numbers.
const HashCase HASH_CASES[] = {
    {"", 0x00000000u},
    {"a", 0x00000061u},
    {"ab", 0x000030E2u},  // (0x61 << 7) ^ 0x62
    {"AB", 0x000030E2u},  // capitals fold
    {"/", 0x00000020u},   // the delimiter counts as a space
    {"\\", 0x00000020u},
    {"a b", 0x00185062u},  // so a space and a delimiter hash alike
    {"a/b", 0x00185062u},
    {"\x80", 0xFFFFFF80u},  // sign-extended
    {"\x80\x61", 0xFFFFC01Eu},  // the sign-extended bits turn with the hash
    {"data/VAZ.dat", 0xC4947381u},
    {"common/Settings/x.txt", 0x83A58D3Fu},
    {"Textures\\Snow.tpl", 0x72101189u},
    {"\xE9t\xE9.txt", 0x65DD67D5u},  // only ASCII letters fold
};

TEST(PathHash, MatchesWorkedExamples) {
    for (const HashCase& c : HASH_CASES) {
        EXPECT_EQ(PathHash::Of(c.path), c.hash) << c.path;
    }
}

TEST(PathHash, CollisionKeepsFolderAndExtension) {
    const std::string paths[] = {"a.txt", "common/Settings/x.txt", "Data\\Menu\\Title.TPL",
                                 "noextension", "deep/er/still/\xC3\xA9t\xC3\xA9.bin"};
    for (const std::string& path : paths) {
        const std::optional<std::string> other = PathHash::FindCollision(path);
        ASSERT_TRUE(other.has_value()) << path;
        EXPECT_EQ(PathHash::Of(*other), PathHash::Of(path)) << path << " / " << *other;
        EXPECT_FALSE(ArchivePath::SameLookupPath(*other, path)) << *other;
        EXPECT_EQ(ArchivePath::Split(*other).first, ArchivePath::Split(path).first);
        const std::size_t dot = path.rfind('.');
        if (dot != std::string::npos) {
            EXPECT_TRUE(other->ends_with(path.substr(dot))) << *other;
        }
    }
}

}  // namespace
