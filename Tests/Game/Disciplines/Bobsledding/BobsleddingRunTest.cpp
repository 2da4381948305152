// A bobsled run in the whole program on the sample disc: the configuration starts the race on
// one of the sample tracks (each event's own), a scripted remote held level (no steering) presses A now and then through
// the screens before the start, and the sled runs the track to the finish. The run ends the
// process, so it is a death test that runs in a fresh copy of this program.

#include "Game/Disciplines/Bobsledding/BobsleddingCameraController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Tests/Support/ScriptedGameRun.h"
#include "Tools/SampleDisc/SampleBobsled.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int RUN_OVER = 44;
// Every frame of the run counts as a frame of the program's own rate: the run's game time is
// then the same on any machine, with or without drawing, and the chase camera still trails the
// sled as it does on the console (at the longest frame it would catch up every frame).
constexpr float FRAME_TIME = 1.0f / 30.0f;
constexpr const char* RECORDED_NAME = "RecordedBobsleddingState";

// The race as it is; it notes the phases it enters and the race clock
// on the first frame of the finish's fade-out, and on entering the post-game reports them with
// the score and ends the process.
class RecordedBobsleddingState : public BobsleddingState {
public:
    // It is the state it records to everything that asks by name: its casts, settings files,
    // sounds and tutorial.
    const char* GetClassName() override { return BobsleddingState::CLASS_NAME; }
    bool Update(float deltaTime) override {
        const bool result = BobsleddingState::Update(deltaTime);
        const ScreenFader* const fader = ScreenFader::Instance();
        if (phase == PHASE_GAME && fadeStartTime < 0.0f && !fader->FinishedFading()) {
            fadeStartTime = raceTime;
        }
        if (phase == PHASE_GAME && fadeStartTime >= 0.0f && raceTime != fadeStartTime) {
            clockRanOn = true;
        }
        if (phase == PHASE_GAME && fadeStartTime < 0.0f) {
            NoteWhereTheCameraIs();
        }
        return result;
    }
    // The run is judged by its phases, clock and camera, all kept by the update: the level is
    // not drawn, which in software took most of the run's ten minutes. The screens still draw.
    bool Render() override { return true; }
    // A program that runs out of frames first leaves the state with what it has seen.
    bool Exit() override {
        std::fprintf(stderr, "bobsled unfinished:%s\n", phases.c_str());
        return BobsleddingState::Exit();
    }
    void OnEnterPhase(Phase newPhase) override {
        BobsleddingState::OnEnterPhase(newPhase);
        phases += " " + std::to_string(static_cast<int>(newPhase));
        if (newPhase != PHASE_POSTGAME) {
            return;
        }
        const float score = PlayerLogic::Instance()->GetScore(0);
        const float bronze = EventLogic::Instance()->GetMedalRequirements(EventLogic::MEDAL_BRONZE);
        std::fprintf(stderr, "bobsled:%s; clock %s; time %.2f; score %s; %s; camera behind a wall in %d frames\n",
                     phases.c_str(), fadeStartTime >= 0.0f && !clockRanOn ? "stopped" : "ran on", raceTime,
                     score == raceTime ? "is the time" : "differs", bronze > 0.0f && score > bronze ? "no medal" : "a medal",
                     framesBehindAWall);
        std::_Exit(RUN_OVER);
    }

private:
    // The chase camera's eye must be inside the channel (no further from its centre line than
    // the walls, with a little room for the smooth track's facets) or over it above the walls'
    // tops; anywhere else it looks at the sled through a wall.
    void NoteWhereTheCameraIs() {
        const EditableSpline* const track = raceTrack != nullptr ? raceTrack->GetSpline() : nullptr;
        if (cameraController == nullptr || track == nullptr || track->GetNodeCount() < 2) {
            return;
        }
        const Vector3 eye = cameraController->currentPos;
        const Vector3 centre = track->GetPosition(std::clamp(track->GetClosestPointOnSpline(eye), 0.0f, 1.0f));
        const float wallTop = -SampleBobsled::CHANNEL_RADIUS * std::cos(SampleBobsled::WALL_ANGLE);
        const bool inside = (eye - centre).Length() < SampleBobsled::CHANNEL_RADIUS + 0.1f;
        const float across = std::hypot(eye.x - centre.x, eye.z - centre.z);
        const bool above = eye.y > centre.y + wallTop &&
                           across < SampleBobsled::CHANNEL_RADIUS * std::sin(SampleBobsled::WALL_ANGLE);
        framesBehindAWall += inside || above ? 0 : 1;
    }

    int framesBehindAWall = 0;
    float fadeStartTime = -1.0f;
    bool clockRanOn = false;
    std::string phases;
};

const FactoryRegister<GameState, RecordedBobsleddingState> recordedRegister(RECORDED_NAME);

// The parameter is the track, whose event (numbered from 1) races on it.
class BobsleddingRun : public ScriptedGameRun, public testing::WithParamInterface<int> {
protected:
    SampleDiscBuilder::StartState Start() const override {
        return {{"name", RECORDED_NAME},
                {"competition", "Bobsledding"},
                {"level", SampleBobsled::LEVELS[GetParam()]},
                {"event", std::to_string(GetParam() + 1)}};
    }
};

TEST_P(BobsleddingRun, ARunWithoutSteeringFinishesAndTheTimeIsTheScore) {
    constexpr int FRAMES = 6000;
    // The remote held level all along. Tutorial, pre-game, player confirm, countdown, race, post-game; the chase camera
    // stays in the channel or over it all the way down, in the curves too; the clock stands still
    // from the finish's fade-out; an unsteered run of the sample track, braked off the ideal
    // line, lasts about two minutes, on either track, slower than the event's bronze line: a
    // medal needs a run steered along the ideal line.
    EXPECT_EXIT(Run(nullptr, PressingA("type=core acc=0,-1,0", BobsleddingState::CLASS_NAME, FRAMES, 10), FRAMES, FRAME_TIME), testing::ExitedWithCode(RUN_OVER),
                "bobsled: 1 2 4 6 7 8; clock stopped; time (1[0-4][0-9]|[4-9][0-9])\\.[0-9]+; score is the time; no medal; camera behind a wall in 0 frames\n");
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, BobsleddingRun, testing::Range(0, SampleBobsled::TRACKS));

}  // namespace
