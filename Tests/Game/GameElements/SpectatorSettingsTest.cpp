/*
 * Checks the SpectatorSettings singleton against a fresh persistent "Global" cast. The game hooks
 * are called in game order: game init adds its member to that cast, and billboards exist from
 * state init until state exit.
 */
#include "Game/GameElements/SpectatorSettings.h"

#include "Library/Main/CastManager.h"

#include "Tests/Support/FreshCast.h"

#include <gtest/gtest.h>

namespace {

TEST(SpectatorSettings, JoinsTheGlobalCastAndFollowsTheStates) {
    CastManager* const casts = CastManager::Instance();
    Cast* const global = CreateFreshCast("Global", "", Cast::GROUP_PERSISTENT);
    ASSERT_NE(global, nullptr);
    SpectatorSettings* const spectators = SpectatorSettings::Instance();
    spectators->OnGameInit();
    EXPECT_NE(global->FindMember(SpectatorSettings::MEMBER_NAME, 0), nullptr);
    spectators->OnAfterGameStateInit();
    EXPECT_TRUE(spectators->HasBillboards());
    spectators->OnGameStateExit();
    EXPECT_FALSE(spectators->HasBillboards());
    spectators->OnGameExit();
    // The cast made for this test is destroyed so later tests can create their own.
    casts->DestroyCast("Global", false, false);
}

}  // namespace
