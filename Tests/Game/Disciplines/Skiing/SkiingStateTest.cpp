#include "Game/Disciplines/Skiing/SkiingState.h"

#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Skiing/Logics/SkiingLogic.h"
#include "Game/Disciplines/Skiing/Logics/SleddingLogic.h"
#include "Game/Disciplines/Skiing/Logics/SnowboardingLogic.h"
#include "Game/Disciplines/Skiing/ObstacleBounceMapping.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Disciplines/Skiing/SkiingGate.h"
#include "Game/GameElements/BoostPickup.h"
#include "Game/GameElements/CourseElements.h"
#include "Game/GameElements/InvisibleWall.h"
#include "Game/GameElements/Obstacle.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudTimer.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Debug/Debug.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Text/TextManager.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Math/Sphere.h"
#include "Tests/Game/Disciplines/Skiing/RiderTestSupport.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A shape that notes every sphere it is asked about and reports its contacts for each.
template <class Shape>
class ScriptedShape : public Shape {
public:
    bool GetSphereIntersection(const Sphere& sphere, std::vector<IntersectionInfo>& infos) const override {
        spheres.push_back(sphere);
        infos.insert(infos.end(), contacts.begin(), contacts.end());
        return !contacts.empty();
    }
    void Touch(const Vector3& normal, float distance) {
        IntersectionInfo contact;
        contact.normal = normal;
        contact.distance = distance;
        contacts.push_back(contact);
    }

    std::vector<IntersectionInfo> contacts;
    mutable std::vector<Sphere> spheres;
};

// The floating text of a HUD slot; a slot never written holds no text at all.
std::string FloatingText(const Hud& hud, unsigned int slot) {
    const char* const text = hud.GetIngameText(slot).text.c_str();
    return text != nullptr ? text : "";
}

using ScriptedWall = ScriptedShape<InvisibleWall>;
using ScriptedObstacle = ScriptedShape<Obstacle>;

// The race state around the slope's rider controller, with the event's tuning, the bounce table
// and a course; nothing of the state's casts, HUD or sound. The state borrows them all.
class SkiingStateFixture : public SlopeFixture {
protected:
    void SetUp() override {
        SlopeFixture::SetUp();
        state = std::make_unique<SkiingState>();
        state->characterController = controller.get();
        state->eventSettings = &eventSettings;
        state->bounceMapping = &bounceMapping;
        state->course = &course;
        controller->course = &course;
        course.gateCount = 0;
        StartRiding();
        PlayerLogic* const players = PlayerLogic::Instance();
        players->SetToDefault();
        players->gameMode = GAMEMODE_1P_QUICKPLAY;
        players->SetHumanPlayerCount(1);
        ScreenFader::Instance()->SetAlpha(1.0f);
    }
    void TearDown() override {
        state->characterController = nullptr;
        state->eventSettings = nullptr;
        state->bounceMapping = nullptr;
        state->course = nullptr;
        state->highscore = nullptr;
        state->hud = nullptr;
        controller->course = nullptr;
        state.reset();
        PlayerLogic::Instance()->SetToDefault();
        ScreenFader::Instance()->SetAlpha(1.0f);
        SlopeFixture::TearDown();
    }

    // The rider swept from where it stands by the move.
    void Sweep(const Vector3& move) {
        start = controller->position;
        state->HandleCharacterCollision(start, start + move);
    }

    SkiingState::EventSettings eventSettings{nullptr};
    ObstacleBounceMapping bounceMapping;
    SkiingCourse course;
    std::unique_ptr<SkiingState> state;
    Vector3 start;
};

TEST(SkiingStateFactoryTest, TheGameStateFactoryMakesTheRaceUnderItsClassName) {
    std::unique_ptr<GameState> made(GenericFactory<GameState>::Instance()->Create(SkiingState::CLASS_NAME, true));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassName(), "SkiingState");
}

// n = int(|move| / (0.9 r)) + 1, at most 1,000; a move that is no number takes the most.
TEST(SkiingStateSubSteps, AMoveIsSweptInSubStepsShorterThanNineTenthsOfTheRadius) {
    struct Case {
        float length;
        float radius;
        int subSteps;
    };
    const float endless = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0.01f, 0.3f, 1},     {0.26f, 0.3f, 1},  {0.28f, 0.3f, 2},    {0.53f, 0.3f, 2},
        {0.55f, 0.3f, 3},     {0.9f, 1.0f, 2},   {1.0f, 0.3f, 4},     {269.0f, 0.3f, 997},
        {1.0e6f, 0.3f, 1000}, {endless, 0.3f, 1000}, {std::nanf(""), 0.3f, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkiingState::SubStepCount(c.length, c.radius), c.subSteps) << c.length << " " << c.radius;
    }
}

TEST_F(SkiingStateFixture, EachSubStepTestsTheWallsAtItsOwnPointAndTheRiderEndsAtTheMovesEnd) {
    ScriptedWall wall;
    state->invisibleWalls.push_back(&wall);
    eventSettings.playerBoundingRadius = 0.3f;
    eventSettings.playerBoundingRadiusWalls = 1.0f;
    Sweep(Vector3(0.0f, 0.0f, -0.55f));
    ASSERT_EQ(wall.spheres.size(), 3u);
    for (size_t i = 0; i < wall.spheres.size(); ++i) {
        EXPECT_NEAR(wall.spheres[i].position.z, start.z - 0.55f * static_cast<float>(i + 1) / 3.0f, 1e-5f) << i;
        EXPECT_EQ(wall.spheres[i].radius, 1.0f);
    }
    EXPECT_NEAR(controller->position.z, start.z - 0.55f, 1e-5f);
    EXPECT_FALSE(state->touchesInvisibleWall);
}

// Not even the boost pickups are looked at when the step did not move the rider.
TEST_F(SkiingStateFixture, AStepThatDoesNotMoveTheRiderMakesNoTestsAtAll) {
    ScriptedWall wall;
    BoostPickup pickup;
    pickup.SetPosition(controller->GetPosition());
    state->invisibleWalls.push_back(&wall);
    state->boostPickups.push_back(&pickup);
    Sweep(Vector3::ZERO);
    EXPECT_TRUE(wall.spheres.empty());
    EXPECT_FALSE(pickup.IsPicked());
    EXPECT_EQ(controller->boost, 0.0f);
}

// A radius of 0 or less (or none at all) from the event file would make the sweep endless: it
// is reported once and read as 0.3, so a move of 1 takes 4 sub-steps.
TEST_F(SkiingStateFixture, ARadiusThatIsNoRadiusIsReportedAndReadAsThreeTenths) {
    for (const float bad : {0.0f, -1.0f, std::nanf("")}) {
        ScriptedObstacle obstacle;
        state->obstacles = {&obstacle};
        eventSettings.playerBoundingRadius = bad;
        const int warnings = Debug::Instance()->GetWarningCount();
        Sweep(Vector3(0.0f, 0.0f, -1.0f));
        EXPECT_EQ(obstacle.spheres.size(), 4u) << bad;
        EXPECT_EQ(eventSettings.playerBoundingRadius, SkiingState::EventSettings::DEFAULT_RADIUS);
        ASSERT_FALSE(obstacle.spheres.empty());
        EXPECT_EQ(obstacle.spheres.back().radius, 0.3f);
        EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1) << bad;
    }
}

// A wall radius of 0 or less (or none at all) from the event file would let the rider through
// every invisible wall: it is reported once and read as 1.
TEST_F(SkiingStateFixture, AWallRadiusThatIsNoRadiusIsReportedAndReadAsOne) {
    for (const float bad : {0.0f, -1.0f, std::nanf("")}) {
        ScriptedWall wall;
        state->invisibleWalls = {&wall};
        eventSettings.playerBoundingRadiusWalls = bad;
        const int warnings = Debug::Instance()->GetWarningCount();
        Sweep(Vector3(0.0f, 0.0f, -0.1f));
        EXPECT_EQ(eventSettings.playerBoundingRadiusWalls, SkiingState::EventSettings::DEFAULT_WALL_RADIUS) << bad;
        ASSERT_FALSE(wall.spheres.empty());
        EXPECT_EQ(wall.spheres.back().radius, 1.0f);
        EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1) << bad;
    }
}

TEST_F(SkiingStateFixture, TwoContactsInOneSubStepPushTheRiderOutAlongBothNormalsInTurn) {
    ScriptedWall wall;
    wall.Touch(Vector3(1.0f, 0.0f, 0.0f), 0.1f);
    wall.Touch(Vector3(0.0f, 0.0f, 1.0f), 0.2f);
    state->invisibleWalls.push_back(&wall);
    Sweep(Vector3(0.0f, 0.0f, -0.1f));
    EXPECT_NEAR(controller->position.x, start.x + 0.1f, 1e-5f);
    EXPECT_NEAR(controller->position.z, start.z - 0.1f + 0.2f, 1e-5f);
    EXPECT_TRUE(state->touchesInvisibleWall);
}

// The contact count runs over the whole call: a bouncy obstacle's contact (which alone is no
// collision) makes a later obstacle that is not touched count as one, and the collision damps
// the rider.
TEST_F(SkiingStateFixture, TheContactCountIsNotResetWithinACall) {
    for (const bool bouncyTouched : {false, true}) {
        ScriptedObstacle bouncy;
        ScriptedObstacle plain;
        plain.isBouncyObstacle = false;
        if (bouncyTouched) {
            bouncy.Touch(Vector3(1.0f, 0.0f, 0.0f), 0.001f);
        }
        state->obstacles = {&bouncy, &plain};
        // A rider already bouncing is only pushed out.
        controller->character->state = SkiingBaseCharacter::STATE_BOUNCING;
        controller->velocity = Vector3(0.0f, 0.0f, -1.0f);
        Sweep(Vector3(0.0f, 0.0f, -0.01f));
        const float damped = -controller->GetSettings().collisionDamping;
        EXPECT_FLOAT_EQ(controller->velocity.z, bouncyTouched ? damped : -1.0f) << bouncyTouched;
    }
}

TEST_F(SkiingStateFixture, TheRiderCollectsEachBoostPickupOnce) {
    BoostPickup near;
    BoostPickup taken;
    BoostPickup far;
    near.boostValue = 0.25f;
    taken.boostValue = 0.5f;
    taken.SetPicked(true);
    far.SetPosition(controller->GetPosition() + Vector3(0.0f, 0.0f, -50.0f));
    for (BoostPickup* pickup : {&near, &taken}) {
        pickup->SetPosition(controller->GetPosition());
    }
    state->boostPickups = {&near, &taken, &far};
    Sweep(Vector3(0.0f, 0.0f, -0.01f));
    EXPECT_TRUE(near.IsPicked());
    EXPECT_FALSE(far.IsPicked());
    EXPECT_FLOAT_EQ(controller->boost, 0.25f);
    Sweep(Vector3(0.0f, 0.0f, -0.01f));
    EXPECT_FLOAT_EQ(controller->boost, 0.25f);
}

// A run after the first finds every boost pickup in place again.
TEST_F(SkiingStateFixture, TheNextRunFindsTheBoostPickupsBack) {
    BoostPickup pickup;
    pickup.boostValue = 0.25f;
    pickup.SetPosition(controller->GetPosition());
    state->boostPickups = {&pickup};
    Sweep(Vector3(0.0f, 0.0f, -0.01f));
    ASSERT_TRUE(pickup.IsPicked());
    state->ResetGame(false);
    EXPECT_FALSE(pickup.IsPicked());
}

// A tube rider in place of the plain one: it turns round when told to and notes the side of
// each bounce's drift.
class TubeRider : public TestRider {
public:
    void Reverse() override { reversed = !reversed; }
    bool IsReversed() const override { return reversed; }
    void Bounce(float driftAngle) override { drifts.push_back(driftAngle); }

    bool reversed = false;
    std::vector<float> drifts;
};

class TubeRaceFixture : public SkiingStateFixture {
protected:
    void SetUp() override {
        SkiingStateFixture::SetUp();
        SetEvent(DISCIPLINE_SLEDDING, SLEDDING_TOBOGGAN);
        delete controller->character;
        rider = new TubeRider();
        controller->character = rider;
        StartRiding();
        state->hud = &hud;
    }

    TubeRider* rider = nullptr;
    Hud hud;
};

// The rider heads along -z: a wall on its left pushes along +x, one on its right along -x;
// either way the drift leads away from the wall.
TEST_F(TubeRaceFixture, AWallHitDriftsTheTubeAwayFromTheWall) {
    struct Case {
        const char* name;
        Vector3 normal;
        float drift;
    };
    const Case cases[] = {{"pushed along +x", Vector3(1.0f, 0.0f, 0.0f), -1.4f},
                          {"pushed along -x", Vector3(-1.0f, 0.0f, 0.0f), 1.4f}};
    ASSERT_LT(std::fabs(controller->rotationAngle), 1e-6f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rider->drifts.clear();
        ScriptedWall wall;
        wall.Touch(c.normal, 0.1f);
        Vector3 position = controller->position;
        EXPECT_EQ(state->HandleCharacterIntersectionTubeRacingWall(&wall, position, 0.3f, 1.0f), 1);
        ASSERT_EQ(rider->drifts.size(), 1u);
        EXPECT_FLOAT_EQ(rider->drifts[0], c.drift);
    }
}

// An obstacle turns the tube round, and the HUD says which way it now slides.
TEST_F(TubeRaceFixture, AnObstacleTurnsTheTubeRoundAndTheHudSaysWhichWay) {
    const char* const expected[] = {"(#31100)", "(#31101)", "(#31100)"};
    for (unsigned int hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE(hit);
        ScriptedObstacle obstacle;
        obstacle.Touch(Vector3(1.0f, 0.0f, 0.0f), 0.1f);
        Vector3 position = controller->position;
        EXPECT_EQ(state->HandleCharacterIntersectionTubeRacingObstacle(&obstacle, position, 0.3f, 1.0f, 1.4f), 1);
        EXPECT_EQ(rider->reversed, hit % 2 == 0);
        EXPECT_EQ(FloatingText(hud, hit), expected[hit]);
    }
}

// The race with its HUD and the sound engine running: a gate sound the engine knows becomes a
// live voice when the race plays it.
class GateJudgingFixture : public SkiingStateFixture {
protected:
    static constexpr const char* GATE_SOUNDS[] = {"WSD_GATE_GOOD", "WSD_GATE_FAIL"};

    void SetUp() override {
        SkiingStateFixture::SetUp();
        SoundEngine::Instance()->Init();
    }
    void TearDown() override {
        SoundEngine::Instance()->Exit();
        SkiingStateFixture::TearDown();
    }

    // One frame of the race in which the rider, heading down the slope, crosses the line of the
    // course's only gate a few centimetres ahead, the gate's middle sideways by offset. Only the
    // one sound is known to the engine: whether the frame played it.
    bool CrossTheGateHearing(const char* sound, float offset) {
        SoundEngine* const sounds = SoundEngine::Instance();
        sounds->Clear();
        auto* const known = new AudioEventList();
        known->AddAudioEvent(sound);
        sounds->AddAudioEventList(known);
        StartRiding();
        course.gateCount = 1;
        course.CreateGates();
        course.currentGate = 0;
        course.currentPenaltyGate = 0;
        course.gates[0]->size = 4.0f;
        course.gates[0]->SetPosition(controller->position + Vector3(offset, 0.0f, -0.05f));
        controller->velocity = Vector3(0.0f, 0.0f, -5.0f);
        // A HUD of its own: a cleared text keeps its string while it fades. The one before goes
        // first: both would share the HUD's menu, which the first unloads as it goes.
        state->hud = nullptr;
        hud.reset();
        hud = std::make_unique<Hud>();
        state->hud = hud.get();
        ScreenFader::Instance()->SetAlpha(1.0f);
        state->phase = DisciplineState::PHASE_GAME;
        state->OnUpdate(0.1f);
        EXPECT_EQ(course.currentGate, 1) << "the rider did not reach the gate line";
        return sounds->GetLiveVoiceCount() > 0;
    }
    bool ShowsGateMissed() const {
        for (unsigned int slot = 0; slot < Hud::INGAME_TEXT_COUNT; ++slot) {
            if (FloatingText(*hud, slot) == "(#30002)") {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<Hud> hud;
};

// A passed gate rings; a missed one sounds its failure and says so on the HUD; a sled's gates,
// passed or missed, are judged without a sound or a text.
TEST_F(GateJudgingFixture, ARiderHearsEachGateAndReadsAMissedOneButASledIsJudgedSilently) {
    struct Case {
        const char* name;
        DisciplineType discipline;
        CompetitionType competition;
        float offset;
        const char* sound;
        bool text;
    };
    const Case cases[] = {
        {"skier passes", DISCIPLINE_SKIING, SKIING_SLALOM, 0.0f, "WSD_GATE_GOOD", false},
        {"skier misses", DISCIPLINE_SKIING, SKIING_SLALOM, 10.0f, "WSD_GATE_FAIL", true},
        {"sled passes", DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, 0.0f, nullptr, false},
        {"sled misses", DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, 10.0f, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetEvent(c.discipline, c.competition);
        for (const char* sound : GATE_SOUNDS) {
            const bool expected = c.sound != nullptr && std::string(c.sound) == sound;
            EXPECT_EQ(CrossTheGateHearing(sound, c.offset), expected) << sound;
            EXPECT_EQ(ShowsGateMissed(), c.text) << sound;
        }
    }
}

// The start of the race is called as a power start when one was made in the countdown, as a
// plain start otherwise.
TEST_F(SkiingStateFixture, TheRaceStartIsCalledAsAPowerStartOrAPlainOne) {
    std::string mapping;
    for (const char* line : {VoiceOver::POWER_START, VoiceOver::PLAIN_START}) {
        mapping += "\"" + std::string(VoiceOver::CalcStreamName(SKIING_SLALOM, line, 1).c_str()) + "\" \"x\"\n";
    }
    disc.Write("streams.txt", mapping);
    MusicPlayer::Instance()->LoadMapping("streams.txt");
    struct Case {
        float powerStartTimer;
        const char* line;
    };
    const Case cases[] = {{0.5f, VoiceOver::POWER_START}, {0.0f, VoiceOver::PLAIN_START}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        VoiceOver::Instance()->Stop();
        state->phase = DisciplineState::PHASE_PLAYERCONFIRM;
        state->SwitchPhase(DisciplineState::PHASE_COUNTDOWN);
        controller->powerStartTimer = c.powerStartTimer;
        state->SwitchPhase(DisciplineState::PHASE_GAME);
        EXPECT_STREQ(VoiceOver::Instance()->GetQueued().c_str(),
                     VoiceOver::CalcStreamName(SKIING_SLALOM, c.line, 1).c_str());
    }
    VoiceOver::Instance()->Stop();
    MusicPlayer::Instance()->Exit();
}

// The frame's time in whole steps and one shorter step for the rest: 0.01 s is four steps and
// no rest, 0.02 s eight (the crumb float leaves is no step), 0.011 s four and a rest of 0.001.
TEST_F(SkiingStateFixture, ThePhysicsRunsTheFramesTimeInWholeStepsAndOneStepForTheRest) {
    for (const float frame : {0.01f, 0.02f, 0.011f, 0.001f}) {
        StartRiding();
        controller->velocity = Vector3(0.0f, 0.0f, -0.05f);
        state->UpdatePhysics(frame);
        const Vector3 stepped = controller->position;
        StartRiding();
        controller->velocity = Vector3(0.0f, 0.0f, -0.05f);
        int whole = static_cast<int>(frame / FixedStepLoop::STEP_TIME + 1e-4f);
        for (int i = 0; i < whole; ++i) {
            controller->UpdatePhysicsStep(FixedStepLoop::STEP_TIME);
        }
        const float rest = frame - static_cast<float>(whole) * FixedStepLoop::STEP_TIME;
        if (rest > 1e-5f) {
            controller->UpdatePhysicsStep(rest);
        }
        EXPECT_NEAR(stepped.z, controller->position.z, 1e-5f) << frame;
        EXPECT_EQ(state->physicsTime, 0.0f);
    }
}

}  // namespace

namespace {

// Every choice that depends on the competition, from the current event.
TEST(SkiingStateChoices, EachCompetitionTakesItsCastSoundsTrailLogicAndMusic) {
    struct Case {
        DisciplineType discipline;
        CompetitionType competition;
        const char* castName;
        const char* soundGroup;
        const char* wind;
        const char* slide;
        const char* ice;
        const char* turn;
        const char* music1;
        const char* music2;
    };
    const Case cases[] = {
        {DISCIPLINE_SKIING, SKIING_SLALOM, "Skiing", "SkiingState", "STRM_AMB_SKI_WIND_LOOP", "WSD_SKI_LOOP",
         "WSD_SKI_LOOP_ICE", "WSD_SKI_TURN_LOOP", "STRM_MUSIC_SKIINGSLALOM1",
         "STRM_MUSIC_SKIINGSLALOM2"},
        {DISCIPLINE_SKIING, SKIING_SUPER_G, "Skiing", "SkiingState", "STRM_AMB_SKI_WIND_LOOP", "WSD_SKI_LOOP",
         "WSD_SKI_LOOP_ICE", "WSD_SKI_TURN_LOOP", "STRM_MUSIC_SKIINGSUPERG1",
         "STRM_MUSIC_SKIINGSUPERG2"},
        {DISCIPLINE_SKIING, SKIING_DOWNHILL, "Skiing", "SkiingState", "STRM_AMB_SKI_WIND_LOOP", "WSD_SKI_LOOP",
         "WSD_SKI_LOOP_ICE", "WSD_SKI_TURN_LOOP", "STRM_MUSIC_SKIINGDOWNHILL1",
         "STRM_MUSIC_SKIINGDOWNHILL2"},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_SLALOM, "Snowboarding", "SnowboardingState", "STRM_AMB_SB_WIND_LOOP",
         "WSD_SB_LOOP", "WSD_SB_LOOP_ICE", "WSD_SB_TURN_LOOP",
         "STRM_MUSIC_SNOWBOARDSUPERG", "STRM_MUSIC_SNOWBOARDSUPERG2"},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_SUPER_G, "Snowboarding", "SnowboardingState", "STRM_AMB_SB_WIND_LOOP",
         "WSD_SB_LOOP", "WSD_SB_LOOP_ICE", "WSD_SB_TURN_LOOP",
         "STRM_MUSIC_SNOWBOARDSUPERG", "STRM_MUSIC_SNOWBOARDSUPERG2"},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_DOWNHILL, "Snowboarding", "SnowboardingState",
         "STRM_AMB_SB_WIND_LOOP", "WSD_SB_LOOP", "WSD_SB_LOOP_ICE", "WSD_SB_TURN_LOOP",
         "STRM_MUSIC_SNOWBOARDDOWNHILL1", "STRM_MUSIC_SNOWBOARDDOWNHILL2"},
        {DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, "Sledding", "SledState", "STRM_AMB_BOB_WIND_LOOP",
         "WSD_SLED_LOOP", nullptr, "WSD_SLED_TURN_LOOP", "STRM_MUSIC_SLEDDING1",
         "STRM_MUSIC_SLEDDING2"},
        {DISCIPLINE_SLEDDING, SLEDDING_TOBOGGAN, "Tuberacing", "TobogganState", "STRM_AMB_SB_WIND_LOOP",
         "WSD_TOB_LOOP", nullptr, "WSD_TOB_LOOP", "STRM_MUSIC_TOBOGGAN1",
         "STRM_MUSIC_TOBOGGAN2"},
    };
    DisciplineEvent* const before = EventLogic::Instance()->GetCurrentEvent();
    for (const Case& c : cases) {
        const std::string label = CompetitionName(c.competition);
        DisciplineEvent event(c.discipline, c.competition, 1, "Slope");
        EventLogic::Instance()->SetCurrentEvent(&event);
        SkiingState state;
        EXPECT_STREQ(state.GetCastName().c_str(), c.castName) << label;
        const SkiingState::SoundSetup* const sounds = SkiingState::SoundSetupFor(&event);
        ASSERT_NE(sounds, nullptr) << label;
        EXPECT_STREQ(sounds->groupName, c.soundGroup) << label;
        EXPECT_EQ(std::string(sounds->groupFile), std::string("<CP>\\settings\\") + c.soundGroup + "Sfx.txt");
        EXPECT_STREQ(sounds->windStream, c.wind) << label;
        EXPECT_STREQ(sounds->slideLoop, c.slide) << label;
        EXPECT_STREQ(sounds->iceLoop, c.ice) << label;
        EXPECT_STREQ(sounds->turnLoop, c.turn) << label;
        EXPECT_STREQ(SkiingState::MusicFor(&event), c.music1) << label;
        event.event = 2;
        EXPECT_STREQ(SkiingState::MusicFor(&event), c.music2) << label;
        event.event = 3;
        EXPECT_EQ(SkiingState::MusicFor(&event), nullptr) << label;
        std::unique_ptr<BaseLogic> logic(SkiingState::CreateLogic(&event, &state));
        bool rightLogic = dynamic_cast<SleddingLogic*>(logic.get()) != nullptr;
        if (c.discipline == DISCIPLINE_SKIING) {
            rightLogic = dynamic_cast<SkiingLogic*>(logic.get()) != nullptr;
        } else if (c.discipline == DISCIPLINE_SNOWBOARDING) {
            rightLogic = dynamic_cast<SnowboardingLogic*>(logic.get()) != nullptr;
        }
        EXPECT_TRUE(rightLogic) << label;
    }
    EventLogic::Instance()->SetCurrentEvent(before);
}

// Without an event, or with a competition that is no slope race, the framework's defaults hold.
TEST(SkiingStateChoices, WithoutASlopeEventTheDefaultsHold) {
    DisciplineEvent* const before = EventLogic::Instance()->GetCurrentEvent();
    EventLogic::Instance()->SetCurrentEvent(nullptr);
    SkiingState state;
    EXPECT_STREQ(state.GetCastName().c_str(), "Skiing");
    EXPECT_EQ(SkiingState::SoundSetupFor(nullptr), nullptr);
    EXPECT_EQ(SkiingState::MusicFor(nullptr), nullptr);
    EXPECT_EQ(SkiingState::CreateLogic(nullptr, &state), nullptr);
    // A competition outside its discipline's rows has no music.
    DisciplineEvent crossed(DISCIPLINE_SKIING, SNOWBOARDING_SLALOM, 1, "Slope");
    EXPECT_EQ(SkiingState::MusicFor(&crossed), nullptr);
    DisciplineEvent curling(DISCIPLINE_CURLING, CURLING_COMPETITION, 1, "Slope");
    EXPECT_EQ(SkiingState::CreateLogic(&curling, &state), nullptr);
    EventLogic::Instance()->SetCurrentEvent(before);
}

// Each human player runs once in turn; leaving the last player's race ends the game. Without a
// human player (a start straight into the race with none set) one run ends it.
TEST_F(SkiingStateFixture, PlayersRideInTurnAndTheLastRunEndsTheGame) {
    for (const int humans : {1, 2, 0}) {
        PlayerLogic::Instance()->SetHumanPlayerCount(humans);
        state->currentPlayerIndex = 0;
        state->isGameOver = false;
        std::string order;
        while (!state->isGameOver) {
            order += std::to_string(state->currentPlayerIndex);
            state->OnLeavePhase(DisciplineState::PHASE_GAME);
            state->OnLeavePhase(DisciplineState::PHASE_HIGHSCORE);
            ASSERT_LE(order.size(), 4u);
        }
        EXPECT_EQ(order, humans == 2 ? "01" : "0");
        EXPECT_EQ(state->currentPlayerIndex, humans == 2 ? 1 : 0);
    }
}

// The countdown starts the clock at -3 and ends on the first frame past 0; the race starts at
// exactly 0 with the rider steerable.
TEST_F(SkiingStateFixture, TheCountdownRunsFromMinusThreeAndTheRaceStartsAtZero) {
    state->phase = DisciplineState::PHASE_PLAYERCONFIRM;
    state->SwitchPhase(DisciplineState::PHASE_COUNTDOWN);
    EXPECT_EQ(state->raceTime, -3.0f);
    controller->steeringEnabled = false;
    state->raceTime = -0.02f;
    state->OnUpdate(0.02f);
    EXPECT_EQ(state->GetPhase(), DisciplineState::PHASE_COUNTDOWN);
    state->OnUpdate(0.01f);
    EXPECT_EQ(state->GetPhase(), DisciplineState::PHASE_GAME);
    EXPECT_EQ(state->raceTime, 0.0f);
    EXPECT_TRUE(controller->steeringEnabled);
}

// The clock runs only while the screen is fully shown; past the last gate the screen fades
// out with the steering off, and once it is dark the post-game begins and the screen fades in.
TEST_F(SkiingStateFixture, TheFinishFadesOutWithTheClockStoppedAndThenEndsTheRun) {
    course.gateCount = 1;
    course.CreateGates();
    course.gates[0]->SetPosition(controller->position + Vector3(0.0f, 0.0f, -1000.0f));
    state->phase = DisciplineState::PHASE_GAME;
    state->raceTime = 10.0f;
    state->OnUpdate(0.25f);
    EXPECT_EQ(state->raceTime, 10.25f);
    course.currentGate = 1;
    state->OnUpdate(0.25f);
    EXPECT_EQ(state->raceTime, 10.5f) << "the frame that starts the fade still counts";
    EXPECT_FALSE(controller->steeringEnabled);
    EXPECT_EQ(state->GetPhase(), DisciplineState::PHASE_GAME);
    ScreenFader* const fader = ScreenFader::Instance();
    fader->Update(0.25f);
    state->OnUpdate(0.25f);
    EXPECT_EQ(state->raceTime, 10.5f);
    EXPECT_EQ(state->GetPhase(), DisciplineState::PHASE_GAME);
    fader->Update(0.5f);
    state->OnUpdate(0.25f);
    EXPECT_EQ(state->GetPhase(), DisciplineState::PHASE_POSTGAME);
    EXPECT_EQ(state->raceTime, 10.5f);
    EXPECT_FALSE(fader->FinishedFading());
}

// The score is the race time plus the penalty of the missed gates, rounded as the event's
// table shows it.
TEST_F(SkiingStateFixture, ThePostGameScoreIsTheRaceTimePlusThePenaltyInTheTablesFormat) {
    course.gateCount = 3;
    course.CreateGates();
    course.gateStates = {SkiingCourse::GS_FAILED, SkiingCourse::GS_SUCCEEDED, SkiingCourse::GS_FAILED};
    course.currentPenaltyGate = 3;
    course.penaltyTimePerGate = 5;
    Highscore highscore(false, 0, true);
    state->highscore = &highscore;
    for (const auto format : {Highscore::DISPLAYFORMAT_TIME, Highscore::DISPLAYFORMAT_INT}) {
        highscore.displayFormat = format;
        state->phase = DisciplineState::PHASE_GAME;
        state->raceTime = 61.7f;
        state->SwitchPhase(DisciplineState::PHASE_POSTGAME);
        const float expected = format == Highscore::DISPLAYFORMAT_INT ? 72.0f : 71.7f;
        EXPECT_FLOAT_EQ(PlayerLogic::Instance()->GetScore(0), expected) << format;
    }
}

// A split after a missed gate: the clock carries the gate's penalty, and so does the split
// it flashes; the split's kind is that shown time against the checkpoint's limits (5 and 7 s),
// not the race time without the penalty (a "Fast split" reading over the good time).
TEST_F(SkiingStateFixture, ASplitAfterAMissedGateIsJudgedOnTheTimeItShows) {
    course.gateCount = 2;
    course.CreateGates();
    course.gateStates = {SkiingCourse::GS_FAILED, SkiingCourse::GS_NONE};
    course.currentPenaltyGate = 1;
    course.penaltyTimePerGate = 2;
    Hud hud;
    state->hud = &hud;
    HudTimer* const timer = hud.ShowTimer(true);
    ASSERT_NE(timer, nullptr);
    const std::string texts = "20501;Split %d:%02d.%02d\n20502;Fast split %d:%02d.%02d\n20503;Slow split %d:%02d.%02d\n";
    TextManager::Instance()->AddText(texts.data(), texts.size());
    struct Case {
        float raceTime;
        const char* shown;
    };
    const Case cases[] = {
        {2.75f, "Fast split 0:04.75"},
        {3.5f, "Split 0:05.50"},
        {5.25f, "Slow split 0:07.25"},
    };
    for (const Case& c : cases) {
        state->raceTime = c.raceTime;
        state->TriggerCheckpoint(5.0f, 7.0f);
        EXPECT_STREQ(timer->GetCheckPointTime().c_str(), c.shown) << c.raceTime;
    }
}

}  // namespace
