#include "Library/Sound/MusicPlayer.h"

#include "Library/File/FileSystem.h"
#include "Tests/Library/File/FileTestDisc.h"

#include <gtest/gtest.h>

namespace {

TEST(MusicPlayer, TheStreamListSkipsCommentsAndShortLinesAndReplacesTheTable) {
    FileTestDisc disc;
    FileSystem::Instance()->Init();
    disc.Write("streams.txt",
               "# menu music\n"
               "MENU  music/menu_loop\r\n"
               "ab\n"
               "\n"
               "RACE\tmusic/race\n"
               "LONELY\n");
    disc.Write("other.txt", "CREDITS music/credits\n");
    MusicPlayer* const player = MusicPlayer::Instance();
    player->LoadMapping("streams.txt");
    ASSERT_EQ(player->GetMappings().size(), 2u);
    EXPECT_STREQ(player->FindStream("MENU"), "music/menu_loop");
    EXPECT_STREQ(player->FindStream("RACE"), "music/race");
    EXPECT_EQ(player->FindStream("LONELY"), nullptr);
    player->LoadMapping("other.txt");
    EXPECT_EQ(player->FindStream("MENU"), nullptr);
    EXPECT_STREQ(player->FindStream("CREDITS"), "music/credits");
    player->LoadMapping("missing.txt");
    EXPECT_TRUE(player->GetMappings().empty());
    player->Exit();
    FileSystem::Instance()->Exit();
}

}  // namespace
