/*
 * Checks the computer curler's choices. CalcAiTurn either takes out an opponent stone lying near
 * the button or draws to the centre. It then sets an aim rotation and a throw speed within the
 * settings' limits and clears the stored sweep decisions. GetSweepFactor decides for each sweeper,
 * from where the stone would stop unswept, whether to sweep, and writes that back into
 * oldSweepFactor so that a decision holds inside the threshold. Serialize reads sweepThreshold
 * from its section.
 */
#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingPhysics.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Game/Disciplines/Curling/CurlingStones.h"
#include "Library/Math/Random.h"
#include "Tests/Library/Graphics/KeyedSerializer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The computer plays side B on a sheet whose house lies at z -12.
class CurlingAiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeding first makes every random draw in CalcAiTurn repeat from run to run; the case
        // loops call SetUp again so each case starts from the same draw and an empty sheet.
        Random::Seed(7);
        settings.targetPosition = Vector3(0.0f, 0.0f, -12.0f);
        stones.CreateStones(&settings);
        // Reset is handed the stone set, so it runs after the stones are created.
        physics.Reset(&stones);
    }

    // Places a stone relative to the house centre and marks it physics-enabled; touchedBorder is
    // one of the conditions the takeout cases vary.
    void PlaceInHouse(int index, float x, float z, bool touchedBorder = false) {
        CurlingStone* const stone = stones.GetStone(index);
        stone->SetPosition(settings.targetPosition + Vector3(x, 0.0f, z));
        stone->physicsEnabled = true;
        stone->hasTouchedBorder = touchedBorder;
    }

    CurlingSettings settings;
    CurlingStones stones;
    CurlingPhysics physics{&settings};
    // Declared last so that settings and physics, whose addresses it keeps, are constructed before
    // it.
    CurlingAi ai{TEAM_B, &settings, &physics};
};

TEST_F(CurlingAiTest, TheComputerTakesOutAnOpponentStoneOnTheButtonElseDrawsToTheCentre) {
    struct Case {
        const char* what;
        int index;  // -1: no stone
        float x;
        bool touchedBorder;
        bool takeout;
    };
    // Stone 0 is the opponent's and stone 1 the computer's own; a takeout is expected only for an
    // opponent stone 0.3 off centre that never touched a border, and 0.5 already counts as too
    // far.
    const Case cases[] = {
        {"none", -1, 0.0f, false, false},
        {"near the centre", 0, 0.3f, false, true},
        {"at the takeout distance", 0, 0.5f, false, false},
        {"its own", 1, 0.3f, false, false},
        {"off a border", 0, 0.3f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.index >= 0) {
            PlaceInHouse(c.index, c.x, 0.0f, c.touchedBorder);
        }
        // Both factors are set to 1 so the check below shows that CalcAiTurn resets them to 0.
        ai.oldSweepFactor[0] = ai.oldSweepFactor[1] = 1.0f;
        ai.CalcAiTurn();
        EXPECT_EQ(ai.oldSweepFactor[0] + ai.oldSweepFactor[1], 0.0f);
        if (c.takeout) {
            // Just short of the stone on the centre's side, with extra carry to knock it out.
            EXPECT_NEAR(ai.targetPosition.x, c.x - CurlingAi::TAKEOUT_AIM_OFFSET, 1e-5f);
            EXPECT_NEAR(ai.targetPosition.z, settings.targetPosition.z, 1e-5f);
            EXPECT_GE(ai.impactFactor, 0.5f);
            EXPECT_LE(ai.impactFactor, 1.0f);
        } else {
            EXPECT_EQ(ai.targetPosition, settings.targetPosition);
            EXPECT_EQ(ai.impactFactor, 0.0f);
        }
        // Whatever the choice, the speed stays within the AI's own velocity range.
        EXPECT_GE(ai.throwSpeed, settings.minAiShootVelocity);
        EXPECT_LE(ai.throwSpeed, settings.maxAiShootVelocity);
    }
}

TEST_F(CurlingAiTest, TheComputerTurnsTowardsItsAimPoint) {
    struct Case {
        float x, z;
        float rotation;
    };
    // The thrower stands at z 15.84, so an aim 1 to the side at z -12 is 27.84 down the sheet; a
    // positive rotation turns towards -x, hence the minus sign.
    const float toTheRight = -std::atan2(1.0f, 27.84f);
    // The point at x 20 is 15.84 down the sheet, far beyond the limit, so the turn is clamped to
    // maxShootAngle; a point on the thrower itself gives no direction and yields 0.
    const Case cases[] = {{0.0f, -12.0f, 0.0f},
                          {1.0f, -12.0f, toTheRight},
                          {-1.0f, -12.0f, -toTheRight},
                          {20.0f, 0.0f, -settings.maxShootAngle},
                          {0.0f, 15.84f, 0.0f}};  // on the origin: straight ahead
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.z);
        settings.targetPosition = Vector3(c.x, 0.0f, c.z);
        ai.CalcAiTurn();
        // The tolerance allows for the random aim jitter.
        EXPECT_NEAR(ai.targetRotation, c.rotation, CurlingAi::AIM_JITTER + 1e-5f);
    }
}

TEST_F(CurlingAiTest, SweepersCarryTheStoneToItsAimAndHoldTheirDecisionWithinTheThreshold) {
    CurlingStone* const stone = stones.GetStone(1);
    stone->velocity = Vector3(0.0f, 0.0f, -3.0f);
    // The distance the stone would slide unswept from speed 3; each case places the aim that far
    // plus aimZ away.
    const float slide = physics.CalcDistance(3.0f, settings.stoneVelocityDamping);
    struct Case {
        const char* what;
        float aimZ;  // relative to the stone, beyond the unswept slide
        float previous;
        float decision;
    };
    // An aim beyond the slide means sweep and one short of it means stop; within ±0.3 the previous
    // decision is kept, and an aim behind the stone means no sweeping.
    const Case cases[] = {
        {"short", 1.0f, 0.0f, 1.0f},
        {"long", -1.0f, 1.0f, 0.0f},
        {"close, not sweeping", 0.3f, 0.0f, 0.0f},
        {"close, sweeping", -0.3f, 1.0f, 1.0f},
        {"behind the stone", -slide - 1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai.AimAtCenter();
        ai.targetPosition = Vector3(0.0f, 0.0f, -(slide + c.aimZ));
        for (int index = 0; index < 2; ++index) {
            ai.oldSweepFactor[index] = c.previous;
            EXPECT_EQ(ai.GetSweepFactor(index, stone), c.decision) << index;
            EXPECT_EQ(ai.oldSweepFactor[index], c.decision) << index;
        }
    }
}

TEST_F(CurlingAiTest, TheSweeperOnTheAimsSideSweepsAloneToBendThePath) {
    CurlingStone* const stone = stones.GetStone(1);
    stone->velocity = Vector3(0.0f, 0.0f, -3.0f);
    const float slide = physics.CalcDistance(3.0f, settings.stoneVelocityDamping);
    struct Case {
        float aimX, previous;
        float sweeper0, sweeper1;
    };
    // An aim 0.5 to +x makes sweeper 0 sweep alone and one 0.5 to -x makes sweeper 1 sweep alone,
    // whatever they did before; at 0.05 off centre neither sweeps, because the aim lies on the
    // slide's end.
    const Case cases[] = {{0.5f, 0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}, {-0.5f, 0.0f, 0.0f, 1.0f},
                          {-0.5f, 1.0f, 0.0f, 1.0f}, {0.05f, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aimX << " " << c.previous);
        ai.targetPosition = Vector3(c.aimX, 0.0f, -slide);
        ai.oldSweepFactor[0] = ai.oldSweepFactor[1] = c.previous;
        EXPECT_EQ(ai.GetSweepFactor(0, stone), c.sweeper0);
        EXPECT_EQ(ai.GetSweepFactor(1, stone), c.sweeper1);
    }
}

TEST_F(CurlingAiTest, AStoneAtRestIsNotSwept) {
    ai.AimAtCenter();
    ai.oldSweepFactor[0] = 1.0f;
    // A stone without velocity, or no stone at all, is never swept, even when the previous
    // decision was to sweep.
    EXPECT_EQ(ai.GetSweepFactor(0, stones.GetStone(1)), 0.0f);
    EXPECT_EQ(ai.GetSweepFactor(1, nullptr), 0.0f);
    // A stone on the very centre is aimed at full on, never at a point of no number.
    ai.AimAtStone(settings.targetPosition);
    EXPECT_EQ(ai.targetPosition, settings.targetPosition);
    ai.isAiTurn = true;
    ai.ResetAi();
    EXPECT_FALSE(ai.isAiTurn);
}

TEST_F(CurlingAiTest, TheThresholdComesFromItsSection) {
    KeyedSerializer reader(false);
    reader.floats["SweepThreshold"] = 0.25f;
    ai.Serialize(&reader, "CurlingAI");
    EXPECT_EQ(ai.sweepThreshold, 0.25f);
    // The section written is the class's own name, not the name passed in.
    EXPECT_EQ(reader.keys.front(), "[CurlingAi");
}

} // namespace
