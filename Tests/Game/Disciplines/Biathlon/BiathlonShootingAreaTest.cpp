/*
 * Drives BiathlonShootingArea through screen points from RangeFixture (OnTarget, BetweenTargets,
 * AboveTheBackstop). A point goes through IsInTarget or Shoot: a hit flags its target and plays a
 * hit sound, a miss on the backstop fills a decal slot and plays a miss sound. Update animates the
 * hit plates and the wheel, and ResetTargetState clears them. The last test checks BiathlonWheel's
 * angle for each count of hits and how it animates between them.
 */
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"

#include "Game/Disciplines/Biathlon/BiathlonWheel.h"
#include "Game/GameElements/Prop.h"
#include "Library/Math/Math.h"
#include "Tests/Game/Disciplines/Biathlon/RangeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {


class BiathlonShootingAreaTest : public RangeFixture {
protected:
    // Counts the area's decal slots that are active, which is how many miss marks are showing.
    int ActiveMarks() const {
        int count = 0;
        for (const auto& decal : area.decals) {
            count += decal.active ? 1 : 0;
        }
        return count;
    }
    // The name of the last random effect the sound engine played; a null pointer reads as an empty
    // name.
    static std::string LastSound() {
        const char* const name = SoundEngine::Instance()->GetLastRandomSfx().c_str();
        return name != nullptr ? name : "";
    }
};

TEST_F(BiathlonShootingAreaTest, ThePointerOnAProjectedTargetHitsThatTarget) {
    for (int i = 0; i < BiathlonShootingArea::TARGET_COUNT; ++i) {
        int id = -1;
        EXPECT_TRUE(area.IsInTarget(OnTarget(i), id));
        EXPECT_EQ(id, i);
    }
    EXPECT_TRUE(area.Shoot(OnTarget(3)));
    EXPECT_TRUE(area.targets[3].isShot);
    EXPECT_EQ(area.GetTargetHits(), 1);
    // rfind with a start of 0 is a prefix test: the name only has to begin with the hit prefix,
    // whatever follows it.
    EXPECT_EQ(LastSound().rfind("WSD_BA_HIT_TARGET_", 0), 0u);
    EXPECT_EQ(ActiveMarks(), 0);
}

TEST_F(BiathlonShootingAreaTest, AMissOnTheBackstopLeavesAMarkWhereTheRayMeetsIt) {
    // Set to 7 first so the test shows that a miss overwrites it with -1.
    int id = 7;
    EXPECT_FALSE(area.IsInTarget(BetweenTargets(), id));
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(area.Shoot(BetweenTargets()));
    ASSERT_EQ(ActiveMarks(), 1);
    // The backstop's front face, 0.1 before its centre, on the line through the pointer.
    const float z = -DISTANCE - 0.3f + BiathlonShootingArea::BACKSTOP_DEPTH;
    EXPECT_NEAR(area.decals[0].position.z, z, 1e-3f);
    // By similar triangles: the ray through the pointer is half a spacing across at depth
    // DISTANCE, so at depth z it is 0.5 × SPACING × z / -DISTANCE across.
    EXPECT_NEAR(area.decals[0].position.x, 0.5f * SPACING * z / -DISTANCE, 1e-3f);
    EXPECT_EQ(LastSound().rfind("WSD_BA_MISS_TARGET_", 0), 0u);
}

TEST_F(BiathlonShootingAreaTest, AMissBesideTheBackstopLeavesNoMarkAndNoSound) {
    // The sound engine is emptied first, so the empty name checked at the end can only come from
    // this shot.
    SoundEngine::Instance()->Clear();
    SoundEngine::Instance()->Update(1.0f);
    EXPECT_FALSE(area.Shoot(AboveTheBackstop()));
    EXPECT_EQ(ActiveMarks(), 0);
    EXPECT_EQ(LastSound(), "");
}

TEST_F(BiathlonShootingAreaTest, AHitTargetLetsTheShotThroughToTheBackstop) {
    EXPECT_TRUE(area.Shoot(OnTarget(0)));
    // A second shot at a target already down returns false and reaches the backstop, so the hits
    // stay at 1 and one mark appears.
    EXPECT_FALSE(area.Shoot(OnTarget(0)));
    EXPECT_EQ(area.GetTargetHits(), 1);
    EXPECT_EQ(ActiveMarks(), 1);
}

TEST_F(BiathlonShootingAreaTest, OfTwoTargetsOnTheRayTheLowerIndexIsHit) {
    // Puts target 1 on the same ray as target 4, 0.5 along z; IsInTarget then reports the lower
    // index.
    area.targets[1].position = TargetAt(4) + Vector3(0.0f, 0.0f, 0.5f);
    int id = -1;
    EXPECT_TRUE(area.IsInTarget(OnTarget(4), id));
    EXPECT_EQ(id, 1);
}

TEST_F(BiathlonShootingAreaTest, OnlyFiveMarksAreKept) {
    // Seven misses leave only TARGET_COUNT marks, so the decal slots stop at that count.
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(area.Shoot(BetweenTargets()));
    }
    EXPECT_EQ(ActiveMarks(), BiathlonShootingArea::TARGET_COUNT);
}

TEST_F(BiathlonShootingAreaTest, AHitPlateFlipsInAFifthOfASecondOverItsTarget) {
    area.Shoot(OnTarget(2));
    // 0.1 s of the 0.2 s flip gives a factor of 0.5; the next 0.15 s would carry it to 1.25, so it
    // stops at 1.0. Target 1 was not hit and stays at 0.
    area.Update(0.1f);
    EXPECT_FLOAT_EQ(area.targets[2].rotationFactor, 0.5f);
    EXPECT_FLOAT_EQ(area.targets[1].rotationFactor, 0.0f);
    area.Update(0.15f);
    EXPECT_FLOAT_EQ(area.targets[2].rotationFactor, 1.0f);
    const Matrix4& plate = area.shootingClap[2]->GetMatrix();
    const Vector3 expected = TargetAt(2) + area.clapOffset;
    // Only x and y are checked against the target plus clapOffset.
    EXPECT_NEAR(plate.GetTranslation().x, expected.x, 1e-5f);
    EXPECT_NEAR(plate.GetTranslation().y, expected.y, 1e-5f);
    // A quarter turn about x: the plate's up now points along its old direction.
    EXPECT_NEAR(std::fabs(plate.GetUp().z), 1.0f, 1e-5f);
    EXPECT_NEAR(area.shootingClap[1]->GetMatrix().GetUp().y, 1.0f, 1e-5f);
    area.ResetTargetState();
    EXPECT_FALSE(area.targets[2].isShot);
    EXPECT_EQ(area.targets[2].rotationFactor, 0.0f);
}

TEST_F(BiathlonShootingAreaTest, TheWheelTurnsToTheHitsAndJumpsBackOnAReset) {
    for (int i : {0, 2, 4}) {
        area.Shoot(OnTarget(i));
    }
    // Three hits aim the wheel at position 3, whose angle is π. From 2π a full turn a second
    // covers at most 0.2π ≈ 0.63 in 0.1 s, so the wheel still stands above π + 0.5 ≈ 3.64.
    area.Update(0.1f);
    // Still turning: at most a full turn a second.
    EXPECT_GT(area.wheel->rotation, Math::PI + 0.5f);
    // 5 more seconds, long enough for the wheel to settle on π.
    for (int i = 0; i < 100; ++i) {
        area.Update(0.05f);
    }
    EXPECT_EQ(area.wheel->target, 3);
    EXPECT_NEAR(area.wheel->rotation, Math::PI, 1e-3f);
    area.ResetTargetState();
    // ResetTargetState puts the wheel straight back to the full turn, with no Update in between.
    EXPECT_FLOAT_EQ(area.wheel->rotation, 2.0f * Math::PI);
}

TEST(BiathlonWheelTest, ItsSixPositionsCountDownFromAFullTurn) {
    // The expectations fit 2π − n·π/3: 0 gives 2π, 3 gives π, 5 gives π/3. Passing false makes
    // SetTarget jump straight to the angle.
    EXPECT_FLOAT_EQ(BiathlonWheel::CalcAngle(0), 2.0f * Math::PI);
    EXPECT_FLOAT_EQ(BiathlonWheel::CalcAngle(3), Math::PI);
    EXPECT_FLOAT_EQ(BiathlonWheel::CalcAngle(5), Math::PI / 3.0f);
    BiathlonWheel wheel;
    wheel.SetTarget(5, false);
    EXPECT_FLOAT_EQ(wheel.rotation, Math::PI / 3.0f);
    // From one hit to none the short way round, across the full turn.
    wheel.SetTarget(1, false);
    wheel.SetTarget(0, true);
    // Over 3 s the wheel must stay between 5π/3 (one hit) and 2π (none), so it never turns the
    // long way down through π.
    for (int i = 0; i < 60; ++i) {
        wheel.Update(0.05f);
        EXPECT_GE(wheel.rotation, 5.0f * Math::PI / 3.0f - 1e-4f);
        EXPECT_LE(wheel.rotation, 2.0f * Math::PI + 1e-4f);
    }
    EXPECT_NEAR(wheel.rotation, 2.0f * Math::PI, 1e-3f);
}

}  // namespace
