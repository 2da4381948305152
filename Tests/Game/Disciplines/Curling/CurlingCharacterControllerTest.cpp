#include "Game/Disciplines/Curling/CurlingCharacterController.h"

#include "Game/Disciplines/Cutscene/CutsceneMoodAction.h"
#include "Library/AnimationSystem/Animation.h"
#include "Tests/Game/Disciplines/Curling/CurlerFixture.h"

#include <cmath>

namespace {

class CurlingCharacterControllerTest : public CurlerFixture {
protected:
    void SetUp() override {
        CurlerFixture::SetUp();
        thrower = MakeCurler(0);
        controller.character = thrower.get();
        controller.settings = &settings;
        controller.curlingAi = &ai;
        controller.ResetPosition(Vector3(0.0f, 0.0f, 15.84f), TEAM_B);
    }
    // Frames until the thrower leaves the state or the time runs out.
    void RunWhile(CurlingCharacterController::State state, float limit) {
        for (float t = 0.0f; t < limit && controller.state == state; t += FRAME) {
            Frame(controller);
        }
    }

    std::unique_ptr<CurlingCharacter> thrower;
    CurlingCharacterController controller;
};

// The post-race scene plays its two poses of how the end went on the thrower by name.
TEST_F(CurlingCharacterControllerTest, ThePostRacePosesAreInTheThrowersLibrary) {
    const CutsceneMoodAction mood;
    for (const String& name : {mood.doneWell, mood.donePoorly}) {
        EXPECT_TRUE(thrower->HasAnimation(name)) << name.c_str();
    }
}

TEST_F(CurlingCharacterControllerTest, TheComputersThrowLeavesTheHandAtTheReleasePointWithItsAimAndSpeed) {
    ai.isAiTurn = true;
    ai.targetRotation = 0.2f;
    ai.throwSpeed = 3.0f;
    controller.Start();
    RunWhile(CurlingCharacterController::STATE_ROTATE, 10.0f);
    RunWhile(CurlingCharacterController::STATE_PREPAREMOVE, 1.0f);
    ASSERT_EQ(controller.state, CurlingCharacterController::STATE_MOVEFORWARD);
    EXPECT_EQ(Active(*thrower), "Shoot");
    RunWhile(CurlingCharacterController::STATE_MOVEFORWARD, 5.0f);
    ASSERT_EQ(controller.state, CurlingCharacterController::STATE_WANTSTORELEASE);
    // The stone leaves at the sync point of the throw, not before.
    EXPECT_NEAR(thrower->GetActiveAnimationSequence()->GetClock(), SampleCurlingAnimations::RELEASE_TIME, 2 * FRAME);

    const Vector3 v = controller.CalcShootVelocity();
    EXPECT_NEAR(controller.rotationY, 0.2f, 0.001f);
    // The speed wanted, to within the last frame's growth of the strength; turned towards -x.
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    EXPECT_GE(speed, 3.0f - 1e-4f);
    EXPECT_LT(speed, 3.0f + (settings.maxShootVelocity - settings.minShootVelocity) * 0.7f * FRAME);
    EXPECT_NEAR(std::atan2(-v.x, -v.z), 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);

    controller.AttachStone(false);
    EXPECT_EQ(controller.state, CurlingCharacterController::STATE_RELEASED);
    EXPECT_FALSE(controller.isStoneAttached);
}

TEST_F(CurlingCharacterControllerTest, TheComputerWaitsBeforeItAims) {
    ai.isAiTurn = true;
    ai.targetRotation = -0.3f;
    ai.throwSpeed = 2.0f;
    controller.Start();
    for (int i = 0; i < 80; ++i) {  // under the 1.5 s of its wait
        Frame(controller);
    }
    EXPECT_FLOAT_EQ(controller.rotationY, 0.0f);
    RunWhile(CurlingCharacterController::STATE_ROTATE, 10.0f);
    EXPECT_NEAR(controller.rotationY, -0.3f, 0.001f);
}

TEST_F(CurlingCharacterControllerTest, AimingStopsAtTheLargestAngleAndTheThrowFollowsIt) {
    const float limit = settings.maxShootAngle;
    struct Case {
        float turn, angle;
    };
    for (const Case& c : {Case{0.1f, 0.1f}, Case{1.0f, limit}, Case{-1.0f, -limit}}) {
        controller.Start();
        controller.throwStrength = 1.0f;
        controller.Rotate(c.turn);
        EXPECT_FLOAT_EQ(controller.rotationY, c.angle);
        const Vector3 v = controller.CalcShootVelocity();
        EXPECT_NEAR(v.x, -settings.maxShootVelocity * std::sin(c.angle), 1e-5f);
        EXPECT_NEAR(v.z, -settings.maxShootVelocity * std::cos(c.angle), 1e-5f);
    }
}

TEST_F(CurlingCharacterControllerTest, AThrowWithoutTheReleasePointLetsGoAtOnce) {
    // A library's "Shoot" that lacks the sync point must not hold the stone for ever.
    controller.Start();
    controller.Switch(CurlingCharacterController::STATE_PREPAREMOVE);
    Frame(controller);
    ASSERT_EQ(controller.state, CurlingCharacterController::STATE_MOVEFORWARD);
    thrower->PlayAnimation("Idle");
    Frame(controller);
    EXPECT_EQ(controller.state, CurlingCharacterController::STATE_WANTSTORELEASE);
}

}  // namespace
