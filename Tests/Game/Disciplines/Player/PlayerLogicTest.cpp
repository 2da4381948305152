/*
 * Checks the PlayerLogic singleton: how remotes are dealt to the four players from the connected
 * channels, which fields SetToDefault resets and which it keeps, and how human counts, active
 * flags and scores behave, also for indices outside the four. Every test works on the one instance
 * from Instance(), so each test sets the state it checks rather than counting on a fresh object.
 */
#include "Game/Disciplines/Player/PlayerLogic.h"

#include "Library/Text/TextManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads each player's remote channel in player order, so a whole assignment can be compared in one
// EXPECT_EQ.
std::vector<int> Channels(const PlayerLogic& players) {
    std::vector<int> channels;
    for (int i = 0; i < PlayerLogic::PLAYER_COUNT; ++i) {
        channels.push_back(players.GetWiiMote(i));
    }
    return channels;
}

TEST(PlayerLogic, RemotesAreHandedOutInTurnOverTheConnectedChannels) {
    struct Case {
        const char* name;
        bool connected[4];
        std::vector<int> channels;
        int registered;
    };
    // Players take the connected channels in turn. With 0 and 2 connected, players 0 to 3 get 0,
    // 2, 0, 2, and with channels 1 to 3 the fourth player wraps back to channel 1. With none
    // connected, every player reads 0 and the count is 0.
    const Case cases[] = {
        {"channels 0 and 2", {true, false, true, false}, {0, 2, 0, 2}, 2},
        {"channel 3 alone", {false, false, false, true}, {3, 3, 3, 3}, 1},
        {"none", {false, false, false, false}, {0, 0, 0, 0}, 0},
        {"all", {true, true, true, true}, {0, 1, 2, 3}, 4},
        {"channels 1 to 3", {false, true, true, true}, {1, 2, 3, 1}, 3},
    };
    PlayerLogic* const players = PlayerLogic::Instance();
    for (const Case& c : cases) {
        // The same instance serves every case, so each call must replace the whole previous
        // assignment and count.
        players->CalcWiimoteAssignments(c.connected);
        EXPECT_EQ(Channels(*players), c.channels) << c.name;
        EXPECT_EQ(players->registeredWiimotes, c.registered) << c.name;
    }
}

TEST(PlayerLogic, TheDefaultsMakePlayerOneTheOnlyHumanAndKeepTheRemoteCount) {
    // Supplies text 60001, from which the default names are expected to be built as that text, a
    // space and the player's number counted from 1.
    const std::string texts = "60001;Player\r\n";
    TextManager::Instance()->AddText(texts.data(), texts.size());
    PlayerLogic* const players = PlayerLogic::Instance();
    // Every field is first moved away from its default, so the test can tell what SetToDefault
    // resets; of these, only the remote count is expected to survive.
    players->registeredWiimotes = 3;
    players->gameMode = GAMEMODE_MULTIPLAYER;
    players->multiplayerMode = MULTIPLAYERMODE_CUSTOM_TOURNAMENT;
    players->useBalanceBoard = true;
    players->SetAllActive(true);
    players->SetScore(2, 5.0f);
    players->SetHumanPlayerCount(4);
    players->SetToDefault();
    EXPECT_EQ(players->GetHumanPlayerCount(), 1);
    EXPECT_EQ(players->GetPlayerType(0), PlayerLogic::PLAYERTYPE_HUMAN);
    EXPECT_EQ(players->GetPlayerType(1), PlayerLogic::PLAYERTYPE_NONE);
    EXPECT_STREQ(players->GetPlayerName(0).c_str(), "Player 1");
    EXPECT_STREQ(players->GetPlayerName(3).c_str(), "Player 4");
    EXPECT_FALSE(players->IsActive(0));
    EXPECT_EQ(players->GetScore(2), 0.0f);
    EXPECT_EQ(players->registeredWiimotes, 3);
    EXPECT_EQ(players->gameMode, GAMEMODE_NONE_SET);
    EXPECT_EQ(players->multiplayerMode, MULTIPLAYERMODE_QUICKPLAY);
    EXPECT_FALSE(players->useBalanceBoard);
}

TEST(PlayerLogic, HumanPlayersAreTheFirstOnesAndOnlyPlayerOneStartsAState) {
    PlayerLogic* const players = PlayerLogic::Instance();
    players->SetHumanPlayerCount(2);
    const PlayerLogic::PlayerType expected[] = {PlayerLogic::PLAYERTYPE_HUMAN, PlayerLogic::PLAYERTYPE_HUMAN,
                                                PlayerLogic::PLAYERTYPE_NONE, PlayerLogic::PLAYERTYPE_NONE};
    for (int i = 0; i < PlayerLogic::PLAYER_COUNT; ++i) {
        EXPECT_EQ(players->GetPlayerType(i), expected[i]) << i;
    }
    players->SetAllActive(true);
    EXPECT_EQ(players->GetActiveHumanPlayerCount(), 2);
    // All four players were active, yet InitState leaves only player 0 active, so the active human
    // count drops from 2 to 1.
    players->InitState();
    EXPECT_TRUE(players->IsActive(0));
    EXPECT_FALSE(players->IsActive(1));
    EXPECT_EQ(players->GetActiveHumanPlayerCount(), 1);
    players->SetScore(0, 3.0f);
    players->SetScore(1, 4.0f);
    players->ResetPlayerScores();
    EXPECT_EQ(players->GetScore(0) + players->GetScore(1), 0.0f);
    // Players outside the four change nothing and read as nobody.
    players->SetActive(4, true);
    players->SetScore(-1, 9.0f);
    EXPECT_FALSE(players->IsActive(4));
    EXPECT_EQ(players->GetScore(-1), 0.0f);
    EXPECT_EQ(players->GetPlayerType(7), PlayerLogic::PLAYERTYPE_NONE);
}

}  // namespace
