/*
 * Keeps four player slots in a fixed array, together with the session's remote, balance-board and
 * mode settings. The constructor runs SetToDefault, and InitState, ResetPlayerScores and the
 * counters then work on those slots. Each per-player accessor checks its index with IsPlayer and
 * returns a neutral value, or does nothing, for a bad one. CalcWiimoteAssignments deals the
 * connected remote channels out to the players in turn.
 */
#include "Game/Disciplines/Player/PlayerLogic.h"

#include "Library/Text/TextManager.h"

namespace {

constexpr int PLAYER_NAME_TEXT_ID = 60001;

}  // namespace

PlayerLogic::PlayerLogic() {
    SetToDefault();
}

void PlayerLogic::SetToDefault() {
    // The text is fetched once and shared by all four names: text "Player" gives "Player 1" to
    // "Player 4".
    const char* const playerText = TextManager::Instance()->GetText(PLAYER_NAME_TEXT_ID, 0);
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        PlayerInfo& player = players[i];
        // registeredWiimotes is not touched here.
        player.playerType = i == 0 ? PLAYERTYPE_HUMAN : PLAYERTYPE_NONE;
        player.wiimoteMapping = 0;
        player.playerName = String::Create("%s %d", playerText, i + 1);
        player.active = false;
        player.score = 0.0f;
    }
    useBalanceBoard = false;
    gameMode = GAMEMODE_NONE_SET;
    multiplayerMode = MULTIPLAYERMODE_QUICKPLAY;
}

void PlayerLogic::ResetPlayerScores() {
    for (PlayerInfo& player : players) {
        player.score = 0.0f;
    }
}

void PlayerLogic::InitState() {
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        // Only the active flags change; player types, names and scores stay.
        players[i].active = i == 0;
    }
}

int PlayerLogic::GetWiiMote(int player) const {
    return IsPlayer(player) ? players[player].wiimoteMapping : 0;
}

PlayerLogic::PlayerType PlayerLogic::GetPlayerType(int player) const {
    return IsPlayer(player) ? players[player].playerType : PLAYERTYPE_NONE;
}

void PlayerLogic::SetPlayerType(int player, PlayerType type) {
    if (IsPlayer(player)) {
        players[player].playerType = type;
    }
}

String PlayerLogic::GetPlayerName(int player) const {
    return IsPlayer(player) ? players[player].playerName : String();
}

bool PlayerLogic::IsActive(int player) const {
    return IsPlayer(player) && players[player].active;
}

void PlayerLogic::SetActive(int player, bool active) {
    if (IsPlayer(player)) {
        players[player].active = active;
    }
}

void PlayerLogic::SetAllActive(bool active) {
    for (PlayerInfo& player : players) {
        player.active = active;
    }
}

void PlayerLogic::SetScore(int player, float score) {
    if (IsPlayer(player)) {
        players[player].score = score;
    }
}

float PlayerLogic::GetScore(int player) const {
    return IsPlayer(player) ? players[player].score : 0.0f;
}

int PlayerLogic::GetHumanPlayerCount() const {
    int count = 0;
    for (const PlayerInfo& player : players) {
        count += player.playerType == PLAYERTYPE_HUMAN ? 1 : 0;
    }
    return count;
}

int PlayerLogic::GetActiveHumanPlayerCount() const {
    int count = 0;
    for (const PlayerInfo& player : players) {
        count += player.playerType == PLAYERTYPE_HUMAN && player.active ? 1 : 0;
    }
    return count;
}

void PlayerLogic::SetHumanPlayerCount(int playerCount) {
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        // A count of 0 or less leaves no human, and a count above 4 makes all four human.
        players[i].playerType = i < playerCount ? PLAYERTYPE_HUMAN : PLAYERTYPE_NONE;
    }
}

void PlayerLogic::CalcWiimoteAssignments(const bool* connected) {
    // Counting first lets the loop below skip the search when nothing is connected, where the
    // do-while would otherwise never end.
    int count = 0;
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        count += connected[channel] ? 1 : 0;
    }
    // The cursor starts before channel 0 and wraps after channel 3.
    int cursor = -1;
    for (PlayerInfo& player : players) {
        if (count == 0) {
            player.wiimoteMapping = 0;
            continue;
        }
        // With channels 0 and 2 connected, the players get 0, 2, 0 and 2, and count is 2.
        do {
            cursor = (cursor + 1) % CHANNEL_COUNT;
        } while (!connected[cursor]);
        player.wiimoteMapping = cursor;
    }
    registeredWiimotes = count;
}
