#pragma once
#include "Game/BaseState.h"
#include "Library/CompetitionType.h"

class DisciplineEvent;
class Menu;

// The developers' event starter: a competition picked with the arrows, one of its events, and
// straight into the discipline; optionally for several players (a player count and the
// remotes' assignment first), with the balance board (calibrated on the way) and a female
// avatar. It leaves only by starting an event.
class DebugMenuState : public BaseState {
public:
    enum State : int {
        STATE_MAIN = 0,
        STATE_PLAYERCOUNT = 1,
        STATE_WIIMOTE = 2,
        STATE_COUNT = 3,
    };

    static constexpr const char* CLASS_NAME = "DebugMenuState";
    static constexpr const char* MENU = "DebugMenu";
    static constexpr const char* PLAYER_COUNT_MENU = "PlayerCountMenu";
    static constexpr const char* WIIMOTE_MENU = "WiimoteMenu";
    static constexpr const char* CALIBRATION_STATE = "BalanceBoardCalibrationState";
    static constexpr int EVENT_BUTTONS = 4;
    static constexpr int PLAYERS = 4;
    // The balance-board button's caption while the board is active, and while it is not.
    static constexpr int BOARD_ON_TEXT = 15010;
    static constexpr int BOARD_OFF_TEXT = 15011;
    // The gender button's caption (+1 female) and the multiplayer button's (+1 set).
    static constexpr int GENDER_TEXT = 16600;
    static constexpr int MULTIPLAYER_TEXT = 16610;
    // The remote screen's info: enough remotes, too few.
    static constexpr int ENOUGH_REMOTES_TEXT = 17101;
    static constexpr int TOO_FEW_REMOTES_TEXT = 17102;
    // The game's input actions read on pad 0: the cross pad's left and right newly pressed.
    static constexpr int LEFT_ACTION = 36;
    static constexpr int RIGHT_ACTION = 37;
    // The competition shown when no event is current.
    static constexpr CompetitionType FIRST_COMPETITION = SKIING_DOWNHILL;

    bool Init() override;
    bool Exit() override;
    bool Update(float deltaTime) override;
    bool Render() override;
    bool Render2d() override;
    bool OnMessage(int message, void* data) override;
    const char* GetClassName() override { return CLASS_NAME; }

    State GetState() const { return state; }
    CompetitionType GetCompetition() const { return competitionIndex; }
    int GetPlayerCount() const { return playerCount; }
    bool IsFemaleAvatar() const { return femaleAvatar; }
    bool IsMultiplayerStart() const { return startMultiplayer; }

private:
    void UpdateMain(float deltaTime);
    void UpdatePlayerCount(float deltaTime);
    void UpdateWiimote(float deltaTime);
    int CalcRequiredWiimotes() const;
    bool OnMainMessage(int message, void* data);
    bool OnPlayerCountMessage(int message, void* data);
    bool OnWiimoteMessage(int message, void* data);
    void UpdateCompetitionDisplay();
    void UpdateEventButtons(int events, int totalEvents);
    void SelectEvent(DisciplineEvent* event);
    void Switch(State next);
    void StartEvent(DisciplineEvent* event);
    void LeftArrow();
    void RightArrow();
    void StepCompetition(int step);
    bool ToggleBalanceBoard();
    void ShowPlayers(int available);
    static bool TestMsg(const char* prefix, int id, int count, int& index);
    static bool IsWiimoteAvailable(int remote);
    static bool HasEvents(int competition);
    static CompetitionType StartCompetition();
    const char* CurrentMenuName() const;

    State state = STATE_MAIN;
    Menu* menu = nullptr;
    CompetitionType competitionIndex = FIRST_COMPETITION;
    bool startMultiplayer = false;
    DisciplineEvent* eventToStart = nullptr;
    int playerCount = 1;
    bool femaleAvatar = false;
};
