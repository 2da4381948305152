// The freestyle's prewind window on a slow machine, in the whole program on the sample disc,
// played on the keyboard through the live remote: every frame is 0.1 s, the longest frame the
// game counts (five frames a second).

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/FreeStyleCharacterController.h"
#include "Game/Disciplines/Skiing/FreeStyleState.h"
#include "Library/Base/FactoryRegister.h"
#include "Tests/Support/LiveHands.h"
#include "Tests/Support/ScriptedDiscipline.h"
#include "Tests/Support/ScriptedGameRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int PREWIND_OVER = 52;
constexpr int PREWIND_RUN_FRAMES = 2000;
constexpr float PREWIND_FRAME_TIME = 0.1f;
constexpr int PREWIND_PRESS_EVERY = 6;

std::unique_ptr<LiveHands> prewindHands;

// The freestyle started as a player at a PC starts it, A pressed through the screens before
// the jump; on the in-run the prewind's dot is steered right. It counts the frames the window
// stays open after the in-run has begun and reports them as the window closes.
class SlowPrewindFreeStyle : public ScriptedDiscipline<FreeStyleState> {
public:
    static constexpr const char* NAME = "SlowPrewindFreeStyleState";

    SlowPrewindFreeStyle() : ScriptedDiscipline({.seed = 43, .waitsForStart = false}) {}

    bool Update(float dt) override {
        using Rider = FreeStyleCharacterController;
        ++frame;
        const bool onRamp = characterController != nullptr && characterController->state == Rider::STATE_RAMP;
        prewindHands->Hold(LiveHands::RIGHT, onRamp);
        if (!onRamp && frame % PREWIND_PRESS_EVERY == 0) {
            prewindHands->Tap(LiveHands::A);
        }
        const bool result = ScriptedDiscipline::Update(dt);
        if (characterController == nullptr || characterController->state != Rider::STATE_RAMP ||
            !(characterController->timer > 0.0f)) {
            return result;
        }
        if (characterController->startPrewind) {
            ++openFrames;
            return result;
        }
        char report[80];
        std::snprintf(report, sizeof(report), "prewind window open for %d frames", openFrames);
        EndRun(report, PREWIND_OVER);
    }

protected:
    DisciplineEvent* PlayedEvent() const override {
        return EventLogic::Instance()->GetEventByCompetition(SKIING_FREESTYLE, 0);
    }

private:
    int frame = 0;
    int openFrames = 0;
};

const FactoryRegister<GameState, SlowPrewindFreeStyle> slowPrewindRegister(SlowPrewindFreeStyle::NAME);

using FreeStylePrewindWindow = ScriptedGameRun;

// The window is three seconds of game time: thirty frames of 0.1 s, however long they take.
TEST_F(FreeStylePrewindWindow, LastsItsThreeSecondsOfGameTimeAtFiveFramesASecond) {
    EXPECT_EXIT(
        {
            prewindHands = std::make_unique<LiveHands>(false);
            RunLive(SlowPrewindFreeStyle::NAME, PREWIND_RUN_FRAMES, PREWIND_FRAME_TIME);
        },
        testing::ExitedWithCode(PREWIND_OVER), "prewind window open for 30 frames\n");
}

}  // namespace
