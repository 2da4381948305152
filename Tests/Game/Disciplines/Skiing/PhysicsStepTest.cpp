#include "Game/GameElements/JumpTriggerArea.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Math/Math.h"
#include "Tests/Game/Disciplines/Skiing/RiderTestSupport.h"
#include "Tests/Library/Input/ScriptedPads.h"
#include "Tools/SampleDisc/SampleRumble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr float STEP = SkiingCharacterController::STEP_TIME;

class PhysicsStepTest : public SlopeFixture {
protected:
    // A jump trigger box 2·halfSize wide and long around the point on the slope.
    void PlaceTrigger(JumpTriggerArea& trigger, float z, bool active, float halfSize = 1.0f) {
        trigger.isActive = active;
        trigger.collisionMinVertex = Vector3(-halfSize, -halfSize, -halfSize);
        trigger.collisionMaxVertex = Vector3(halfSize, halfSize, halfSize);
        trigger.SetPosition(Vector3(0.0f, GRADE * z, z));
        trigger.Create();
        controller->jumpTriggerAreas.push_back(&trigger);
    }

    // Steps until the rider is airborne (at most maxSteps), pressing jump while the trigger
    // holds it (a press anywhere else would hop); false if it never takes off.
    bool StepUntilAirborne(const JumpTriggerArea& trigger, int maxSteps) {
        for (int i = 0; i < maxSteps && !controller->isJumping; ++i) {
            mapper.Set(SkiingInputMapper::ACTION_JUMP, trigger.IsInside(controller->position) ? 1.0f : 0.0f);
            controller->UpdatePhysicsStep(STEP);
        }
        return controller->isJumping;
    }

    // Seconds from take-off to landing, in whole steps.
    float FlightTime() {
        int steps = 0;
        while (controller->isJumping && steps < 4000) {
            controller->UpdatePhysicsStep(STEP);
            ++steps;
        }
        return static_cast<float>(steps) * STEP;
    }
};

// Straight down the fall line with full acceleration, the grip has nothing to pull: the
// horizontal speed per step follows h' = h · dampingFactorAccelerate + |d.xz| · T · (−d.y) ·
// accelerationFactor, with d the unit slope direction.
TEST_F(PhysicsStepTest, TheSpeedFollowsTheStepRecurrence) {
    StartRiding();
    mapper.Set(SkiingInputMapper::ACTION_ACCELERATE, 1.0f);
    const SkiingCharacterController::Settings& tuning = controller->GetSettings();
    const double norm = std::sqrt(1.0 + double(GRADE) * GRADE);
    const double fall = GRADE / norm;
    const double horizontal = 1.0 / norm;
    double expected = 0.0;
    double travelled = 0.0;
    const float startZ = controller->position.z;
    for (int i = 0; i < 800; ++i) {
        controller->UpdatePhysicsStep(STEP);
        expected = expected * tuning.dampingFactorAccelerate + horizontal * STEP * fall * tuning.accelerationFactor;
        travelled += expected;
    }
    EXPECT_NEAR(-controller->velocity.z, expected, expected * 1e-3);
    EXPECT_NEAR(controller->velocity.x, 0.0f, 1e-6f);
    EXPECT_NEAR(startZ - controller->position.z, travelled, travelled * 1e-3);
    // The rider stays on the plane.
    EXPECT_NEAR(controller->position.y, GRADE * controller->position.z, 0.01f);

    // A frame turns its steps into a speed sample in units per second; the other four samples
    // are the zeros of the reset.
    controller->timeStepSum = 0.0f;
    controller->velocitySum = Vector3::ZERO;
    RunFrame(0.01f);
    const float perStep = std::sqrt(controller->velocity.x * controller->velocity.x +
                                    controller->velocity.z * controller->velocity.z) * static_cast<float>(norm);
    EXPECT_NEAR(controller->GetSpeed() * 5.0f, perStep / STEP, perStep / STEP * 0.02f);
}

TEST_F(PhysicsStepTest, ARiderAtRestTurnsTheSlowRateAndRolls) {
    StartRiding();
    mapper.Set(SkiingInputMapper::ACTION_STEER, 1.0f);
    controller->UpdatePhysicsStep(STEP);
    EXPECT_NEAR(controller->rotationAngle, 0.0045f, 1e-6f);
    EXPECT_NEAR(controller->rotationAngleZ, -0.25f, 1e-6f);

    // Without steering (before the start signal) the heading holds.
    controller->steeringEnabled = false;
    controller->UpdatePhysicsStep(STEP);
    EXPECT_NEAR(controller->rotationAngle, 0.0045f, 1e-6f);
}

struct JumpCase {
    float triggerJumpFactor;
    // The relative ballistic flight 2·J / (10 · jumpFactor) of the settings' jump factor 2.
    float flightTime;
};

class JumpTest : public PhysicsStepTest, public testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, AnActiveTriggerAndTheJumpButtonLaunchAFlightOfItsBallisticTime) {
    JumpTriggerArea trigger;
    trigger.jumpFactor = GetParam().triggerJumpFactor;
    PlaceTrigger(trigger, 140.0f, true);
    StartRiding();
    controller->velocity = Vector3(0.0f, 0.0f, -0.05f);
    ASSERT_TRUE(StepUntilAirborne(trigger, 1000));
    EXPECT_EQ(controller->character->state, SkiingBaseCharacter::STATE_JUMP);
    EXPECT_FLOAT_EQ(controller->boost, trigger.boostPoints);
    const float flight = FlightTime();
    EXPECT_GT(flight, SkiingCharacterController::LANDING_GUARD_TIME);
    EXPECT_NEAR(flight, std::max(GetParam().flightTime, SkiingCharacterController::LANDING_GUARD_TIME), 0.01f);
    EXPECT_EQ(controller->character->state, SkiingBaseCharacter::STATE_LANDING);
    EXPECT_NEAR(controller->position.y, GRADE * controller->position.z, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Triggers, JumpTest,
                         testing::Values(JumpCase{4.0f, 0.4f}, JumpCase{2.0f, 0.2f},
                                         // A flight shorter than the guard still lasts it.
                                         JumpCase{0.25f, 0.025f}));

TEST_F(PhysicsStepTest, TheJumpButtonOffATriggerHopsOnSkisAndDoesNothingOnASled) {
    StartRiding();
    controller->velocity = Vector3(0.0f, 0.0f, -0.05f);
    mapper.Set(SkiingInputMapper::ACTION_JUMP, 1.0f);
    controller->UpdatePhysicsStep(STEP);
    EXPECT_EQ(controller->character->state, SkiingBaseCharacter::STATE_HOP);
    EXPECT_FALSE(controller->isJumping);

    SetEvent(DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE);
    JumpTriggerArea trigger;
    PlaceTrigger(trigger, 149.0f, true, 3.0f);
    StartRiding();
    controller->velocity = Vector3(0.0f, 0.0f, -0.05f);
    for (int i = 0; i < 100; ++i) {
        controller->UpdatePhysicsStep(STEP);
    }
    EXPECT_EQ(controller->character->state, SkiingBaseCharacter::STATE_DRIVE);
    EXPECT_FALSE(controller->isJumping);
}

// Rumble patterns for the rider's crash, read as the game reads its settings.
void LoadCrashRumble() {
    const std::string text = "[Rumble] \"Force Feedback\"\n{\n\"Count\" 1\n\"name  1\" \"SkiingCrash\"\n"
                             "\"pulse  1\" 0.5\n\"pause  1\" 0.5\n\"time  1d\" 2\n\"time  1\" 3\n}\n";
    SampleRumble::ReadPatterns(ForceFeedback::Instance(), text);
}

TEST_F(PhysicsStepTest, LeavingTheTerrainCrashesOnceAndRespawnsWhereBothContactsLastFoundIt) {
    ForceFeedback* const rumble = ForceFeedback::Instance();
    rumble->Init();
    // The test's steps alone advance the patterns.
    rumble->EndRumbleAlarm();
    LoadCrashRumble();
    StartRiding(Vector3(HALF_WIDTH - 1.0f, 0.0f, 0.0f));
    controller->velocity = Vector3(0.1f, 0.0f, 0.0f);
    int steps = 0;
    while (controller->character->state != SkiingBaseCharacter::STATE_CRASH && steps < 100) {
        controller->UpdatePhysicsStep(STEP);
        ++steps;
    }
    ASSERT_EQ(controller->character->state, SkiingBaseCharacter::STATE_CRASH);
    const Vector3 crashedAt = controller->position;
    EXPECT_GT(crashedAt.x, HALF_WIDTH);
    const ActiveRumble* const crashRumble = rumble->FindActiveRumble("SkiingCrash", 0);
    ASSERT_NE(crashRumble, nullptr);
    // Further steps off the terrain neither move the rider nor ask for the crash again: the
    // rumble started on entry runs on.
    const_cast<ActiveRumble*>(crashRumble)->currentTime = 1.0f;
    for (int i = 0; i < 10; ++i) {
        controller->UpdatePhysicsStep(STEP);
    }
    EXPECT_EQ(crashRumble->currentTime, 1.0f);
    EXPECT_EQ(controller->position, crashedAt);

    // Without a crash spline the rider stands up where it last had terrain under both contacts.
    RunSeconds(2.95f);
    EXPECT_EQ(controller->character->state, SkiingBaseCharacter::STATE_CRASH);
    RunSeconds(0.1f);
    EXPECT_EQ(controller->character->state, SkiingBaseCharacter::STATE_STANDUP);
    EXPECT_LT(controller->position.x, HALF_WIDTH);
    EXPECT_GT(controller->position.x, HALF_WIDTH - 1.0f);
    Vector3 contacts[SkiingCharacterController::CONTACT_COUNT];
    EXPECT_TRUE(controller->CalcTerrainContacts(contacts));
    rumble->Exit();
}

struct PowerStartCase {
    float pressTime;
    bool granted;
};

class PowerStartTest : public PhysicsStepTest, public testing::WithParamInterface<PowerStartCase> {};

// The race's countdown as the race state runs it: the power start check, then the frame.
TEST_P(PowerStartTest, APressInsideTheWindowBoostsForThreeSecondsFromThePress) {
    StartRiding();
    controller->steeringEnabled = false;
    controller->accelerationEnabled = false;
    const float frame = 0.01f;
    float raceTime = GetParam().pressTime;
    controller->raceTime = raceTime;
    mapper.Set(SkiingInputMapper::ACTION_POWER_START, 1.0f);
    controller->CheckPowerStart();
    mapper.Set(SkiingInputMapper::ACTION_POWER_START, 0.0f);
    EXPECT_EQ(controller->powerStartTimer > 0.0f, GetParam().granted);
    while (raceTime < GetParam().pressTime + 2.98f) {
        RunFrame(frame);
        raceTime += frame;
    }
    EXPECT_EQ(controller->isBoosting, GetParam().granted);
    // The factor rises while the rider still stands.
    EXPECT_EQ(controller->currentBoostFactor > 2.0f, GetParam().granted);
    RunSeconds(0.04f, frame);
    EXPECT_FALSE(controller->isBoosting);

}

TEST_F(PhysicsStepTest, APowerStartIsGrantedOncePerRun) {
    StartRiding();
    controller->raceTime = -1.0f;
    mapper.Set(SkiingInputMapper::ACTION_POWER_START, 1.0f);
    controller->CheckPowerStart();
    RunFrame(0.01f);
    controller->raceTime = -0.9f;
    controller->CheckPowerStart();
    EXPECT_NEAR(controller->powerStartTimer, 3.0f - 0.01f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Presses, PowerStartTest,
                         testing::Values(PowerStartCase{-1.0f, true}, PowerStartCase{-0.4f, false},
                                         PowerStartCase{-1.6f, false}));

TEST_F(PhysicsStepTest, FiveTubeBouncesWithinTheWindowCrashAndSlowerOnesDoNot) {
    StartRiding();
    // The stored count is not the rule: the window is always five bounces.
    controller->crashBounceCount = 3;
    const Vector3 push(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            RunSeconds(0.775f);
        }
        EXPECT_NE(controller->character->state, SkiingBaseCharacter::STATE_CRASH) << i;
        controller->AddBounce(push);
    }
    // Five bounces over 3.1 s.
    EXPECT_NE(controller->character->state, SkiingBaseCharacter::STATE_CRASH);
    EXPECT_EQ(controller->velocity, Vector3::ZERO);
    // The sixth comes within 3 s of the second.
    RunSeconds(0.2f);
    controller->AddBounce(push);
    EXPECT_EQ(controller->character->state, SkiingBaseCharacter::STATE_CRASH);
    EXPECT_EQ(controller->bounceForce, Vector3::ZERO);
    EXPECT_EQ(controller->crashPosition, controller->position);
}

TEST_F(PhysicsStepTest, ABounceForceShrinksByItsShareOfEachStepsRealLength) {
    StartRiding();
    controller->bounceForce = Vector3(2.0f, 0.0f, 0.0f);
    const float startX = controller->position.x;
    controller->UpdatePhysicsStep(0.001f);
    EXPECT_NEAR(controller->position.x - startX, 2.0f * 0.001f, 1e-6f);
    EXPECT_NEAR(controller->bounceForce.x, 2.0f * (1.0f - 0.001f * controller->bounceDampening), 1e-6f);
    EXPECT_NEAR(controller->timeStepSum, 0.001f, 1e-9f);
}

TEST_F(PhysicsStepTest, AMinimumSpeedKicksARiderAtRestOffAlongZ) {
    StartRiding();
    controller->GetSettings().useMinSpeed = true;
    controller->accelerationEnabled = true;
    mapper.Set(SkiingInputMapper::ACTION_ACCELERATE, 0.0f);
    // Flat ground would give no slope acceleration; this plane gives little, below the minimum.
    controller->UpdatePhysicsStep(STEP);
    EXPECT_NEAR(controller->velocity.z, SkiingCharacterController::KICK_OFF_SPEED, 1e-4f);
}

TEST_F(PhysicsStepTest, ARiderSlidingAcrossItsHeadingLosesItsSpeed) {
    StartRiding();
    controller->accelerationEnabled = true;
    mapper.Set(SkiingInputMapper::ACTION_ACCELERATE, 1.0f);
    // Heading down the slope (-Z), sliding along +X: cant 1, the heading target has length 0.
    controller->velocity = Vector3(0.1f, 0.0f, 0.0f);
    controller->UpdatePhysicsStep(STEP);
    const SkiingCharacterController::Settings& tuning = controller->GetSettings();
    const float grip = tuning.baseGrip;
    EXPECT_NEAR(controller->velocity.x, 0.1f * (1.0f - grip) * tuning.dampingFactorAccelerate, 1e-6f);
}

TEST_F(PhysicsStepTest, TheBoostButtonSpendsTheReserveAndEasesTheFactorUp) {
    StartRiding();
    controller->AddBoost(0.5f);
    controller->AddBoost(0.75f);
    EXPECT_EQ(controller->boost, 1.0f);
    mapper.Set(SkiingInputMapper::ACTION_BOOST, 1.0f);
    controller->UpdatePhysicsStep(STEP);
    EXPECT_TRUE(controller->isBoosting);
    EXPECT_NEAR(controller->boost, 1.0f - STEP * controller->boostDepletionRate, 1e-6f);
    EXPECT_NEAR(controller->currentBoostFactor, 1.0f + STEP * controller->boostStartTightness * 2.0f, 1e-6f);
    // The sound's lock starts and counts down in the same step.
    EXPECT_NEAR(controller->boostSoundTimeout, SkiingCharacterController::BOOST_SOUND_LOCK - STEP, 1e-6f);
    // Released, the factor eases back to 1 and the sound lock runs down.
    mapper.Set(SkiingInputMapper::ACTION_BOOST, 0.0f);
    const float boosted = controller->currentBoostFactor;
    controller->UpdatePhysicsStep(STEP);
    EXPECT_FALSE(controller->isBoosting);
    EXPECT_NEAR(controller->currentBoostFactor, boosted + STEP * (1.0f - boosted), 1e-6f);
    EXPECT_NEAR(controller->boostSoundTimeout, SkiingCharacterController::BOOST_SOUND_LOCK - 2.0f * STEP, 1e-6f);
}

TEST_F(PhysicsStepTest, ARestartStopsTheRiderAtOnce) {
    StartRiding();
    mapper.Set(SkiingInputMapper::ACTION_ACCELERATE, 1.0f);
    RunSeconds(2.0f);
    EXPECT_GT(controller->GetSpeed(), 1.0f);
    StartRiding();
    EXPECT_EQ(controller->GetSpeed(), 0.0f);
    EXPECT_EQ(controller->velocity, Vector3::ZERO);
    EXPECT_FALSE(controller->isJumping);
    EXPECT_EQ(controller->powerStartTimer, -1.0f);
}

struct PassiveCase {
    // The vertical speed per step the rider brings to the trigger, against the slope's -0.0125
    // at 0.05 units per step.
    float arrivingY;
    bool jumps;
};

class PassiveJumpTest : public PhysicsStepTest, public testing::WithParamInterface<PassiveCase> {};

// A passive trigger throws the rider only where the slope under it changes abruptly, as at a
// kicker's lip: where the vertical speed it arrives with differs from the slope's by more than
// the trigger's threshold.
TEST_P(PassiveJumpTest, APassiveTriggerThrowsOnlyAtAnAbruptChangeOfSlope) {
    JumpTriggerArea trigger;
    PlaceTrigger(trigger, 150.0f, false, 2.0f);
    StartRiding();
    controller->velocity = Vector3(0.0f, GetParam().arrivingY, -0.05f);
    controller->UpdatePhysicsStep(STEP);
    EXPECT_EQ(controller->isJumping, GetParam().jumps);
    if (GetParam().jumps) {
        EXPECT_EQ(controller->character->state, SkiingBaseCharacter::STATE_JUMP);
        EXPECT_EQ(controller->character->jumpType, SkiingBaseCharacter::JUMPTYPE_LARGE_PASSIVE);
        EXPECT_EQ(controller->triggerAreaGravityFactor, trigger.passiveGravityFactor);
        // No boost points for a passive jump.
        EXPECT_EQ(controller->boost, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Arrivals, PassiveJumpTest,
                         testing::Values(PassiveCase{-0.0125f, false}, PassiveCase{-0.02f, false},
                                         PassiveCase{0.01f, true}, PassiveCase{-0.04f, true}));

TEST_F(PhysicsStepTest, IceWeakensTheSteeringAndDeepSnowTheSlopeAcceleration) {
    StartRiding();
    mapper.Set(SkiingInputMapper::ACTION_STEER, 1.0f);
    mapper.Set(SkiingInputMapper::ACTION_ACCELERATE, 1.0f);
    controller->isModifyIce = true;
    controller->modifyFactor = 0.5f;
    controller->UpdatePhysicsStep(STEP);
    EXPECT_NEAR(controller->rotationAngle, 0.5f * 0.0045f, 1e-6f);
    const float onIce = -controller->velocity.z;

    StartRiding();
    controller->isModifyIce = false;
    controller->isModifyDeepSnow = true;
    controller->modifyFactor = 0.25f;
    mapper.Set(SkiingInputMapper::ACTION_STEER, 0.0f);
    controller->UpdatePhysicsStep(STEP);
    EXPECT_NEAR(-controller->velocity.z, 0.25f * onIce, 1e-7f);
}

// The direction of the horizontal velocity, from -Z towards +X, in radians.
float TravelAngle(const Vector3& velocity) { return std::atan2(velocity.x, -velocity.z); }
float HorizontalSpeed(const Vector3& velocity) { return std::hypot(velocity.x, velocity.z); }

// The grip pulls a rider's path towards its heading only while it slides at a small cant:
// once the cant damping has used up the heading's pull (past about 37 degrees with the default
// 50), the path keeps its direction and the grip only takes speed. Without cant damping the
// heading pulls at any cant.
TEST_F(PhysicsStepTest, ACantedRiderIsPulledTowardsItsHeadingOnlyWhileTheCantIsSmall) {
    struct Case {
        float degrees;
        float cantDamping;
        bool turnsTowardsTheHeading;
    };
    const Case cases[] = {{10.0f, 50.0f, true}, {45.0f, 50.0f, false}, {60.0f, 50.0f, false}, {45.0f, 0.0f, true}};
    constexpr float SPEED = 0.05f;
    float lostAt45[2] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, cant damping " << c.cantDamping);
        StartRiding(Vector3(0.0f, 0.0f, 100.0f));
        SkiingCharacterController::Settings& tuning = controller->GetSettings();
        tuning.cantDampingFactor = c.cantDamping;
        // Without demand this plane gives no acceleration; no damping either, only the grip.
        tuning.dampingFactorBrake = 1.0f;
        mapper.Set(SkiingInputMapper::ACTION_ACCELERATE, 0.0f);
        const float angle = c.degrees * Math::PI / 180.0f;
        controller->velocity = Vector3(SPEED * std::sin(angle), 0.0f, -SPEED * std::cos(angle));
        controller->UpdatePhysicsStep(STEP);
        const float turned = angle - TravelAngle(controller->velocity);
        if (c.turnsTowardsTheHeading) {
            EXPECT_GT(turned, 1e-4f);
        } else {
            EXPECT_NEAR(turned, 0.0f, 1e-6f);
        }
        const float lost = SPEED - HorizontalSpeed(controller->velocity);
        EXPECT_GT(lost, 0.0f);
        if (c.degrees == 45.0f) {
            lostAt45[c.cantDamping == 0.0f ? 1 : 0] = lost;
        }
    }
    // Sliding across the heading costs more speed with the cant damping than without.
    EXPECT_GT(lostAt45[0], 2.0f * lostAt45[1]);
}

// The slope's pull along the fall line, against the pull straight down the slope at full
// demand: a bounce force still acting cuts it to a fifth, and uphill it works against the
// rider at the reverse factor, scaled by the demand once more, so that a rider who does not
// push is not pulled back at all.
TEST_F(PhysicsStepTest, TheSlopesPullIsCutUnderABounceAndUphillScalesWithTheDemand) {
    struct Case {
        const char* what;
        bool uphill;
        float demand;
        Vector3 bounce;
        float share;
    };
    const float reverse = controller->GetSettings().reverseAccelerationFactor;
    const Case cases[] = {
        {"downhill", false, 1.0f, Vector3::ZERO, 1.0f},
        {"downhill without demand", false, 0.0f, Vector3::ZERO, 1.0f},
        {"downhill, a bounce too small to count", false, 1.0f, Vector3(0.00005f, 0.0f, 0.0f), 1.0f},
        {"downhill under a bounce", false, 1.0f, Vector3(0.5f, 0.0f, 0.0f), 0.2f},
        {"uphill", true, 1.0f, Vector3::ZERO, reverse},
        {"uphill at half demand", true, 0.5f, Vector3::ZERO, 0.5f * reverse},
        {"uphill without demand", true, 0.0f, Vector3::ZERO, 0.0f},
    };
    // The same slope factor with and without demand and no damping: what changes the pull is
    // the rule under test alone.
    const auto pull = [this](bool uphill, float demand, const Vector3& bounce) {
        StartRiding(Vector3(0.0f, 0.0f, 100.0f));
        SkiingCharacterController::Settings& tuning = controller->GetSettings();
        tuning.accelerationFactorBrake = tuning.accelerationFactor;
        tuning.dampingFactorBrake = 1.0f;
        tuning.dampingFactorAccelerate = 1.0f;
        controller->rotationAngle = uphill ? Math::PI : 0.0f;
        controller->bounceForce = bounce;
        mapper.Set(SkiingInputMapper::ACTION_ACCELERATE, demand);
        controller->UpdatePhysicsStep(STEP);
        // Down the fall line is -Z.
        return -controller->velocity.z;
    };
    const float full = pull(false, 1.0f, Vector3::ZERO);
    ASSERT_GT(full, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(pull(c.uphill, c.demand, c.bounce), c.share * full, 1e-4f * full);
    }
}

// In the air the rider's slope tips towards -0.2 almost at once, and its vertical speed is the
// one that would keep its horizontal speed on the slope below, ready for the landing.
TEST_F(PhysicsStepTest, AnAirborneRiderTipsTowardsTheFlightSlopeAndFallsWithTheSlopeBelow) {
    StartRiding(Vector3(0.0f, 0.0f, 100.0f));
    controller->slope = 0.3f;
    controller->velocity = Vector3(0.0f, 0.0f, -0.04f);
    controller->Jump(0.01f);
    controller->UpdatePhysicsStep(STEP);
    ASSERT_TRUE(controller->isJumping);
    EXPECT_NEAR(controller->slope, -0.2f + 0.01f * 0.5f, 1e-5f);
    controller->UpdatePhysicsStep(STEP);
    EXPECT_NEAR(controller->slope, -0.2f, 1e-4f);
    // Down the plane: GRADE units of height a unit of way.
    EXPECT_NEAR(controller->velocity.y, -GRADE * 0.04f, 1e-5f);
    EXPECT_NEAR(controller->velocity.z, -0.04f, 1e-7f);
}

// The magnet assist strengthens steering towards the course (its sign) by its size and leaves
// steering away from it as it is; the strengthened input still tops out at full lock.
TEST_F(PhysicsStepTest, TheMagnetAssistStrengthensOnlySteeringTowardsTheCourse) {
    struct Case {
        float steer;
        float assist;
        float effective;
    };
    const Case cases[] = {{0.5f, 1.6f, 0.8f},   {0.5f, -1.6f, 0.5f}, {-0.5f, -1.6f, -0.8f},
                          {-0.5f, 1.6f, -0.5f}, {0.8f, 2.0f, 1.0f},  {0.5f, 0.0f, 0.5f}};
    // A rider at rest turns 0.0045 radians a step at full lock.
    constexpr float FULL_LOCK_TURN = 0.0045f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "steer " << c.steer << ", assist " << c.assist);
        StartRiding();
        controller->steerAssistFactor = c.assist;
        mapper.Set(SkiingInputMapper::ACTION_STEER, c.steer);
        controller->UpdatePhysicsStep(STEP);
        EXPECT_NEAR(controller->rotationAngle, c.effective * FULL_LOCK_TURN, 1e-6f);
    }
}

// On the balance board the sled of the obstacle race animates with its speed between the
// even minimum speed (10) and 40; elsewhere, or without the board, with the demand.
TEST_F(PhysicsStepTest, OnTheBoardTheObstacleSledAnimatesWithItsSpeed) {
    struct Case {
        const char* what;
        bool board;
        DisciplineType discipline;
        CompetitionType competition;
        float speed;
        float factor;
    };
    const Case cases[] = {
        {"sled, half way", true, DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, 25.0f, 0.5f},
        {"sled, below the minimum", true, DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, 5.0f, 0.0f},
        {"sled, past the top", true, DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, 55.0f, 1.0f},
        {"sled without the board", false, DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, 25.0f, 1.0f},
        {"skis on the board", true, DISCIPLINE_SKIING, SKIING_SLALOM, 25.0f, 0.3f},
    };
    mapper.Set(SkiingInputMapper::ACTION_ACCELERATE, 0.3f);
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPads pads(c.board ? "0 0 type=core\n0 3 type=board weights=0,0,0,0 temp=25 battery=150\n"
                                  : "0 0 type=core\n");
        WiiInput::Instance()->Init();
        if (c.board) {
            board->Activate();
        }
        ScriptedPads::Frames(1);
        ASSERT_EQ(board->IsConnected(), c.board);
        SetEvent(c.discipline, c.competition);
        StartRiding();
        controller->speedSmoother.Fill(c.speed);
        controller->UpdatePhysicsStep(STEP);
        EXPECT_NEAR(controller->character->targetSpeedFactor, c.factor, 1e-6f);
        board->Deactivate();
    }
}

// A crashed rider slides out by the crash damping whatever the demand; a riding one by the
// damping of its demand.
TEST_F(PhysicsStepTest, ACrashedRiderSlidesOutByTheCrashDamping) {
    struct Case {
        bool crashed;
        float demand;
        float kept;
    };
    const Case cases[] = {{false, 1.0f, 0.99f}, {false, 0.0f, 0.95f}, {true, 1.0f, 0.9f}, {true, 0.0f, 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.crashed ? "crashed" : "riding") << ", demand " << c.demand);
        StartRiding(Vector3(0.0f, 0.0f, 100.0f));
        SkiingCharacterController::Settings& tuning = controller->GetSettings();
        // No slope acceleration: the damping alone changes the speed.
        tuning.accelerationFactor = 0.0f;
        tuning.accelerationFactorCrashing = 0.0f;
        tuning.dampingFactorAccelerate = 0.99f;
        tuning.dampingFactorBrake = 0.95f;
        tuning.dampingFactorCrashing = 0.9f;
        if (c.crashed) {
            controller->character->state = SkiingBaseCharacter::STATE_CRASH;
        }
        mapper.Set(SkiingInputMapper::ACTION_ACCELERATE, c.demand);
        controller->velocity = Vector3(0.0f, 0.0f, -0.1f);
        const Vector3 before = controller->position;
        for (int i = 0; i < 10; ++i) {
            controller->velocity.y = 0.0f;
            controller->UpdatePhysicsStep(STEP);
        }
        EXPECT_NEAR(HorizontalSpeed(controller->velocity), 0.1f * std::pow(c.kept, 10.0f), 1e-6f);
        // Crashed, the rider does not move by itself.
        EXPECT_EQ(controller->position == before, c.crashed);
    }
}

}  // namespace
