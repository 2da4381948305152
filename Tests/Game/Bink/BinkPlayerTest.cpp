/*
 * Checks that muting on the singleton player takes effect only after Init, and that Pause toggles
 * IsPaused. Exit clears both the initialised and the playing state.
 */
#include "Game/Bink/BinkPlayer.h"

#include <gtest/gtest.h>

namespace {

TEST(BinkPlayer, MutingNeedsAnInitialisedPlayer) {
    BinkPlayer* const player = BinkPlayer::Instance();
    player->Exit();
    player->MuteAllAudio(true);
    EXPECT_FALSE(player->IsMuted());
    player->Init();
    player->MuteAllAudio(true);
    EXPECT_TRUE(player->IsMuted());
    player->MuteAllAudio(false);
    EXPECT_FALSE(player->IsMuted());
    player->Exit();
    EXPECT_FALSE(player->IsInitialized());
    EXPECT_FALSE(player->isPlaying);
}

TEST(BinkPlayer, PauseHoldsAndResumesTheVideos) {
    BinkPlayer* const player = BinkPlayer::Instance();
    player->Init();
    player->Pause(true);
    EXPECT_TRUE(player->IsPaused());
    player->Pause(false);
    EXPECT_FALSE(player->IsPaused());
    player->Exit();
}

}  // namespace
