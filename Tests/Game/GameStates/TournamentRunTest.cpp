// A whole tournament in the whole program on the sample disc, played by a scripted remote from
// the main menu: one player, the predefined tournament of two sled and two tube races, each
// race run unsteered to its finish, then the award ceremony and the way back to the menu. Every
// frame counts as a tenth of a second of game time, so the run plays the same however slowly
// the host draws. The run ends the process, so it is a death test in a fresh copy of this
// program.

#include "Console/os/OSFatal.h"
#include "Game/GameStates/CeremonialState.h"
#include "Game/GameStates/MainMenu/MainMenuState.h"
#include "Tests/Support/ScriptedGameRun.h"
#include "Tools/SampleDisc/SampleEvents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// A namespace of its own: the test programs are compiled eight sources to a unit, beside the
// other whole runs.
namespace tournament_run {
namespace {

constexpr float FRAME_TIME = 0.1f;
constexpr int FRAME_LIMIT = 2400;

// The sample disc's tournament of the run, and the tutorial each of its events opens with: two
// sled races, then two tube races.
constexpr int TOURNAMENT = 2;
constexpr const char* TUTORIALS[4] = {"TutorialSledding", "TutorialSledding", "TutorialTuberacing",
                                      "TutorialTuberacing"};
static_assert(SampleEvents::TOURNAMENTS[TOURNAMENT][0] == 14 && SampleEvents::TOURNAMENTS[TOURNAMENT][3] == 17,
              "the run plays the sample disc's sled tournament");

// The script of remote 0. Each step waits for its screen (a game state, or the menu in front)
// and then points and presses, counting its frames from the screen's arrival; the pointer
// places are spots of the 823 x 456 picture of a headless run.
class TournamentScript {
public:
    TournamentScript() : text("0 0 type=core pos=-0.98,-0.98\n") {}

    void Click(const char* screen, int x, int y) {
        if (screen != nullptr) {
            Wait(screen);
        }
        char pointer[48];
        std::snprintf(pointer, sizeof(pointer), "pos=%.5f,%.5f", x / HALF_WIDTH - 1.0f, y / HALF_HEIGHT - 1.0f);
        Line(frame + 1, pointer);
        Press(frame + SETTLE);
        frame += SETTLE + 2;
    }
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
    void Wait(const char* screen) { text += std::to_string(frame) + " wait=" + screen + "\n"; }

    // The home menu over the screen, and its reset.
    void Reset(const char* screen) {
        Wait(screen);
        Line(frame + 1, "pos=0,0.456");
        Line(frame + 10, "buttons=HOME");
        Line(frame + 11, "buttons=-");
        Press(frame + 40);
        frame += 42;
    }

    const std::string& Text() const { return text; }

private:
    static constexpr float HALF_WIDTH = 411.5f;
    static constexpr float HALF_HEIGHT = 228.0f;
    // Frames between the pointer's move and the press: the item under it is selected by then.
    static constexpr int SETTLE = 5;

    void Line(int at, const char* keys) { text += std::to_string(at) + " 0 " + keys + "\n"; }
    void Press(int at) {
        Line(at, "buttons=A");
        Line(at + 1, "buttons=-");
    }

    std::string text;
    int frame = 0;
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
    script.Reset("MultiplayerModeSelect");
    EXPECT_EXIT(Run(MainMenuState::CLASS_NAME, script.Text(), FRAME_LIMIT, FRAME_TIME),
                testing::ExitedWithCode(OS_EXIT_RESTART), "");
}

}  // namespace
}  // namespace tournament_run
