// A whole round of a discipline in the whole program on the sample disc, played by a scripted
// input file: from the tutorial through the race to the results. The run ends the process, so
// it is a death test that runs in a fresh copy of this program.

#include "Console/os/OSFatal.h"
#include "Console/pad/KPAD.h"
#include "Game/Disciplines/DisciplineState.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/HighscoreTable.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/ScriptedGameRun.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"
#include "Tools/SampleDisc/SampleLevel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int ROUND_OVER = 42;
// The event the round is run as; its highscore table takes the result.
constexpr unsigned int EVENT_INDEX = 0;
constexpr float RACE_TIME = 61.5f;
constexpr float COUNTDOWN_TIME = 1.0f;
constexpr float RACE_DURATION = 2.0f;
// Every frame of the run a tenth of a second of game time: the run plays the same on any host,
// in the fewest frames.
constexpr float FRAME_TIME = 0.1f;

// A one-player quickplay discipline on the sample level: a countdown of a second, then a race
// of two seconds that always ends in the same time. Each phase it enters is reported; the
// round is over at the statistics, when it reports the event's best time and ends the run.
class RoundDiscipline : public DisciplineState {
public:
    static constexpr const char* NAME = "RoundDisciplineState";

    void SetInitParameters(const std::vector<ParamEntry>& params) override {
        std::vector<ParamEntry> withLevel = params;
        withLevel.push_back({String("level"), String(SampleLevel::NAME)});
        DisciplineState::SetInitParameters(withLevel);
    }
    bool Init() override {
        PlayerLogic* const players = PlayerLogic::Instance();
        players->gameMode = GAMEMODE_1P_QUICKPLAY;
        players->SetHumanPlayerCount(1);
        EventLogic* const events = EventLogic::Instance();
        events->SetCurrentEvent(events->GetEventByIndex(EVENT_INDEX));
        return DisciplineState::Init();
    }
    bool OnInit() override {
        hasCountdown = true;
        ResetGame(true);
        return true;
    }
    bool Update(float deltaTime) override {
        ++frames;
        ++framesInPhase;
        if ((WiiInput::Instance()->GetButtonsTriggered(0) & KPAD_BUTTON_A) != 0) {
            ++presses;
        }
        return DisciplineState::Update(deltaTime);
    }
    // Reached only when the run's frames ran out before the statistics. Where the round stood
    // tells a phase that waits for something no press gives from a program that stopped
    // updating the state (a message over it) or a script whose presses never came.
    bool Exit() override {
        std::fprintf(stderr,
                     "round unfinished:%s; phase %d for %d of the state's %d frames; %d presses of A reached it"
                     "%s%s%s\n",
                     phases.c_str(), static_cast<int>(phase), framesInPhase, frames, presses,
                     isPaused ? "; paused" : "", PopupMessage::popupMessageShown ? "; a message shown" : "",
                     SystemPopupMessage::systemMessageShow ? "; a system message shown" : "");
        return DisciplineState::Exit();
    }
    bool OnUpdate(float deltaTime) override {
        if (phase == PHASE_COUNTDOWN && (countdown += deltaTime) >= COUNTDOWN_TIME) {
            SwitchPhase(PHASE_GAME);
        } else if (phase == PHASE_GAME && (raceTime += deltaTime) >= RACE_DURATION) {
            PlayerLogic::Instance()->SetScore(0, RACE_TIME);
            isGameOver = true;
            CalculateMood(0, RACE_TIME);
            SwitchPhase(PHASE_POSTGAME);
        }
        return true;
    }
    void OnEnterPhase(Phase newPhase) override {
        DisciplineState::OnEnterPhase(newPhase);
        phases += " " + std::to_string(static_cast<int>(newPhase));
        framesInPhase = 0;
        if (newPhase == PHASE_OVERLAY) {
            const HighscoreTable* const table = Profile::Instance()->GetHighscoreTable(EVENT_INDEX, false);
            std::fprintf(stderr, "round:%s; best %.2f\n", phases.c_str(), table != nullptr ? table->GetBestScore() : -1.0f);
            std::_Exit(ROUND_OVER);
        }
    }
    float GetRaceTime() override { return raceTime; }
    const char* GetClassName() override { return NAME; }
    // The round is judged by its phases; drawing the level in software every frame of the
    // round would only make the run long. The menus and displays still draw.
    bool Render() override { return true; }

private:
    float countdown = 0.0f;
    float raceTime = 0.0f;
    std::string phases;
    int frames = 0;
    int framesInPhase = 0;
    int presses = 0;
};

const FactoryRegister<GameState, RoundDiscipline> roundRegister(RoundDiscipline::NAME);

using DisciplineRound = ScriptedGameRun;

TEST_F(DisciplineRound, AScriptedRemotePlaysARoundFromTheTutorialToTheStatistics) {
    constexpr int FRAMES = 6000;
    // Tutorial, pre-game, player confirm, countdown, game, post-game, highscore, statistics.
    EXPECT_EXIT(Run(RoundDiscipline::NAME, PressingA("type=core", RoundDiscipline::NAME, FRAMES, 20), FRAMES, FRAME_TIME),
                testing::ExitedWithCode(ROUND_OVER),
                "round: 1 2 4 6 7 8 9 11; best 61.50\n");
}

}  // namespace
