/*
 * Checks a curling stone's rules on a stone of radius 0.25 placed by its centre on default
 * settings: which lines and circles it counts as past or inside, where the sweep area ends, how
 * its velocity turns, what a reset keeps, and how blinking pulses it. It also checks how the stone
 * set orders stones by team and by throw. At places only x and z, so every position here has y at
 * 0.
 */
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Game/Disciplines/Curling/CurlingStones.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A stone of a quarter metre (exact in binary, so a stone can sit exactly on a line) on
// default settings.
class CurlingStoneTest : public ::testing::Test {
protected:
    // Each test gets a new fixture, so these two values are all the stone state set before a test
    // body runs.
    void SetUp() override {
        stone.settings = &settings;
        stone.radius = 0.25f;
    }
    void At(float x, float z) { stone.SetPosition(Vector3(x, 0.0f, z)); }

    CurlingSettings settings;
    CurlingStone stone;
};

TEST_F(CurlingStoneTest, LinesCountTheWholeStone) {
    struct Case {
        float z;
        bool afterHog, endCrossed, valid;
    };
    // Each pair of rows differs by one radius (0.25), so the change of answer shows that the
    // stone's edge decides, not its centre. Validity agrees with "after the hog line and end line
    // not crossed" in every row: -5.25 and -20.0 are valid, the others are not.
    const Case cases[] = {
        {-5.25f, true, false, true},     // leading edge on the hog line
        {-5.0f, false, false, false},    // half way over it
        {-20.0f, true, false, true},     // half way over the end line
        {-20.25f, true, true, false},    // leading edge on the end line
        {0.0f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        At(0.0f, c.z);
        EXPECT_EQ(stone.IsAfterHogLine(), c.afterHog);
        EXPECT_EQ(stone.EndLineCrossed(), c.endCrossed);
        EXPECT_EQ(stone.IsInValidArea(), c.valid);
    }
}

TEST_F(CurlingStoneTest, SweepingEndsStrictlyBeforeTheSweepersLeadOnTheEndLine) {
    // The stone sitting exactly at the end line plus the sweepers' lead still counts as inside;
    // the next float towards -z counts as reached, so the comparison is strict.
    const float end = settings.endLineZ + settings.sweepOffset.y;
    At(0.0f, end);
    EXPECT_FALSE(stone.EndOfSweepAreaReached());
    At(0.0f, std::nextafter(end, -100.0f));
    EXPECT_TRUE(stone.EndOfSweepAreaReached());
}

TEST_F(CurlingStoneTest, AnyPartOfTheStoneInACircleCounts) {
    const Vector3 centre = settings.targetPosition;
    // At 2.25 from the centre the stone's edge is 2.25 - 0.25 = 2.0 away and still counts for the
    // house. At 2.26 it does not. The distance to the target is measured from the centre, not the
    // edge.
    At(centre.x + 2.25f, centre.z);
    EXPECT_TRUE(stone.IsInScoreArea());
    EXPECT_FALSE(stone.IsInInnerCircle());
    EXPECT_FLOAT_EQ(stone.CalcDistanceToTarget(), 2.25f);
    At(centre.x + 2.26f, centre.z);
    EXPECT_FALSE(stone.IsInScoreArea());
    // Being 0.75 off in z is inside the inner circle, while 2.25 off in x was not.
    At(centre.x, centre.z - 0.75f);
    EXPECT_TRUE(stone.IsInInnerCircle());
}

TEST_F(CurlingStoneTest, VelocityTurnsAboutTheVerticalAxis) {
    stone.velocity = Vector3(0.0f, 0.5f, -4.0f);
    // A quarter turn maps (x 0, z -4) to (x -4, z 0) and leaves the vertical 0.5 alone.
    stone.RotateVelocity(0.5f * 3.14159265f);
    EXPECT_NEAR(stone.velocity.x, -4.0f, 1e-5f);
    EXPECT_NEAR(stone.velocity.z, 0.0f, 1e-5f);
    EXPECT_EQ(stone.velocity.y, 0.5f);
    // The squared speed includes y: 16 + 0.25 = 16.25. A limit equal to it counts as standing
    // still, and one just below does not.
    EXPECT_TRUE(stone.IsStandingStill(16.25f));
    EXPECT_FALSE(stone.IsStandingStill(16.2f));
}

TEST_F(CurlingStoneTest, ResetKeepsWhereTheStoneIsAndHowItMoves) {
    At(1.0f, 2.0f);
    stone.velocity = Vector3(0.0f, 0.0f, -1.0f);
    stone.physicsEnabled = stone.blink = stone.hasTouchedBorder = true;
    stone.totalTime = stone.rotation = stone.angularVelocity = 3.0f;
    stone.opacity = 0.5f;
    // A reset clears the flags, time, rotation and spin, restores full opacity and hides the
    // stone, but keeps position and velocity as they were.
    stone.ResetStone();
    EXPECT_FALSE(stone.physicsEnabled || stone.blink || stone.hasTouchedBorder || stone.isVisible);
    EXPECT_EQ(stone.totalTime + stone.rotation + stone.angularVelocity, 0.0f);
    EXPECT_EQ(stone.opacity, 1.0f);
    EXPECT_EQ(stone.GetPosition(), Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(stone.velocity, Vector3(0.0f, 0.0f, -1.0f));
}

TEST_F(CurlingStoneTest, ABlinkingStonePulses) {
    // A stone that does not blink reads full opacity.
    EXPECT_EQ(stone.CalcPulse(), 1.0f);
    stone.blink = true;
    // The update steps add up to times of 0, then 0.05π, then 0.15π, and the pulse is read at
    // each.
    stone.Update(0.0f);
    EXPECT_FLOAT_EQ(stone.CalcPulse(), 0.7f);
    stone.Update(0.05f * 3.14159265f);  // the top of the wave: clamped
    EXPECT_EQ(stone.CalcPulse(), 1.0f);
    stone.Update(0.1f * 3.14159265f);
    EXPECT_NEAR(stone.CalcPulse(), 0.3f, 1e-5f);
}

// Stones interleave by team: even indices are A and odd are B, so B's stone 3 is index 7. Throw
// order instead follows startTeam: with B starting, throw 0 is stone 1 and throw 15 is stone 14.
// With A starting, throw 5 is B's stone 2, which is index 5.
TEST(CurlingStonesTest, SidesInterleaveAndAlternateFromTheStartingSide) {
    CurlingSettings settings;
    CurlingStones stones;
    // Before CreateStones, asking for any stone gives null.
    EXPECT_EQ(stones.GetStone(0), nullptr);
    stones.CreateStones(&settings);
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        EXPECT_EQ(stones.GetStone(i)->team, i % 2 == 0 ? TEAM_A : TEAM_B) << i;
        EXPECT_EQ(stones.GetStone(i)->settings, &settings);
        EXPECT_FALSE(stones.GetStone(i)->isVisible);
    }
    EXPECT_EQ(stones.GetStone(TEAM_B, 3), stones.GetStone(7));
    // Indices 16 and -1 both fall outside the set and give null rather than a stone.
    EXPECT_EQ(stones.GetStone(16), nullptr);
    EXPECT_EQ(stones.GetStone(-1), nullptr);
    stones.startTeam = TEAM_B;
    EXPECT_EQ(stones.GetTeamFromStone(0), TEAM_B);
    EXPECT_EQ(stones.GetTeamFromStone(1), TEAM_A);
    EXPECT_EQ(stones.GetThrownStone(0), stones.GetStone(1));
    EXPECT_EQ(stones.GetThrownStone(15), stones.GetStone(14));
    stones.startTeam = TEAM_A;
    EXPECT_EQ(stones.GetThrownStone(5), stones.GetStone(TEAM_B, 2));
    // The static form reads the team from the index alone, so 9 (odd) is B whatever startTeam is.
    EXPECT_EQ(CurlingStones::GetTeamFromStoneIndex(9), TEAM_B);
    stones.Show(true);
    EXPECT_TRUE(stones.GetStone(15)->isVisible);
    stones.DestroyStones();
    EXPECT_EQ(stones.GetStone(0), nullptr);
    // A second DestroyStones on an empty set is tolerated.
    stones.DestroyStones();
}

} // namespace
