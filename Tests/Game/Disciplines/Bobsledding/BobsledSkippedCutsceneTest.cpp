// The bobsled's countdown after the pre-race cutscene is skipped, in the whole program on the
// sample disc, played on the keyboard through the live remote. Every frame is 0.1 s, the
// longest frame the game counts: a slow machine's.

#include "Game/Disciplines/Bobsledding/BobsleddingSettings.h"
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Library/Base/FactoryRegister.h"
#include "Tests/Support/LiveHands.h"
#include "Tests/Support/ScriptedDiscipline.h"
#include "Tests/Support/ScriptedGameRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int COUNTDOWN_SEEN = 51;
constexpr int COUNTDOWN_RUN_FRAMES = 2000;
constexpr float COUNTDOWN_FRAME_TIME = 0.1f;
// Frames between the presses of A that go on past the tutorial and skip the cutscene.
constexpr int SKIP_PRESS_EVERY = 6;

std::unique_ptr<LiveHands> countdownHands;

// The bobsled as a player at a PC starts it: A pressed through the tutorial and at once into
// the cutscene, which it skips; then the player watches the countdown and presses A as "2"
// shows with the power start's window open. At the start of the race it reports what the
// player saw and got, and ends the run.
class SkippedCutsceneBobsled : public ScriptedDiscipline<BobsleddingState> {
public:
    static constexpr const char* NAME = "SkippedCutsceneBobsledState";

    SkippedCutsceneBobsled() : ScriptedDiscipline({.seed = 41, .waitsForStart = false}) {}

    bool Update(float dt) override {
        ++frame;
        if (phase != PHASE_COUNTDOWN && phase != PHASE_GAME && frame % SKIP_PRESS_EVERY == 0) {
            countdownHands->Tap(LiveHands::A);
        }
        const bool result = ScriptedDiscipline::Update(dt);
        if (phase == PHASE_COUNTDOWN) {
            Watch();
        }
        return result;
    }
    void OnEnterPhase(Phase newPhase) override {
        ScriptedDiscipline::OnEnterPhase(newPhase);
        if (newPhase != PHASE_GAME) {
            return;
        }
        char report[200];
        std::snprintf(report, sizeof(report),
                      "countdown: from 3 on a shown screen %s; clock with the numbers %s; window open under 2 %s; "
                      "power start %s",
                      firstSeenAtThree ? "yes" : "no", clockWithNumbers ? "yes" : "no", windowUnderTwo ? "yes" : "no",
                      powerStartTimer > 0.0f ? "taken" : "missed");
        EndRun(report, COUNTDOWN_SEEN);
    }

protected:
    DisciplineEvent* PlayedEvent() const override {
        return EventLogic::Instance()->GetEventByCompetition(BOBSLEDDING_COMPETITION, 0);
    }

private:
    // What the screen shows this frame: the count's number once the picture is there.
    void Watch() {
        const ScreenFader* const fader = ScreenFader::Instance();
        const bool shown = fader->FinishedFading() && fader->GetAlpha() == 1.0f;
        if (hudCountdown == nullptr || !hudCountdown->IsActive()) {
            return;
        }
        const float count = hudCountdown->GetTime();
        if (!countSeen) {
            countSeen = true;
            firstSeenAtThree = shown && count > 2.0f;
        }
        clockWithNumbers = clockWithNumbers && std::fabs(count + raceTime) < 1e-4f;
        const BobsleddingSettings* const values = GetSettings();
        const bool open = values != nullptr && raceTime > values->powerStartStart && raceTime < values->powerStartEnd;
        if (count > 1.0f && count < 2.0f && open && shown && !windowUnderTwo) {
            windowUnderTwo = true;
            countdownHands->Tap(LiveHands::A);
        }
    }

    int frame = 0;
    bool countSeen = false;
    bool firstSeenAtThree = false;
    bool clockWithNumbers = true;
    bool windowUnderTwo = false;
};

const FactoryRegister<GameState, SkippedCutsceneBobsled> skippedCutsceneRegister(SkippedCutsceneBobsled::NAME);

using BobsledSkippedCutscene = ScriptedGameRun;

// Straight after the skip the camera cuts to the start through black, and the countdown ran
// under it: the player saw the count from two on, the power start's window half gone.
TEST_F(BobsledSkippedCutscene, TheWholeCountdownShowsAndItsWindowTakesTheStart) {
    EXPECT_EXIT(
        {
            countdownHands = std::make_unique<LiveHands>(false);
            RunLive(SkippedCutsceneBobsled::NAME, COUNTDOWN_RUN_FRAMES, COUNTDOWN_FRAME_TIME);
        },
        testing::ExitedWithCode(COUNTDOWN_SEEN),
        "countdown: from 3 on a shown screen yes; clock with the numbers yes; window open under 2 yes; power start "
        "taken\n");
}

}  // namespace
