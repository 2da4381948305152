#pragma once
#include "Game/Disciplines/Events/GameMode.h"
#include "Game/Disciplines/Events/MultiplayerMode.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

// The up to four players of the game in progress: who is human, which remote each holds, their
// names, whether they take part and their scores, and the mode of play. The human players are
// always the first ones.
class PlayerLogic : public Singleton<PlayerLogic> {
public:
    static constexpr int PLAYER_COUNT = 4;
    static constexpr int CHANNEL_COUNT = 4;

    enum PlayerType : int {
        PLAYERTYPE_NONE = 0,
        PLAYERTYPE_HUMAN = 1,
        PLAYERTYPE_COUNT = 2,
    };

    struct PlayerInfo {
        PlayerType playerType = PLAYERTYPE_NONE;
        // The remote channel (0 to 3) the player uses.
        int wiimoteMapping = 0;
        String playerName;
        bool active = false;
        // The result of the current event.
        float score = 0.0f;
    };

    // Player 0 human, the others none; remote channels 0; names "<text 60001> <number>"; all
    // inactive with no score; no balance board, no game mode, quickplay. The number of
    // registered remotes stays.
    void SetToDefault();
    void ResetPlayerScores();
    // Player 0 takes part, the others not: the start of a discipline.
    void InitState();

    // The accessors take a player from 0 to 3; others read as an inactive non-player and
    // change nothing.
    int GetWiiMote(int player) const;
    PlayerType GetPlayerType(int player) const;
    void SetPlayerType(int player, PlayerType type);
    String GetPlayerName(int player) const;
    bool IsActive(int player) const;
    void SetActive(int player, bool active);
    void SetAllActive(bool active);
    void SetScore(int player, float score);
    float GetScore(int player) const;

    int GetHumanPlayerCount() const;
    int GetActiveHumanPlayerCount() const;
    // Players 0 .. count - 1 human, the rest none.
    void SetHumanPlayerCount(int playerCount);
    // Hands the connected channels out to the players in turn (channel 0 for all when none is
    // connected) and counts them.
    void CalcWiimoteAssignments(const bool* connected);

    int registeredWiimotes = 1;
    bool useBalanceBoard = false;
    GameMode gameMode = GAMEMODE_NONE_SET;
    MultiplayerMode multiplayerMode = MULTIPLAYERMODE_QUICKPLAY;

private:
    friend class Singleton<PlayerLogic>;
    PlayerLogic();

    static bool IsPlayer(int player) { return player >= 0 && player < PLAYER_COUNT; }

    PlayerInfo players[PLAYER_COUNT];
};
