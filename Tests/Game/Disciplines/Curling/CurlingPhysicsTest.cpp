/*
 * Tests of CurlingPhysics over sixteen stones built from default CurlingSettings. Place puts a
 * stone into play by setting its position and velocity and enabling its physics; stones never
 * placed stay out of play and are left out of steps, stillness, area checks and scoring. The slide
 * prediction (CalcPhysicsSteps, CalcDistance) is checked against stepping with STEP_TIME, and
 * UpdateFrame against whole and remainder steps. Further cases cover sweeping, stone and border
 * collisions, scoring and blinking; the physics reads the settings through a pointer, so a test
 * may change a setting field after setup.
 */
#include "Game/Disciplines/Curling/CurlingPhysics.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Game/Disciplines/Curling/CurlingStones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Sixteen stones out of play on default settings, the physics attached to them.
class CurlingPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stones must exist before Reset attaches the physics to them.
        stones.CreateStones(&settings);
        physics.Reset(&stones);
    }

    // Puts the stone at the array index into play at the position with the velocity.
    CurlingStone* Place(int index, const Vector3& position, const Vector3& velocity = Vector3()) {
        CurlingStone* const stone = stones.GetStone(index);
        stone->SetPosition(position);
        // The velocity is written straight into the stone; only the position goes through its
        // setter.
        stone->velocity = velocity;
        stone->physicsEnabled = true;
        return stone;
    }

    // A stone at rest at that offset from the house's centre.
    CurlingStone* PlaceInHouse(int index, float x, float z) {
        // A resting stone, offset in x and z from the house centre.
        return Place(index, settings.targetPosition + Vector3(x, 0.0f, z));
    }

    CurlingSettings settings;
    CurlingStones stones;
    // Constructed with the settings member's address; settings is declared earlier, so it is built
    // before the physics.
    CurlingPhysics physics{&settings};
};

TEST_F(CurlingPhysicsTest, SlidePredictionOfTheDefaultThrow) {
    // 4033 steps bring 4 · 0.999ⁿ down to about 0.071; adding up 4 · 0.999ᵏ · 0.0025 over those
    // steps gives about 9.818 m.
    EXPECT_EQ(physics.CalcPhysicsSteps(4.0f, 0.999f), 4033);
    EXPECT_NEAR(physics.CalcDistance(4.0f, 0.999f), 9.818f, 0.005f);
}

TEST_F(CurlingPhysicsTest, AStoneSlidesThePredictedDistanceInThePredictedSteps) {
    CurlingStone* const stone = Place(0, Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 0.0f, -4.0f));
    int steps = 0;
    // The cap keeps a stone that never stops from looping forever.
    while (!physics.AllStonesAreStandingStill() && steps < 10000) {
        physics.UpdatePhysicsStep(CurlingPhysics::STEP_TIME);
        ++steps;
    }
    // The prediction counts the steps until the stop speed; the step that reaches it stops the stone.
    EXPECT_EQ(steps, physics.CalcPhysicsSteps(4.0f, settings.stoneVelocityDamping) + 1);
    EXPECT_NEAR(10.0f - stone->position.z, physics.CalcDistance(4.0f, settings.stoneVelocityDamping), 0.01f);
    // The step that stops the stone sets its velocity to exactly zero.
    EXPECT_EQ(stone->velocity, Vector3());
}

// Speeds and dampings outside the prediction's range give finite, sound answers.
TEST_F(CurlingPhysicsTest, SlidePredictionOfDegenerateValuesStaysFinite) {
    struct Case {
        float speed, damping, stopSpeedSquared;
        int steps;
        float distance;  // negative: only finite and positive
    };
    const Case cases[] = {
        {0.0f, 0.999f, 0.005f, 0, 0.0f},                                // a resting stone
        {-1.0f, 0.999f, 0.005f, 0, 0.0f},
        {0.05f, 0.999f, 0.005f, 0, 0.0f},                               // already below the stop speed
        {4.0f, 0.0f, 0.005f, 0, 0.0f},                                  // stopped at once
        {4.0f, 1.0f, 0.005f, CurlingPhysics::MAX_PREDICTED_STEPS, -1.0f},  // never slows
        {4.0f, 1.5f, 0.005f, CurlingPhysics::MAX_PREDICTED_STEPS, -1.0f},
        {4.0f, 0.999f, 0.0f, CurlingPhysics::MAX_PREDICTED_STEPS, -1.0f},  // never slow enough
        {4.0f, 0.99999994f, 0.005f, CurlingPhysics::MAX_PREDICTED_STEPS, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.damping << " " << c.stopSpeedSquared);
        // Both forms of the stop speed are set, so they agree whichever one the code reads.
        settings.stopSpeedSquared = c.stopSpeedSquared;
        settings.stopSpeed = std::sqrt(c.stopSpeedSquared);
        EXPECT_EQ(physics.CalcPhysicsSteps(c.speed, c.damping), c.steps);
        const float distance = physics.CalcDistance(c.speed, c.damping);
        EXPECT_TRUE(std::isfinite(distance));
        if (c.distance < 0.0f) {
            EXPECT_GT(distance, 0.0f);
        } else {
            EXPECT_EQ(distance, c.distance);
        }
    }
}

// A frame runs whole steps and one remainder step; float rounding left over is no time.
TEST_F(CurlingPhysicsTest, AFrameRunsWholeStepsAndOneRealRemainder) {
    struct Case {
        float deltaTime;
        int steps;
    };
    // Steps are 0.0025 s: 0.01 s is 4 steps; 1/60 s is 6 whole steps (0.015) and a remainder of
    // about 0.0017 s, 7 in all; 0.001 s is one remainder step alone.
    const Case cases[] = {{0.01f, 4}, {0.02f, 8}, {0.1f, 40}, {1.0f / 60.0f, 7}, {0.001f, 1}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deltaTime);
        // The stone is placed afresh each case, so every case damps from −4.
        CurlingStone* const stone = Place(0, Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 0.0f, -4.0f));
        EXPECT_EQ(physics.UpdateFrame(c.deltaTime), c.steps);
        // Every step, however short, damps by a whole factor.
        EXPECT_NEAR(stone->velocity.z, -4.0f * std::pow(settings.stoneVelocityDamping, c.steps), 1e-5f);
    }
}

TEST_F(CurlingPhysicsTest, ARemainderStepMovesLessButDampsAWholeStep) {
    CurlingStone* const stone = Place(0, Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 0.0f, -4.0f));
    EXPECT_EQ(physics.UpdateFrame(0.004f), 2);
    const float d = settings.stoneVelocityDamping;
    EXPECT_FLOAT_EQ(stone->velocity.z, -4.0f * d * d);
    // The first step moves 4 · 0.0025 and then damps; the 0.0015 s remainder moves at the damped
    // 4d, then damps again.
    EXPECT_NEAR(stone->position.z, 10.0f - 4.0f * 0.0025f - 4.0f * d * 0.0015f, 1e-5f);
}

TEST_F(CurlingPhysicsTest, SweepingLessensTheDampingOfEveryStoneAndUnevenSweepingSteers) {
    struct Case {
        float s0, s1, sweepFactor, steer;
    };
    // The sweep factor is the mean of the two sweepers and the steer is 2 · (s1 − s0): (1, 0)
    // gives 0.5 and −2.
    const Case cases[] = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.5f, -2.0f},
                          {0.0f, 1.0f, 0.5f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s0 << " " << c.s1);
        EXPECT_FLOAT_EQ(physics.ApplySweepFactors(c.s0, c.s1), c.steer);
        EXPECT_FLOAT_EQ(physics.sweepFactor, c.sweepFactor);
    }
    physics.ApplySweepFactors(1.0f, 1.0f);
    CurlingStone* const shot = Place(0, Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 0.0f, -4.0f));
    CurlingStone* const other = Place(1, Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f));
    physics.UpdatePhysicsStep(CurlingPhysics::STEP_TIME);
    // With full sweeping, every stone in play, not only the shot, damps by the sweep damping.
    EXPECT_FLOAT_EQ(shot->velocity.z, -4.0f * settings.stoneSweepVelocityDamping);
    EXPECT_FLOAT_EQ(other->velocity.z, -1.0f * settings.stoneSweepVelocityDamping);

    // Sweeping on the negative-x side alone turns the path towards negative x.
    physics.SteerStone(shot, physics.ApplySweepFactors(0.0f, 1.0f));
    // The steer of 2 times the steer factor is the turn angle; x takes the sine and the length is
    // unchanged, so the velocity is rotated.
    const float angle = 2.0f * settings.stoneSweepSteerFactor;
    EXPECT_FLOAT_EQ(shot->velocity.x, -4.0f * settings.stoneSweepVelocityDamping * std::sin(angle));
    EXPECT_NEAR(shot->velocity.Length(), 4.0f * settings.stoneSweepVelocityDamping, 1e-5f);
}

TEST_F(CurlingPhysicsTest, StoneHitsExchangeTheNormalComponents) {
    struct Case {
        const char* what;
        Vector3 posB, velA, velB;
        bool hit;
        Vector3 newVelA, newVelB;
    };
    const float k = settings.stoneCollisionDamping;
    // A hit hands the normal part of a's velocity to b and keeps the tangential part, both damped
    // by k; a stone moving off still counts as hit at 0.3 m, stones at 0.35 m or both at rest do
    // not.
    const Case cases[] = {
        {"head on", {0.0f, 0.0f, -0.3f}, {0.0f, 0.0f, -2.0f}, {}, true, {}, {0.0f, 0.0f, -2.0f * k}},
        {"separating", {0.0f, 0.0f, -0.3f}, {0.0f, 0.0f, 1.0f}, {}, true, {}, {0.0f, 0.0f, 1.0f * k}},
        {"both at rest", {0.0f, 0.0f, -0.3f}, {}, {}, false, {}, {}},
        {"apart", {0.0f, 0.0f, -0.35f}, {0.0f, 0.0f, -2.0f}, {}, false, {0.0f, 0.0f, -2.0f}, {}},
        {"sideways", {0.3f, 0.0f, 0.0f}, {0.0f, 0.0f, -2.0f}, {}, true, {0.0f, 0.0f, -2.0f * k}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurlingStone* const a = Place(0, Vector3(), c.velA);
        CurlingStone* const b = Place(1, c.posB, c.velB);
        EXPECT_EQ(physics.HandleCollision(a, b), c.hit);
        EXPECT_EQ(a->velocity, c.newVelA);
        EXPECT_EQ(b->velocity, c.newVelB);
        if (c.hit) {
            // Pushed apart to touching about their middle.
            EXPECT_NEAR((b->position - a->position).Length(), a->radius + b->radius, 1e-5f);
            // The pair's midpoint stays where it was, halfway to posB.
            EXPECT_NEAR(((a->position + b->position) * 0.5f - c.posB * 0.5f).Length(), 0.0f, 1e-6f);
        }
    }
}

TEST_F(CurlingPhysicsTest, StonesOnTheSameSpotArePushedApartAlongThePlay) {
    CurlingStone* const a = Place(0, Vector3(0.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, -2.0f));
    CurlingStone* const b = Place(1, Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_TRUE(physics.HandleCollision(a, b));
    // Stones on one spot are parted along z: the moving one to +radius, the other to −radius.
    EXPECT_EQ(a->position, Vector3(0.0f, 0.0f, 5.0f + a->radius));
    EXPECT_EQ(b->position, Vector3(0.0f, 0.0f, 5.0f - b->radius));
    EXPECT_TRUE(std::isfinite(a->velocity.SquaredLength()) && std::isfinite(b->velocity.SquaredLength()));
}

TEST_F(CurlingPhysicsTest, AStepMarksTheStonesThatHitAndLeavesStonesOutOfPlayAlone) {
    Place(0, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -2.0f));
    // Stone 5 sits 0.34 m ahead of the moving stone 0.
    Place(5, Vector3(0.0f, 0.0f, -0.34f));
    CurlingStone* const outOfPlay = stones.GetStone(3);
    // Stone 3 overlaps stone 0 but is out of play, so it neither hits nor moves.
    outOfPlay->SetPosition(Vector3(0.0f, 0.0f, -0.01f));
    physics.UpdatePhysicsStep(CurlingPhysics::STEP_TIME);
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        EXPECT_EQ(physics.stoneTouched[i], i == 0 || i == 5) << i;
    }
    EXPECT_EQ(outOfPlay->velocity, Vector3());
    EXPECT_LT(stones.GetStone(5)->velocity.z, 0.0f);
    // The struck stone moves on along −z without a negative spin.
    EXPECT_GT(stones.GetStone(5)->angularVelocity, -1e-6f);
    // Moving to the next stone clears the touched marks.
    physics.NextStone();
    EXPECT_FALSE(physics.stoneTouched[0] || physics.stoneTouched[5]);
}

TEST_F(CurlingPhysicsTest, BordersBounceTheSidesWellAndTheFenceHardly) {
    struct Case {
        const char* what;
        Vector3 position, velocity;
        bool hit;
        Vector3 newPosition, newVelocity;
    };
    const float k = settings.stoneCollisionDamping;
    const float f = settings.fenceCollisionDamping;
    const float r = CurlingStone::RADIUS;
    // Sides at x = ±2.5 and the fence at z = −25: a hit puts the stone at the border less its
    // radius, reverses the crossing part and damps the whole velocity, by k at a side and by f at
    // the fence; a resting stone at a hit spot stays.
    const Case cases[] = {
        {"left", {-2.4f, 0.0f, 0.0f}, {-1.0f, 0.0f, -2.0f}, true, {-2.5f + r, 0.0f, 0.0f}, {k, 0.0f, -2.0f * k}},
        {"right", {2.4f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.0f}, true, {2.5f - r, 0.0f, 0.0f}, {-k, 0.0f, -2.0f * k}},
        {"fence", {0.0f, 0.0f, -24.9f}, {0.5f, 0.0f, -2.0f}, true, {0.0f, 0.0f, -25.0f + r}, {0.5f * f, 0.0f, 2.0f * f}},
        {"inside", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.0f}, false, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.0f}},
        {"resting outside", {-2.4f, 0.0f, 0.0f}, {}, false, {-2.4f, 0.0f, 0.0f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurlingStone* const stone = Place(2, c.position, c.velocity);
        EXPECT_EQ(physics.HandleBorderCollision(stone), c.hit);
        EXPECT_EQ(stone->position, c.newPosition);
        EXPECT_EQ(stone->velocity, c.newVelocity);
    }
}

TEST_F(CurlingPhysicsTest, ABorderHitTakesTheStoneOutOfTheScoring) {
    // A house past the hog line that reaches the left border.
    settings.targetPosition = Vector3(-1.0f, 0.0f, -10.0f);
    // Stone 4 has an even index: team A.
    CurlingStone* const stone = Place(4, Vector3(-2.4f, 0.0f, -10.0f), Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(stone->IsInValidArea());
    physics.UpdatePhysicsStep(CurlingPhysics::STEP_TIME);
    EXPECT_TRUE(stone->hasTouchedBorder);
    EXPECT_TRUE(physics.stoneTouchedBorder);
    // The stone lies in the score area but counts for nothing: a takeout for its side, no score
    // and no nearest stone.
    EXPECT_TRUE(stone->IsInScoreArea());
    EXPECT_TRUE(physics.Takeout(TEAM_A));
    EXPECT_FALSE(physics.Takeout(TEAM_B));
    int score[TEAM_COUNT];
    physics.CalcScore(score);
    EXPECT_EQ(score[TEAM_A], 0);
    Vector3 nearest;
    EXPECT_FALSE(physics.CalcNearestStone(TEAM_A, nearest));
    // Reset clears the border mark.
    physics.Reset(&stones);
    EXPECT_FALSE(physics.stoneTouchedBorder);
}

TEST_F(CurlingPhysicsTest, ASettledStoneRestsOnTheIce) {
    // The slow stone, at about 0.064 m/s, is stopped in one step; both stones lose their height
    // and vertical velocity.
    CurlingStone* const slow = Place(0, Vector3(0.0f, 0.5f, 0.0f), Vector3(0.05f, 0.0f, 0.04f));
    CurlingStone* const fast = Place(2, Vector3(1.0f, 0.5f, 0.0f), Vector3(0.0f, 0.3f, -2.0f));
    physics.UpdatePhysicsStep(CurlingPhysics::STEP_TIME);
    EXPECT_EQ(slow->velocity, Vector3());
    EXPECT_EQ(slow->position.y, 0.0f);
    EXPECT_EQ(fast->velocity.y, 0.0f);
    EXPECT_LT(fast->velocity.z, -1.9f);
    EXPECT_EQ(fast->position.y, 0.0f);
}

// Stones in the house by side (even indices team A, odd team B) at their distances from the
// centre along x; a negative distance is a stone outside the house.
struct ScoreCase {
    const char* what;
    std::vector<std::pair<int, float>> stones;
    int scoreA, scoreB;
    int nearestIndex;
};

TEST_F(CurlingPhysicsTest, OnlyTheSideNearestTheCentreScores) {
    const ScoreCase cases[] = {
        {"empty house", {}, 0, 0, -1},
        {"one stone", {{1, 1.0f}}, 0, 1, 1},
        {"two before the other side", {{0, 0.2f}, {2, 0.5f}, {1, 0.8f}, {4, 1.0f}}, 2, 0, 0},
        {"tie", {{0, 0.5f}, {1, 0.5f}, {2, 0.6f}}, 0, 0, 0},
        {"outside the house", {{0, 2.2f}, {1, 1.5f}}, 0, 1, 1},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again so each case starts from stones out of play.
        SetUp();
        for (const auto& [index, distance] : c.stones) {
            PlaceInHouse(index, distance, 0.0f);
        }
        int score[TEAM_COUNT];
        physics.CalcScore(score);
        EXPECT_EQ(score[TEAM_A], c.scoreA);
        EXPECT_EQ(score[TEAM_B], c.scoreB);
        EXPECT_EQ(physics.CalcNearestStone(), c.nearestIndex);
        bool scoring[CurlingStones::STONE_COUNT];
        physics.CalcScoringStones(scoring);
        int counted = 0;
        for (bool s : scoring) {
            counted += s ? 1 : 0;
        }
        // The scoring flags mark exactly as many stones as the two scores add up to.
        EXPECT_EQ(counted, c.scoreA + c.scoreB);
    }
}

TEST_F(CurlingPhysicsTest, NearestDistancesAndStonesBySide) {
    PlaceInHouse(2, 0.8f, 0.0f);
    PlaceInHouse(4, 0.0f, 0.25f);
    PlaceInHouse(6, 0.25f, 0.0f);  // as near as index 4: the first stays
    float nearest[TEAM_COUNT];
    physics.CalcNearestDistances(nearest);
    EXPECT_FLOAT_EQ(nearest[TEAM_A], 0.25f);
    // A side with no stone in the house reads NO_DISTANCE.
    EXPECT_EQ(nearest[TEAM_B], CurlingPhysics::NO_DISTANCE);
    Vector3 position;
    ASSERT_TRUE(physics.CalcNearestStone(TEAM_A, position));
    EXPECT_EQ(position, settings.targetPosition + Vector3(0.0f, 0.0f, 0.25f));
    EXPECT_FALSE(physics.CalcNearestStone(TEAM_B, position));
}

TEST_F(CurlingPhysicsTest, BlinkingMarksTheScoringStones) {
    PlaceInHouse(0, 0.2f, 0.0f);
    PlaceInHouse(1, 0.5f, 0.0f);
    CurlingStone* const outside = Place(3, Vector3());
    outside->blink = true;
    // Enabling sets blink on the scoring stones: stone 0 scores, the nearer-to-lose team B stone 1
    // does not.
    physics.EnalbeBlinking(true);
    EXPECT_TRUE(stones.GetStone(0)->blink);
    EXPECT_FALSE(stones.GetStone(1)->blink);
    EXPECT_TRUE(outside->blink);  // not counting: keeps its pulse
    // Disabling clears blink on every stone, the outside one too.
    physics.EnalbeBlinking(false);
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        EXPECT_FALSE(stones.GetStone(i)->blink) << i;
    }
}

TEST_F(CurlingPhysicsTest, StillnessAndTheValidAreaCountOnlyStonesInPlay) {
    EXPECT_TRUE(physics.AllStonesAreStandingStill());
    EXPECT_FALSE(physics.IsStoneOutOfArea());
    // A moving stone out of play counts neither as moving nor as out of the area.
    stones.GetStone(7)->velocity = Vector3(0.0f, 0.0f, -3.0f);  // out of play and before the hog line
    EXPECT_TRUE(physics.AllStonesAreStandingStill());
    EXPECT_FALSE(physics.IsStoneOutOfArea());
    // Short of the hog line and still moving at 0.08, above the stop speed.
    Place(7, Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 0.0f, -0.08f));
    EXPECT_FALSE(physics.AllStonesAreStandingStill());
    EXPECT_TRUE(physics.IsStoneOutOfArea());
    // Stone 7 has an odd index, so the stone out of the area is a takeout for team B.
    EXPECT_TRUE(physics.Takeout(TEAM_B));
    // At 0.07 the stone is below the stop speed and counts as standing still.
    stones.GetStone(7)->velocity = Vector3(0.0f, 0.0f, -0.07f);
    EXPECT_TRUE(physics.AllStonesAreStandingStill());
}

} // namespace
