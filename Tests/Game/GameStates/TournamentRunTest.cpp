// A whole tournament in the whole program on the sample disc, played by a scripted remote from
// the main menu: one player, the predefined tournament of two sled and two tube races, each
// race run unsteered to its finish, then the award ceremony and the way back to the menu. Every
// frame counts as a tenth of a second of game time, so the run plays the same however slowly
// the host draws. The run ends the process, so it is a death test in a fresh copy of this
// program.

#include "Console/os/OSFatal.h"
#include "Game/GameStates/CeremonialState.h"
#include "Game/GameStates/MainMenu/MainMenuState.h"
#include "Tests/Support/MenuRunScript.h"
#include "Tests/Support/ScriptedGameRun.h"
#include "Tools/SampleDisc/SampleEvents.h"

#include <gtest/gtest.h>

#include <string>

// A namespace of its own: the test programs are compiled eight sources to a unit, beside the
// other whole runs.
namespace tournament_run {
namespace {

constexpr float FRAME_TIME = 0.1f;
constexpr int FRAME_LIMIT = 4000;

// The sample disc's tournament of the run, and the tutorial each of its events opens with: two
// sled races, then two tube races.
constexpr int TOURNAMENT = 2;
constexpr const char* TUTORIALS[4] = {"TutorialSledding", "TutorialSledding", "TutorialTuberacing",
                                      "TutorialTuberacing"};
static_assert(SampleEvents::TOURNAMENTS[TOURNAMENT][0] == 14 && SampleEvents::TOURNAMENTS[TOURNAMENT][3] == 17,
              "the run plays the sample disc's sled tournament");

// The script of remote 0, its clicks quick: the menus select the item under the pointer
// within a few frames.
class TournamentScript : public MenuRunScript {
public:
    TournamentScript() : MenuRunScript(CLICK_SETTLE) {}

    // A once the screen is up.
    void PressOn(const char* screen) {
        Wait(screen);
        Press(frame + 3);
        frame += 5;
    }
    // A every few frames for a while once the screen is up, with the pointer off every item:
    // whatever asks for a press in that time takes one.
    void PressThrough(const char* screen, int frames) {
        Wait(screen);
        Line(frame + 1, "pos=-0.98,-0.98");
        for (int at = 3; at < frames; at += 4) {
            Press(frame + at);
        }
        frame += frames;
    }
    void Pause(int frames) { frame += frames; }

private:
    static constexpr int CLICK_SETTLE = 5;
};

// The whole-run fixture puts the strap reminder on the quick clock already.
using TournamentRun = ScriptedGameRun;

// The menu's way into the tournament: one player, the first character, the remote, the
// predefined tournaments, the sled tournament and "Play".
void EnterTheTournament(TournamentScript& script) {
    script.Click("MainMenu", 412, 245);                       // "Multiplayer"
    script.Click("PlayerCountMenu", 412, 136);                // "1 player"
    script.Click("CharacterSelectMenu", 526, 343);            // "Continue"
    script.Click("ControlSelectMenu", 412, 174);              // the remote
    script.Click("WiimoteMenu", 677, 382);                    // "Continue"
    script.Click("MultiplayerModeSelect", 412, 279);          // "Predefined Tournament"
    script.Click("PredefinedTournamentMenu", 497, 146);       // the sled tournament
    script.Click("PredefinedTournamentPopupMenu", 313, 376);  // "Play"
}

// Each event: the tutorial, the pre-game pictures and the start confirmed by the presses of its
// first seconds; the race runs unsteered to the finish; then the finish's pictures, the
// highscores and the ranking each take a press, and the ranking's ends the event.
void PlayTheEvents(TournamentScript& script) {
    for (const char* tutorial : TUTORIALS) {
        script.PressThrough(tutorial, 40);
        script.PressOn("CutsceneMenu");
        script.PressOn("HighscoreMenu");
        script.PressOn("RankingMenu");
    }
}

// After the fourth event the ceremony comes. Its first press jumps to the final scene and the
// second leaves for the main menu, which opens the tournaments again: its "Back" leads to the
// choice of multiplayer mode, where the home menu resets the console. The "Back" is pressed
// soon after the second press, before a ceremony left to itself would have ended: a ceremony
// that did not take the presses would still be running, the press would go nowhere and the run
// would wait for the mode choice to its last frame, which powers off instead.
TEST_F(TournamentRun, AFinishedTournamentEndsOnThePodiumAndTwoPressesLeadBackToTheMenu) {
    TournamentScript script;
    EnterTheTournament(script);
    PlayTheEvents(script);
    script.Wait(CeremonialState::CLASS_NAME);
    script.Pause(8);
    script.PressOn(CeremonialState::CLASS_NAME);
    script.Pause(15);
    script.PressOn(CeremonialState::CLASS_NAME);
    script.Pause(50);
    script.Click(nullptr, 134, 382);  // the tournaments' "Back"
    script.Home("MultiplayerModeSelect", "0,0.456");  // the home menu's reset
    EXPECT_EXIT(Run(MainMenuState::CLASS_NAME, script.Text(), FRAME_LIMIT, FRAME_TIME),
                testing::ExitedWithCode(OS_EXIT_RESTART), "");
}

}  // namespace
}  // namespace tournament_run
