/*
 * Runs two sweepers beside a stone that slides in -z without being slowed, one frame at a time,
 * through the curler fixture's Frame. Sweeper 0 keeps to the +x side of the stone and sweeper 1 to
 * the -x side. The tests check when the sweepers wait, follow, stand and stop, and how their sweep
 * factors reach CurlingPhysics as one factor and a steer, both from a player's input and from the
 * computer's aim. They also check how the brush animation group is weighted. Shoot must come
 * before sweeping: it gives each sweeper the stone and allows sweeping.
 */
#include "Game/Disciplines/Curling/CurlingSweeperController.h"

#include "Game/Disciplines/Curling/CurlingInputMapper.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/Input/InputController.h"
#include "Tests/Game/Disciplines/Curling/CurlerFixture.h"

#include <cmath>

namespace {

class CurlingSweeperControllerTest : public CurlerFixture {
protected:
    void SetUp() override {
        CurlerFixture::SetUp();
        for (int i = 0; i < 2; ++i) {
            curlers[i] = MakeCurler(i + 1);
            // The index passed in picks the side: 0 starts at +sweepOffset.x and 1 at
            // -sweepOffset.x, as the first test checks.
            sweepers[i] = std::make_unique<CurlingSweeperController>(i);
            sweepers[i]->character = curlers[i].get();
            sweepers[i]->settings = &settings;
            sweepers[i]->curlingAi = &ai;
            // Resetting for team A places each sweeper at the start of the sweep area in
            // STATE_READY before any test body runs.
            sweepers[i]->ResetSweeper(TEAM_A);
        }
        stone.settings = &settings;
        stone.position = Vector3(0.0f, 0.0f, 14.0f);
        stone.velocity = Vector3(0.2f, 0.0f, -3.0f);
    }
    void TearDown() override {
        // Exit runs on the input singleton after every test, including those that registered a
        // mapper living only in the test body.
        InputController::Instance()->Exit();
        CurlerFixture::TearDown();
    }
    void Shoot() {
        for (auto& sweeper : sweepers) {
            sweeper->targetStone = &stone;
            sweeper->EnableSweep(true);
        }
    }
    // The stone slides on unslowed for the frames; the sweepers run with it.
    void Slide(int frames) {
        for (int f = 0; f < frames; ++f) {
            // Only the stone moves here, at constant velocity. Each sweeper then gets one frame to
            // react to the new position.
            stone.position += stone.velocity * FRAME;
            for (auto& sweeper : sweepers) {
                Frame(*sweeper);
            }
        }
    }
    // The x of the stone's straight path at that z.
    float PathX(float z) const { return stone.position.x + stone.velocity.x / stone.velocity.z * (z - stone.position.z); }

    std::unique_ptr<CurlingCharacter> curlers[2];
    std::unique_ptr<CurlingSweeperController> sweepers[2];
    CurlingStone stone;
};

TEST_F(CurlingSweeperControllerTest, SweepersWaitAtTheStartThenRunAheadOfTheStoneOnEitherSide) {
    EXPECT_EQ(sweepers[0]->state, CurlingSweeperController::STATE_READY);
    EXPECT_FLOAT_EQ(sweepers[0]->GetPosition().x, settings.sweepOffset.x);
    EXPECT_FLOAT_EQ(sweepers[1]->GetPosition().x, -settings.sweepOffset.x);
    EXPECT_FLOAT_EQ(sweepers[1]->GetPosition().z, settings.sweepAreaStartZ);
    Shoot();
    // After 20 frames the stone is still behind the sweepers' start, so they neither move nor
    // leave STATE_READY.
    Slide(20);  // the stone has not yet come up to them: they keep their place
    EXPECT_EQ(sweepers[0]->state, CurlingSweeperController::STATE_READY);
    EXPECT_FLOAT_EQ(sweepers[0]->GetPosition().z, settings.sweepAreaStartZ);

    Slide(120);
    for (int i = 0; i < 2; ++i) {
        const Vector3 p = sweepers[i]->GetPosition();
        EXPECT_EQ(sweepers[i]->state, CurlingSweeperController::STATE_SLIDING) << i;
        // While sliding, each sweeper keeps sweepOffset.y ahead of the stone in its direction of
        // travel (-z).
        EXPECT_NEAR(p.z, stone.position.z - settings.sweepOffset.y, 1e-4f) << i;
        const float side = i == 0 ? 1.0f : -1.0f;
        // The lateral spring trails a path that drifts sideways by a few centimetres.
        EXPECT_NEAR(p.x, PathX(p.z) + side * settings.sweepOffset.x, 0.08f) << i;
    }
    EXPECT_EQ(Active(*curlers[0]), "BrushGroup");
}

TEST_F(CurlingSweeperControllerTest, SweepersStandWhereTheyAreOnceTheStoneHasStopped) {
    Shoot();
    Slide(120);
    const Vector3 before = sweepers[1]->GetPosition();
    // The positions are compared exactly, so once the stone counts as stopped the sweepers take no
    // further step at all, not even from their lateral spring.
    stone.velocity = Vector3(0.0f, 0.0f, -0.03f);  // squared speed under the limit
    Slide(30);
    EXPECT_FLOAT_EQ(sweepers[1]->GetPosition().x, before.x);
    EXPECT_FLOAT_EQ(sweepers[1]->GetPosition().z, before.z);
}

TEST_F(CurlingSweeperControllerTest, SweepingEndsAtTheEndOfTheSweepArea) {
    Shoot();
    // The stone starts 0.01 short of the point where the sweep area ends, and one frame carries it
    // past. Both sweepers then go to STATE_DONE and pass on no sweeping.
    stone.position.z = settings.endLineZ + settings.sweepOffset.y - 0.01f;
    Slide(1);
    for (auto& sweeper : sweepers) {
        EXPECT_EQ(sweeper->state, CurlingSweeperController::STATE_DONE);
        EXPECT_TRUE(sweeper->endOfAreaReached);
        EXPECT_FLOAT_EQ(sweeper->GetSweepFactor(), 0.0f);
    }
}

// The physics' sweep factor and steering made of both sweepers' factors.
struct Brushing {
    float factor, steer;
};

// Feeds both sweepers' factors to the physics. The combined factor is read back from the physics'
// sweepFactor, and the steer is what ApplySweepFactors returns.
Brushing Brush(CurlingPhysics& physics, CurlingSweeperController* const (&sweepers)[2]) {
    const float steer = physics.ApplySweepFactors(sweepers[0]->GetSweepFactor(), sweepers[1]->GetSweepFactor());
    return {physics.sweepFactor, steer};
}

TEST_F(CurlingSweeperControllerTest, APlayersShakingReachesThePhysicsThroughBothSweepers) {
    CurlingInputMapper mapper;
    InputController::Instance()->RegisterInputMapper(&mapper);
    CurlingSweeperController* const both[2] = {sweepers[0].get(), sweepers[1].get()};
    Shoot();
    mapper.sweepSpeed = 1.0f;
    // With both sweepers passing on full shaking, the combined factor is 1 and the two sides
    // cancel to no steer.
    const Brushing shaking = Brush(physics, both);
    EXPECT_FLOAT_EQ(shaking.factor, 1.0f);
    EXPECT_FLOAT_EQ(shaking.steer, 0.0f);
    mapper.sweepSpeed = 0.0f;
    EXPECT_FLOAT_EQ(Brush(physics, both).factor, 0.0f);
    // Sweeping not allowed: the shaking is not passed on.
    mapper.sweepSpeed = 1.0f;
    sweepers[0]->EnableSweep(false);
    // With only sweeper 1 (the -x side) sweeping, the factor halves to 0.5 and the steer turns
    // positive. In the computer's test, sweeper 0 alone gives a negative steer.
    const Brushing one = Brush(physics, both);
    EXPECT_FLOAT_EQ(one.factor, 0.5f);
    EXPECT_GT(one.steer, 0.0f);
}

TEST_F(CurlingSweeperControllerTest, TheComputersSweepersSteerTheStoneTowardsItsAim) {
    CurlingSweeperController* const both[2] = {sweepers[0].get(), sweepers[1].get()};
    Shoot();
    ai.isAiTurn = true;
    // With no impact factor, the computer's sweeping depends only on where its target lies against
    // the stone's unswept slide.
    ai.impactFactor = 0.0f;
    // A little beyond the unswept slide (within the threshold) and off to +x of the stone's
    // line: only sweeper 0 sweeps, which bends the stone towards +x.
    stone.velocity = Vector3(0.0f, 0.0f, -1.0f);
    // The distance a stone at speed 1 slides under the settings' damping; the target is put half a
    // threshold beyond it.
    const float slide = physics.CalcDistance(1.0f, settings.stoneVelocityDamping);
    ai.targetPosition = Vector3(1.0f, 0.0f, stone.position.z - slide - 0.5f * ai.sweepThreshold);
    const Brushing toPlus = Brush(physics, both);
    EXPECT_FLOAT_EQ(toPlus.factor, 0.5f);
    EXPECT_LT(toPlus.steer, 0.0f);
    // Behind the stone: neither sweeps.
    ai.targetPosition = Vector3(0.0f, 0.0f, stone.position.z + 5.0f);
    // A target behind the stone gives neither sweeper a reason to sweep, so the factor is 0.
    EXPECT_FLOAT_EQ(Brush(physics, both).factor, 0.0f);
}

TEST_F(CurlingSweeperControllerTest, TheBrushGroupBlendsSweepingAndSpeed) {
    CurlingInputMapper mapper;
    InputController::Instance()->RegisterInputMapper(&mapper);
    Shoot();
    mapper.sweepSpeed = 1.0f;
    // At half the sweeper's maxSpeed, the expected weights split evenly over the first two of the
    // group's four parts.
    stone.velocity = Vector3(0.0f, 0.0f, -0.5f * sweepers[0]->maxSpeed);
    // 200 frames give the brush blend time to reach its full factor of 1.
    Slide(200);  // the sweeping blend is complete
    auto* const group = dynamic_cast<AnimationGroup*>(curlers[0]->GetActiveAnimationSequence());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetAnimationSequencePartCount(), 4);
    EXPECT_FLOAT_EQ(sweepers[0]->brushGroupFactor, 1.0f);
    const float expected[] = {0.5f, 0.5f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(group->GetAnimationPartWeight(i), expected[i], 1e-5f) << i;
    }
}

}  // namespace
