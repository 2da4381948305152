#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"

#include "Game/Disciplines/Biathlon/BiathlonCourse.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonTrigger.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Library/Math/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using SkiingController = BiathlonSkiingCharacterController;

// The swing, the sprint and the crouch as the test sets them.
class SwingMapper : public InputMapper {
public:
    float ReadInput(int input, int) override {
        switch (input) {
        case SkiingController::INPUT_LEAN:
            return lean;
        case SkiingController::INPUT_SPRINT:
            return sprint;
        case SkiingController::INPUT_ACCELERATION:
            return crouch;
        default:
            return NOT_FOUND;
        }
    }
    void Update(float) override {}

    float lean = 0.0f;
    float sprint = 0.0f;
    float crouch = 0.5f;
};

// The skiing controller without skier, HUD or terrain (placing the skier then keeps the
// position it is given), on a straight course of 100 units towards -Z.
class BiathlonSkiingCharacterControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditableSpline* const line = course.GetSplineElement()->GetSpline();
        line->AddPoints(6);
        for (unsigned int i = 0; i < 6; ++i) {
            line->SetPoint(i, Vector3(0.0f, 0.0f, -20.0f * static_cast<float>(i)));
        }
        InputController::Instance()->RegisterInputMapper(&mapper);
        controller.Reset();
    }
    void TearDown() override { InputController::Instance()->UnregisterInputMapper(&mapper); }

    BiathlonTrigger* AddTrigger(BiathlonTrigger::Type type, const Vector3& at, float halfLength, int param = 0) {
        auto trigger = std::make_unique<BiathlonTrigger>();
        trigger->type = type;
        trigger->param = param;
        trigger->SetMatrix(Matrix4::CreateTranslation(at.x, at.y, at.z));
        trigger->SetScale(Vector3(5.0f, 5.0f, halfLength));
        controller.triggers.push_back(trigger.get());
        owned.push_back(std::move(trigger));
        return owned.back().get();
    }
    void MoveTo(const Vector3& at) {
        controller.SetPosition(at);
        controller.CheckTriggers();
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            controller.Update(dt);
        }
    }

    SwingMapper mapper;
    BiathlonCourse course;
    BiathlonLogic logic{nullptr, nullptr, &course};
    SkiingController controller{nullptr, &logic, &course, nullptr, nullptr};
    std::vector<std::unique_ptr<BiathlonTrigger>> owned;
};

TEST_F(BiathlonSkiingCharacterControllerTest, AKickIsJudgedByHowFarTheSwingTurnedBackFromTheTarget) {
    struct Case {
        float missTime;
        float kickForce;
        float exhaustionDir;
    };
    for (const Case c : {Case{0.0f, 0.94f, 0.0f}, Case{0.06f, 1.0f, 0.0f}, Case{-0.2f, 0.86f, 0.02f}}) {
        SCOPED_TRACE(c.missTime);
        controller.exhaustionDir = 0.0f;
        controller.lastKick[SkiingController::RIGHT] = 3.0f;
        controller.Kick(SkiingController::RIGHT, c.missTime);
        EXPECT_NEAR(controller.kickForce, c.kickForce, 1e-5f);
        EXPECT_NEAR(controller.exhaustionDir, c.exhaustionDir, 1e-5f);
        EXPECT_EQ(controller.lastKick[SkiingController::RIGHT], 0.0f);
    }
}

// The swing is tracked once past 0.1; it kicks when it turns back more than 0.05 from its
// extreme, and the next kick comes from the other side.
TEST_F(BiathlonSkiingCharacterControllerTest, TheSwingKicksAtEachReversal) {
    const float dt = 0.02f;
    mapper.lean = 0.04f;  // x = 0.07: never past 0.1
    Frames(50, dt);
    EXPECT_EQ(controller.leanSide, 0.0f);
    mapper.lean = 0.4f;  // towards the right, up to 0.7
    Frames(40, dt);
    EXPECT_EQ(controller.leanSide, 1.0f);
    EXPECT_NEAR(controller.lastLean, 0.7f, 1e-4f);
    EXPECT_GT(controller.lastKick[SkiingController::LEFT], 1.0f);
    mapper.lean = -0.4f;  // back: the left ski kicks as soon as the swing turns by 0.05
    Frames(1, dt);
    EXPECT_GT(controller.lastKick[SkiingController::LEFT], 1.0f);
    Frames(1, dt);
    EXPECT_EQ(controller.lastKick[SkiingController::LEFT], 0.0f);
    EXPECT_EQ(controller.leanSide, -1.0f);
    // Target 0 without an indicator: the swing of 0.7 overshot it by 0.7.
    EXPECT_NEAR(controller.kickForce, 1.0f - (0.7f - 0.06f), 1e-4f);
    Frames(60, dt);
    mapper.lean = 0.4f;
    Frames(3, dt);
    EXPECT_LT(controller.lastKick[SkiingController::RIGHT], 0.1f);
    EXPECT_EQ(controller.leanSide, 1.0f);
}

TEST_F(BiathlonSkiingCharacterControllerTest, TheSpeedLimitAndTheBrakeBeforeARangeShrinkWithTheSquareOfTheExcess) {
    controller.settings.friction = 0.0f;
    controller.settings.slope[BiathlonTrigger::TYPE_EVEN] = 0.0f;
    controller.speed = 3.0f;
    controller.DoStep(0.0025f);
    EXPECT_NEAR(controller.speed, 2.99f, 1e-5f);
    controller.SwitchState(SkiingController::STATE_PREPARE_FOR_SHOOTING);
    const float progress = controller.progress;
    for (const float start : {1.0f, 0.5f}) {
        controller.speed = start;
        controller.DoStep(0.0025f);
        EXPECT_NEAR(start - controller.speed, 0.0075f * start * start, 1e-6f);
    }
    EXPECT_EQ(controller.progress, progress);
}

// A frame runs whole steps of 0.0025 s and one for the rest; a frame of 0 runs one empty step.
TEST_F(BiathlonSkiingCharacterControllerTest, TheFrameIsSplitIntoFixedSteps) {
    controller.settings.friction = 0.0f;
    controller.settings.slope[BiathlonTrigger::TYPE_EVEN] = 0.0f;
    controller.speed = 3.0f;
    controller.UpdatePhysics(0.0f);
    EXPECT_FLOAT_EQ(controller.speed, 3.0f);
    controller.UpdatePhysics(0.006f);
    // Steps of 0.0025, 0.0025 and 0.001, each losing (speed - 1)² × h.
    float expected = 3.0f;
    for (const float h : {0.0025f, 0.0025f, 0.001f}) {
        expected -= (expected - 1.0f) * (expected - 1.0f) * h;
    }
    EXPECT_NEAR(controller.speed, expected, 1e-5f);
    EXPECT_NEAR(controller.progress, 3.0f * 12.0f * 0.006f / 100.0f, 2e-4f);
}

TEST_F(BiathlonSkiingCharacterControllerTest, ImbalanceDriftsToTheNegativeSideAndCrashesAfterTheTimeOut) {
    AddTrigger(BiathlonTrigger::TYPE_DOWNHILL, Vector3::ZERO, 200.0f);
    controller.CheckTriggers();
    ASSERT_EQ(controller.terrain, BiathlonTrigger::TYPE_DOWNHILL);
    controller.allowUserInput = false;
    controller.speed = 1.0f;
    controller.Update(0.01f);
    EXPECT_LT(controller.balance, 0.0f);
    controller.balance = -1.0f;
    float held = 0.0f;
    while (controller.state == SkiingController::STATE_RIDING && held < 1.0f) {
        controller.Update(0.04f);
        held += 0.04f;
    }
    // The first frame past 0.25 s at full imbalance.
    EXPECT_EQ(controller.state, SkiingController::STATE_CRASHING);
    EXPECT_NEAR(held, 0.28f, 1e-4f);
    EXPECT_EQ(controller.crashCounter, 1);
    EXPECT_EQ(controller.balance, 0.0f);
}

// A downhill over the whole course, the skier at full pace, his imbalance growing only by what
// the test lets in (no drift of its own, no input), balanced at the start.
class BiathlonDownhillBalanceTest : public BiathlonSkiingCharacterControllerTest {
protected:
    void SetUp() override {
        BiathlonSkiingCharacterControllerTest::SetUp();
        AddTrigger(BiathlonTrigger::TYPE_DOWNHILL, Vector3::ZERO, 200.0f);
        controller.settings.unBalancedWeight = 0.0f;
        controller.allowUserInput = false;
        StartDownhill();
    }
    void StartDownhill() {
        controller.Reset();
        controller.CheckTriggers();
        ASSERT_EQ(controller.terrain, BiathlonTrigger::TYPE_DOWNHILL);
        controller.speed = 1.0f;
    }
    // The course from the origin down -Z, bending at the radius towards -X (turn -1, a
    // left-hand bend), +X (turn +1) or running straight (turn 0).
    void LayCourse(float turn) {
        constexpr float RADIUS = 15.0f;
        constexpr unsigned int NODES = 10;
        EditableSpline* const line = course.GetSplineElement()->GetSpline();
        line->RemovePoints(static_cast<int>(line->GetNodeCount()));
        line->AddPoints(NODES);
        for (unsigned int i = 0; i < NODES; ++i) {
            const float bend = 0.2f * static_cast<float>(i);
            const Vector3 bent(turn * RADIUS * (1.0f - std::cos(bend)), 0.0f, -RADIUS * std::sin(bend));
            line->SetPoint(i, turn == 0.0f ? Vector3(0.0f, 0.0f, -3.0f * static_cast<float>(i)) : bent);
        }
    }
};

// The course's bends push the downhill skier's balance: a left-hand bend to the negative
// side, a right-hand one as far to the positive side, a straight not at all.
TEST_F(BiathlonDownhillBalanceTest, ABendPushesTheBalanceToTheSideItsTurnGives) {
    struct Case {
        const char* what;
        float turn;
        int side;
    };
    const Case cases[] = {{"left-hand", -1.0f, -1}, {"right-hand", 1.0f, 1}, {"straight", 0.0f, 0}};
    float pushed[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        LayCourse(c.turn);
        StartDownhill();
        Frames(20, 0.02f);
        pushed[i] = controller.balance;
        if (c.side == 0) {
            EXPECT_EQ(pushed[i], 0.0f);
        } else {
            EXPECT_GT(pushed[i] * static_cast<float>(c.side), 0.05f);
        }
    }
    EXPECT_NEAR(pushed[0], -pushed[1], 1e-4f);
}

// Full imbalance starts at 0.99: held there the skier crashes in the first frame past the
// time-out, either way; held just short of it he never does.
TEST_F(BiathlonDownhillBalanceTest, ABalanceOfExactly099CountsAsFullImbalance) {
    struct Case {
        float balance;
        bool crashes;
    };
    controller.settings.friction = 0.0f;
    controller.settings.unbalanceSlowDown = 0.0f;
    for (const Case c : {Case{0.99f, true}, Case{-0.99f, true}, Case{0.985f, false}, Case{-0.985f, false}}) {
        SCOPED_TRACE(c.balance);
        StartDownhill();
        controller.balance = c.balance;
        float held = 0.0f;
        while (controller.state == SkiingController::STATE_RIDING && held < 1.0f) {
            controller.Update(0.04f);
            held += 0.04f;
        }
        if (c.crashes) {
            EXPECT_EQ(controller.state, SkiingController::STATE_CRASHING);
            EXPECT_NEAR(held, 0.28f, 1e-4f);
        } else {
            EXPECT_EQ(controller.state, SkiingController::STATE_RIDING);
            EXPECT_EQ(controller.balance, c.balance);
        }
    }
}

TEST_F(BiathlonSkiingCharacterControllerTest, SectionsFireOnEntryAndTheFirstOfOverlappingOnesWins) {
    AddTrigger(BiathlonTrigger::TYPE_UPHILL, Vector3(0.0f, 0.0f, -10.0f), 10.0f);
    AddTrigger(BiathlonTrigger::TYPE_SPRINT, Vector3(0.0f, 0.0f, -15.0f), 10.0f);
    MoveTo(Vector3(0.0f, 0.0f, -12.0f));
    EXPECT_EQ(controller.terrain, BiathlonTrigger::TYPE_UPHILL);
    EXPECT_EQ(controller.state, SkiingController::STATE_RIDING);
    MoveTo(Vector3(0.0f, 0.0f, -22.0f));
    EXPECT_EQ(controller.state, SkiingController::STATE_SPRINTING);
    controller.sprintSpeed = 0.8f;
    MoveTo(Vector3(0.0f, 0.0f, -23.0f));  // the same volume: nothing again
    EXPECT_EQ(controller.sprintSpeed, 0.8f);
    MoveTo(Vector3(0.0f, 0.0f, 50.0f));
    EXPECT_EQ(controller.lastTrigger, nullptr);
    MoveTo(Vector3(0.0f, 0.0f, -23.0f));  // back in: fires again
    EXPECT_EQ(controller.sprintSpeed, 0.0f);
}

TEST_F(BiathlonSkiingCharacterControllerTest, OnlyARangeNotYetShotAtStopsTheSkier) {
    AddTrigger(BiathlonTrigger::TYPE_SHOOTING, Vector3(0.0f, 0.0f, -10.0f), 5.0f, 0);
    AddTrigger(BiathlonTrigger::TYPE_SHOOTING, Vector3(0.0f, 0.0f, -30.0f), 5.0f, 1);
    logic.shootingEvent = 1;
    MoveTo(Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(controller.state, SkiingController::STATE_RIDING);
    MoveTo(Vector3(0.0f, 0.0f, -30.0f));
    EXPECT_EQ(controller.state, SkiingController::STATE_PREPARE_FOR_SHOOTING);
    EXPECT_EQ(controller.shootingIdx, 1);
}

TEST_F(BiathlonSkiingCharacterControllerTest, TheRunOutEndsOnTheFinishPositionAfterHalfItsLength) {
    controller.SetPosition(Vector3(0.0f, 0.0f, -100.0f));
    controller.progress = 1.0f;
    course.finishPosition = Vector3(0.0f, 0.0f, -110.0f);
    controller.CrossFinishLine();
    ASSERT_EQ(controller.state, SkiingController::STATE_FINISHED);
    Frames(240, 0.02f);  // 4.8 s: not yet there
    EXPECT_GT(controller.GetPosition().z, -110.0f);
    EXPECT_LT(controller.GetPosition().z, -109.99f);
    Frames(10, 0.02f);
    EXPECT_NEAR(controller.GetPosition().z, -110.0f, 1e-4f);
    Frames(10, 0.02f);
    EXPECT_NEAR(controller.GetPosition().z, -110.0f, 1e-4f);
}

TEST_F(BiathlonSkiingCharacterControllerTest, ARunOutWithoutLengthLeavesTheSkierWhereHeIs) {
    const Vector3 at(1.0f, 0.0f, -100.0f);
    controller.SetPosition(at);
    controller.progress = 1.0f;
    course.finishPosition = at;
    controller.CrossFinishLine();
    Frames(5, 0.02f);
    const Vector3 now = controller.GetPosition();
    EXPECT_TRUE(std::isfinite(now.x) && std::isfinite(now.z));
    EXPECT_NEAR((now - at).Length(), 0.0f, 1e-5f);
}

}  // namespace
