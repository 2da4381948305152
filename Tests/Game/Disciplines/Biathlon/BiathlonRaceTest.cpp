// A whole biathlon race in the whole program on the sample disc: two human players on one
// remote, seeded, the remote played from a scripted input file, every frame 1/30 s long.

#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonState.h"
#include "Game/Disciplines/Biathlon/BiathlonTrigger.h"
#include "Game/Disciplines/Biathlon/BiathlonWheel.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Tutorial/Tutorial.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/Base/FactoryRegister.h"
#include "Tests/Support/ScriptedDiscipline.h"
#include "Tests/Support/ScriptedGameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int RACE_OVER = 45;
constexpr int SEED = 2718;
constexpr float FRAME_TIME = 1.0f / 30.0f;
constexpr int FRAME_LIMIT = 10000;
constexpr unsigned int A_BUTTON = 0x0800;

using SkiingControl = BiathlonSkiingCharacterController;

// The biathlon as the event starts it, seeded, every frame one script line long; it notes
// what each player's run does and, when the last run's post-game is over, reports it and ends
// the run.
class ScriptedBiathlon : public ScriptedDiscipline<BiathlonState> {
public:
    static constexpr const char* NAME = "ScriptedBiathlonState";

    ScriptedBiathlon()
        : ScriptedDiscipline({.mode = GAMEMODE_MULTIPLAYER, .humans = 2, .seed = SEED}) {}

    // The loading reads the remote a varying number of times, and the result's screens last as
    // long as the commentator speaks: the state waits for the script's start signal before the
    // first player's race and again at the second player's confirmation, so that the script's
    // frames from each signal on are the state's frames.
    bool Update(float dt) override {
        // The tutorial's pages are turned with the pointer on its buttons, which this run keeps
        // for the range: the first A after the start goes on past the tutorial.
        const bool pressedA = (WiiInput::Instance()->GetButtonsTriggered(0) & A_BUTTON) != 0;
        if (HasStarted() && tutorial != nullptr && tutorial->IsShown() && pressedA) {
            tutorial->Continue();
        }
        if (currentPlayerIndex == 1 && phase == PHASE_PLAYERCONFIRM && !secondStarted) {
            secondStarted = StartSignal();
            return true;
        }
        return ScriptedDiscipline::Update(dt);
    }
    // Only the range's frames are drawn, for the aim's picking reads the view the drawing sets.
    bool Render() override { return isShooting ? BiathlonState::Render() : true; }

    bool OnUpdate(float dt) override {
        sections = skiingController->triggers.size();
        ranges = shootingAreas.size();
        const bool shootingBefore = isShooting;
        const float exhaustionBefore = character->exhaustion;
        BiathlonState::OnUpdate(dt);
        Run& run = runs[currentPlayerIndex];
        const SkiingControl* const s = skiingController;
        if (phase == PHASE_COUNTDOWN) {
            run.countdownExhaustion = std::max(run.countdownExhaustion, std::fabs(s->exhaustion - START_EXHAUSTION));
        }
        const bool kicked = s->lastKick[SkiingControl::LEFT] == 0.0f || s->lastKick[SkiingControl::RIGHT] == 0.0f;
        // The kicks before the range: after it, the swing is not timed to the sections.
        if (phase == PHASE_GAME && logic->shootingEvent == 0 && !isShooting && kicked) {
            (s->terrain == BiathlonTrigger::TYPE_UPHILL ? run.uphillKick : run.evenKick) = s->kickForce;
        }
        if (s->terrain == BiathlonTrigger::TYPE_DOWNHILL) {
            run.downhillBalance = std::max(run.downhillBalance, std::fabs(s->balance));
            if (s->state == SkiingControl::STATE_CRASHING && !crashing) {
                ++run.falls;
                run.offBalance = s->unBalancedTime;
            }
        }
        crashing = s->state == SkiingControl::STATE_CRASHING;
        if (s->state == SkiingControl::STATE_SPRINTING) {
            run.sprint = std::max(run.sprint, s->sprintSpeed);
        }
        NoteCheckpointLine(run);
        if (shootingBefore && !isShooting) {
            const BiathlonShootingArea* const area = shootingController->area;
            run.shots = shootingController->shotCount;
            run.hits = shootingController->GetTargetHits();
            run.wheel = area != nullptr && area->wheel != nullptr ? area->wheel->target : -1;
            run.rested = s->exhaustion / exhaustionBefore;
        }
        return true;
    }
    void OnLeavePhase(Phase oldPhase) override {
        const int player = currentPlayerIndex;
        if (oldPhase == PHASE_POSTGAME) {
            Run& run = runs[player];
            const SkiingControl* const s = skiingController;
            run.runOut = s->finishProgress > 0.0f && s->finishProgress <= s->finishDistance;
            run.score = PlayerLogic::Instance()->GetScore(player);
            run.skiing = logic->timer - logic->penaltyTime;
            run.penalty = logic->penaltyTime;
        }
        BiathlonState::OnLeavePhase(oldPhase);
        if (oldPhase == PHASE_POSTGAME && isGameOver) {
            EndRun(Report(), RACE_OVER);
        }
    }

private:
    struct Run {
        std::string checkpointLines;
        float countdownExhaustion = 0.0f;
        float evenKick = 0.0f;
        float uphillKick = 0.0f;
        float downhillBalance = 0.0f;
        int falls = 0;
        float offBalance = 0.0f;
        float sprint = 0.0f;
        int shots = 0;
        int hits = 0;
        int wheel = -1;
        float rested = 0.0f;
        bool runOut = false;
        float score = 0.0f;
        float skiing = 0.0f;
        float penalty = 0.0f;
    };

    // The commentator's checkpoint lines as they are put up to be said: "1G" (good time at the
    // first), "2B" (bad time at the second), from the stream's name
    // "STRM_VO_<lang>_<discipline>_2B_<n>". A line waits a moment of real time before it plays,
    // and a later line (the range's, the finish's) may take its place meanwhile.
    void NoteCheckpointLine(Run& run) {
        const String& line = VoiceOver::Instance()->GetQueued();
        if (line == lastLine) {
            return;
        }
        lastLine = line;
        const std::string name = line.c_str();
        const size_t number = name.rfind('_');
        if (number == std::string::npos || number < 3) {
            return;
        }
        const std::string situation = name.substr(number - 2, 2);
        const bool checkpoint = name[number - 3] == '_' && situation[0] >= '1' && situation[0] <= '9' &&
                                (situation[1] == 'G' || situation[1] == 'B');
        if (checkpoint) {
            run.checkpointLines += " " + situation;
        }
    }
    DisciplineEvent* PlayedEvent() const override {
        return EventLogic::Instance()->GetEventByCompetition(BIATHLON_COMPETITION, 0);
    }
    std::string Report() const {
        std::string report = "biathlon:";
        for (int p = 0; p < 2; ++p) {
            const Run& r = runs[p];
            char line[512];
            std::snprintf(line, sizeof(line),
                          " player %d: %zu sections, %zu ranges; checkpoint lines%s; countdown exhaustion off a half by %.2f; last kicks: even %.2f, uphill "
                          "%.2f; downhill balance up to %.2f, falls %d after %.2f s off balance; sprint %.2f; range: %d shots, %d hits, wheel %d, "
                          "exhaustion x%.2f; %s; score %.2f = skiing %.2f + penalties %.2f;",
                          p + 1, sections, ranges, r.checkpointLines.c_str(), r.countdownExhaustion, r.evenKick, r.uphillKick, r.downhillBalance, r.falls,
                          r.offBalance, r.sprint, r.shots, r.hits, r.wheel, r.rested,
                          r.runOut ? "carried on past the line" : "stopped at the line", r.score, r.skiing, r.penalty);
            report += line;
        }
        return report;
    }

    bool secondStarted = false;
    bool crashing = false;
    std::size_t sections = 0;
    std::size_t ranges = 0;
    String lastLine;
    Run runs[2];
};

const FactoryRegister<GameState, ScriptedBiathlon> scriptedRegister(ScriptedBiathlon::NAME);

// The remote's reading for a tilt about its long axis (radians, as the mappers read it),
// shaken along x by the given acceleration.
std::string TiltReading(float tilt, float shake) {
    char text[96];
    std::snprintf(text, sizeof(text), "acc=%.5f,%.5f,%.5f", static_cast<double>(shake),
                  static_cast<double>(-std::cos(tilt)), static_cast<double>(std::sin(tilt)));
    return text;
}

// Script frames: the script waits for the state; PLUS, a few frames later, starts it, and
// from then on one line is one frame of the state (frame n: script frame PLUS_FRAME + n).
constexpr int PLUS_FRAME = 10;
// State frames: A skips the opening, goes on and confirms the first player; the countdown
// ends and the race starts at FIRST_RACE.
constexpr int PRE_RACE_PRESSES[] = {45, 90, 135};
constexpr int FIRST_RACE = 226;
// From AFTER_FIRST_RACE to SECOND_PLUS A is pressed every 1.5 s: it goes on from the result to
// the second player's confirmation, where the state waits for PLUS at SECOND_PLUS; A confirms
// at SECOND_CONFIRM and the second race starts at SECOND_RACE. After it A goes on again.
constexpr int AFTER_FIRST_RACE = 3000;
constexpr int SECOND_PLUS = 3700;
constexpr int SECOND_CONFIRM = SECOND_PLUS + 45;
constexpr int SECOND_RACE = SECOND_CONFIRM + 91;
constexpr int AFTER_SECOND_RACE = SECOND_RACE + 2700;

// Race frames (from the race's start), as the sample course's sections come: the swing reverses
// every second, as wide as the even ground's marker; from UPHILL_SWING to the downhill only as
// wide as the uphill marker. From DOWNHILL to DOWNHILL_END the skier crouches and leans into the
// fall, and never against it; then he swings again. At the range he reloads and fires five times.
constexpr int UPHILL_SWING = 468;
constexpr int DOWNHILL = 746;
constexpr int DOWNHILL_END = 1040;
constexpr int RANGE = 1320;
constexpr float EVEN_SWING = 0.32f;
constexpr float UPHILL_SWING_TILT = 0.274286f;
constexpr float LEAN_INTO_FALL = 0.4f;
constexpr float RIFLE_UPRIGHT = -1.0f;
// Each shot's second at the range: the rifle upright around RELOAD_AT with A pressed then,
// the trigger (B) at FIRE_AT, the pointer on the shot's aim all along.
constexpr int SHOT_EVERY = 60;
constexpr int RELOAD_AT = 40;
constexpr int FIRE_AT = 55;

struct RemoteFrame {
    float tilt = 0.0f;
    std::string buttons;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
};

void AddButton(std::string& buttons, const char* button) {
    buttons += buttons.empty() ? button : std::string("+") + button;
}

// The remote in race frame g; aims are the pointer's positions of the five shots.
RemoteFrame RaceFrame(int g, const float (*aims)[2]) {
    RemoteFrame in;
    const bool side = ((g + FIRST_RACE) / 30) % 2 == 0;
    const float swing = g >= UPHILL_SWING && g < DOWNHILL ? UPHILL_SWING_TILT : EVEN_SWING;
    in.tilt = side ? swing : -swing;
    if (g >= DOWNHILL && g < DOWNHILL_END) {
        in.tilt = LEAN_INTO_FALL;
        AddButton(in.buttons, "2");
    }
    const int r = g - RANGE;
    if (r >= 0 && r < BiathlonShootingCharacterController::SHOTS * SHOT_EVERY) {
        const int shot = r / SHOT_EVERY;
        const int at = r % SHOT_EVERY;
        in.tilt = 0.0f;
        in.pointerX = aims[shot][0];
        in.pointerY = aims[shot][1];
        if (at >= RELOAD_AT - 5 && at < RELOAD_AT + 5) {
            in.tilt = RIFLE_UPRIGHT;
        }
        if (at == RELOAD_AT) {
            AddButton(in.buttons, "A");
        }
        if (at == FIRE_AT) {
            AddButton(in.buttons, "B");
        }
    }
    return in;
}

std::string RaceScript(const float (*aims)[2]) {
    std::string script = "0 0 type=core\n0 wait=" + std::string(BiathlonState::CLASS_NAME) + "\n";
    script += std::to_string(PLUS_FRAME) + " 0 buttons=PLUS\n";
    for (int n = 1; n < FRAME_LIMIT; ++n) {
        RemoteFrame in;
        if (n >= SECOND_RACE) {
            in = RaceFrame(n - SECOND_RACE, aims);
        } else if (n >= FIRST_RACE) {
            in = RaceFrame(n - FIRST_RACE, aims);
        }
        for (const int press : PRE_RACE_PRESSES) {
            if (n == press) {
                AddButton(in.buttons, "A");
            }
        }
        const bool betweenRaces = n >= AFTER_FIRST_RACE && n < SECOND_PLUS;
        if ((betweenRaces || n >= AFTER_SECOND_RACE) && n % 45 == 0) {
            AddButton(in.buttons, "A");
        }
        if (n == SECOND_CONFIRM) {
            AddButton(in.buttons, "A");
        }
        if (n == SECOND_PLUS) {
            AddButton(in.buttons, "PLUS");
        }
        const float shake = n % 2 == 0 ? 3.5f : -3.5f;
        char pointer[64];
        std::snprintf(pointer, sizeof(pointer), " pos=%.3f,%.3f", static_cast<double>(in.pointerX),
                      static_cast<double>(in.pointerY));
        script += std::to_string(PLUS_FRAME + n) + " 0 " + TiltReading(in.tilt, shake) + pointer +
                  " buttons=" + (in.buttons.empty() ? "-" : in.buttons) + "\n";
    }
    return script;
}

// Where the sample range's five targets lie on the pointer's scale (-1..1) once the aim has
// settled, as the range's own picking finds them (targets 0, 2 and 4), and twice well above
// the row: three hits, two misses.
constexpr float BIATHLON_AIMS[BiathlonShootingCharacterController::SHOTS][2] = {
    {-0.158f, 0.08f}, {0.0f, 0.4f}, {0.0f, 0.08f}, {0.0f, 0.4f}, {0.158f, 0.08f}};

using BiathlonRace = ScriptedGameRun;

// Each player: the countdown holds the exhaustion at a half; the swing as wide as the marker
// kicks at 0.94 on even ground and uphill; down the sample course's steep hill, crouched and
// leaning into the fall, the skier is full off balance and falls in the first frame past a
// quarter of a second of it; after the fall, slower, he stays just short of it. Shaking drives
// the sprint; at the range the reload gesture and five shots, three on targets (the pointer
// where the game's picking finds them) and two above: 4 s of penalties, the wheel at 3, the
// exhaustion times 0.7; past the line the skier is carried on; the score is the skiing time with
// the penalties. The commentator is given his lines at the checkpoints: the first and the third
// passed in good time, the second, before the range, late. The second player skis the same race
// on the same remote to the same result. The event's seven sections and its range are each made
// once.
TEST_F(BiathlonRace, TwoPlayersSkiShootAndAreScoredOnTheSkiingTimeWithThePenalties) {
    const std::string run =
        "7 sections, 1 ranges; checkpoint lines 1G 2B 3G; countdown exhaustion off a half by 0.00; last kicks: even 0.94, uphill 0.94; downhill balance up to "
        "0.99, falls 1 after 0.27 s off balance; sprint 1.00; range: 5 shots, 3 hits, wheel 3, exhaustion x0.70; "
        "carried on past the line; score 75.77 = skiing 71.77 \\+ penalties 4.00;";
    EXPECT_EXIT(Run(ScriptedBiathlon::NAME, RaceScript(BIATHLON_AIMS), FRAME_LIMIT, FRAME_TIME), testing::ExitedWithCode(RACE_OVER),
                "biathlon: player 1: " + run + " player 2: " + run + "\n");
}

}  // namespace
