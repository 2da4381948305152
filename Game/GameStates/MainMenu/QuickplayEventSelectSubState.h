#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"
#include "Library/CompetitionType.h"

class DisciplineEvent;
class EventLogic;
class Menu;

// One page per competition with its events; the arrows page through the competitions that
// have events, and an event button starts that event, which leaves the main menu.
class QuickplayEventSelectSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU = "QuickplayEventSelectMenu";
    static constexpr int TITLE_TEXT = 12350;
    static constexpr int LAST_COMPETITION = BIATHLON_COMPETITION;
    // The x of the first event button when it stands alone (centred) and beside the second.
    static constexpr float ALONE_X = 160.0f;
    static constexpr float PAIRED_X = 0.0f;

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States previous) override;
    void EnterState(States previous) override;
    void LeaveState(States next) override;
    int OnMessage(int message, void* data) override;

    void LeftArrow();
    void RightArrow();
    void UpdateDisplay();
    // Nothing for a missing event.
    void StartEvent(DisciplineEvent* event);

    // The page of one competition, shared with the custom tournament screen.
    // The competition of the current event, or the downhill when none is current.
    static int FirstCompetition();
    // The next competition in the direction (-1 or +1) that has events in the table, wrapping
    // around from the last to the first; the start itself when no other has any.
    static int StepCompetition(const EventLogic& events, int competition, int direction);
    // The competition's name in "CompetitionText", and its event buttons: enabled for the
    // events the table holds, visible for the events the game has, each with its screenshot
    // and map. Nothing while the menu lacks "CompetitionText". Answers the events the table
    // holds (0 when nothing was shown).
    static int ShowCompetition(Menu* menu, int competition);
    // Opens the page on the competition of the current event (the host remembers it), with
    // an empty footer and the title.
    static Menu* OpenPage(MainMenuState& host, int& competition, int titleId);
    // Pages to the next competition with events in the direction (-1 or +1).
    static void StepPage(MainMenuState& host, int& competition, int direction);
    // Places the first event button at x.
    static void PlaceFirstButton(Menu* menu, float x);
    // How the career and tournament screens leave for an event: the screen's menu closes, its
    // popup at once, and the event starts. False, with both left open, when there is no event:
    // closing them for nothing would leave no screen.
    static bool LeaveForEvent(DisciplineEvent* event, const char* menu, const char* popup);

    Menu* menu = nullptr;
    int competitionIndex = 0;
};
