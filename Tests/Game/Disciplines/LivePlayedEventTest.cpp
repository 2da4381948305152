// Each discipline played to its result screen in the whole program on the sample disc by a player
// at a PC, once with the keyboard and the mouse and once with one game pad alone: the presses
// come as SDL delivers them (events on its queue, the keyboard's held state, a virtual joystick)
// through the live remote, not from a script of the remote's readings. The player looks at the
// screen as a person does (the phase and what the event waits for) and makes the gestures the
// README's tables give. Every frame is 1/30 s of game time. The run ends the process, so each
// case is a death test in a fresh copy of this program.

#include "Console/gx/GXDevice.h"
#include "Game/Disciplines/Biathlon/BiathlonInputMapper.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonState.h"
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapper.h"
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingCharacterController.h"
#include "Game/Disciplines/Curling/CurlingHud.h"
#include "Game/Disciplines/Curling/CurlingState.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/FreeStyleCharacterController.h"
#include "Game/Disciplines/Skiing/FreeStyleState.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Disciplines/Skiing/SkiingInputMapper.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudText.h"
#include "Game/Hud/HudTimer.h"
#include "Game/Hud/HudRythmIndicator.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Math/Math.h"
#include "Tests/Support/LiveHands.h"
#include "Tests/Support/ScriptedDiscipline.h"
#include "Tests/Support/ScriptedGameRun.h"
#include "Tools/SampleDisc/SampleCurlingLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr int LIVE_RESULT = 47;
constexpr float LIVE_FRAME_TIME = 1.0f / 30.0f;
// Frames between the taps of A on the screens that only want a press.
constexpr int LIVE_TAP_EVERY = 12;
// Frames of one side of the steering's weave.
constexpr int LIVE_WEAVE = 20;

// The player's hands in the fresh copy of the program.
std::unique_ptr<LiveHands> liveHands;
// The game time of one frame of the run: gestures that take time, not frames, are held for the
// frames that make their time.
float liveFrameTime = LIVE_FRAME_TIME;

// The discipline as the event starts it, played live: A tapped now and then on every screen
// before and after the race (the tutorial, the confirmation, the countdown's power start, the
// finish), the race itself the discipline's own gestures. At the first result screen it reports
// the phases it went through and what the gestures did, and ends the run.
template <class Discipline>
class LivePlayer : public ScriptedDiscipline<Discipline> {
public:
    explicit LivePlayer(CompetitionType played, const char* level = nullptr)
        : ScriptedDiscipline<Discipline>({.seed = 17, .waitsForStart = false}), competition(played), level(level) {}

    bool Update(float dt) override {
        ++frame;
        if (this->phase == DisciplineState::PHASE_GAME) {
            Race();
        } else {
            LetGo();
            if (frame % LIVE_TAP_EVERY == 0) {
                liveHands->Tap(LiveHands::A);
            }
        }
        const bool result = ScriptedDiscipline<Discipline>::Update(dt);
        if (this->phase == DisciplineState::PHASE_GAME) {
            Watch();
        }
        return result;
    }
    void OnEnterPhase(DisciplineState::Phase newPhase) override {
        ScriptedDiscipline<Discipline>::OnEnterPhase(newPhase);
        phases += " " + std::to_string(static_cast<int>(newPhase));
        if (newPhase >= DisciplineState::PHASE_HIGHSCORE) {
            const float score = PlayerLogic::Instance()->GetScore(0);
            this->EndRun("live:" + phases + "; " + Facts() + "; score " + (score > 0.0f ? "kept" : "none"),
                         LIVE_RESULT);
        }
    }

    // A run that runs out of frames first leaves the state with what it has seen.
    bool Exit() override {
        std::fprintf(stderr, "live unfinished:%s; %s\n", phases.c_str(), Facts().c_str());
        return ScriptedDiscipline<Discipline>::Exit();
    }

protected:
    DisciplineEvent* PlayedEvent() const override {
        return EventLogic::Instance()->GetEventByCompetition(competition, 0);
    }
    const char* PlayedLevel() const override {
        return level != nullptr ? level : ScriptedDiscipline<Discipline>::PlayedLevel();
    }
    // The race's gestures, each frame of it.
    virtual void Race() = 0;
    // What the race's frame made of the gestures.
    virtual void Watch() = 0;
    virtual std::string Facts() const = 0;
    // Off the race everything held is let go.
    virtual void LetGo() {
        liveHands->Tilt(0.0f, 0.0f);
        liveHands->Hold(LiveHands::SWING, false);
    }

    int frame = 0;

private:
    const CompetitionType competition;
    // The level played in place of the event's own, where the sample disc has only one.
    const char* const level;
    std::string phases;
};

// Steering left and right in turn, a weave down the course, as a race that only steers is run.
int WeaveSide(int frame) {
    return (frame / LIVE_WEAVE) % 2 == 0 ? -1 : 1;
}

// What the steering did: the mapper's steering seen both ways.
struct SteerSeen {
    bool left = false;
    bool right = false;

    void Note(float steer) {
        left = left || steer < -0.5f;
        right = right || steer > 0.5f;
    }
    std::string Said() const {
        return std::string("steered ") + (left && right ? "both ways" : left ? "left only" : right ? "right only" : "not");
    }
};

// A race that steers (a slope race, the bobsled): the power start's A while the countdown runs,
// then a weave by tilting left and right; the mapper's steering action tells what it made of it.
template <class Discipline, CompetitionType COMPETITION, int STEER>
class LiveSteeredRace : public LivePlayer<Discipline> {
public:
    LiveSteeredRace() : LivePlayer<Discipline>(COMPETITION) {}

protected:
    void Race() override { liveHands->Tilt(static_cast<float>(WeaveSide(this->frame)), 0.0f); }
    void Watch() override {
        if (this->inputMapper != nullptr) {
            steer.Note(this->inputMapper->ReadInput(STEER, 0));
        }
    }
    std::string Facts() const override { return steer.Said(); }

private:
    SteerSeen steer;
};

// The slope race steered as a player rides it, looking down the course: at the course's line a
// little way ahead, moved across to the side where the next gate stands, so that the rider
// follows the run's bends and passes each gate on its way. The remote is tilted by how far the
// rider's heading is off that point, all the way from about ten degrees on. Its report adds how
// often the rider fell: the weave it rode before held no line through the bends, and its rider
// fell at the nets again and again.
class LiveSlopeRace : public LiveSteeredRace<SkiingState, SKIING_DOWNHILL, SkiingInputMapper::ACTION_STEER> {
    using Steered = LiveSteeredRace<SkiingState, SKIING_DOWNHILL, SkiingInputMapper::ACTION_STEER>;

public:
    static constexpr const char* NAME = "LiveSlopeRaceState";

protected:
    void Race() override { liveHands->Tilt(TowardsTheCourse(), 0.0f); }
    void Watch() override {
        Steered::Watch();
        const SkiingBaseCharacter* const rider = characterController != nullptr ? characterController->character : nullptr;
        const bool down = rider != nullptr && rider->state == SkiingBaseCharacter::STATE_CRASH;
        falls += down && !wasDown ? 1 : 0;
        wasDown = down;
    }
    std::string Facts() const override { return Steered::Facts() + "; fell " + std::to_string(falls) + " times"; }

private:
    // How far ahead along the course's line the rider looks, in metres, and how much tilt a
    // radian off that heading asks for.
    static constexpr float LOOK_AHEAD = 30.0f;
    static constexpr float TILT_PER_RADIAN = 6.0f;

    float TowardsTheCourse() const {
        const EditableSpline* const line = courseSpline != nullptr ? courseSpline->GetSpline() : nullptr;
        if (characterController == nullptr || course == nullptr || line == nullptr || line->GetTotalArcLength() <= 0.0f) {
            return 0.0f;
        }
        const Vector3& at = characterController->position;
        const float ahead = std::min(1.0f, line->GetClosestPointOnSpline(at) + LOOK_AHEAD / line->GetTotalArcLength());
        Vector3 target = line->GetPosition(ahead);
        if (!course->IsFinished()) {
            const Vector3 gate = course->GetGatePosition(static_cast<unsigned int>(course->GetCurrentGate()));
            target += gate - line->GetPosition(line->GetClosestPointOnSpline(gate));
        }
        const float off = Math::GetAngleDifference(characterController->rotationAngle,
                                                   SkiingCharacterController::CalcRotation(target - at));
        return std::clamp(off * TILT_PER_RADIAN, -1.0f, 1.0f);
    }

    int falls = 0;
    bool wasDown = false;
};

class LiveBobsled
    : public LiveSteeredRace<BobsleddingState, BOBSLEDDING_COMPETITION, BobsleddingInputMapper::INPUT_STEER> {
public:
    static constexpr const char* NAME = "LiveBobsledState";
};

// Curling, a whole end against the computer: each of the player's stones aimed a little left,
// then thrown as the tutorial says (the remote swung back and held, B held, swung forward) and
// swept by shaking the remote while it slides; the computer's turns run fast while A is held.
class LiveCurling : public LivePlayer<CurlingState> {
public:
    static constexpr const char* NAME = "LiveCurlingState";

    LiveCurling() : LivePlayer(CURLING_COMPETITION, SampleCurlingLevel::NAME) {}

protected:
    void Race() override {
        const bool computer = curlingAi != nullptr && curlingAi->isAiTurn;
        liveHands->Hold(LiveHands::A, computer);
        if (computer || state != STATE_ROTATE) {
            throwFrame = 0;
            ThrowGesture(-1.0f);
            liveHands->Hold(LiveHands::SWING, !computer && state == STATE_SLIDE && frame % 4 < 2);
            return;
        }
        ThrowGesture(static_cast<float>(throwFrame++ % Frames(THROW_CYCLE)) * liveFrameTime);
    }
    void Watch() override {
        const bool computer = curlingAi != nullptr && curlingAi->isAiTurn;
        if (nextStoneToThrow > thrown) {
            humanThrows += computer ? 0 : 1;
            thrown = nextStoneToThrow;
        }
        if (characterController != nullptr && state == STATE_ROTATE && !computer) {
            aimed = aimed || characterController->rotationY != 0.0f;
        }
    }
    std::string Facts() const override {
        return "thrown " + std::to_string(nextStoneToThrow) + ", by the player " + std::to_string(humanThrows) +
               "; aimed " + (aimed ? "yes" : "no");
    }
    void LetGo() override {
        LivePlayer::LetGo();
        liveHands->Hold(LiveHands::A, false);
        ThrowGesture(-1.0f);
    }

private:
    // Seconds of one try at a throw: a little aim to the left, the swing held back for a second
    // (a throw past the hog line, short of the house), B held with the swing let go, then a
    // rest; a throw the game did not take is tried again.
    static constexpr float THROW_CYCLE = 3.0f;
    static constexpr float AIM_END = 0.2f;
    static constexpr float SWING_END = 1.2f;
    static constexpr float B_START = 1.07f;
    static constexpr float FORWARD_END = 1.87f;

    static int Frames(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds / liveFrameTime))); }
    // at below 0: nothing held.
    static void ThrowGesture(float at) {
        liveHands->Hold(LiveHands::LEFT, at >= 0.0f && at < AIM_END);
        liveHands->Hold(LiveHands::SWING, at >= AIM_END && at < SWING_END);
        liveHands->Hold(LiveHands::B, at >= B_START && at < FORWARD_END);
    }

    int throwFrame = 0;
    int thrown = 0;
    int humanThrows = 0;
    bool aimed = false;
};

// The biathlon: skating by tilting the remote from one side through the middle to the other in
// a steady rhythm; at the range, for each of the five shots, the remote raised with A pressed
// (the reload), then the pointer on a target and B. The targets' places on the screen are where
// the range's own picking finds them once the aim has settled.
class LiveBiathlon : public LivePlayer<BiathlonState> {
public:
    static constexpr const char* NAME = "LiveBiathlonState";

    LiveBiathlon() : LivePlayer(BIATHLON_COMPETITION) {}

protected:
    void Race() override {
        const bool sprinting = skiingController != nullptr &&
                               skiingController->state == BiathlonSkiingCharacterController::STATE_SPRINTING;
        liveHands->Hold(LiveHands::SWING, sprinting && frame % 4 < 2);
        if (sprinting) {
            // The last stretch is a sprint: the remote shaken, the swing pressed again and again.
            liveHands->Tilt(0.0f, 0.0f);
            sprinted = true;
            return;
        }
        if (!isShooting) {
            rangeFrame = 0;
            Skate();
            return;
        }
        const int shot = rangeFrame / SHOT_EVERY;
        const int at = rangeFrame++ % SHOT_EVERY;
        const float x = TARGET_LEFT + TARGET_STEP * static_cast<float>(shot % BiathlonShootingCharacterController::SHOTS);
        const bool raised = at >= RAISE_AT && at < LOWER_AT;
        if (liveHands->UsesPad() && raised) {
            // The pad's right stick both points and tilts: pulled down, it raises the remote.
            liveHands->Point(0.0f, 1.0f);
        } else {
            liveHands->Tilt(0.0f, raised ? -1.0f : 0.0f);
            liveHands->Point(x, TARGET_Y);
        }
        if (at == RELOAD_AT) {
            liveHands->Tap(LiveHands::A);
        }
        if (at == FIRE_AT) {
            liveHands->Tap(LiveHands::B);
        }
    }
    void Watch() override {
        if (isShooting && shootingController != nullptr) {
            shots = shootingController->shotCount;
            reloads += wasRequired && !shootingController->requireReload ? 1 : 0;
            wasRequired = shootingController->requireReload;
        }
        if (!isShooting && inputMapper != nullptr) {
            kicks.Note(inputMapper->ReadInput(BiathlonInputMapper::ACTION_KICK_RIGHT, 0) -
                       inputMapper->ReadInput(BiathlonInputMapper::ACTION_KICK_LEFT, 0));
        }
    }
    std::string Facts() const override {
        return std::string("kicks ") + (kicks.left && kicks.right ? "both sides" : "not both") + "; sprinted " +
               (sprinted ? "yes" : "no") + "; reloads " + std::to_string(reloads) + ", shots " +
               std::to_string(shots);
    }

private:
    // As the rhythm indicator shows it: the remote tilted to one side until the lean reaches
    // the marker, then back through the middle, and to the other side.
    void Skate() {
        const float lean = skiingController != nullptr ? std::fabs(skiingController->lean) : 0.0f;
        const HudRythmIndicator* const indicator = skiingController != nullptr ? skiingController->rythmIndicator : nullptr;
        const float marker = indicator != nullptr && indicator->marker > 0.0f ? indicator->marker : DEFAULT_MARKER;
        if (swingingOut && lean >= marker) {
            swingingOut = false;
        } else if (!swingingOut && lean <= MIDDLE) {
            swingingOut = true;
            side = -side;
        }
        liveHands->Tilt(0.0f, swingingOut ? side : 0.0f);
    }

    static constexpr float DEFAULT_MARKER = 0.3f;
    static constexpr float MIDDLE = 0.05f;
    static constexpr int SHOT_EVERY = 60;
    static constexpr int RAISE_AT = 20;
    static constexpr int RELOAD_AT = 28;
    static constexpr int LOWER_AT = 32;
    static constexpr int FIRE_AT = 55;
    static constexpr float TARGET_LEFT = -0.158f;
    static constexpr float TARGET_STEP = 0.079f;
    static constexpr float TARGET_Y = 0.08f;

    int rangeFrame = 0;
    int shots = 0;
    int reloads = 0;
    bool wasRequired = false;
    SteerSeen kicks;
    bool sprinted = false;
    bool swingingOut = false;
    float side = 1.0f;
};

// The freestyle, both jumps: on the in-run the prewind's dot steered right with the cross pad,
// the jerk of the remote half a second into the jump, a pose on Left in the air; A goes on to
// the next jump.
class LiveFreeStyle : public LivePlayer<FreeStyleState> {
public:
    static constexpr const char* NAME = "LiveFreeStyleState";

    LiveFreeStyle() : LivePlayer(SKIING_FREESTYLE) {}

protected:
    void Race() override {
        using Rider = FreeStyleCharacterController;
        const Rider::States rider = characterController != nullptr ? characterController->state : Rider::STATE_IDLE;
        const bool jumping = rider == Rider::STATE_JUMP && characterController->timer >= GESTURE_AT;
        liveHands->Hold(LiveHands::RIGHT, rider == Rider::STATE_RAMP);
        liveHands->Hold(LiveHands::SWING, jumping && !jerked);
        jerked = rider == Rider::STATE_JUMP && (jerked || jumping);
        liveHands->Hold(LiveHands::LEFT, rider == Rider::STATE_AIR);
        const bool waits = rider == Rider::STATE_IDLE || rider == Rider::STATE_START || rider == Rider::STATE_FINSHED;
        if (waits && frame % LIVE_TAP_EVERY == 0) {
            liveHands->Tap(LiveHands::A);
        }
    }
    void Watch() override {
        const bool inAir = characterController != nullptr &&
                           characterController->state == FreeStyleCharacterController::STATE_AIR;
        airs += inAir && !wasInAir ? 1 : 0;
        wasInAir = inAir;
    }
    std::string Facts() const override { return "in the air " + std::to_string(airs) + " times"; }
    void LetGo() override {
        LivePlayer::LetGo();
        for (const LiveHands::Hand hand : {LiveHands::RIGHT, LiveHands::LEFT}) {
            liveHands->Hold(hand, false);
        }
    }

private:
    // Seconds into the jump's animation the jerk comes.
    static constexpr float GESTURE_AT = 0.5f;

    bool jerked = false;
    bool wasInAir = false;
    int airs = 0;
};

const FactoryRegister<GameState, LiveSlopeRace> liveSlopeRegister(LiveSlopeRace::NAME);
const FactoryRegister<GameState, LiveBobsled> liveBobsledRegister(LiveBobsled::NAME);
const FactoryRegister<GameState, LiveCurling> liveCurlingRegister(LiveCurling::NAME);
const FactoryRegister<GameState, LiveBiathlon> liveBiathlonRegister(LiveBiathlon::NAME);
const FactoryRegister<GameState, LiveFreeStyle> liveFreeStyleRegister(LiveFreeStyle::NAME);

struct LiveCase {
    const char* name;
    const char* state;
    bool usesPad;
    int frames;
    const char* report;
};

void PrintTo(const LiveCase& played, std::ostream* out) {
    *out << played.name;
}

constexpr const char* STEERED_RACE = "live: 1 2 4 6 7 8 9; steered both ways; score kept\n";
// The slope race is steered along the run's bends and past its gates: its rider never falls at
// the nets along the run's edges, and the race, its screens before and after included, takes
// about 1,030 frames.
constexpr const char* SLOPE_RACE = "live: 1 2 4 6 7 8 9; steered both ways; fell 0 times; score kept\n";
// The coin toss, a confirmation before every stone, sixteen stones, eight of them the player's
// (a lost end scores nothing).
constexpr const char* CURLING_END =
    "live: 1 2 4 3 7( 4 7 3)+ 8 9; thrown 16, by the player 8; aimed yes; score (kept|none)\n";

constexpr const char* BIATHLON_RACE = "live: 1 2 4 6 7 8 9; kicks both sides; sprinted yes; reloads 5, shots 5; score kept\n";

// The freestyle has no countdown: the in-run starts when the player is ready.
constexpr const char* FREESTYLE_JUMPS = "live: 1 2 4 7 8 9; in the air 2 times; score kept\n";

const LiveCase LIVE_CASES[] = {
    {"SlopeRaceOnKeyboardAndMouse", LiveSlopeRace::NAME, false, 1500, SLOPE_RACE},
    {"SlopeRaceOnAPad", LiveSlopeRace::NAME, true, 1500, SLOPE_RACE},
    {"BobsledOnKeyboardAndMouse", LiveBobsled::NAME, false, 6000, STEERED_RACE},
    {"BobsledOnAPad", LiveBobsled::NAME, true, 6000, STEERED_RACE},
    {"CurlingEndOnKeyboardAndMouse", LiveCurling::NAME, false, 30000, CURLING_END},
    {"CurlingEndOnAPad", LiveCurling::NAME, true, 30000, CURLING_END},
    {"FreeStyleOnKeyboardAndMouse", LiveFreeStyle::NAME, false, 4000, FREESTYLE_JUMPS},
    {"FreeStyleOnAPad", LiveFreeStyle::NAME, true, 4000, FREESTYLE_JUMPS},
    {"BiathlonOnKeyboardAndMouse", LiveBiathlon::NAME, false, 6000, BIATHLON_RACE},
    {"BiathlonOnAPad", LiveBiathlon::NAME, true, 6000, BIATHLON_RACE},
};

class LivePlayedEvent : public ScriptedGameRun, public testing::WithParamInterface<LiveCase> {};

TEST_P(LivePlayedEvent, IsPlayedToItsResultScreen) {
    const LiveCase& played = GetParam();
    EXPECT_EXIT(
        {
            liveHands = std::make_unique<LiveHands>(played.usesPad);
            if (!liveHands->Start()) {
                std::fprintf(stderr, "no pad: %s\n", SDL_GetError());
                std::_Exit(1);
            }
            RunLive(played.state, played.frames, LIVE_FRAME_TIME);
        },
        testing::ExitedWithCode(LIVE_RESULT), played.report);
}

INSTANTIATE_TEST_SUITE_P(Disciplines, LivePlayedEvent, testing::ValuesIn(LIVE_CASES),
                         [](const testing::TestParamInfo<LiveCase>& info) { return std::string(info.param.name); });

// The HUD's messages as a player at a PC sees them, at 60 frames a second of game time: the
// discipline is drawn, and pictures of the screen are left beside the test program for a look.
constexpr int HUD_MESSAGES_SEEN = 48;
constexpr float HUD_MESSAGES_FRAME_TIME = 1.0f / 60.0f;

void HudMessagesPicture(const std::string& name) {
    const std::filesystem::path file = std::filesystem::current_path() / ("hud-messages-" + name + ".png");
    if (!GXDevice::Get().SaveScreenshot(file.c_str())) {
        std::fprintf(stderr, "no picture %s\n", file.c_str());
    }
}

// The slope race ridden without the power start and with the brake held: the first split is
// slow. Pictures as it slides in (a picture shows the frame drawn before it) and at rest, before
// the next checkpoint's split comes.
class LiveSlowSplit : public LiveSlopeRace {
public:
    static constexpr const char* NAME = "LiveSlowSplitState";

    bool Update(float dt) override {
        // No A while the countdown runs: no power start.
        return phase == PHASE_COUNTDOWN ? ScriptedDiscipline<SkiingState>::Update(dt) : LiveSlopeRace::Update(dt);
    }
    bool Render() override { return SkiingState::Render(); }
    bool Render2d() override { return SkiingState::Render2d(); }

protected:
    void Race() override {
        LiveSlopeRace::Race();
        liveHands->Hold(LiveHands::DOWN, true);
    }
    void LetGo() override {
        LiveSlopeRace::LetGo();
        liveHands->Hold(LiveHands::DOWN, false);
    }
    void Watch() override {
        LiveSlopeRace::Watch();
        const HudTimer* const timer = hud != nullptr ? dynamic_cast<HudTimer*>(hud->FindItem(String("Timer"))) : nullptr;
        if (timer == nullptr || !timer->IsCheckPointDisplayed()) {
            return;
        }
        // Frames into the split: sliding in, then at rest a second in.
        static constexpr int PICTURE_FRAMES[] = {3, 12, 24, 40, 66};
        const int shown = splitFrames++;
        for (const int at : PICTURE_FRAMES) {
            if (shown == at) {
                HudMessagesPicture("split-" + std::to_string(at));
            }
        }
        if (shown == PICTURE_FRAMES[std::size(PICTURE_FRAMES) - 1]) {
            EndRun("split: \"" + std::string(timer->GetCheckPointTime().c_str()) + "\"", HUD_MESSAGES_SEEN);
        }
    }

private:
    int splitFrames = 0;
};

// Curling played live, each of the player's stones aimed hard to the left so that it slides
// into the side's boards past the hog line: the judgement then shows with the stone's distance.
// A picture once both show at full opacity.
class LiveCurlingMessages : public LiveCurling {
public:
    static constexpr const char* NAME = "LiveCurlingMessagesState";

    bool Render() override { return CurlingState::Render(); }
    bool Render2d() override { return CurlingState::Render2d(); }

    bool Exit() override {
        std::fprintf(stderr, "curling texts seen:%s\n", seen.c_str());
        return LiveCurling::Exit();
    }

protected:
    void Race() override {
        const bool computer = curlingAi != nullptr && curlingAi->isAiTurn;
        if (computer || state != STATE_ROTATE) {
            aimFrame = 0;
            LiveCurling::Race();
            return;
        }
        // Aimed first, then the throw as the player's stones are thrown.
        const bool aiming = aimFrame++ < AIM_FRAMES;
        liveHands->Hold(LiveHands::LEFT, aiming);
        if (!aiming) {
            LiveCurling::Race();
        }
    }
    void Watch() override {
        LiveCurling::Watch();
        const CurlingHud* const shown = curlingHud;
        if (shown == nullptr || shown->redText == nullptr || shown->distanceText == nullptr) {
            return;
        }
        const String& red = shown->redText->GetValue();
        if (!red.IsEmpty() && red != lastRed) {
            seen += std::string(" \"") + red.c_str() + "\"" +
                    (shown->remainingDistanceTextShowTime > 0.0f ? " with the distance" : "");
        }
        lastRed = red;
        // Both at full opacity: in the first half of their time.
        const bool both = !red.IsEmpty() && !shown->distanceText->GetValue().IsEmpty() &&
                          shown->remainingTextShowTime > 0.5f * shown->totalTextShowTime &&
                          shown->remainingDistanceTextShowTime > 0.5f * shown->totalDistanceTextShowTime;
        bothFrames = both ? bothFrames + 1 : 0;
        // A few frames in, so that the picture holds both.
        if (bothFrames == 4) {
            HudMessagesPicture("curling");
            EndRun("curling: \"" + std::string(red.c_str()) + "\" with \"" +
                       shown->distanceText->GetValue().c_str() + "\"",
                   HUD_MESSAGES_SEEN);
        }
    }

private:
    static constexpr int AIM_FRAMES = 40;

    int aimFrame = 0;
    int bothFrames = 0;
    String lastRed;
    std::string seen;
};

const FactoryRegister<GameState, LiveSlowSplit> liveSlowSplitRegister(LiveSlowSplit::NAME);
const FactoryRegister<GameState, LiveCurlingMessages> liveCurlingMessagesRegister(LiveCurlingMessages::NAME);

class LiveHudMessages : public ScriptedGameRun {};

TEST_F(LiveHudMessages, ASlowSplitIsShownOnTheKeyboard) {
    EXPECT_EXIT(
        {
            liveHands = std::make_unique<LiveHands>(false);
            RunLive(LiveSlowSplit::NAME, 3000, HUD_MESSAGES_FRAME_TIME);
        },
        testing::ExitedWithCode(HUD_MESSAGES_SEEN), "split: \"Slow split [0-9:.]+\"\n");
}

TEST_F(LiveHudMessages, CurlingsResultAndDistanceAreShownOnTheKeyboard) {
    EXPECT_EXIT(
        {
            liveHands = std::make_unique<LiveHands>(false);
            liveFrameTime = HUD_MESSAGES_FRAME_TIME;
            RunLive(LiveCurlingMessages::NAME, 40000, HUD_MESSAGES_FRAME_TIME);
        },
        testing::ExitedWithCode(HUD_MESSAGES_SEEN), "curling: \".+\" with \".+\"\n");
}

}  // namespace
