#include "Game/Disciplines/Bobsledding/BobsleddingState.h"

#include "Game/Disciplines/Bobsledding/BobsleddingCharacter.h"
#include "Game/Disciplines/Bobsledding/BobsleddingCharacterController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapper.h"
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapperWbc.h"
#include "Game/Disciplines/Bobsledding/BobsleddingSettings.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/GameElements/CourseMarker.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Math/Matrix3.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Math/Random.h"
#include "Library/Math/Ray.h"
#include "Library/Math/Vector2.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/Parameters.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Library/Input/ScriptedPads.h"
#include "Tests/Game/World/LevelDisc.h"
#include "Tools/SampleDisc/SampleBobsled.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Phase = DisciplineState::Phase;

constexpr float PHYSICS_STEP_TIME = BobsleddingState::PHYSICS_STEP;
constexpr float HALF_PI = 1.57079632679f;
// A straight channel 400 m long down -z, level.
const std::vector<Vector3> STRAIGHT = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -200.0f}, {0.0f, 0.0f, -400.0f}};

// A level channel of the radius starting down -z and bending steadily towards -x (turn -1,
// a left-hand curve) or +x (turn +1) over its length; the circle's centre is (turn·radius, 0, 0).
std::vector<Vector3> Arc(float radius, float turn, float length) {
    constexpr float NODE_SPACING = 10.0f;
    std::vector<Vector3> nodes;
    for (float s = 0.0f; s <= length; s += NODE_SPACING) {
        const float bend = s / radius;
        nodes.emplace_back(turn * radius * (1.0f - std::cos(bend)), 0.0f, -radius * std::sin(bend));
    }
    return nodes;
}

bool IsFinite(const Matrix4& m) {
    for (const float value : m.entry) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

// The bobsled state over an ice channel: its remote settings, its sled, and the race track
// along the channel's centre line, in the phase the test sets.
class BobsleddingPhysicsTest : public testing::Test {
protected:
    void SetUp() override {
        state.settings = &settings;
        state.characterController = &sled;
        state.raceTrack = &track;
    }
    void TearDown() override {
        World::Instance()->activeLevel = nullptr;
        level.reset();
    }

    // The channel with walls up to wallAngle either side becomes the active level's collision.
    void LoadChannel(const std::vector<Vector3>& centreLine, float wallAngle) {
        level = disc.ActiveLevel(SampleBobsled::Channel(centreLine, SampleBobsled::CHANNEL_RADIUS, wallAngle));
        ASSERT_NE(level->GetCollisionMesh(), nullptr);
        SetTrack(centreLine);
    }
    void SetTrack(const std::vector<Vector3>& nodes) { SetNodes(track, nodes); }
    static void SetNodes(EditableSplineElement& element, const std::vector<Vector3>& nodes) {
        EditableSpline* const spline = element.GetSpline();
        spline->RemovePoints(static_cast<int>(spline->GetNodeCount()));
        spline->AddPoints(static_cast<int>(nodes.size()));
        for (size_t i = 0; i < nodes.size(); ++i) {
            spline->SetPoint(static_cast<unsigned int>(i), nodes[i]);
        }
    }
    void Race(Phase phase, float speed) {
        state.phase = phase;
        state.currentSpeed = speed;
    }
    Vector3 SledPosition() const { return sled.GetMatrix().GetTranslation(); }

    LevelDisc disc;
    std::unique_ptr<Level> level;
    BobsleddingSettings settings;
    BobsleddingCharacterController sled;
    EditableSplineElement track;
    BobsleddingState state;
};

TEST_F(BobsleddingPhysicsTest, TheSledSitsOnTheIceAtTheBottomOfTheChannel) {
    LoadChannel(STRAIGHT, 1.8f);
    Race(DisciplineState::PHASE_PREGAME, 0.0f);
    state.UpdatePhysics(PHYSICS_STEP_TIME);
    ASSERT_TRUE(state.currentSet);
    const Vector3 position = SledPosition();
    EXPECT_NEAR(position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(position.y, -SampleBobsled::CHANNEL_RADIUS, 1e-2f);
    EXPECT_NEAR(position.z, 0.0f, 1e-3f);
    // Facing down the track, upright.
    EXPECT_NEAR(sled.GetMatrix().GetDir().z, -1.0f, 1e-4f);
    // The ice's smooth normal leans a little with the channel's facets.
    EXPECT_NEAR(sled.GetMatrix().GetUp().y, 1.0f, 2e-3f);
    // Outside the race the sled does not travel.
    state.UpdatePhysics(0.5f);
    EXPECT_EQ(state.coveredDistance, 0.0f);
}

TEST_F(BobsleddingPhysicsTest, ATrackOfTwoNodesOrFewerMovesNothing) {
    LoadChannel(STRAIGHT, 1.8f);
    for (const int nodes : {0, 1, 2}) {
        SetTrack(std::vector<Vector3>(STRAIGHT.begin(), STRAIGHT.begin() + nodes));
        Race(DisciplineState::PHASE_GAME, 30.0f);
        state.UpdatePhysics(0.1f);
        EXPECT_FALSE(state.currentSet) << nodes;
        EXPECT_EQ(state.raceProgress, 0.0f) << nodes;
        EXPECT_EQ(SledPosition(), Vector3::ZERO) << nodes;
    }
    SetTrack(STRAIGHT);
    state.UpdatePhysics(0.1f);
    EXPECT_TRUE(state.currentSet);
    EXPECT_GT(state.raceProgress, 0.0f);
}

// The smoothed position closes its gap to the ice by (1 - 10·step) in every step, so what is
// left of a gap of 1 m tells the steps a frame ran.
TEST_F(BobsleddingPhysicsTest, AFrameRunsWholeStepsAndOneForTheRestUnlessTheRestIsRounding) {
    LoadChannel(STRAIGHT, 1.8f);
    struct Case {
        float frame;
        float gapLeft;
    };
    const float whole = 1.0f - 10.0f * PHYSICS_STEP_TIME;
    const Case cases[] = {
        {0.006f, whole * whole * (1.0f - 10.0f * 0.001f)},
        {2.0f * PHYSICS_STEP_TIME, whole * whole},
        {2.0f * PHYSICS_STEP_TIME + 5e-7f, whole * whole},
        {5e-7f, 1.0f},
    };
    for (const Case& c : cases) {
        Race(DisciplineState::PHASE_PREGAME, 0.0f);
        state.currentSet = false;
        state.UpdatePhysics(PHYSICS_STEP_TIME);
        const Vector3 ice = state.currentPosition;
        state.currentPosition = ice + Vector3(1.0f, 0.0f, 0.0f);
        state.UpdatePhysics(c.frame);
        EXPECT_NEAR(state.currentPosition.x - ice.x, c.gapLeft, 1e-6f) << c.frame;
        EXPECT_EQ(state.physicsTime, 0.0f);
    }
}

// A race frame casts a ray into the level in every step; once racing, the frames take nothing
// from the heaps, and the sled still travels down the ice. The first second runs over enough
// of the channel's facets (a ray on an edge between two meets both) for every list to have
// its size.
TEST_F(BobsleddingPhysicsTest, ASteadyRaceFrameAllocatesNothing) {
    constexpr float FRAME = 1.0f / 60.0f;
    LoadChannel(STRAIGHT, 1.8f);
    Race(DisciplineState::PHASE_GAME, 30.0f);
    for (int frame = 0; frame < 60; ++frame) {
        state.UpdatePhysics(FRAME);
    }
    const float start = state.coveredDistance;
    const u64 before = GetHeapAllocationCount();
    for (int frame = 0; frame < 60; ++frame) {
        state.UpdatePhysics(FRAME);
    }
    EXPECT_EQ(GetHeapAllocationCount() - before, 0u);
    EXPECT_GT(state.coveredDistance, start);
    EXPECT_TRUE(state.currentSet);
    EXPECT_NEAR(SledPosition().y, -SampleBobsled::CHANNEL_RADIUS, 1e-2f);
}

TEST_F(BobsleddingPhysicsTest, SpeedEndsEveryStepWithinOneOfItsLimits) {
    LoadChannel(STRAIGHT, 1.8f);
    for (const float speed : {500.0f, 71.5f, 70.0f, 23.0f, 10.0f, 0.0f, -50.0f}) {
        Race(DisciplineState::PHASE_GAME, speed);
        state.coveredDistance = 0.0f;
        for (int step = 0; step < 20; ++step) {
            state.UpdatePhysics(PHYSICS_STEP_TIME);
            EXPECT_GE(state.currentSpeed, settings.minSpeed - 1.0f) << speed;
            EXPECT_LE(state.currentSpeed, settings.maxSpeed + 1.0f) << speed;
        }
    }
}

// Frames of 5.1 ms end the power start early in a whole step: the rest of that step runs at
// the sled's own speed.
TEST_F(BobsleddingPhysicsTest, APowerStartTravelsExactlyItsTimeAtTopSpeed) {
    LoadChannel(STRAIGHT, 1.8f);
    Race(DisciplineState::PHASE_GAME, 30.0f);
    state.powerStartTimer = settings.powerStartDuration;
    double elapsed = 0.0;
    for (int frame = 0; frame < 420; ++frame) {
        state.UpdatePhysics(0.0051f);
        elapsed += 0.0051f;
    }
    EXPECT_EQ(state.powerStartTimer, 0.0f);
    EXPECT_EQ(state.currentSpeed, 30.0f);
    const double expected = settings.maxSpeed * 2.0 + 30.0 * (elapsed - 2.0);
    EXPECT_NEAR(state.coveredDistance, expected, 0.02);
}

TEST_F(BobsleddingPhysicsTest, OverTheWallTheSledCrashesBackOntoTheLastAngleThatMeetsTheIce) {
    const float wall = 1.0f;
    LoadChannel(STRAIGHT, wall);
    Race(DisciplineState::PHASE_PREGAME, 0.0f);
    state.rotAngle = 1.3f;
    state.UpdatePhysics(PHYSICS_STEP_TIME);
    // Put back within the search's precision below the wall's top.
    EXPECT_LE(state.rotAngle, wall + 1e-4f);
    EXPECT_GE(state.rotAngle, wall - 0.01f);
    EXPECT_EQ(state.throwBackForce, -1.0f);
    ASSERT_TRUE(state.currentSet);
    const float fromCentre = SledPosition().Length();
    EXPECT_GT(fromCentre, 0.95f * SampleBobsled::CHANNEL_RADIUS);
    EXPECT_LE(fromCentre, SampleBobsled::CHANNEL_RADIUS + 1e-3f);
    EXPECT_GT(std::fabs(SledPosition().x), 1.5f);
    // The throw-back drives the sled down the wall and fades over a second.
    state.UpdatePhysics(0.25f);
    EXPECT_LT(state.rotAngle, wall - 0.1f);
    EXPECT_NEAR(state.throwBackForce, -0.75f, 1e-3f);
}

TEST_F(BobsleddingPhysicsTest, WithoutIceAnywhereTheEdgeSearchGivesUpAndThePoseStays) {
    SetTrack(STRAIGHT);
    Race(DisciplineState::PHASE_PREGAME, 0.0f);
    state.rotAngle = 0.5f;
    state.UpdatePhysics(PHYSICS_STEP_TIME);
    EXPECT_FALSE(state.currentSet);
    EXPECT_EQ(SledPosition(), Vector3::ZERO);
    EXPECT_EQ(state.throwBackForce, -1.0f);
    // At exactly 0 there is no side to search: the sled stands on the centre line, upright.
    state.rotAngle = 0.0f;
    state.throwBackForce = 0.0f;
    state.UpdatePhysics(PHYSICS_STEP_TIME);
    ASSERT_TRUE(state.currentSet);
    EXPECT_EQ(SledPosition(), Vector3::ZERO);
    EXPECT_TRUE(IsFinite(sled.GetMatrix()));
    EXPECT_NEAR(sled.GetMatrix().GetUp().y, 1.0f, 1e-5f);
}

// Remote 0 tilted about its long axis by the angle, through the bobsled's mapper.
class BobsleddingSteeringTest : public BobsleddingPhysicsTest {
protected:
    void SetUp() override {
        BobsleddingPhysicsTest::SetUp();
        InputController::Instance()->RegisterInputMapper(&mapper);
    }
    void TearDown() override {
        InputController::Instance()->UnregisterInputMapper(&mapper);
        pads.reset();
        BobsleddingPhysicsTest::TearDown();
    }
    void Tilt(float angle) {
        const std::string script = "0 0 type=core acc=0," + std::to_string(-std::cos(angle)) + "," +
                                   std::to_string(std::sin(angle)) + "\n";
        pads.reset();
        pads = std::make_unique<ScriptedPads>(script.c_str());
        ScriptedPads::Frames(2);
    }
    float Lean() const { return sled.GetCharacter()->targetLeanFactor; }

    BobsleddingInputMapper mapper;
    std::unique_ptr<ScriptedPads> pads;
};

// Full steer turns 0.55 + 1 - 0.1 radians a second, less the relaxation's pull to the bottom.
TEST_F(BobsleddingSteeringTest, FullSteerTurnsTheSledAndLeansTheRiderWhileABareTouchDoesNothing) {
    LoadChannel(STRAIGHT, 1.8f);
    Race(DisciplineState::PHASE_GAME, 30.0f);
    Tilt(-0.8f);
    state.UpdatePhysics(0.1f);
    EXPECT_NEAR(state.rotAngle, -0.145f, 2e-3f);
    EXPECT_NEAR(Lean(), 1.0f, 1e-4f);
    state.rotAngle = 0.0f;
    Tilt(0.04f);
    state.UpdatePhysics(0.1f);
    EXPECT_EQ(state.rotAngle, 0.0f);
    EXPECT_EQ(Lean(), 0.0f);
    // Outside the race nobody steers.
    Race(DisciplineState::PHASE_COUNTDOWN, 30.0f);
    Tilt(0.8f);
    state.UpdatePhysics(0.1f);
    EXPECT_EQ(state.rotAngle, 0.0f);
}

// A curve's pull is damped while the rider steers: the angle it adds to a steered run, over
// what the same steering gives on the straight, scales with the damping setting, and a damping
// of 0 leaves the steered sled exactly where the straight leaves it.
TEST_F(BobsleddingSteeringTest, WhileSteeringTheCurvesPullIsDampedByItsSetting) {
    constexpr float BEND_RADIUS = 400.0f;
    const auto steeredAngle = [this](const std::vector<Vector3>& line) {
        LoadChannel(line, SampleBobsled::WALL_ANGLE);
        state.coveredDistance = 0.0f;
        state.rotAngle = 0.0f;
        state.currentSet = false;
        Race(DisciplineState::PHASE_GAME, 30.0f);
        Tilt(-0.8f);
        for (int frame = 0; frame < 15; ++frame) {
            state.UpdatePhysics(1.0f / 30.0f);
        }
        EXPECT_EQ(state.throwBackForce, 0.0f) << "crashed";
        return state.rotAngle;
    };
    const float straight = steeredAngle(STRAIGHT);
    settings.centrifugalDampening = 1.0f;
    const float undamped = steeredAngle(Arc(BEND_RADIUS, -1.0f, 150.0f)) - straight;
    ASSERT_GT(undamped, 0.02f);
    for (const float dampening : {0.5f, 0.25f, 0.0f}) {
        settings.centrifugalDampening = dampening;
        const float pull = steeredAngle(Arc(BEND_RADIUS, -1.0f, 150.0f)) - straight;
        EXPECT_NEAR(pull, dampening * undamped, 1e-4f) << dampening;
    }
}

TEST_F(BobsleddingSteeringTest, SteeringHardOverTheWallCrashesAndPutsTheSledBackOnTheIce) {
    const float wall = 1.0f;
    LoadChannel(STRAIGHT, wall);
    Race(DisciplineState::PHASE_GAME, 30.0f);
    SoundEngine* const sound = SoundEngine::Instance();
    sound->Init();
    // Past the crash sound's least time between two plays.
    sound->Update(1.5f);
    Tilt(0.8f);
    bool crashed = false;
    for (int frame = 0; frame < 45 && !crashed; ++frame) {
        state.UpdatePhysics(1.0f / 30.0f);
        crashed = state.throwBackForce != 0.0f;
        EXPECT_LE(state.rotAngle, wall + 1e-4f) << frame;
    }
    ASSERT_TRUE(crashed);
    // One of the crash sound's variants plays.
    const std::string played = sound->GetLastRandomSfx().c_str() != nullptr ? sound->GetLastRandomSfx().c_str() : "";
    sound->Exit();
    EXPECT_EQ(played.rfind("WSD_CRASH_0", 0), 0u) << played;
    // Thrown back towards the other wall.
    EXPECT_LT(state.throwBackForce, 0.0f);
    EXPECT_GE(state.rotAngle, wall - 0.1f);
    EXPECT_GT(SledPosition().Length(), 0.95f * SampleBobsled::CHANNEL_RADIUS);
}

// On the board, leaning onto sensors 0 and 1 by half the rider's weight steers fully, through
// the board's mapper and with the board's settings; standing evenly does not steer.
TEST_F(BobsleddingPhysicsTest, LeaningOnTheBoardSteersTheSled) {
    LoadChannel(STRAIGHT, 1.8f);
    ScriptedPads pads("0 0 type=core\n0 3 type=board weights=0,0,0,0 temp=25 battery=150\n"
                      "9 3 weights=20,20,20,20\n10 3 weights=30,30,10,10\n");
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    WiiInput::Instance()->Init();
    board->Activate();
    // The empty board's zero point: two seconds of samples.
    ScriptedPads::Frames(1, 0.25f);
    board->SetZeroPoint(false);
    ScriptedPads::Frames(8, 0.25f);
    ASSERT_TRUE(board->IsReady());
    BobsleddingInputMapperWbc mapper;
    InputController::Instance()->RegisterInputMapper(&mapper);
    BobsleddingSettings boardSettings;
    boardSettings.controlability = 0.45f;
    state.settingsWbc = &boardSettings;
    Race(DisciplineState::PHASE_GAME, 30.0f);
    ScriptedPads::Frames(1, 0.25f);
    state.UpdatePhysics(0.1f);
    const float even = state.rotAngle;
    ScriptedPads::Frames(1, 0.25f);
    state.UpdatePhysics(0.1f);
    const float leaning = state.rotAngle;
    InputController::Instance()->UnregisterInputMapper(&mapper);
    board->Deactivate();
    EXPECT_EQ(even, 0.0f);
    // 0.45 + 1 - 0.1 radians a second for a tenth, less the pull back to the bottom.
    EXPECT_NEAR(leaning, -0.135f, 3e-3f);
}

// The ideal line runs 1 m below the centre line: its point on the ice is the channel's bottom.
// A short track keeps the search for the lines' nearest points within a centimetre or so.
TEST_F(BobsleddingPhysicsTest, NearTheIdealLineTheSledGainsFarFromItItBrakes) {
    LoadChannel({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -30.0f}, {0.0f, 0.0f, -60.0f}}, 1.8f);
    CourseMarker ideal;
    SetNodes(ideal, {{0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, -30.0f}, {0.0f, -1.0f, -60.0f}});
    state.idealLine = &ideal;
    struct Case {
        float distance;
        float follow;
        float speedChange;
    };
    const Case cases[] = {
        {0.0f, 1.0f, settings.acceleration * PHYSICS_STEP_TIME},
        {0.25f, 0.5f, 0.5f * settings.acceleration * PHYSICS_STEP_TIME},
        {0.8f, 0.0f, 0.0f},
        {2.0f, -1.0f, -settings.braking * PHYSICS_STEP_TIME},
        {3.0f, -4.0f, -4.0f * settings.braking * PHYSICS_STEP_TIME},
        {6.0f, -4.0f, -4.0f * settings.braking * PHYSICS_STEP_TIME},
    };
    for (const Case& c : cases) {
        Race(DisciplineState::PHASE_GAME, 40.0f);
        state.coveredDistance = 25.0f;
        sled.SetPosition(Vector3(c.distance, -SampleBobsled::CHANNEL_RADIUS, -25.0f));
        state.UpdatePhysics(PHYSICS_STEP_TIME);
        EXPECT_NEAR(state.trackFollowFactor, c.follow, 0.03f) << c.distance;
        EXPECT_NEAR(state.currentSpeed - 40.0f, c.speedChange, 3e-3f) << c.distance;
        EXPECT_EQ(state.targetGreenValue, c.follow >= 0.0f ? 1.0f : 0.0f) << c.distance;
    }
}

TEST_F(BobsleddingPhysicsTest, TheCountdownPushesFromTwoSecondsBeforeTheStart) {
    LoadChannel(STRAIGHT, 1.8f);
    struct Case {
        float raceTime;
        float distance;
    };
    // dt · 2 · speed · (1 + raceTime / 2) · 0.8
    const Case cases[] = {{-2.5f, 0.0f}, {-2.0f, 0.0f}, {-1.0f, PHYSICS_STEP_TIME * 2.0f * 30.0f * 0.5f * 0.8f},
                          {0.0f, PHYSICS_STEP_TIME * 2.0f * 30.0f * 0.8f}};
    for (const Case& c : cases) {
        Race(DisciplineState::PHASE_COUNTDOWN, 30.0f);
        state.coveredDistance = 0.0f;
        state.raceTime = c.raceTime;
        state.UpdatePhysics(PHYSICS_STEP_TIME);
        EXPECT_NEAR(state.coveredDistance, c.distance, 1e-6f) << c.raceTime;
    }
}

TEST_F(BobsleddingPhysicsTest, TheRunEndsBeyondItsLastThousandthAndFadesOut) {
    LoadChannel(STRAIGHT, 1.8f);
    ScreenFader* const fader = ScreenFader::Instance();
    fader->SetAlpha(1.0f);
    const float length = track.GetSpline()->GetTotalArcLength();
    float distance = BobsleddingState::FINISH_PROGRESS * length;
    while (distance / length > BobsleddingState::FINISH_PROGRESS) {
        distance = std::nextafter(distance, 0.0f);
    }
    while (distance / length < BobsleddingState::FINISH_PROGRESS) {
        distance = std::nextafter(distance, length);
    }
    Race(DisciplineState::PHASE_PREGAME, 30.0f);
    state.coveredDistance = distance;
    state.UpdatePhysics(PHYSICS_STEP_TIME);
    EXPECT_EQ(state.raceProgress, BobsleddingState::FINISH_PROGRESS);
    EXPECT_TRUE(state.currentSet);
    EXPECT_TRUE(fader->FinishedFading());
    // Past it the sled coasts on and the screen fades out.
    state.currentSet = false;
    state.coveredDistance = std::nextafter(distance, length);
    state.UpdatePhysics(PHYSICS_STEP_TIME);
    EXPECT_FALSE(state.currentSet);
    EXPECT_FALSE(fader->FinishedFading());
    fader->SetAlpha(1.0f);
}

// The shine runs with the square root of the distance the sled moved since the last frame, up
// to a metre; the sled only moves in the countdown and the race.
TEST_F(BobsleddingPhysicsTest, TheRunnersShineWithTheDistanceMovedInTheCountdownAndTheRace) {
    LoadChannel(STRAIGHT, 1.8f);
    Parameters& gear = sled.GetCharacter()->characterModel->GetSpecialGearParameters();
    const auto shine = [&gear] {
        return gear.GetValue<Vector2>(gear.FindParameterByName(BobsleddingState::SHINE_PARAMETER)).y;
    };
    Race(DisciplineState::PHASE_PREGAME, 40.0f);
    state.UpdatePhysics(PHYSICS_STEP_TIME);
    EXPECT_EQ(shine(), 0.0f);
    Race(DisciplineState::PHASE_GAME, 40.0f);
    const Vector3 before = SledPosition();
    state.UpdatePhysics(0.01f);
    const float moved = (SledPosition() - before).Length();
    ASSERT_GT(moved, 0.0f);
    ASSERT_LT(moved, 1.0f);
    EXPECT_NEAR(shine(), -BobsleddingState::SHINE_SPEED * std::sqrt(moved), 1e-6f);
    state.UpdatePhysics(0.5f);
    EXPECT_EQ(shine(), -BobsleddingState::SHINE_SPEED);
}

TEST_F(BobsleddingPhysicsTest, OnTheSampleTrackEveryRayTheSledCanCastMeetsTheIce) {
    LoadChannel(SampleBobsled::CentreLine(), SampleBobsled::WALL_ANGLE);
    const EditableSpline* const spline = track.GetSpline();
    const int samples = 300;
    for (int i = 0; i <= samples; ++i) {
        Vector3 tangent;
        const Vector3 centre = spline->GetPosition(static_cast<float>(i) / samples, &tangent);
        for (const float angle : {-HALF_PI, -1.0f, 0.0f, 1.0f, HALF_PI}) {
            const Vector3 down = Matrix3::CreateRotation(tangent, angle) * Vector3(0.0f, -1.0f, 0.0f);
            std::vector<Level::IntersectionResult> hits;
            EXPECT_TRUE(level->Intersect(Ray(centre, down, BobsleddingState::SURFACE_RAY_LENGTH, true), hits, false))
                << i << " " << angle;
        }
    }
}

// Without steering the curves hold the sled on their outer walls: it never climbs over them,
// and past the end of the track the screen fades out into the post-game.
// The sample track holds a sled nobody steers, whatever the jitter of the speed held at its
// limits: each run seeds the random numbers itself, so no run depends on what drew before it.
TEST_F(BobsleddingPhysicsTest, AnUnsteeredRunDownTheSampleTrackFinishesWithoutACrashWhateverTheJitter) {
    LoadChannel(SampleBobsled::CentreLine(), SampleBobsled::WALL_ANGLE);
    CourseMarker ideal;
    SetNodes(ideal, SampleBobsled::IdealLine());
    ScreenFader* const fader = ScreenFader::Instance();
    constexpr int SEEDS = 50;
    constexpr float FRAME = 1.0f / 30.0f;
    for (int seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Random::Seed(seed);
        BobsleddingCharacterController runSled;
        BobsleddingState run;
        run.settings = &settings;
        run.characterController = &runSled;
        run.raceTrack = &track;
        run.idealLine = &ideal;
        run.phase = DisciplineState::PHASE_GAME;
        run.currentSpeed = 30.0f;
        fader->SetAlpha(1.0f);
        int frames = 0;
        float highestAngle = 0.0f;
        while (run.phase == DisciplineState::PHASE_GAME && frames < 30 * 180) {
            run.UpdatePhysics(FRAME);
            fader->Update(FRAME);
            ASSERT_EQ(run.throwBackForce, 0.0f) << "crashed at " << run.coveredDistance << " m";
            ASSERT_TRUE(IsFinite(runSled.GetMatrix()));
            highestAngle = std::max(highestAngle, std::fabs(run.rotAngle));
            ++frames;
        }
        EXPECT_EQ(run.phase, DisciplineState::PHASE_POSTGAME);
        EXPECT_GT(run.raceProgress, BobsleddingState::FINISH_PROGRESS);
        // The curves did push the sled up their walls.
        EXPECT_GT(highestAngle, 1.0f);
    }
    fader->SetAlpha(1.0f);
}

// Unsteered, a curve pushes the sled up its outer wall, the one away from the curve's centre,
// which ever way the track turns; its pull grows with the speed.
TEST_F(BobsleddingPhysicsTest, ACurvePushesTheUnsteeredSledUpItsOuterWall) {
    constexpr float BEND_RADIUS = 400.0f;
    struct Case {
        const char* what;
        float turn;
        float speed;
    };
    const Case cases[] = {{"left-hand", -1.0f, 30.0f}, {"right-hand", 1.0f, 30.0f}, {"right-hand, slower", 1.0f, 24.0f}};
    float outwardsBefore = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadChannel(Arc(BEND_RADIUS, c.turn, 150.0f), SampleBobsled::WALL_ANGLE);
        state.coveredDistance = 0.0f;
        state.rotAngle = 0.0f;
        state.currentSet = false;
        Race(DisciplineState::PHASE_GAME, c.speed);
        for (int frame = 0; frame < 30; ++frame) {
            state.UpdatePhysics(1.0f / 30.0f);
        }
        ASSERT_EQ(state.throwBackForce, 0.0f) << "crashed";
        const Vector3 position = SledPosition();
        const Vector3 fromCentre(position.x - c.turn * BEND_RADIUS, 0.0f, position.z);
        const float outwards = fromCentre.Length() - BEND_RADIUS;
        EXPECT_GT(outwards, 0.5f);
        if (c.speed < 30.0f) {
            EXPECT_LT(outwards, outwardsBefore);
        }
        outwardsBefore = outwards;
    }
}

TEST(BobsleddingAngleTest, CosinesThatRoundingCarriedPastOneStillGiveAnAngle) {
    EXPECT_EQ(BobsleddingState::ClampedAcos(1.0000001f), 0.0f);
    EXPECT_NEAR(BobsleddingState::ClampedAcos(-1.0000001f), 2.0f * HALF_PI, 1e-6f);
    EXPECT_NEAR(BobsleddingState::ClampedAcos(0.0f), HALF_PI, 1e-6f);
}

}  // namespace

namespace {

// Held up either wall, the sled comes to rest on the ice there with its up towards the
// channel's axis: the chase camera, which stands off along that up, then looks down the
// channel from inside it, never from behind a wall.
TEST_F(BobsleddingPhysicsTest, UpAWallTheSledStandsOnTheIceFacingTheChannelsAxis) {
    LoadChannel(STRAIGHT, 1.8f);
    Race(DisciplineState::PHASE_PREGAME, 0.0f);
    for (const float angle : {-1.2f, -0.6f, 0.6f, 1.2f}) {
        state.currentSet = false;
        for (int step = 0; step < static_cast<int>(3.0f / PHYSICS_STEP_TIME); ++step) {
            state.rotAngle = angle;
            state.UpdatePhysics(PHYSICS_STEP_TIME);
        }
        const Vector3 position = SledPosition();
        Vector3 toAxis = Vector3(0.0f, 0.0f, position.z) - position;
        EXPECT_NEAR(toAxis.Length(), SampleBobsled::CHANNEL_RADIUS, 2e-2f) << angle;
        EXPECT_GT(std::fabs(position.x), 0.5f) << angle;
        toAxis.Normalize();
        EXPECT_GT(sled.GetMatrix().GetUp().DotProduct(toAxis), 0.99f) << angle;
        EXPECT_NEAR(sled.GetMatrix().GetDir().z, -1.0f, 1e-3f) << angle;
    }
}

}  // namespace
