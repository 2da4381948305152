// A whole end of curling in the whole program on the sample disc: one human against the
// computer, seeded, the remote played from a scripted input file, every frame 1/30 s long.

#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingCharacter.h"
#include "Game/Disciplines/Curling/CurlingHud.h"
#include "Game/Disciplines/Curling/CurlingPhysics.h"
#include "Game/Disciplines/Curling/CurlingState.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Game/Disciplines/Curling/CurlingSweeperController.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Hud/HudText.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuText.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/Input/ScriptedPads.h"
#include "Tests/Support/ScriptedDiscipline.h"
#include "Tests/Support/ScriptedGameRun.h"
#include "Tools/SampleDisc/SampleCurlingLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

constexpr int END_OVER = 43;
constexpr int SEED = 4711;
// One line of the script is this much of the game's time, whatever the host's frame took.
constexpr float FRAME_TIME = 1.0f / 30.0f;
constexpr int FRAME_LIMIT = 30000;
constexpr unsigned int CURLING_EVENT = 20;

float Heading(const Vector3& velocity) {
    return std::atan2(velocity.x, -velocity.z);
}

// The curling state as the event starts it, seeded, every frame one script line long; it
// watches the end and, when the post-game is over, reports what it saw and ends the run.
class ScriptedCurling : public ScriptedDiscipline<CurlingState> {
public:
    static constexpr const char* NAME = "ScriptedCurlingState";

    ScriptedCurling() : ScriptedDiscipline({.seed = SEED, .waitsForStart = false}) {}

    bool Update(float dt) override {
        ++frames;
        return ScriptedDiscipline::Update(dt);
    }

    bool OnUpdate(float dt) override {
        const int thrown = nextStoneToThrow;
        const State before = state;
        const bool computer = curlingAi != nullptr && curlingAi->isAiTurn;
        if (computer && phase == PHASE_GAME && ScaledTime(dt) > dt) {
            fastForwarded = true;
        }
        const float steer = OneSidedSteer(computer);
        const bool freeBefore = ShotSlidesFree();
        const float headingBefore = freeBefore ? Heading(GetShotStone()->velocity) : 0.0f;
        WatchCurlersDrawnByTheContainer();
        CurlingState::OnUpdate(dt);
        if (nextStoneToThrow > thrown) {
            ++(computer ? computerThrows : humanThrows);
            sweptTurn = 0.0f;
        }
        if (steer != 0.0f && freeBefore && ShotSlidesFree()) {
            sweptTurn += steer * (Heading(GetShotStone()->velocity) - headingBefore);
        }
        if (before == STATE_SLIDE && state != STATE_SLIDE && !computer && sweptTurn > 1e-3f) {
            bent = true;
        }
        if (state == STATE_REMOVESTONE && before != STATE_REMOVESTONE) {
            NoteRedText();
        }
        NoteDistanceText();
        return true;
    }
    void OnEnterPhase(Phase newPhase) override {
        CurlingState::OnEnterPhase(newPhase);
        if (newPhase == PHASE_TOSSCOIN && !hasTossedCoin) {
            tossShown = true;
        }
        if (newPhase == PHASE_GAME && tossShown && hasTossedCoin) {
            tossed = true;
        }
    }
    void OnLeavePhase(Phase oldPhase) override {
        CurlingState::OnLeavePhase(oldPhase);
        if (oldPhase == PHASE_POSTGAME) {
            EndRun(Report(), END_OVER);
        }
    }

protected:
    DisciplineEvent* PlayedEvent() const override { return EventLogic::Instance()->GetEventByIndex(CURLING_EVENT); }
    const char* PlayedLevel() const override { return SampleCurlingLevel::NAME; }

private:
    // On a player's slide: +1 when the positive-x sweeper (0) sweeps alone, -1 when the
    // negative-x one does, else 0.
    float OneSidedSteer(bool computer) const {
        if (state != STATE_SLIDE || computer || sweeperControllers[0] == nullptr || sweeperControllers[1] == nullptr) {
            return 0.0f;
        }
        const float s0 = sweeperControllers[0]->GetSweepFactor();
        const float s1 = sweeperControllers[1]->GetSweepFactor();
        return s0 > s1 ? 1.0f : s1 > s0 ? -1.0f : 0.0f;
    }
    // The shot stone slides and has hit neither another stone nor a border in this throw: only
    // the sweepers can have turned it.
    bool ShotSlidesFree() const {
        const CurlingStone* const shot = GetShotStone();
        if (shot == nullptr || shot->hasTouchedBorder || shot->velocity.SquaredLength() == 0.0f) {
            return false;
        }
        for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
            if (stones.GetStone(i) == shot) {
                return !curlingPhysics->stoneTouched[i];
            }
        }
        return false;
    }
    // The controllers alone move and draw the curlers: a curler the element container drew
    // too would stand, out of play, where its last throw left it.
    void WatchCurlersDrawnByTheContainer() {
        for (const CurlingCharacter* const curler : characters) {
            if (curler != nullptr && curler->GetStatus(GameElement::STATUS_ENABLED | GameElement::STATUS_VISIBLE) &&
                !(curler->GetStatus(GameElement::STATUS_NO_RENDER) && curler->GetStatus(GameElement::STATUS_NO_UPDATE))) {
                ++looseCurlers;
            }
        }
    }
    static std::string Shown(HudText* text) {
        const MenuText* const item = text != nullptr ? dynamic_cast<MenuText*>(text->GetItem()) : nullptr;
        return item != nullptr ? item->text.c_str() : "";
    }
    void NoteRedText() {
        const std::string shown = Shown(curlingHud != nullptr ? curlingHud->redText : nullptr);
        for (const int id : {TEXT_HOG_LINE, TEXT_OUT_OF_PLAY, TEXT_BORDER}) {
            if (shown == TextManager::Instance()->GetText(id, 0)) {
                texts.insert(id);
            }
        }
    }
    void NoteDistanceText() {
        const std::string format = TextManager::Instance()->GetText(TEXT_DISTANCE, 0);
        const std::string shown = Shown(curlingHud != nullptr ? curlingHud->distanceText : nullptr);
        const size_t field = format.find("%distance%");
        if (field != std::string::npos && !shown.empty() && shown.compare(0, field, format, 0, field) == 0 &&
            shown.find("%distance%") == std::string::npos) {
            texts.insert(TEXT_DISTANCE);
        }
    }
    std::string Report() {
        int removed = 0;
        for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
            removed += stones.GetStone(i)->opacity == 0.0f ? 1 : 0;
        }
        int score[TEAM_COUNT] = {0, 0};
        curlingPhysics->CalcScore(score);
        const int player = static_cast<int>(PlayerLogic::Instance()->GetScore(0));
        std::string seen;
        for (const int id : texts) {
            seen += " " + std::to_string(id);
        }
        char report[512];
        std::snprintf(report, sizeof(report),
                      "curling: toss %s; thrown %d: human %d, computer %d; fast-forward %s; bent %s; texts%s; "
                      "removed %d; side A %d, B %d; player %d %s; loose curlers %d; frames %d",
                      tossed ? "yes" : "no", nextStoneToThrow, humanThrows, computerThrows,
                      fastForwarded ? "yes" : "no", bent ? "yes" : "no", seen.c_str(), removed, score[TEAM_A],
                      score[TEAM_B], player, player == score[TEAM_A] ? "= side" : "!= side", looseCurlers, frames);
        return report;
    }

    int frames = 0;
    int looseCurlers = 0;
    bool tossShown = false;
    bool tossed = false;
    int humanThrows = 0;
    int computerThrows = 0;
    bool fastForwarded = false;
    // How far the shot stone turned towards the side swept alone, in frames it hit nothing.
    float sweptTurn = 0.0f;
    bool bent = false;
    std::set<int> texts;
};

const FactoryRegister<GameState, ScriptedCurling> scriptedRegister(ScriptedCurling::NAME);

void Line(std::string& script, int frame, const char* buttons, const char* reading) {
    script += std::to_string(frame) + " 0 buttons=" + buttons + " accs=" + ScriptedPads::HeldReadings(reading) + "\n";
}

// From the state's arrival, a cycle of ten seconds, over and over: A let go for a frame and pressed (skips, confirms,
// continues), then held (the computer's turns run fast); a swing of the arm with B (back,
// held back, forward), long or, every third cycle, short; and while the swung stone slides,
// shaking with right held, which sweeps with the right-hand sweeper alone.
std::string Script(int frames) {
    constexpr int CYCLE = 300;
    const char* const rest = "0,-1,0";
    std::string script = "0 0 type=core\n" + ScriptedGameRun::WaitFor(CurlingState::CLASS_NAME);
    for (int start = 0, cycle = 0; start + CYCLE <= frames; start += CYCLE, ++cycle) {
        const int forward = cycle % 3 == 2 ? 5 : 14;
        Line(script, start, "-", rest);
        Line(script, start + 1, "A", rest);
        Line(script, start + 12, "A", "0,-0.3,2");
        Line(script, start + 16, "A", "0,0,1");
        Line(script, start + 26, "A+B", "0,-1,2");
        Line(script, start + 26 + forward, "A", rest);
        for (int shake = 0; shake < 40; ++shake) {
            Line(script, start + 60 + shake, "A+RIGHT", shake % 2 == 0 ? "1,0,2" : "-1,-2,0");
        }
        Line(script, start + 100, "A", rest);
    }
    return script;
}

using CurlingEnd = ScriptedGameRun;

// The coin toss, eight stones thrown by the player's swings and eight by the computer (run
// fast while A is held), a path bent by one sweeper alone, the judgement and distance texts,
// stones removed, and after the sixteenth stone the player's score is its side's; the curlers
// are the state's own to move and draw throughout.
TEST_F(CurlingEnd, APlayerThrowsEightStonesBySwingsAgainstTheComputerAndGetsTheSidesScore) {
    EXPECT_EXIT(Run(ScriptedCurling::NAME, Script(FRAME_LIMIT), FRAME_LIMIT, FRAME_TIME), testing::ExitedWithCode(END_OVER),
                "curling: toss yes; thrown 16: human 8, computer 8; fast-forward yes; bent yes; "
                "texts( 4000[0-2])+ 40003; removed [1-9][0-9]*; side A [0-8], B [0-8]; player [0-8] = side; loose curlers 0; frames [0-9]+\n");
}

}  // namespace
