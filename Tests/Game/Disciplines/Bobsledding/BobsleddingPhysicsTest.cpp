#include "Game/Disciplines/Bobsledding/BobsleddingState.h"

#include "Game/Disciplines/Bobsledding/BobsleddingCharacterController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingSettings.h"
#include "Game/GameElements/CourseMarker.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Ray.h"
#include "Tests/Game/World/LevelDisc.h"
#include "Tools/SampleDisc/SampleBobsled.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using Phase = DisciplineState::Phase;

constexpr float STEP = BobsleddingState::PHYSICS_STEP;
constexpr float HALF_PI = 1.57079632679f;
// A straight channel 400 m long down -z, level.
const std::vector<Vector3> STRAIGHT = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -200.0f}, {0.0f, 0.0f, -400.0f}};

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
    state.UpdatePhysics(STEP);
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
    const float whole = 1.0f - 10.0f * STEP;
    const Case cases[] = {
        {0.006f, whole * whole * (1.0f - 10.0f * 0.001f)},
        {2.0f * STEP, whole * whole},
        {2.0f * STEP + 5e-7f, whole * whole},
        {5e-7f, 1.0f},
    };
    for (const Case& c : cases) {
        Race(DisciplineState::PHASE_PREGAME, 0.0f);
        state.currentSet = false;
        state.UpdatePhysics(STEP);
        const Vector3 ice = state.currentPosition;
        state.currentPosition = ice + Vector3(1.0f, 0.0f, 0.0f);
        state.UpdatePhysics(c.frame);
        EXPECT_NEAR(state.currentPosition.x - ice.x, c.gapLeft, 1e-6f) << c.frame;
        EXPECT_EQ(state.physicsTime, 0.0f);
    }
}

TEST_F(BobsleddingPhysicsTest, SpeedEndsEveryStepWithinOneOfItsLimits) {
    LoadChannel(STRAIGHT, 1.8f);
    for (const float speed : {500.0f, 71.5f, 70.0f, 23.0f, 10.0f, 0.0f, -50.0f}) {
        Race(DisciplineState::PHASE_GAME, speed);
        state.coveredDistance = 0.0f;
        for (int step = 0; step < 20; ++step) {
            state.UpdatePhysics(STEP);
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
    state.UpdatePhysics(STEP);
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
    state.UpdatePhysics(STEP);
    EXPECT_FALSE(state.currentSet);
    EXPECT_EQ(SledPosition(), Vector3::ZERO);
    EXPECT_EQ(state.throwBackForce, -1.0f);
    // At exactly 0 there is no side to search: the sled stands on the centre line, upright.
    state.rotAngle = 0.0f;
    state.throwBackForce = 0.0f;
    state.UpdatePhysics(STEP);
    ASSERT_TRUE(state.currentSet);
    EXPECT_EQ(SledPosition(), Vector3::ZERO);
    EXPECT_TRUE(IsFinite(sled.GetMatrix()));
    EXPECT_NEAR(sled.GetMatrix().GetUp().y, 1.0f, 1e-5f);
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
TEST_F(BobsleddingPhysicsTest, AZeroSteerRunDownTheSampleTrackFinishesWithoutACrash) {
    LoadChannel(SampleBobsled::CentreLine(), SampleBobsled::WALL_ANGLE);
    CourseMarker ideal;
    SetNodes(ideal, SampleBobsled::IdealLine());
    state.idealLine = &ideal;
    ScreenFader* const fader = ScreenFader::Instance();
    fader->SetAlpha(1.0f);
    Race(DisciplineState::PHASE_GAME, 30.0f);
    const float frame = 1.0f / 30.0f;
    int frames = 0;
    float highestAngle = 0.0f;
    while (state.phase == DisciplineState::PHASE_GAME && frames < 30 * 60) {
        state.UpdatePhysics(frame);
        fader->Update(frame);
        ASSERT_EQ(state.throwBackForce, 0.0f) << "crashed at " << state.coveredDistance << " m";
        ASSERT_TRUE(IsFinite(sled.GetMatrix()));
        highestAngle = std::max(highestAngle, std::fabs(state.rotAngle));
        ++frames;
    }
    EXPECT_EQ(state.phase, DisciplineState::PHASE_POSTGAME);
    EXPECT_GT(state.raceProgress, BobsleddingState::FINISH_PROGRESS);
    // The curves did push the sled up their walls.
    EXPECT_GT(highestAngle, 1.0f);
    fader->SetAlpha(1.0f);
}

TEST(BobsleddingAngleTest, CosinesThatRoundingCarriedPastOneStillGiveAnAngle) {
    EXPECT_EQ(BobsleddingState::ClampedAcos(1.0000001f), 0.0f);
    EXPECT_NEAR(BobsleddingState::ClampedAcos(-1.0000001f), 2.0f * HALF_PI, 1e-6f);
    EXPECT_NEAR(BobsleddingState::ClampedAcos(0.0f), HALF_PI, 1e-6f);
}

}  // namespace
