// The eight slope competitions in the whole program on the sample disc, each started from the
// configuration (its start event and level): one human player, seeded, the remote played from
// a scripted input file, every frame 1/60 s long. The script presses A through the tutorial,
// the pre-game and the player's confirmation, presses it again for the power start a second
// before the race starts, steers the rider gate by gate and lets one gate go by on purpose.

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/HighscoreTable.h"
#include "Game/Disciplines/OverlayMenu.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/Disciplines/Ranking/Ranking.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Main.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Math/Random.h"
#include "Library/Math/Vector4.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuText.h"
#include "Tests/Support/ReportingMainMenu.h"
#include "Tests/Support/ScriptedGameRun.h"
#include "Tools/SampleDisc/SampleChaseCamera.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleLongSlope.h"
#include "Tools/SampleDisc/SampleRamp.h"
#include "Tools/SampleDisc/SampleSlopeEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

// A namespace of its own: the test programs are compiled eight sources to a unit, and the other
// whole-run tests beside this one name their constants and registrations alike.
namespace slope_races {
namespace {

constexpr int RACE_OVER = 46;
constexpr int SEED = 4242;
constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr int FRAME_LIMIT = 7500;
constexpr unsigned int PLUS_BUTTON = 0x0010;
constexpr float FULL_TILT = 75.0f * 3.14159265f / 180.0f;

[[gnu::used]] int (*const keepGameHooks)(MainFlag) = &Main::MainFlagTextId;

// The run a competition is raced on here: a ski race on the skiers' run, a board race on the
// boarders', a sled race on the sleds'.
const SampleRunBend& RunOf(CompetitionType competition) {
    const DisciplineType discipline = DisciplineEvent::DiscplineOfCompetition(competition);
    return SampleRunBend::Of(discipline == DISCIPLINE_SNOWBOARDING ? SampleRunBend::Family::BOARDS
                             : discipline == DISCIPLINE_SLEDDING   ? SampleRunBend::Family::SLEDS
                                                                   : SampleRunBend::Family::SKIS);
}

// Which competition the run plays and where its storage lies; set by the test before the run
// (the death test's child runs the test body again and so sets them too).
CompetitionType playedCompetition = SKIING_DOWNHILL;
std::filesystem::path playedStorage;
int playedHumans = 1;
// Whether the menu reports the course of the event rather than the last run's judgement, and
// whether the judgement is the run's outcome alone (gates missed, hits and medal).
bool reportCourse = false;
bool reportOutcome = false;
bool reportJump = false;
bool reportWall = false;
bool reportFinishView = false;
bool reportSplits = false;
bool reportChase = false;

// What the race did, noted by the race and reported by the menu that follows it: the last
// run's judgement and the course of the whole event (each run by its player, the pauses,
// the restarts and the finishes).
std::string raceReport;
std::string runJudgement;
// The medal the last run's rank takes: a place among the three medal scores, or none beyond them.
std::string runMedal;
float raceScore = -1.0f;
std::string eventCourse;
std::string jumpReport = "no jump";
std::string wallReport = "bounced off no wall";
std::string finishViewReport;
// Each checkpoint's split as the race judged it (fast, even or slow) with the clock's time it
// showed, and how many came during the countdown or the start word.
std::string splitReport;
int splitsDuringStart = 0;
std::string chaseReport = "the chase camera never seen";
// How far from the run's centre line the rider went at most while the race ran.
float farthestOut = 0.0f;

// The race as the configuration starts it, seeded, every frame one script line long. It waits
// for the script's start signal (PLUS) once it has loaded and again when its countdown is about
// to start, so that the script's frames from each signal on are the race's frames, however long
// the loading, the tutorial and the confirmation took.
class ScriptedSkiing : public SkiingState {
public:
    static constexpr const char* NAME = "ScriptedSkiingState";

    bool Init() override {
        PlayerLogic* const players = PlayerLogic::Instance();
        players->gameMode = playedHumans > 1 ? GAMEMODE_MULTIPLAYER : GAMEMODE_1P_QUICKPLAY;
        players->SetHumanPlayerCount(playedHumans);
        Random::Seed(SEED);
        return SkiingState::Init();
    }
    bool Update(float dt) override {
        const bool plus = (WiiInput::Instance()->GetButtons(0) & PLUS_BUTTON) != 0;
        if (!started) {
            started = plus;
            return true;
        }
        if (phase == PHASE_COUNTDOWN && !countdownStarted) {
            countdownStarted = plus;
            return true;
        }
        return SkiingState::Update(dt);
    }
    // The race is judged by its logic; drawing thousands of frames in software would only make
    // the run long. The pictures are looked at elsewhere.
    bool Render() override { return true; }
    bool Render2d() override { return true; }

    bool OnUpdate(float dt) override {
        const int gateBefore = course != nullptr ? course->GetCurrentGate() : 0;
        SkiingState::OnUpdate(dt);
        if (course != nullptr && characterController != nullptr && course->GetCurrentGate() != gateBefore) {
            char at[32];
            std::snprintf(at, sizeof(at), " %.1f", static_cast<double>(characterController->position.x));
            crossings += at;
        }
        if (characterController != nullptr && characterController->powerStartTimer > 0.0f && powerStartAt > 0.0f) {
            powerStartAt = characterController->raceTime;
        }
        NoteHit();
        NoteJump();
        NoteWall();
        NoteFinishView();
        NoteChase();
        NoteFarthestOut();
        return true;
    }
    void OnLeavePhase(Phase oldPhase) override {
        if (oldPhase == PHASE_POSTGAME) {
            NoteRace();
        }
        // Every countdown waits for its own start signal.
        countdownStarted = countdownStarted && oldPhase != PHASE_COUNTDOWN;
        SkiingState::OnLeavePhase(oldPhase);
    }
    void OnEnterPhase(Phase newPhase) override {
        if (newPhase == PHASE_GAME) {
            eventCourse += " race P" + std::to_string(currentPlayerIndex);
        } else if (newPhase == PHASE_POSTGAME) {
            eventCourse += " finish";
        }
        SkiingState::OnEnterPhase(newPhase);
    }
    void OnPauseStateChanged(bool paused) override {
        eventCourse += paused ? " pause" : "";
        SkiingState::OnPauseStateChanged(paused);
    }
    void OnRestart() override {
        eventCourse += " restart";
        SkiingState::OnRestart();
    }
    void TriggerCheckpoint(float goodTime, float badTime) override {
        const float time = GetClockTime();
        char split[64];
        std::snprintf(split, sizeof(split), " %s at %.1f",
                      time < goodTime ? "fast" : time > badTime ? "slow" : "even", static_cast<double>(time));
        splitReport += split;
        splitsDuringStart += GetRaceTime() < HudCountdown::START_WORD_TIME ? 1 : 0;
        SkiingState::TriggerCheckpoint(goodTime, badTime);
    }

private:
    // A fall or a bounce off something the rider ran into, counted as it begins.
    void NoteHit() {
        const SkiingBaseCharacter* const rider = characterController != nullptr ? characterController->character : nullptr;
        const SkiingBaseCharacter::State state = rider != nullptr ? rider->state : SkiingBaseCharacter::STATE_NONE;
        const bool hit = state == SkiingBaseCharacter::STATE_CRASH || state == SkiingBaseCharacter::STATE_BOUNCING;
        hits += hit && state != lastState ? 1 : 0;
        lastState = state;
    }

    // The rider's first flight: where it took off, how long it flew and how it landed. The
    // flight is ballistic (height = take-off height + jumpY per step × t − ½ × 10 × the trigger's
    // and the tuning's gravity factors × t²) over a frozen horizontal velocity, and ends on the
    // first step after the first tenth of a second on which the arc reaches the snow: there the
    // arc, followed to the landing time, meets the slope under the landing point.
    void NoteJump() {
        const SkiingCharacterController* const rider = characterController;
        if (rider == nullptr || flights > 0) {
            return;
        }
        const SkiingBaseCharacter::State state = rider->character != nullptr ? rider->character->state : SkiingBaseCharacter::STATE_NONE;
        if (rider->isJumping) {
            airFrames += 1;
            crashedInAir = crashedInAir || state == SkiingBaseCharacter::STATE_CRASH;
            flightVelocity = rider->velocity;
            return;
        }
        if (airFrames == 0) {
            return;
        }
        flights = 1;
        constexpr float STEP = 0.0025f;
        const float landedAt = rider->jumpTime - STEP;
        const float gravity = 10.0f * rider->triggerAreaGravityFactor * rider->GetSettings().jumpFactor;
        const Vector3 start = rider->jumpStartPosition;
        const float arc = start.y + rider->jumpY / STEP * landedAt - 0.5f * gravity * landedAt * landedAt;
        const Vector3 landing = start + flightVelocity * (landedAt / STEP);
        const float snow = SampleLevelModel::Height(landing.x, landing.z);
        const bool onRamp = std::fabs(start.z - SampleSlopeEvents::RAMP_Z) < SampleRamp::LENGTH &&
                            std::fabs(start.x - SampleSlopeEvents::RampAcross(playedCompetition, RunOf(playedCompetition))) <
                                SampleRamp::WIDTH / 2.0f;
        char line[256];
        std::snprintf(line, sizeof(line),
                      "took off on the ramp %s; %d frames in the air, %.2f s, after the first tenth %s; "
                      "landed where its arc meets the snow %s (%.2f m off); crashed in the air %s; landing %s",
                      onRamp ? "yes" : "no", airFrames, static_cast<double>(landedAt), landedAt > 0.1f ? "yes" : "no",
                      std::fabs(arc - snow) < 0.1f ? "yes" : "no", static_cast<double>(arc - snow),
                      crashedInAir ? "yes" : "no", state == SkiingBaseCharacter::STATE_LANDING ? "yes" : "no");
        jumpReport = line;
    }

    // The rider's first bounce off a wall below the run's straight top (a bounce begun near
    // the run's edge, where only the walls stand), and where it is a second later: how far it
    // then lies from the run's centre line against how far it lay at the bounce, and how far
    // it moved in that second.
    void NoteWall() {
        const SkiingCharacterController* const rider = characterController;
        const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
        if (rider == nullptr || event == nullptr || phase != PHASE_GAME || wallFrames > WALL_WATCH) {
            return;
        }
        const SampleRunBend& bend = SampleSlopeEvents::BendOf(*event);
        const Vector3 at = rider->position;
        const float offset = std::fabs(at.x - bend.X(at.z));
        const SkiingBaseCharacter::State state = rider->character != nullptr ? rider->character->state : SkiingBaseCharacter::STATE_NONE;
        const bool bounceBegins = state == SkiingBaseCharacter::STATE_BOUNCING && wallLastState != state;
        wallLastState = state;
        if (wallFrames == 0) {
            if (bounceBegins && offset > SampleSlopeEvents::WALL_HALF_WIDTH - 3.0f && at.z > SampleRunBend::TOP_Z) {
                wallFrames = 1;
                wallOffset = offset;
                wallAt = at;
            }
            return;
        }
        if (++wallFrames <= WALL_WATCH) {
            return;
        }
        const bool turnedBack = wallOffset - offset > WALL_TURNED_BACK;
        const bool movedOn = (at - wallAt).Length() > WALL_MOVED_ON;
        wallReport = std::string("bounced off a wall; a second later back towards the middle ") + (turnedBack ? "yes" : "no") +
                     ", moving on " + (movedOn ? "yes" : "no");
    }

    // Whether the rider, as it stands after the finish, is in the picture of the camera the
    // post-race shows: its middle inside the frame, in front of the camera and near enough to
    // be seen, one and four seconds after the post-race began.
    void NoteFinishView() {
        postGameFrames = phase == PHASE_POSTGAME ? postGameFrames + 1 : 0;
        if (postGameFrames != FINISH_LOOK_FIRST && postGameFrames != FINISH_LOOK_LAST) {
            return;
        }
        const Camera* const view = CameraManager::Instance()->GetActiveCamera(0);
        const SkiingCharacterController* const rider = characterController;
        bool seen = false;
        if (view != nullptr && rider != nullptr) {
            const Vector3 middle = rider->position + Vector3(0.0f, 1.0f, 0.0f);
            const Vector4 projected =
                (view->viewMatrix * view->projectionMatrix) * Vector4(middle.x, middle.y, middle.z, 1.0f);
            seen = projected.w > 0.0f && std::fabs(projected.x / projected.w) < 0.9f &&
                   std::fabs(projected.y / projected.w) < 0.9f && (middle - view->position).Length() < FINISH_LOOK_REACH;
        }
        finishViewReport += std::string(finishViewReport.empty() ? "" : "; ") + "after " +
                            std::to_string(postGameFrames / 60) + " s the rider " + (seen ? "in view" : "out of view");
    }

    // The chase camera on the race's frames where the rider rides open snow without boost: well
    // inside the run's walls (nearer one the camera may have to stop short of it) and unpulled
    // by a boost. Counts those frames and how far the camera's distance from the rider strays
    // at most from the eye offset the sample disc writes into the race's settings.
    void NoteChase() {
        const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
        const SkiingCharacterController* const rider = characterController;
        if (phase != PHASE_GAME || rider == nullptr || camera == nullptr || event == nullptr ||
            rider->GetBoostFactor() > CHASE_BOOST) {
            return;
        }
        const Vector3 at = rider->GetPosition();
        if (std::fabs(at.x - SampleSlopeEvents::BendOf(*event).X(at.z)) > SampleSlopeEvents::WALL_HALF_WIDTH - CHASE_WALL_CLEARANCE) {
            return;
        }
        ++chaseFrames;
        chaseStray = std::max(chaseStray, std::fabs((camera->position - at).Length() - SampleChaseCamera::EYE.Length()));
        char line[160];
        std::snprintf(line, sizeof(line), "on open snow in %s frames of the race, at the settings' distance %s",
                      chaseFrames > CHASE_FRAMES ? "enough" : "too few",
                      chaseStray < CHASE_TOLERANCE ? "in every one" : "not in every one");
        chaseReport = line;
    }

    // The rider's distance from the run's centre line, wherever it rides, falls or is set back.
    void NoteFarthestOut() {
        const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
        if (phase != PHASE_GAME || characterController == nullptr || event == nullptr) {
            return;
        }
        const Vector3 at = characterController->position;
        farthestOut = std::max(farthestOut, std::fabs(at.x - SampleSlopeEvents::BendOf(*event).X(at.z)));
    }

    void NoteRace() {
        std::string gates;
        for (int i = 0; course != nullptr && i < course->GetGateCount(); ++i) {
            const SkiingCourse::GateState state = course->GetGateState(static_cast<unsigned int>(i));
            gates += state == SkiingCourse::GS_SUCCEEDED ? 'P' : state == SkiingCourse::GS_FAILED ? 'M' : '-';
        }
        // The clock runs only while the screen is fully shown; every frame, the fades' too, lasts
        // the run's fixed frame time, so the time the race counts is the same on any host.
        const float penalty = course != nullptr ? course->CalcPenaltyTime() : 0.0f;
        const float score = PlayerLogic::Instance()->GetScore(0);
        const bool timePlusPenalty = raceTime > 0.0f && std::fabs(score - (raceTime + penalty)) < 0.005f;
        char line[512];
        std::snprintf(line, sizeof(line),
                      "%s: power start at %.2f; gates %s at x%s; penalty %.0f; score %.2f s, %s; rank %d",
                      DisciplineEvent::StringFromCompetition(playedCompetition), static_cast<double>(powerStartAt),
                      gates.c_str(), crossings.c_str(), static_cast<double>(penalty), static_cast<double>(score),
                      timePlusPenalty ? "time plus penalty" : "wrong", ranking != nullptr ? ranking->GetPlayerRank(0) : -1);
        raceScore = score;
        raceReport = line;
        const auto missed = std::count(gates.begin(), gates.end(), 'M');
        std::snprintf(line, sizeof(line), "%s: missed %d of %d gates; hits %d; rank %d",
                      DisciplineEvent::StringFromCompetition(playedCompetition), static_cast<int>(missed),
                      static_cast<int>(gates.size()), hits, ranking != nullptr ? ranking->GetPlayerRank(0) : -1);
        runJudgement = line;
        runMedal = GivenMedal();
    }

    // The medal the ranking gives the player: the medal image of the player's row (the one it
    // writes in the player's colour), its rows filled as when it is shown. A quick race goes on
    // to the statistics without showing it.
    std::string GivenMedal() const {
        static const char* const MEDALS[Ranking::MEDAL_COUNT] = {"gold", "silver", "bronze"};
        if (ranking == nullptr || ranking->menu == nullptr) {
            return "no ranking";
        }
        ranking->FetchResults();
        for (int row = 1; row <= Ranking::ROW_COUNT; ++row) {
            const MenuItem* const item = ranking->menu->GetItem(("Entry" + std::to_string(row)).c_str());
            const MenuText* const name = item != nullptr ? OverlayMenu::TextOf(item, "PlayerName") : nullptr;
            if (name == nullptr || !IsPlayerColour(name->textColor)) {
                continue;
            }
            const MenuImage* const image = dynamic_cast<const MenuImage*>(item->GetChild("MedalImage"));
            if (image == nullptr || !image->GetBoolState(MenuItem::STATE_VISIBLE)) {
                return "no medal";
            }
            const auto medal = std::find(std::begin(ranking->medals), std::end(ranking->medals), image->GetTexture());
            return medal != std::end(ranking->medals) ? MEDALS[medal - std::begin(ranking->medals)] : "an unknown medal";
        }
        return "no row of the player";
    }

    static bool IsPlayerColour(const Color& colour) {
        const Color& player = OverlayMenu::PLAYER_COLOUR;
        return colour.red == player.red && colour.green == player.green && colour.blue == player.blue;
    }

    bool started = false;
    bool countdownStarted = false;
    float powerStartAt = 1.0f;
    std::string crossings;
    int hits = 0;
    SkiingBaseCharacter::State lastState = SkiingBaseCharacter::STATE_NONE;
    int flights = 0;
    // Frames of the post-race so far, and the ones the rider's place in the picture is
    // looked at; how far from the camera it may stand to be seen.
    static constexpr int FINISH_LOOK_FIRST = 60;
    static constexpr int FINISH_LOOK_LAST = 240;
    static constexpr float FINISH_LOOK_REACH = 40.0f;
    int postGameFrames = 0;
    // Frames since the first wall touch (0: none yet), watched for a second.
    static constexpr int WALL_WATCH = 60;
    int wallFrames = 0;
    SkiingBaseCharacter::State wallLastState = SkiingBaseCharacter::STATE_NONE;
    // A second after the bounce the rider lies at least this much nearer the centre line than
    // at the bounce, and has moved at least this far: thrown back, not held at the wall.
    static constexpr float WALL_TURNED_BACK = 2.0f;
    static constexpr float WALL_MOVED_ON = 5.0f;
    float wallOffset = 0.0f;
    Vector3 wallAt;
    int airFrames = 0;
    bool crashedInAir = false;
    Vector3 flightVelocity;
    // The camera stands this far behind the rider and turns after it with a lag: a rider this
    // near a wall may have the camera's place beyond it.
    static constexpr float CHASE_WALL_CLEARANCE = 7.0f;
    // Ten seconds of a race of about thirty on open snow at the least; how far the distance may
    // stray (the float sums of the camera's frame and its view matrix).
    static constexpr int CHASE_FRAMES = 600;
    static constexpr float CHASE_TOLERANCE = 0.05f;
    // A boost dies away over seconds without ever reaching naught: what is left of it below this
    // pulls the camera in by less than a centimetre.
    static constexpr float CHASE_BOOST = 0.01f;
    int chaseFrames = 0;
    float chaseStray = 0.0f;
};

const FactoryRegister<GameState, ScriptedSkiing> scriptedRegister(ScriptedSkiing::NAME);

// Whether the rider kept inside the safety nets along the run's edges, or how far out it went.
std::string Edge() {
    if (farthestOut < SampleLongSlope::FENCE_X) {
        return "inside the nets";
    }
    char out[64];
    std::snprintf(out, sizeof(out), "through the nets, %.1f m out", static_cast<double>(farthestOut));
    return out;
}

// The main menu stands in for the menus this program does not link: the race ends by switching
// to it, and it reports what the race noted, the event's best time in the profile and whether
// the profile file was written to the storage.
std::string Reported() {
    if (reportCourse) {
        return std::string(DisciplineEvent::StringFromCompetition(playedCompetition)) + ":" + eventCourse;
    }
    if (reportOutcome) {
        return runJudgement + "; " + runMedal + "; " + Edge();
    }
    if (reportJump) {
        return jumpReport;
    }
    if (reportWall) {
        return wallReport + "; " + runJudgement;
    }
    if (reportFinishView) {
        return finishViewReport;
    }
    if (reportSplits) {
        return "splits" + splitReport + "; during the start " + std::to_string(splitsDuringStart);
    }
    if (reportChase) {
        return chaseReport;
    }
    const EventLogic* const events = EventLogic::Instance();
    const DisciplineEvent* const event = events->GetCurrentEvent();
    const int eventIndex = event != nullptr ? events->FindEventIndex(*event) : -1;
    const HighscoreTable* const table = Profile::Instance()->GetHighscoreTable(eventIndex, false);
    const std::filesystem::path profile =
        playedStorage / "title/00010000/57474d45/data" / SaveGameManager::PROFILE_FILE_NAMES[0];
    std::error_code ignored;
    const bool saved = std::filesystem::file_size(profile, ignored) > 0 && !ignored;
    return raceReport + "; best " + (table != nullptr && table->GetBestScore() == raceScore ? "the score" : "not the score") +
           "; profile " + (saved ? "saved" : "not saved");
}

const FactoryRegister<GameState, ReportingMainMenu<&Reported, RACE_OVER>> menuRegister(REPORTING_MAIN_MENU);

// The remote's reading for a steering of s (-1 to 1): rolled by s times the full tilt.
std::string Tilt(float steer) {
    const float angle = -steer * FULL_TILT;
    char reading[64];
    std::snprintf(reading, sizeof(reading), "0,%.4f,%.4f", static_cast<double>(-std::cos(angle)),
                  static_cast<double>(std::sin(angle)));
    return reading;
}

// One change of the steering: from this frame of the race on, the remote is rolled so.
struct Steer {
    int frame;
    float steer;
};

// Script frames count from the state's arrival; PLUS starts it. A every 30 frames takes the
// tutorial, the pre-game and the confirmation; PLUS at COUNTDOWN starts the countdown, whose
// frames are then the race's: raceTime is -1.0 after 120 of them, when A gives the power start.
// The steering counts from the countdown's end. After the race, A every 30 frames takes the
// final score, the highscore, the ranking and the statistics.
constexpr int COUNTDOWN = 400;
constexpr int RACE = COUNTDOWN + 180;
constexpr int AFTER_RACE = RACE + 2100;

void Press(std::string& script, int frame, const char* buttons) {
    script += std::to_string(frame) + " 0 buttons=" + buttons + "\n" + std::to_string(frame + 1) + " 0 buttons=-\n";
}

// The pointer moves onto a place of the picture (-1 to 1 across, from the top left) and A is
// pressed there 20 frames later.
void Click(std::string& script, int frame, const char* place) {
    script += std::to_string(frame - 20) + " 0 pos=" + place + "\n";
    Press(script, frame, "A");
}

// The script up to the race's start at RACE, with the power start.
std::string RaceStart() {
    std::string script = std::string("0 0 type=core accs=") + Tilt(0.0f) + "\n" + ScriptedGameRun::WaitFor(SkiingState::CLASS_NAME);
    Press(script, 10, "PLUS");
    for (int frame = 40; frame < COUNTDOWN - 30; frame += 30) {
        Press(script, frame, "A");
    }
    Press(script, COUNTDOWN, "PLUS");
    Press(script, COUNTDOWN + 120, "A");
    return script;
}

// From the frame on, A every 30 frames and PLUS 15 frames after it, with the pointer resting on
// the closing screen's exit button (in the middle of the picture, a little below): whatever
// waits for a press takes the A, each countdown starts at a PLUS, and the closing screen's A
// leaves for the main menu.
void PressOnToTheEnd(std::string& script, int from) {
    script += std::to_string(from) + " 0 pos=0,0.25\n";
    for (int frame = from + 30; frame < FRAME_LIMIT - 20; frame += 30) {
        Press(script, frame, "A");
        Press(script, frame + 15, "PLUS");
    }
}

std::string Script(const std::vector<Steer>& steering) {
    std::string script = RaceStart();
    for (const Steer& change : steering) {
        script += std::to_string(RACE + change.frame) + " 0 accs=" + Tilt(change.steer) + "\n";
    }
    PressOnToTheEnd(script, AFTER_RACE);
    return script;
}

// Half a second into the race the pause menu is opened (MINUS) and one of its buttons is
// answered "Yes".
constexpr const char* RESTART_BUTTON = "-0.02,-0.04";
constexpr const char* QUIT_BUTTON = "-0.02,0.41";
constexpr const char* YES_BUTTON = "-0.27,0.21";

std::string PausingScript(const char* button) {
    std::string script = RaceStart();
    Press(script, RACE + 30, "MINUS");
    Click(script, RACE + 70, button);
    Click(script, RACE + 110, YES_BUTTON);
    PressOnToTheEnd(script, RACE + 150);
    return script;
}

// One corner of the run's bend, turned on top of the weave: from the frame on, for so many
// frames, the remote is rolled by steer more, so that the rider's heading turns as the run does.
struct BendTurn {
    int frame;
    int frames;
    float steer;
};

// A race, the steering the script gives it and what the race must come to. The course's gates
// stand alternately left and right of the run's centre line, the first on the left (on the
// boarders' mirrored run on the right), and the finish on it (see the sample disc's slope
// events); the skiers' run bends out to the right and back, the boarders' to the left, the
// sleds' out to the right, across to the left and back. The rider weaves: each move rolls the
// remote fully to the side of the next gate and as long back, so that the rider runs straight
// again beside that gate; the first move, from the middle, goes half as far. One gate is let go
// on purpose: the move to it and the one back from it are left out. At each of the bend's
// corners the rider turns with the run.
struct Weave {
    // The half move from the middle onto the first gate's side starts at first and lasts
    // halfTurn frames each way; the full moves last turn frames each way.
    int first;
    int halfTurn;
    int turn;
    // The move to gate 1 starts at next, each further move interval frames later.
    int next;
    int interval;
    // The gates before the finish, and the one let go.
    int gates;
    int skipped;
    // The corners of the run's bend, as many as it has (the rest none).
    BendTurn bend[4];
    // 1 on the run as drawn, -1 on its mirror: every move and turn goes the other way.
    float side = 1.0f;
};

struct Course;
struct Race {
    CompetitionType competition;
    const Course* course;
    // Whether the competition's other event of the table is raced rather than its first
    // event on its family's run.
    bool second = false;
};

// The steering asked for in each frame of the race, the moves' and the bend's turns added up.
void AddRoll(std::vector<float>& asked, int frame, int frames, float steer) {
    if (asked.size() < static_cast<std::size_t>(frame + frames + 1)) {
        asked.resize(static_cast<std::size_t>(frame + frames + 1), 0.0f);
    }
    for (int at = frame; at < frame + frames; ++at) {
        asked[static_cast<std::size_t>(at)] += steer;
    }
}

void AddMove(std::vector<float>& asked, int frame, float side, int frames) {
    AddRoll(asked, frame, frames, side);
    AddRoll(asked, frame + frames, frames, -side);
}

// Gate 0 stands on the left (steer -1), gate 1 on the right, on a mirrored run the other way
// round. The remote rolls no further than
// fully: where a corner of the bend falls into a move, what the full roll cannot take is rolled
// in the frames after it, so that the rider's heading turns as far as both ask for together.
std::vector<Steer> Steering(const Weave& weave) {
    std::vector<float> asked;
    AddMove(asked, weave.first, -weave.side, weave.halfTurn);
    for (int gate = 1; gate < weave.gates; ++gate) {
        if (gate != weave.skipped && gate != weave.skipped + 1) {
            AddMove(asked, weave.next + (gate - 1) * weave.interval, gate % 2 == 0 ? -weave.side : weave.side, weave.turn);
        }
    }
    for (const BendTurn& corner : weave.bend) {
        AddRoll(asked, corner.frame, corner.frames, corner.steer * weave.side);
    }
    std::vector<Steer> steering;
    float owed = 0.0f;
    float rolled = 0.0f;
    for (std::size_t frame = 0; frame < asked.size() || rolled != 0.0f; ++frame) {
        owed += frame < asked.size() ? asked[frame] : 0.0f;
        // What is left of the sums' rounding is no roll.
        const float roll = std::fabs(owed) < 1e-4f ? 0.0f : std::clamp(owed, -1.0f, 1.0f);
        owed -= roll;
        if (roll != rolled) {
            steering.push_back({static_cast<int>(frame), roll});
            rolled = roll;
        }
    }
    return steering;
}

// A kind of course, ridden alike on skis and on a board: how the rider weaves and what the
// race then reports after the competition's name. The bend's turns start where the weave's
// rider reaches each corner; the weave's own moves leave the rider's heading as it was.
struct Course {
    Weave weave;
    const char* report;
};

// The same weave on the mirrored run.
Weave Mirrored(Weave weave) {
    weave.side = -weave.side;
    return weave;
}

// The missed gate's penalty costs the skis and boards the gold: they take silver. The sleds'
// three seconds take them down to bronze. The boards ride the skis' weaves mirrored on their
// mirrored run, the slalom turning a little less at the bend's corners: the snow's waves lie
// the other way under it. The sled and the tube weave alike on their wider run; the tube,
// wider and slower to answer, turns a little less at the bend's middle corner. The tube lets
// its second gate go rather than its last: on the side of the gate before the last it would
// drift on into the wall of the run's last corner and lose a bounce's time as well, where
// the weave from the second gate on still meets the last corner as a clean run does.
const Course DOWNHILL{{170, 28, 42, 265, 235, 6, 4, {{296, 73, 0.1796f}, {880, 62, -0.4287f}, {1477, 63, 0.2138f}, {}}},
                      "power start at -1.00; gates PPPPMPP at x -4.5 17.5 27.8 47.7 26.5 5.2 -2.3; penalty 2; score "
                      "29.87 s, time plus penalty; rank 2; best the score; profile saved"};
const Course BOARD_DOWNHILL{Mirrored(DOWNHILL.weave),
                            "power start at -1.00; gates PPPPMPP at x 4.6 -17.5 -27.3 -48.6 -27.5 -6.1 2.1; penalty 2; "
                            "score 29.73 s, time plus penalty; rank 2; best the score; profile saved"};
const Course SLALOM{{200, 12, 21, 262, 125, 15, 13, {{300, 81, 0.0564f}, {1020, 80, -0.1116f}, {1781, 80, 0.0545f}, {}}},
                    "power start at -1.00; gates PPPPPPPPPPPPPMPP at x -2.1 3.8 6.4 19.6 22.7 36.1 39.4 48.0 35.5 32.3 "
                    "18.9 15.7 2.2 -3.2 -3.5 -3.5; penalty 2; score 36.42 s, time plus penalty; rank 2; best the "
                    "score; profile saved"};
const Course BOARD_SLALOM{
    Mirrored({200, 12, 21, 262, 125, 15, 13, {{300, 81, 0.0527f}, {1020, 80, -0.1091f}, {1781, 80, 0.0545f}, {}}}),
    "power start at -1.00; gates PPPPPPPPPPPPPMPP at x 2.1 -3.9 -5.7 -19.1 -22.5 -35.8 -39.0 -48.0 -35.2 -32.0 -18.7 "
    "-15.8 -2.5 4.1 4.8 5.0; penalty 2; score 36.20 s, time plus penalty; rank 2; best the score; profile saved"};
const Course SUPER_G{{200, 15, 26, 285, 169, 9, 8, {{299, 76, 0.0857f}, {913, 69, -0.1905f}, {1522, 67, 0.0989f}, {}}},
                     "power start at -1.00; gates PPPPPPPPMP at x -2.2 9.6 16.1 37.4 42.2 39.7 18.2 11.8 2.3 2.1; "
                     "penalty 2; score 31.57 s, time plus penalty; rank 2; best the score; profile saved"};
const Course BOARD_SUPER_G{Mirrored(SUPER_G.weave),
                           "power start at -1.00; gates PPPPPPPPMP at x 2.2 -9.7 -15.6 -36.8 -42.4 -41.2 -19.2 -13.3 -2.8 "
                           "-2.5; penalty 2; score 31.35 s, time plus penalty; rank 2; best the score; profile saved"};
const Course SLED{{141, 33, 42, 265, 270, 5, 4, {{189, 70, 0.187f}, {773, 67, -0.45f}, {1361, 67, 0.211f}, {}}},
                  "power start at -1.00; gates PPPPMP at x -5.2 28.4 48.5 39.1 11.1 3.7; penalty 3; score 29.93 s, time "
                  "plus penalty; rank 3; best the score; profile saved"};
const Course TUBE{{141, 33, 42, 265, 270, 5, 1, {{189, 70, 0.187f}, {773, 67, -0.43f}, {1361, 67, 0.211f}, {}}},
                  "power start at -1.00; gates PMPPPP at x -5.2 17.0 48.0 42.4 1.1 -5.4; penalty 3; score 29.77 s, time "
                  "plus penalty; rank 3; best the score; profile saved"};

const Race RACES[] = {
    {SKIING_DOWNHILL, &DOWNHILL},          {SKIING_SLALOM, &SLALOM},
    {SKIING_SUPER_G, &SUPER_G},            {SNOWBOARDING_DOWNHILL, &BOARD_DOWNHILL},
    {SNOWBOARDING_SLALOM, &BOARD_SLALOM},  {SNOWBOARDING_SUPER_G, &BOARD_SUPER_G},
    {SLEDDING_OBSTACLE_RACE, &SLED},       {SLEDDING_TOBOGGAN, &TUBE},
};

// The configuration that starts the event.
SampleDiscBuilder::StartState StartOf(CompetitionType competition, const DisciplineEvent* event) {
    return {{"name", ScriptedSkiing::NAME},
            {"competition", DisciplineEvent::StringFromCompetition(competition)},
            {"level", event != nullptr ? event->level.c_str() : ""},
            {"event", std::to_string(event != nullptr ? event->event : 0)}};
}

// The event table as the program sets it up.
EventLogic& TableEvents() {
    static EventLogic events;
    events.Init();
    return events;
}

// The competition's first event on its own family's run: a ski race on the skiers' run, a
// board race on the boarders', a sled race on the sleds'.
const DisciplineEvent* FirstEventIn(EventLogic& events, CompetitionType competition) {
    for (unsigned int i = 0; DisciplineEvent* const candidate = events.GetEventByCompetition(competition, i); ++i) {
        if (&SampleSlopeEvents::BendOf(*candidate) == &RunOf(competition)) {
            return candidate;
        }
    }
    return events.GetEventByCompetition(competition, 0);
}

SampleDiscBuilder::StartState FirstEventOf(CompetitionType competition) {
    return StartOf(competition, FirstEventIn(TableEvents(), competition));
}

// The configuration that starts the competition's other event of the table, the one not on
// its family's run as drawn: the sled races' on the sleds' run mirrored, the ski races' on the
// boarders' run, the board races' on the skiers'.
SampleDiscBuilder::StartState OtherEventOf(CompetitionType competition) {
    EventLogic& events = TableEvents();
    const DisciplineEvent* const first = FirstEventIn(events, competition);
    const DisciplineEvent* other = nullptr;
    for (unsigned int i = 0; DisciplineEvent* const candidate = events.GetEventByCompetition(competition, i); ++i) {
        other = other == nullptr && candidate != first ? candidate : other;
    }
    return StartOf(competition, other);
}

SampleDiscBuilder::StartState EventOf(CompetitionType competition, bool second) {
    return second ? OtherEventOf(competition) : FirstEventOf(competition);
}

void PrintTo(const Race& race, std::ostream* out) {
    *out << DisciplineEvent::StringFromCompetition(race.competition);
}

class SlopeCompetition : public ScriptedGameRun, public testing::WithParamInterface<Race> {
protected:
    SampleDiscBuilder::StartState Start() const override { return EventOf(GetParam().competition, GetParam().second); }
};

// The race starts from the configuration's event, takes the tutorial, the pre-game and the
// confirmation, and runs with the power start; the gates are judged as steered; the score is
// the race time plus the penalty of the missed gates, the rider takes the medal that score
// reaches in the one-player ranking, the time is the event's best in the profile, which is
// saved, and the closing screen's exit leads to the main menu.
TEST_P(SlopeCompetition, ARaceFromTheConfigurationRunsFromTheTutorialToTheMainMenu) {
    playedCompetition = GetParam().competition;
    playedStorage = disc.Outside() / "storage";
    const std::string expected =
        std::string(DisciplineEvent::StringFromCompetition(GetParam().competition)) + ": " + GetParam().course->report;
    EXPECT_EXIT(Run(nullptr, Script(Steering(GetParam().course->weave)), FRAME_LIMIT, FRAME_TIME),
                testing::ExitedWithCode(RACE_OVER), expected + "\n");
}

class SlopeEvent : public ScriptedGameRun {
protected:
    SampleDiscBuilder::StartState Start() const override { return FirstEventOf(SKIING_DOWNHILL); }
    void SetUp() override {
        ScriptedGameRun::SetUp();
        playedCompetition = SKIING_DOWNHILL;
        playedStorage = disc.Outside() / "storage";
        reportCourse = true;
    }
};

// The pause menu's restart, confirmed, starts the event again from the first player's
// confirmation; the run after it goes to the finish.
TEST_F(SlopeEvent, ThePauseMenuRestartsTheRace) {
    EXPECT_EXIT(Run(nullptr, PausingScript(RESTART_BUTTON), FRAME_LIMIT, FRAME_TIME), testing::ExitedWithCode(RACE_OVER),
                "SkiDownhill: race P0 pause restart race P0 finish\n");
}

// The pause menu's quit, confirmed, leaves the race for the main menu at once.
TEST_F(SlopeEvent, ThePauseMenuQuitsToTheMainMenu) {
    EXPECT_EXIT(Run(nullptr, PausingScript(QUIT_BUTTON), FRAME_LIMIT, FRAME_TIME), testing::ExitedWithCode(RACE_OVER),
                "SkiDownhill: race P0 pause\n");
}

// Two players on one remote race in turn, the first player first.
TEST_F(SlopeEvent, TwoPlayersRaceInTurn) {
    playedHumans = 2;
    std::string script = RaceStart();
    PressOnToTheEnd(script, RACE);
    EXPECT_EXIT(Run(nullptr, script, FRAME_LIMIT, FRAME_TIME), testing::ExitedWithCode(RACE_OVER),
                "SkiDownhill: race P0 finish race P1 finish\n");
}

// The course's ramp near the start carries a jump trigger over its upper half. On skis and
// boards it is the active kind: a skier who jerks the remote upwards while riding over it
// leaves the ground. Sleds make no jumps of their own: on their course it is the passive kind,
// which throws a sled at the lip by itself; there the ramp stands beside the line, and the sled
// is steered onto it from the start. Either rider flies a ballistic arc, lands where the arc
// meets the snow after more than a tenth of a second, and rides on. The jerk lasts one frame,
// taken when the skier running straight from the start is over the ramp's upper half; the race
// is then left through the pause menu.
constexpr int JERK = 77;
constexpr const char* JERKED_UP = "0,2.5,0";

struct Jumper {
    CompetitionType competition;
    bool jerks;
    // From the start the remote is rolled fully towards the ramp for so many frames, then back
    // for so many, so that the rider runs straight again onto the ramp beside the line (it
    // turns slower as it speeds up). 0: none.
    int sidestep;
    int back;
};

void PrintTo(const Jumper& jumper, std::ostream* out) {
    *out << DisciplineEvent::StringFromCompetition(jumper.competition);
}

// A run of a table's case on its competition's first event, the menu after it reporting what
// the flag chooses.
template <typename Case, bool* report>
class SlopeRaceOf : public ScriptedGameRun, public testing::WithParamInterface<Case> {
protected:
    SampleDiscBuilder::StartState Start() const override { return FirstEventOf(this->GetParam().competition); }
    void SetUp() override {
        ScriptedGameRun::SetUp();
        playedCompetition = this->GetParam().competition;
        playedStorage = disc.Outside() / "storage";
        *report = true;
    }
};

// The cases of a table are named after their competitions.
template <typename Case>
std::string CompetitionOf(const testing::TestParamInfo<Case>& info) {
    return DisciplineEvent::StringFromCompetition(info.param.competition);
}

class SlopeJump : public SlopeRaceOf<Jumper, &reportJump> {};

TEST_P(SlopeJump, ARiderWhoJumpsOverTheRampFliesItsArcAndLands) {
    std::string script = RaceStart();
    const int sidestep = GetParam().sidestep;
    const int back = GetParam().back;
    const CompetitionType competition = GetParam().competition;
    const float towards = SampleSlopeEvents::RampAcross(competition, RunOf(competition)) < 0.0f ? -1.0f : 1.0f;
    for (const Steer& change : std::vector<Steer>{{0, towards}, {sidestep, -towards}, {sidestep + back, 0.0f}}) {
        script += sidestep > 0 ? std::to_string(RACE + change.frame) + " 0 accs=" + Tilt(change.steer) + "\n" : "";
    }
    if (GetParam().jerks) {
        script += std::to_string(RACE + JERK) + " 0 accs=" + JERKED_UP + "\n" + std::to_string(RACE + JERK + 1) +
                  " 0 accs=" + Tilt(0.0f) + "\n";
    }
    Press(script, RACE + 240, "MINUS");
    Click(script, RACE + 280, QUIT_BUTTON);
    Click(script, RACE + 320, YES_BUTTON);
    PressOnToTheEnd(script, RACE + 360);
    EXPECT_EXIT(Run(nullptr, script, FRAME_LIMIT, FRAME_TIME), testing::ExitedWithCode(RACE_OVER),
                "took off on the ramp yes; [0-9]+ frames in the air, 0\\.[0-9]+ s, after the first tenth yes; landed where "
                "its arc meets the snow yes \\(-?0\\.0[0-9] m off\\); crashed in the air no; landing yes\n");
}

const Jumper JUMPERS[] = {{SKIING_DOWNHILL, true, 0, 0}, {SLEDDING_OBSTACLE_RACE, false, 18, 30}};

INSTANTIATE_TEST_SUITE_P(EverySlopeFamily, SlopeJump, testing::ValuesIn(JUMPERS), CompetitionOf<Jumper>);

// Each competition's course asks to be steered: a rider who never steers misses the gates, runs
// into the crates on the fall line and takes no medal, while the weave through every gate wins
// gold. Neither leaves the run: one who runs off it where it bends falls at the nets along its
// edge and is set back on the course. The competition, its course's weave and what the weave's
// run must come to, after the competition's name.
struct Outcome {
    CompetitionType competition;
    const Course* course;
    const char* steered;
    // As the race's.
    bool second = false;
};

// The weave of the course without the gate it lets go.
Weave EveryGate(Weave weave) {
    weave.skipped = -2;
    return weave;
}

const Outcome OUTCOMES[] = {
    {SKIING_DOWNHILL, &DOWNHILL, "missed 0 of 7 gates; hits 0; rank 1; gold"},
    {SKIING_SLALOM, &SLALOM, "missed 0 of 16 gates; hits 0; rank 1; gold"},
    {SKIING_SUPER_G, &SUPER_G, "missed 0 of 10 gates; hits 0; rank 1; gold"},
    {SNOWBOARDING_DOWNHILL, &BOARD_DOWNHILL, "missed 0 of 7 gates; hits 0; rank 1; gold"},
    {SNOWBOARDING_SLALOM, &BOARD_SLALOM, "missed 0 of 16 gates; hits 0; rank 1; gold"},
    {SNOWBOARDING_SUPER_G, &BOARD_SUPER_G, "missed 0 of 10 gates; hits 0; rank 1; gold"},
    {SLEDDING_OBSTACLE_RACE, &SLED, "missed 0 of 6 gates; hits 0; rank 1; gold"},
    {SLEDDING_TOBOGGAN, &TUBE, "missed 0 of 6 gates; hits 0; rank 1; gold"},
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << DisciplineEvent::StringFromCompetition(outcome.competition);
}

class SlopeCourse : public SlopeRaceOf<Outcome, &reportOutcome> {
protected:
    SampleDiscBuilder::StartState Start() const override { return EventOf(GetParam().competition, GetParam().second); }
    // Every run, steered or not, stays inside the nets along the run's edges.
    std::string Expected(const char* outcome) const {
        return std::string(DisciplineEvent::StringFromCompetition(GetParam().competition)) + ": " + outcome +
               "; inside the nets\n";
    }
    // Whatever gates the rider happens to pass and whatever it hits, it misses some and ends
    // beyond the medals.
    void RideUnsteered() {
        EXPECT_EXIT(Run(nullptr, Script({}), FRAME_LIMIT, FRAME_TIME), testing::ExitedWithCode(RACE_OVER),
                    Expected("missed [1-9][0-9]* of [0-9]+ gates; hits [0-9]+; rank [0-9]+; no medal"));
    }
    void RideTheWeaveThroughEveryGate() {
        EXPECT_EXIT(Run(nullptr, Script(Steering(EveryGate(GetParam().course->weave))), FRAME_LIMIT, FRAME_TIME),
                    testing::ExitedWithCode(RACE_OVER), Expected(GetParam().steered));
    }
};

TEST_P(SlopeCourse, ARiderWhoDoesNotSteerTakesNoMedal) {
    RideUnsteered();
}

TEST_P(SlopeCourse, TheWeaveThroughEveryGateWinsGold) {
    RideTheWeaveThroughEveryGate();
}

INSTANTIATE_TEST_SUITE_P(EverySlopeRace, SlopeCourse, testing::ValuesIn(OUTCOMES), CompetitionOf<Outcome>);

// The sled races' second events run the sleds' run mirrored: its gates, crates and ramp stand
// mirrored, and the weaves of the first events, mirrored, take them, the sled turning a little
// less at the bend's middle corner, as the tube does: the snow's waves lie the other way under
// it, and the first event's turn there runs it into the crate beside the fourth gate.
const Course SLED_MIRRORED{Mirrored({141, 33, 42, 265, 270, 5, 4, {{189, 70, 0.187f}, {773, 67, -0.43f}, {1361, 67, 0.211f}, {}}}),
                           ""};
const Course TUBE_MIRRORED{Mirrored(TUBE.weave), ""};

const Outcome SECOND_OUTCOMES[] = {
    {SLEDDING_OBSTACLE_RACE, &SLED_MIRRORED, "missed 0 of 6 gates; hits 0; rank 1; gold",
     true},
    {SLEDDING_TOBOGGAN, &TUBE_MIRRORED, "missed 0 of 6 gates; hits 0; rank 1; gold",
     true},
};

INSTANTIATE_TEST_SUITE_P(EverySecondSledEvent, SlopeCourse, testing::ValuesIn(SECOND_OUTCOMES), CompetitionOf<Outcome>);

// The ski races' other events run the boarders' run, the board races' the skiers': a rider of
// the one family takes the course laid out for its competition on the other family's run, by
// the weave that run's own riders take. They are a suite of their own, so that the program's
// entries of whole runs each stay a few minutes long.
class SlopeCourseOnTheOtherRun : public SlopeCourse {};

TEST_P(SlopeCourseOnTheOtherRun, ARiderWhoDoesNotSteerTakesNoMedal) {
    RideUnsteered();
}

TEST_P(SlopeCourseOnTheOtherRun, TheWeaveThroughEveryGateWinsGold) {
    RideTheWeaveThroughEveryGate();
}

const Outcome OTHER_RUN_OUTCOMES[] = {
    {SKIING_DOWNHILL, &BOARD_DOWNHILL, "missed 0 of 7 gates; hits 0; rank 1; gold", true},
    {SKIING_SLALOM, &BOARD_SLALOM, "missed 0 of 16 gates; hits 0; rank 1; gold", true},
    {SKIING_SUPER_G, &BOARD_SUPER_G, "missed 0 of 10 gates; hits 0; rank 1; gold", true},
    {SNOWBOARDING_DOWNHILL, &DOWNHILL, "missed 0 of 7 gates; hits 0; rank 1; gold", true},
    {SNOWBOARDING_SLALOM, &SLALOM, "missed 0 of 16 gates; hits 0; rank 1; gold", true},
    {SNOWBOARDING_SUPER_G, &SUPER_G, "missed 0 of 10 gates; hits 0; rank 1; gold", true},
};

INSTANTIATE_TEST_SUITE_P(EverySkiAndBoardRace, SlopeCourseOnTheOtherRun, testing::ValuesIn(OTHER_RUN_OUTCOMES),
                         CompetitionOf<Outcome>);

// After the finish the post-race camera shows the rider where it came to a stop below the
// finish line, while it strikes its pose.
TEST_F(SlopeEvent, ThePostRaceCameraShowsTheRider) {
    reportCourse = false;
    reportFinishView = true;
    EXPECT_EXIT(Run(nullptr, Script(Steering(DOWNHILL.weave)), FRAME_LIMIT, FRAME_TIME),
                testing::ExitedWithCode(RACE_OVER), "after 1 s the rider in view; after 4 s the rider in view\n");
}

// The splits come down the run, none while the countdown or the start word is shown (a split
// flashed on the start line was drawn over the count): the weave's rider, off to the power start,
// passes every checkpoint of the straight top in good time.
TEST_F(SlopeEvent, TheSplitsComeAfterTheStartWordAndAreFastForAPowerStart) {
    reportCourse = false;
    reportSplits = true;
    EXPECT_EXIT(Run(nullptr, Script(Steering(DOWNHILL.weave)), FRAME_LIMIT, FRAME_TIME),
                testing::ExitedWithCode(RACE_OVER), "splits fast at [0-9.]+ fast at [0-9.]+ fast at [0-9.]+; during the start 0\n");
}

// The tube race's run has walls along its whole bend, and a tube bounces off them: a tube that
// is never steered runs straight on into the wall where the run turns away under it, is thrown
// back off it towards the middle and turned with the course, and goes on sliding down (rather
// than pinned to the wall at a crawl, as the other races' push out of a wall would hold it)
// to the finish.
class TubeWall : public ScriptedGameRun {
protected:
    SampleDiscBuilder::StartState Start() const override { return FirstEventOf(SLEDDING_TOBOGGAN); }
    void SetUp() override {
        ScriptedGameRun::SetUp();
        playedCompetition = SLEDDING_TOBOGGAN;
        playedStorage = disc.Outside() / "storage";
        reportWall = true;
    }
};

TEST_F(TubeWall, AnUnsteeredTubeBouncesOffTheWallAndRidesOn) {
    EXPECT_EXIT(Run(nullptr, Script({}), FRAME_LIMIT, FRAME_TIME), testing::ExitedWithCode(RACE_OVER),
                "bounced off a wall; a second later back towards the middle yes, moving on yes; SleddingToboggan: "
                "missed 4 of 6 gates; hits 6; rank 4\n");
}

INSTANTIATE_TEST_SUITE_P(EverySlopeRace, SlopeCompetition, testing::ValuesIn(RACES), CompetitionOf<Race>);

// The chase camera keeps the distance the race's settings give it behind the tube as behind the
// sled: on open snow, away from the walls that may stop it short and without a boost that pulls
// it in, the camera stands exactly as far from the rider as the sample disc's eye offset reaches,
// every frame of the race. The tube is left unsteered, so that it also meets the walls of the
// run's bend; the sled weaves its course.
class ChaseCamera : public ScriptedGameRun, public testing::WithParamInterface<CompetitionType> {
protected:
    SampleDiscBuilder::StartState Start() const override { return FirstEventOf(GetParam()); }
    void SetUp() override {
        ScriptedGameRun::SetUp();
        playedCompetition = GetParam();
        playedStorage = disc.Outside() / "storage";
        reportChase = true;
    }
};

TEST_P(ChaseCamera, OnOpenSnowTheCameraStandsAtTheSettingsDistanceFromTheRider) {
    const std::string script = GetParam() == SLEDDING_TOBOGGAN ? Script({}) : Script(Steering(SLED.weave));
    EXPECT_EXIT(Run(nullptr, script, FRAME_LIMIT, FRAME_TIME), testing::ExitedWithCode(RACE_OVER),
                "on open snow in enough frames of the race, at the settings' distance in every one\n");
}

INSTANTIATE_TEST_SUITE_P(TubeAndSled, ChaseCamera, testing::Values(SLEDDING_TOBOGGAN, SLEDDING_OBSTACLE_RACE),
                         [](const testing::TestParamInfo<CompetitionType>& info) {
                             return std::string(DisciplineEvent::StringFromCompetition(info.param));
                         });

// The board's slalom also runs the skiers' run, as its second event, in no stage of the career:
// there a board rides the skiers' slalom weave as the skier does, and the gate it lets go
// costs it the gold as it costs the skier.
const Race SECOND_RACES[] = {{SNOWBOARDING_SLALOM, &SLALOM, true}};

INSTANTIATE_TEST_SUITE_P(TheBoardSlalomOnTheSkiersRun, SlopeCompetition, testing::ValuesIn(SECOND_RACES), CompetitionOf<Race>);

}  // namespace
}  // namespace slope_races
