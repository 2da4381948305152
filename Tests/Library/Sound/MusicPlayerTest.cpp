#include "Library/Sound/MusicPlayer.h"

#include "Library/File/FileSystem.h"
#include "Tests/Library/File/FileTestDisc.h"

#include <gtest/gtest.h>

namespace {

TEST(MusicPlayer, TheStreamListSkipsCommentsAndShortLinesAndReplacesTheTable) {
    FileTestDisc disc;
    FileSystem::Instance()->Init();
    disc.Write("streams.txt",
               "# \"COMMENTED\" \"x\"\n"
               "\"STRM_MENU\"  \"music/menu_loop\"\r\n"
               "ab\n"
               "\n"
               "\"STRM_RACE\"\t\"\"\n"
               "\"STRM_LONELY\"\n"
               "\"STRM_OPEN\" \"unclosed\n"
               "STRM_BARE music/bare\n");
    disc.Write("other.txt", "\"STRM_CREDITS\" \"music/credits\"\n");
    MusicPlayer* const player = MusicPlayer::Instance();
    player->LoadMapping("streams.txt");
    ASSERT_EQ(player->GetMappingCount(), 2u);
    // The label is not used: a stream is its own label in the archive.
    EXPECT_STREQ(player->FindStream("STRM_MENU"), "STRM_MENU");
    EXPECT_STREQ(player->FindStream("STRM_RACE"), "STRM_RACE");
    for (const char* missing : {"COMMENTED", "STRM_LONELY", "STRM_OPEN", "STRM_BARE"}) {
        EXPECT_EQ(player->FindStream(missing), nullptr) << missing;
    }
    player->LoadMapping("other.txt");
    EXPECT_EQ(player->FindStream("STRM_MENU"), nullptr);
    EXPECT_STREQ(player->FindStream("STRM_CREDITS"), "STRM_CREDITS");
    player->LoadMapping("missing.txt");
    EXPECT_EQ(player->GetMappingCount(), 0u);
    player->Exit();
    FileSystem::Instance()->Exit();
}

}  // namespace
