#include "Game/Disciplines/Skiing/Characters/SkiingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SleddingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SnowboardingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/TobogganCharacter.h"
#include "Game/Disciplines/Skiing/Logics/SkiingLogic.h"
#include "Game/Disciplines/Skiing/Logics/SleddingLogic.h"
#include "Game/Disciplines/Skiing/Logics/SnowboardingLogic.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/GameElements/CrashTriggerArea.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Tests/Game/Disciplines/Skiing/RiderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class SlopeHarnessTest : public SlopeFixture {};

// The race state makes the logic of the event's discipline; the controller asks it for the
// rider.
std::unique_ptr<BaseLogic> LogicOf(DisciplineType discipline) {
    switch (discipline) {
        case DISCIPLINE_SNOWBOARDING:
            return std::make_unique<SnowboardingLogic>(nullptr);
        case DISCIPLINE_SLEDDING:
            return std::make_unique<SleddingLogic>(nullptr);
        default:
            return std::make_unique<SkiingLogic>(nullptr);
    }
}

TEST_F(SlopeHarnessTest, EachRaceLogicGivesTheControllerItsRider) {
    const struct {
        CompetitionType competition;
        bool (*isRider)(const SkiingBaseCharacter*);
    } races[] = {
        {SKIING_SLALOM, [](const SkiingBaseCharacter* c) { return dynamic_cast<const SkiingCharacter*>(c) != nullptr; }},
        {SKIING_DOWNHILL, [](const SkiingBaseCharacter* c) { return dynamic_cast<const SkiingCharacter*>(c) != nullptr; }},
        {SNOWBOARDING_SUPER_G,
         [](const SkiingBaseCharacter* c) { return dynamic_cast<const SnowboardingCharacter*>(c) != nullptr; }},
        {SLEDDING_OBSTACLE_RACE,
         [](const SkiingBaseCharacter* c) { return dynamic_cast<const SleddingCharacter*>(c) != nullptr; }},
        // The tube race rides a toboggan rider.
        {SLEDDING_TOBOGGAN,
         [](const SkiingBaseCharacter* c) { return dynamic_cast<const TobogganCharacter*>(c) != nullptr; }},
    };
    for (const auto& race : races) {
        const DisciplineType discipline = DisciplineEvent::DiscplineOfCompetition(race.competition);
        SetEvent(discipline, race.competition);
        const std::unique_ptr<BaseLogic> raceLogic = LogicOf(discipline);
        SkiingCharacterController rider(raceLogic.get(), &skiingSettings);
        EXPECT_TRUE(race.isRider(rider.character)) << CompetitionName(race.competition);
    }
}

// A spline element along the slope's fall line (x = 0) from near its top to near its foot.
void LayFallLine(EditableSplineElement& spline, float grade, float fromZ, float toZ, int points) {
    EditableSpline* const line = spline.GetSpline();
    line->AddPoints(points - static_cast<int>(line->GetPointCount()));
    for (int i = 0; i < points; ++i) {
        const float z = fromZ + (toZ - fromZ) * static_cast<float>(i) / static_cast<float>(points - 1);
        line->SetPoint(static_cast<unsigned int>(i), Vector3(0.0f, grade * z, z));
    }
}

// Three gates 10 units wide down the fall line; the middle one stands aside, so that a rider
// going straight down passes outside its poles.
constexpr float GATE_Z[] = {100.0f, 80.0f, 60.0f};
constexpr float GATE_X[] = {0.0f, 12.0f, 0.0f};

class SlopeCourseTest : public SlopeFixture {
protected:
    void SetUp() override {
        SlopeFixture::SetUp();
        course.gateCount = 3;
        course.DestroyGates();
        course.CreateGates();
        for (unsigned int i = 0; i < 3; ++i) {
            course.SetSubPosition(Vector3(GATE_X[i], GRADE * GATE_Z[i], GATE_Z[i]), i);
        }
        LayFallLine(crashSpline, GRADE, 190.0f, -190.0f, 20);
        course.crashSpline = &crashSpline;
        controller->course = &course;
    }

    void TearDown() override {
        controller->course = nullptr;
        SlopeFixture::TearDown();
    }

    SkiingCourse course;
    EditableSplineElement crashSpline;
};

// The race's frame as the race state runs it: the physics and the frame update, then the
// course judges the frame's move.
TEST_F(SlopeCourseTest, ARunDownTheCourseIsJudgedGateByGateAndFinishesAtTheLastLine) {
    StartRiding(Vector3(0.0f, 0.0f, 130.0f));
    mapper.Set(SkiingInputMapper::ACTION_ACCELERATE, 1.0f);
    std::vector<SkiingCourse::GateState> reported;
    int frames = 0;
    while (!course.IsFinished() && frames < 60 * 60) {
        const Vector3 old = controller->position;
        RunFrame(1.0f / 60.0f);
        SkiingCourse::GateState event = SkiingCourse::GS_NONE;
        course.UpdatePlayerMovement(old, controller->position, event);
        if (event != SkiingCourse::GS_NONE) {
            reported.push_back(event);
        }
        ++frames;
    }
    ASSERT_TRUE(course.IsFinished());
    const std::vector<SkiingCourse::GateState> expected = {SkiingCourse::GS_SUCCEEDED, SkiingCourse::GS_FAILED,
                                                           SkiingCourse::GS_SUCCEEDED};
    EXPECT_EQ(reported, expected);
    EXPECT_FLOAT_EQ(course.CalcPenaltyTime(), 2.0f);
    // Finished on the frame that crossed the last gate's line.
    EXPECT_LT(controller->position.z, GATE_Z[2]);
    EXPECT_GT(controller->position.z, GATE_Z[2] - 1.0f);
}

TEST_F(SlopeCourseTest, LeavingTheMeshCrashesAndRespawnsOnTheCrashSplineAfterThreeSeconds) {
    StartRiding(Vector3(HALF_WIDTH - 1.0f, 0.0f, 0.0f));
    controller->rotationAngle = 1.0f;
    controller->velocity = Vector3(0.1f, 0.0f, 0.0f);
    RunSeconds(0.1f);
    ASSERT_EQ(controller->character->state, SkiingBaseCharacter::STATE_CRASH);
    const Vector3 crashedAt = controller->crashPosition;
    RunSeconds(2.8f);
    EXPECT_EQ(controller->character->state, SkiingBaseCharacter::STATE_CRASH);
    RunSeconds(0.2f);
    EXPECT_EQ(controller->character->state, SkiingBaseCharacter::STATE_STANDUP);
    // On the spline beside the crash, facing down it, on the terrain, at rest.
    EXPECT_NEAR(controller->position.x, 0.0f, 0.05f);
    EXPECT_NEAR(controller->position.z, crashedAt.z, 0.5f);
    EXPECT_NEAR(controller->position.y, GRADE * controller->position.z, 0.01f);
    EXPECT_NEAR(controller->rotationAngle, 0.0f, 1e-3f);
    // At rest: the first steps after the stand-up follow the ground the rider was put on, whose
    // height two rays find alike but for the rounding of their hits.
    EXPECT_LT(controller->velocity.Length(), 1e-3f);
}

TEST_F(SlopeCourseTest, ACrashInsideACrashTriggerRespawnsItsOffsetAlongTheSpline) {
    CrashTriggerArea trigger;
    trigger.collisionMinVertex = Vector3(-30.0f, -30.0f, -10.0f);
    trigger.collisionMaxVertex = Vector3(30.0f, 30.0f, 10.0f);
    trigger.SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    trigger.Create();
    controller->crashTriggerAreas.push_back(&trigger);
    float respawnZ[2] = {};
    for (float& z : respawnZ) {
        StartRiding(Vector3(HALF_WIDTH - 1.0f, 0.0f, 0.0f));
        controller->velocity = Vector3(0.1f, 0.0f, 0.0f);
        RunSeconds(3.2f);
        ASSERT_EQ(controller->character->state, SkiingBaseCharacter::STATE_STANDUP);
        z = controller->position.z;
    }
    // The default offset sets the rider back up the spline by 5 % of its parameter (380 units
    // long), where the closest point of a crash beside it lies at about z = 0.
    EXPECT_NEAR(respawnZ[0], 0.05f * 380.0f, 1.5f);
    EXPECT_EQ(respawnZ[1], respawnZ[0]);
}

TEST_F(SlopeCourseTest, TheCourseSplineBoundsTheHeadingAroundTheCourseDirection) {
    EditableSplineElement courseSpline;
    LayFallLine(courseSpline, GRADE, 190.0f, -190.0f, 20);
    course.courseSpline = &courseSpline;
    StartRiding();
    mapper.Set(SkiingInputMapper::ACTION_STEER, 1.0f);
    // 0.0045 per step at rest: half a turn needs far fewer steps than these.
    for (int i = 0; i < 1000; ++i) {
        controller->UpdatePhysicsStep(SkiingCharacterController::STEP_TIME);
    }
    EXPECT_NEAR(controller->rotationAngle, controller->GetSettings().maxRotation, 1e-3f);
    course.courseSpline = nullptr;
}


// A follow spline (and a sled race without one) rides at full demand whatever the button
// says; a course with a follow spline eases a riding rider up to its minimum speed.
TEST_F(SlopeCourseTest, AFollowSplineRidesAtFullDemandAndKeepsTheMinimumSpeed) {
    EditableSplineElement followSpline;
    LayFallLine(followSpline, GRADE, 190.0f, -190.0f, 20);
    course.followSpline = &followSpline;
    StartRiding();
    mapper.Set(SkiingInputMapper::ACTION_ACCELERATE, 0.0f);
    controller->velocity = Vector3(0.0f, 0.0f, -0.001f);
    controller->UpdatePhysicsStep(SkiingCharacterController::STEP_TIME);
    EXPECT_EQ(controller->userAcceleration, 1.0f);
    const SkiingCharacterController::Settings& tuning = controller->GetSettings();
    // The velocity the step accelerates to, along the unit slope direction d = (0, -g, -1) / n,
    // is eased towards the minimum by its length; its horizontal part keeps that share.
    const float n = std::sqrt(1.0f + GRADE * GRADE);
    const float a = SkiingCharacterController::STEP_TIME * (GRADE / n) * tuning.accelerationFactor;
    const Vector3 accelerated(0.0f, -a * GRADE / n, -(0.001f * tuning.dampingFactorAccelerate + a / n));
    const float length = accelerated.Length();
    const float eased = length * 0.99f + tuning.minVelocity * 0.01f;
    EXPECT_NEAR(controller->velocity.z, accelerated.z * eased / length, 1e-7f);

    course.followSpline = nullptr;
    SetEvent(DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE);
    StartRiding();
    controller->UpdatePhysicsStep(SkiingCharacterController::STEP_TIME);
    EXPECT_EQ(controller->userAcceleration, 1.0f);
}

}  // namespace
