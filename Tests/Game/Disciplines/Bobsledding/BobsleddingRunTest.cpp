// A bobsled run in the whole program on the sample disc: the configuration starts the race on
// one of the sample tracks (each event's own), a scripted remote held level (no steering) presses A now and then through
// the screens before the start, and the sled runs the track to the finish. The run ends the
// process, so it is a death test that runs in a fresh copy of this program.

#include "Console/pad/PadHost.h"
#include "Game/Disciplines/Bobsledding/BobsleddingCameraController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapper.h"
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Ranking/Ranking.h"
#include "Game/GameElements/CourseMarker.h"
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
#include <iterator>
#include <ostream>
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
        std::fprintf(stderr, "bobsled:%s; clock %s; time %.2f; score %s; %s; camera behind a wall in %d frames\n",
                     phases.c_str(), fadeStartTime >= 0.0f && !clockRanOn ? "stopped" : "ran on", raceTime,
                     score == raceTime ? "is the time" : "differs", Medal(), framesBehindAWall);
        std::_Exit(RUN_OVER);
    }

private:
    // The medal the one-player ranking gives the score against the event's lines; a gold says
    // whether the line lies close above the time: a run slower by the step from gold to
    // silver would miss it.
    const char* Medal() const {
        static constexpr const char* MEDALS[] = {"gold", "silver", "bronze"};
        const int rank = ranking != nullptr ? ranking->GetPlayerRank(0) : 0;
        if (rank != 1) {
            return rank >= 2 && rank <= 3 ? MEDALS[rank - 1] : "no medal";
        }
        const EventLogic* const events = EventLogic::Instance();
        const float gold = events->GetMedalRequirements(EventLogic::MEDAL_GOLD);
        const float silver = events->GetMedalRequirements(EventLogic::MEDAL_SILVER);
        return gold > 0.0f && raceTime * silver / gold > gold ? "gold by less than a medal's step"
                                                              : "gold by a medal's step or more";
    }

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

// The configuration that starts the race in that state on the track, whose event (numbered
// from 1) races on it.
SampleDiscBuilder::StartState TrackStart(const char* state, int track) {
    return {{"name", state},
            {"competition", "Bobsledding"},
            {"level", SampleBobsled::LEVELS[track]},
            {"event", std::to_string(track + 1)}};
}

// The parameter is the track.
class BobsleddingRun : public ScriptedGameRun, public testing::WithParamInterface<int> {
protected:
    SampleDiscBuilder::StartState Start() const override { return TrackStart(RECORDED_NAME, GetParam()); }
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

// A player who steers: once the race runs, each frame it finds where on the channel's cross
// section the ideal line passes the sled (the angle about the centre line whose point on the
// channel lies nearest the line) and tilts the remote towards it, the more the further the
// sled lies off it, by its gain, up to a full steer. The tilt goes in as the remote's reading,
// which the sled's input mapper turns into steering as it does a player's; the script's
// other readings (its A presses through the screens) pass as they are.
class Pilot : public PadSource {
public:
    explicit Pilot(float gain) : gain(gain) {}
    // The remotes go back to the script.
    ~Pilot() override {
        if (script != nullptr) {
            PadHost::Get().SetSource(script);
        }
    }
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    // From now on the remotes' frames come through the pilot.
    void TakeTheRemote() {
        if (script == nullptr) {
            script = PadHost::Get().GetSource();
            PadHost::Get().SetSource(this);
        }
    }
    void NextFrame(s32 chan, PadChannelInput& input) override {
        if (script != nullptr) {
            script->NextFrame(chan, input);
        }
        if (chan == 0 && steer != 0.0f) {
            Tilt(steer, input);
        }
    }
    // The steering towards the ideal line for the sled at rotAngle on the channel at centre,
    // running along tangent; none off the track or without a line.
    void Aim(const Vector3& centre, const Vector3& tangent, float rotAngle, const EditableSpline* line) {
        steer = 0.0f;
        if (line == nullptr || line->GetNodeCount() < 2) {
            return;
        }
        const Vector3 ideal = line->GetPosition(line->GetClosestPointOnSpline(centre));
        float best = rotAngle;
        float nearest = -1.0f;
        for (float angle = -SWEEP; angle <= SWEEP; angle += SWEEP_STEP) {
            const Vector3 at = centre + BobsledTrack::RayDirection(tangent, angle) * SampleBobsled::CHANNEL_RADIUS;
            const float distance = (at - ideal).Length();
            if (nearest < 0.0f || distance < nearest) {
                nearest = distance;
                best = angle;
            }
        }
        // The sled's angle falls as the steering rises.
        steer = std::clamp(gain * (rotAngle - best), -1.0f, 1.0f);
    }
    void LetGo() { steer = 0.0f; }

private:
    // The remote rolled so that the mapper reads the steering: level, then turned about its
    // length by the steering's share of the full steer's tilt.
    static void Tilt(float steering, PadChannelInput& input) {
        const float roll = -steering * BobsleddingInputMapper::FULL_STEER_TILT;
        input.acc[0] = 0.0f;
        input.acc[1] = -std::cos(roll);
        input.acc[2] = std::sin(roll);
        input.earlierAccCount = 0;
    }

    // The angles looked at: up either wall to beyond its top, every so often.
    static constexpr float SWEEP = 1.6f;
    static constexpr float SWEEP_STEP = 0.02f;
    const float gain;
    float steer = 0.0f;
    PadSource* script = nullptr;
};

// How hard the pilot steers back to the line: the steering per radian the sled lies off it (at
// 4, a full steer once it lies a quarter of a radian off). Set by the test before the run (the
// death test's child runs the test body again and so sets it too).
float pilotGain = 4.0f;
constexpr const char* STEERED_NAME = "SteeredBobsleddingState";

// The race as recorded, its remote in the pilot's hands.
class SteeredBobsleddingState : public RecordedBobsleddingState {
public:
    bool Update(float deltaTime) override {
        pilot.TakeTheRemote();
        const EditableSpline* const track = raceTrack != nullptr ? raceTrack->GetSpline() : nullptr;
        if (phase == PHASE_GAME && track != nullptr) {
            Vector3 tangent;
            const Vector3 centre = track->GetPosition(std::clamp(raceProgress, 0.0f, 1.0f), &tangent);
            pilot.Aim(centre, tangent, rotAngle, idealLine != nullptr ? idealLine->GetSpline() : nullptr);
        } else {
            pilot.LetGo();
        }
        return RecordedBobsleddingState::Update(deltaTime);
    }

private:
    Pilot pilot{pilotGain};
};

const FactoryRegister<GameState, SteeredBobsleddingState> steeredRegister(STEERED_NAME);

// A pilot, the track it steers down and the medal its run takes.
struct Steered {
    int track;
    float gain;
    const char* medal;
};

void PrintTo(const Steered& steered, std::ostream* out) {
    *out << SampleBobsled::LEVELS[steered.track] << " at gain " << steered.gain;
}

class SteeredBobsleddingRun : public ScriptedGameRun, public testing::WithParamInterface<Steered> {
protected:
    SampleDiscBuilder::StartState Start() const override { return TrackStart(STEERED_NAME, GetParam().track); }
    void RideWithThePilot() {
        constexpr int FRAMES = 6000;
        pilotGain = GetParam().gain;
        EXPECT_EXIT(Run(nullptr, PressingA("type=core acc=0,-1,0", BobsleddingState::CLASS_NAME, FRAMES, 10), FRAMES, FRAME_TIME),
                    testing::ExitedWithCode(RUN_OVER),
                    std::string("bobsled: 1 2 4 6 7 8; clock stopped; time [0-9.]+; score is the time; ") + GetParam().medal +
                        "; camera behind a wall in 0 frames\n");
    }
};

// A pilot who keeps the sled on the ideal line, steering hard as soon as it strays, wins gold
// on either track, the line lying close above its time; one who steers back half as hard
// takes silver, and one who steers a quarter as hard takes no medal: the medal lines ask for
// a run held close to the line, not merely one that finds it again.
const Steered STEERED[] = {
    {0, 4.0f, "gold by less than a medal's step"}, {1, 4.0f, "gold by less than a medal's step"},
    {0, 2.0f, "silver"},                          {1, 2.0f, "silver"},
    {0, 1.0f, "no medal"},                        {1, 1.0f, "no medal"},
};
// The hard pilots' runs; the looser pilots' are a suite of their own (below), so that each of
// the program's entries of whole runs stays a few minutes long.
constexpr int HARD_PILOTS = 2;

std::string TrackAndGain(const testing::TestParamInfo<Steered>& info) {
    return std::string(SampleBobsled::LEVELS[info.param.track]) + "Gain" + std::to_string(static_cast<int>(info.param.gain));
}

TEST_P(SteeredBobsleddingRun, TheMedalFollowsHowCloselyThePilotHoldsTheIdealLine) {
    RideWithThePilot();
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, SteeredBobsleddingRun, testing::ValuesIn(STEERED, STEERED + HARD_PILOTS), TrackAndGain);

class LooselySteeredBobsleddingRun : public SteeredBobsleddingRun {};

TEST_P(LooselySteeredBobsleddingRun, TheMedalFollowsHowCloselyThePilotHoldsTheIdealLine) {
    RideWithThePilot();
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, LooselySteeredBobsleddingRun, testing::ValuesIn(STEERED + HARD_PILOTS, std::end(STEERED)),
                         TrackAndGain);

}  // namespace
