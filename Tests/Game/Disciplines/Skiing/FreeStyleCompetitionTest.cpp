// Both freestyle jump competitions in the whole program on the sample disc: one human player,
// seeded, the remote played from a scripted input file, every frame 0.01 s long.

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Skiing/FreeStyleCharacterController.h"
#include "Game/Disciplines/Skiing/FreeStyleState.h"
#include "Game/Disciplines/Skiing/SkiingRamp.h"
#include "Game/Hud/HudPrewind.h"
#include "Game/Hud/HudTrickStatus.h"
#include "Game/Main.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Main/Cast.h"
#include "Library/Menu/MenuText.h"
#include "Library/Message/MessageServer.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Text/TextManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Support/ScriptedDiscipline.h"
#include "Tests/Support/ScriptedGameRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int RUN_OVER = 44;
constexpr int SEED = 1234;
constexpr float FRAME_TIME = 0.01f;
constexpr int FRAME_LIMIT = 12000;

[[gnu::used]] int (*const keepGameHooks)(MainFlag) = &Main::MainFlagTextId;

// Which competition the run plays; set by the test before the run (the death test's child runs
// the test body again and so sets it too).
CompetitionType playedCompetition = SKIING_FREESTYLE;

// The freestyle as the event starts it, seeded, waiting for the script's start signal; it notes
// what the jumps do and, when the post-game is over, reports it and ends the run.
class ScriptedFreeStyle : public ScriptedDiscipline<FreeStyleState> {
public:
    static constexpr const char* NAME = "ScriptedFreeStyleState";

    ScriptedFreeStyle() : ScriptedDiscipline({.seed = SEED}) {}

    bool Init() override {
        if (!ScriptedDiscipline::Init()) {
            return false;
        }
        kickers = CountKickers();
        return true;
    }

    bool OnUpdate(float dt) override {
        const bool posing = isPosing;
        const int scoreBefore = GetScore();
        const int before = characterController != nullptr ? characterController->state : -1;
        const bool jumped = characterController != nullptr && characterController->jumpAnimationIndex >= 0;
        FreeStyleState::OnUpdate(dt);
        if (characterController == nullptr) {
            return true;
        }
        Round& round = rounds[currentRound];
        const int after = characterController->state;
        if (after != before && after == FreeStyleCharacterController::STATE_RAMP && prewindHud != nullptr) {
            // The dot starts anywhere on the pad's diagonals; the script steers it from the
            // middle, so that where the start falls does not decide the zone it reaches.
            prewindHud->currentPosition = prewindHud->center;
        }
        if (after == FreeStyleCharacterController::STATE_RAMP && prewindHud != nullptr) {
            round.target = prewindHud->targetPrewind;
            if (round.zone < 0 && prewindHud->currentPrewind >= 0) {
                // The controller's timer runs from the in-run's start.
                round.zoneAt = characterController->timer;
            }
            round.zone = prewindHud->currentPrewind;
        }
        if (!jumped && characterController->jumpAnimationIndex >= 0) {
            // The controller's timer runs from the jump animation's start.
            round.gestureAt = characterController->timer;
        }
        if (after != before && after == FreeStyleCharacterController::STATE_AIR) {
            round.jump = characterController->jumpAnimationIndex == 1 ? "long" : "short";
            round.onTarget = characterController->rightPrewind;
        }
        if (after == FreeStyleCharacterController::STATE_FAIL && round.failText == 0) {
            round.failText = ShownFailText();
        }
        if (isPosing) {
            ++round.poseFrames;
        }
        if (posing && !isPosing) {
            round.posePoints += GetScore() - scoreBefore;
        }
        return true;
    }
    bool OnMessage(int message, void* data) override {
        MessageServer* const messages = MessageServer::Instance();
        if (message == messages->GetMessageId("OnFreeStyleTrickEnded")) {
            ++rounds[currentRound].tricks;
        } else if (message == messages->GetMessageId("OnCrashed")) {
            rounds[currentRound].crashed = true;
        }
        const bool handled = FreeStyleState::OnMessage(message, data);
        if (message == messages->GetMessageId("OnFireLongLandParticle")) {
            NoteLandingBurst(1);
        } else if (message == messages->GetMessageId("OnFireShortLandParticle")) {
            NoteLandingBurst(2);
        }
        return handled;
    }
    void OnLeavePhase(Phase oldPhase) override {
        FreeStyleState::OnLeavePhase(oldPhase);
        if (oldPhase == PHASE_POSTGAME) {
            std::string report = "freestyle: " + std::to_string(kickers) + " kicker;";
            for (int r = 0; r < ROUND_COUNT; ++r) {
                const Round& round = rounds[r];
                char zone[48];
                std::snprintf(zone, sizeof(zone), round.zoneAt < 0.0f ? "zone %d" : "zone %d %.2f s into the in-run",
                              round.zone, static_cast<double>(round.zoneAt));
                char jump[64];
                std::snprintf(jump, sizeof(jump), round.gestureAt < 0.0f ? "%s jump" : "%s jump %.2f s into it",
                              round.jump, static_cast<double>(round.gestureAt));
                char line[320];
                std::snprintf(line, sizeof(line),
                              " round %d: target %d %s %s; %s; pose %d frames %d points; tricks %d; "
                              "%s; bursts %d at the feet %d elsewhere; fail text %d; points %d;",
                              r + 1, round.target, zone, round.onTarget ? "on target" : "off target", jump,
                              round.poseFrames, round.posePoints, round.tricks, round.crashed ? "crashed" : "no crash",
                              round.burstsAtFeet, round.burstsElsewhere, round.failText, static_cast<int>(roundPoints[r]));
                report += line;
            }
            report += " result " + std::to_string(static_cast<int>(PlayerLogic::Instance()->GetScore(0)));
            EndRun(report, RUN_OVER);
        }
    }

protected:
    DisciplineEvent* PlayedEvent() const override {
        return EventLogic::Instance()->GetEventByCompetition(playedCompetition, 0);
    }

private:
    // The landing's burst starts at the rider's feet, where the rider is drawn.
    void NoteLandingBurst(int system) {
        constexpr float FEET_REACH = 2.5f;
        const FastParticleSystem* const burst = particleSystems[system].system;
        const Vector3 rider = characterController->GetPosition();
        const bool atFeet = burst != nullptr && (burst->position - rider).Length() < FEET_REACH;
        ++(atFeet ? rounds[currentRound].burstsAtFeet : rounds[currentRound].burstsElsewhere);
    }
    // The text id of the jump's failure the trick status shows, 0 for another text.
    int ShownFailText() const {
        const MenuText* const item = hudStatus != nullptr ? dynamic_cast<MenuText*>(hudStatus->GetItem()) : nullptr;
        const std::string shown = item != nullptr && item->text.c_str() != nullptr ? item->text.c_str() : "";
        for (const int id : {55500, 55501}) {
            if (!shown.empty() && shown.find(TextManager::Instance()->GetText(id, 0)) != std::string::npos) {
                return id;
            }
        }
        return 0;
    }

    // The kickers the event's file makes: each element of the file is made once.
    int CountKickers() const {
        int count = 0;
        for (unsigned int i = 0; eventCast != nullptr && i < eventCast->GetMemberCount(); ++i) {
            count += dynamic_cast<SkiingRamp*>(eventCast->GetMember(i)->object) != nullptr ? 1 : 0;
        }
        return count;
    }

    struct Round {
        int target = -1;
        int zone = -1;
        // Seconds into the in-run the dot reached its zone; below 0: it reached none.
        float zoneAt = -1.0f;
        bool onTarget = false;
        const char* jump = "no";
        // Seconds into the jump animation the gesture came; below 0: none came in it.
        float gestureAt = -1.0f;
        int poseFrames = 0;
        int posePoints = 0;
        int tricks = 0;
        bool crashed = false;
        int failText = 0;
        int burstsAtFeet = 0;
        int burstsElsewhere = 0;
    };
    Round rounds[ROUND_COUNT];
    int kickers = 0;
};

const FactoryRegister<GameState, ScriptedFreeStyle> scriptedRegister(ScriptedFreeStyle::NAME);

// One change of the remote: from this script frame on, these buttons are held and the remote's
// acceleration along y is this.
struct Change {
    int frame;
    const char* buttons;
    float accelerationY;
};

std::string Script(const std::vector<Change>& changes) {
    std::string script = std::string("0 0 type=core\n0 wait=") + FreeStyleState::CLASS_NAME + "\n";
    for (const Change& change : changes) {
        char line[128];
        std::snprintf(line, sizeof(line), "%d 0 buttons=%s acc=0,%g,0\n", change.frame, change.buttons,
                      static_cast<double>(change.accelerationY));
        script += line;
    }
    return script;
}

// Script frames count from the state's arrival (the script waits for it, however long the
// loading takes); PLUS starts the state, and from then on one line is one frame. A skips the opening and, half a second later, confirms the player, which
// starts the game. The in-run starts 202
// frames later, after the warm-up. A jump animation starts 401 frames into its in-run; the
// gesture comes 60 frames (0.6 s) into it; the long air starts 101 frames after the jump.
constexpr int START = 10;
constexpr int SKIP = START + 20;
constexpr int GAME_START = SKIP + 50;
constexpr int RAMP = GAME_START + 202;
constexpr int JUMP = RAMP + 401;
constexpr int AIR = JUMP + 101;
// Frames the prewind press starts before the in-run and lasts beyond the time it needs.
constexpr int PREWIND_MARGIN = 30;
// Frames the dot takes from the pad's middle into the target zone.
constexpr int PREWIND_FRAMES = 60;
// Button A starts the second jump, whose in-run starts at once.
constexpr int SECOND_RAMP = GAME_START + 1100;
constexpr int SECOND_JUMP = SECOND_RAMP + 401;
constexpr int SECOND_AIR = SECOND_JUMP + 101;

void Press(std::vector<Change>& changes, int frame, const char* buttons, int frames) {
    changes.push_back({frame, buttons, -1.0f});
    changes.push_back({frame + frames, "-", -1.0f});
}

void Gesture(std::vector<Change>& changes, int frame) {
    changes.push_back({frame, "-", 2.5f});
    changes.push_back({frame + 1, "-", -1.0f});
}

// First jump: the dot steered right from the pad's middle into its seeded target, the gesture 0.6 s into the jump
// (a long air), the pose on Left held for a while and let go, then the animated trick on 1 with
// Left held to its end. Second jump: the gesture again, a short pose on Down, and the trick on 1
// with Right started too late to end before the landing.
std::vector<Change> TwoJumps() {
    std::vector<Change> changes;
    Press(changes, START, "PLUS", 1);
    Press(changes, SKIP, "A", 1);
    Press(changes, GAME_START, "A", 1);
    // The dot locks into the first zone it reaches, so the press may start before the in-run
    // and last past the time it needs: where the in-run starts exactly does not matter.
    Press(changes, RAMP - PREWIND_MARGIN, "RIGHT", PREWIND_FRAMES + 2 * PREWIND_MARGIN);
    Gesture(changes, JUMP + 60);
    Press(changes, AIR + 2, "LEFT", 60);
    Press(changes, AIR + 91, "1+LEFT", 105);
    Press(changes, SECOND_RAMP, "A", 1);
    Gesture(changes, SECOND_JUMP + 60);
    Press(changes, SECOND_AIR + 8, "DOWN", 40);
    Press(changes, SECOND_AIR + 148, "1+RIGHT", 100);
    Press(changes, SECOND_AIR + 300, "A", 1);
    for (int f = SECOND_AIR + 350; f < FRAME_LIMIT - 10; f += 50) {
        Press(changes, f, "A", 1);
    }
    return changes;
}

// The gesture on the in-run (too early) fails the first jump; no gesture at all (too late)
// fails the second.
std::vector<Change> FailedJumps() {
    std::vector<Change> changes;
    Press(changes, START, "PLUS", 1);
    Press(changes, SKIP, "A", 1);
    Press(changes, GAME_START, "A", 1);
    Gesture(changes, RAMP + 100);
    for (int f = SECOND_RAMP; f < FRAME_LIMIT - 10; f += 50) {
        Press(changes, f, "A", 1);
    }
    return changes;
}

using FreeStyleCompetition = ScriptedGameRun;

// The seeded target is reached 0.78 s into the in-run, well inside its 3 s prewind window (so
// every point counts 1.2 times), the gesture 0.6 s into the jump gives the long air (the perfect
// launch, whose sound the controller's test hears), the pose held 0.45 s
// earns 45 ticks of 10 points and the trick its 150, the landing is clean; the second jump
// lands with a trick still running: a crash, its pose's points halved; the better jump counts.
constexpr const char* TWO_JUMPS =
    "freestyle: 1 kicker; round 1: target 0 zone 0 0.78 s into the in-run on target; long jump 0.60 s into it; pose 45 frames 540 points; tricks 1; no crash; "
    "bursts 1 at the feet 0 elsewhere; fail text 0; points 720; round 2: target 3 zone -1 off target; long jump 0.60 s into it; "
    "pose 25 frames 250 points; tricks 0; crashed; bursts 0 at the feet 0 elsewhere; fail text 0; points 125; result 720\n";

TEST_F(FreeStyleCompetition, ASkierJumpsTwiceAndTheBetterJumpIsTheResult) {
    playedCompetition = SKIING_FREESTYLE;
    EXPECT_EXIT(Run(ScriptedFreeStyle::NAME, Script(TwoJumps()), FRAME_LIMIT, FRAME_TIME), testing::ExitedWithCode(RUN_OVER),
                TWO_JUMPS);
}

TEST_F(FreeStyleCompetition, ASnowboarderJumpsTwiceAndTheBetterJumpIsTheResult) {
    playedCompetition = SNOWBOARDING_FREESTYLE;
    EXPECT_EXIT(Run(ScriptedFreeStyle::NAME, Script(TwoJumps()), FRAME_LIMIT, FRAME_TIME), testing::ExitedWithCode(RUN_OVER),
                TWO_JUMPS);
}

// The gesture on the in-run fails the first jump with "too early"; no gesture fails the
// second with "too late"; neither scores.
TEST_F(FreeStyleCompetition, AGestureOnTheInRunAndNoneAtAllBothFail) {
    playedCompetition = SNOWBOARDING_FREESTYLE;
    EXPECT_EXIT(Run(ScriptedFreeStyle::NAME, Script(FailedJumps()), FRAME_LIMIT, FRAME_TIME), testing::ExitedWithCode(RUN_OVER),
                "freestyle: 1 kicker; round 1: target 0 zone -1 off target; no jump; pose 0 frames 0 points; tricks 0; no crash; "
                "bursts 0 at the feet 0 elsewhere; fail text 55500; points 0; round 2: target 1 zone -1 off target; no jump; pose 0 frames 0 points; "
                "tricks 0; no crash; bursts 0 at the feet 0 elsewhere; fail text 55501; points 0; result 0\n");
}

}  // namespace
