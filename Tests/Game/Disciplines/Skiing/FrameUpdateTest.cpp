/*
 * Tests what the controller's frame update does around the rider on a slope fixture: collision
 * crashes and their timeout, magnet steering assist, the ice flag, and snow spray placement and
 * emission. It also covers the crash and landing bursts, crash stars, shadow placement and the
 * start's physics mix. Frames calls only Update, so the rider stays where a test puts it while its
 * effects run. SetState writes the character's state directly, so tests can drive each effect
 * without real transitions.
 */
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/GameElements/RaceModifyBox.h"
#include "Game/VisualFx/CharacterShadow.h"
#include "Game/VisualFx/CrashStarFx.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/ParticleSystem/VectorEmitterFactory.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"
#include "Tests/Game/Disciplines/Skiing/RiderTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Four colours for Create, all white so that colour plays no part in the checks.
const Color WHITE[4] = {Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f),
                        Color(1.0f, 1.0f, 1.0f, 1.0f)};

// A pool of particles that live long enough to be counted.
void BuildPool(FastParticleSystem& system, int pool) {
    // The old particles are removed and the system destroyed so that Create allocates a fresh pool
    // of the new size.
    system.RemoveAllParticles();
    system.Destroy();
    system.numParticles = pool;
    // A constant 10 s lifetime keeps every emitted particle alive for the whole test, so live
    // counts only grow.
    system.lifeTimeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(10.0f));
    system.Create(String(), String(), WHITE, 0.1f, 0.1f);
}

class FrameUpdateTest : public SlopeFixture {
protected:
    void SetUp() override {
        SlopeFixture::SetUp();
        // The static last state is shared across controllers, so it is reset before the ride
        // starts to keep the previous test from carrying over.
        SkiingCharacterController::lastState = SkiingBaseCharacter::STATE_NONE;
        StartRiding();
    }

    void SetState(SkiingBaseCharacter::State state) { controller->character->state = state; }

    // A frame update alone: the rider does not move, its effects run.
    void Frames(int count, float frameTime = 0.01f) {
        for (int i = 0; i < count; ++i) {
            controller->Update(frameTime);
        }
    }
};

// ---- collisions ----

struct CollisionCase {
    const char* name;
    // The move the rider wanted to make.
    Vector3 real;
    // The move left after the collision was resolved.
    Vector3 resolved;
    bool jumping;
    CompetitionType competition;
    bool crashes;
};

// The defaults: a crash from a wanted move of 0.04 on, when the move is stopped (0.001 or
// less) or cut by more than a factor 1.5; the collision damping is 0.98.
const CollisionCase COLLISIONS[] = {
    {"fast and stopped", Vector3(0.0f, 0.0f, -0.1f), Vector3(0.0f, 0.0f, -0.0005f), false, SKIING_SLALOM, true},
    {"fast and cut to a third", Vector3(0.0f, 0.0f, -0.09f), Vector3(0.0f, 0.0f, -0.03f), false, SKIING_SLALOM, true},
    {"fast and slowed a little", Vector3(0.0f, 0.0f, -0.09f), Vector3(0.0f, 0.0f, -0.07f), false, SKIING_SLALOM, false},
    {"slow and stopped", Vector3(0.0f, 0.0f, -0.03f), Vector3::ZERO, false, SKIING_SLALOM, false},
    {"slow and lifted", Vector3(0.0f, 0.0f, -0.01f), Vector3(0.0f, 0.002f, -0.01f), false, SKIING_SLALOM, true},
    {"slow in the air", Vector3(0.0f, 0.0f, -0.01f), Vector3(0.0f, 0.0f, -0.01f), true, SKIING_SLALOM, true},
    {"tube race, fast and stopped", Vector3(0.0f, 0.0f, -0.1f), Vector3::ZERO, false, SLEDDING_TOBOGGAN, false},
    {"tube race, lifted", Vector3(0.0f, 0.0f, -0.01f), Vector3(0.0f, 0.5f, -0.01f), false, SLEDDING_TOBOGGAN, false},
};

// Worked from the defaults: 0.09 cut to 0.03 is a factor of 3, above 1.5, so it crashes, while
// 0.09 to 0.07 is about 1.29 and does not. A wanted move of 0.03 is below 0.04 and only damps. The
// slow cases crash when lifted or in the air, and the tube race crashes in none of its cases.
TEST_F(FrameUpdateTest, ACollisionCrashesAHardHitRiderAndOnlyDampsTheOthers) {
    for (const CollisionCase& c : COLLISIONS) {
        // Each case switches the event and starts a fresh ride so that no state from an earlier
        // case remains.
        SetEvent(c.competition == SLEDDING_TOBOGGAN ? DISCIPLINE_SLEDDING : DISCIPLINE_SKIING, c.competition);
        StartRiding();
        controller->isJumping = c.jumping;
        const Vector3 start = controller->position;
        // With a velocity of -0.1, damping leaves -0.098, while a crash keeps the velocity and
        // records the crash position.
        controller->velocity = Vector3(0.0f, 0.0f, -0.1f);
        controller->OnCollision(start, start + c.real, start + c.resolved);
        const bool crashed = controller->character->state == SkiingBaseCharacter::STATE_CRASH;
        EXPECT_EQ(crashed, c.crashes) << c.name;
        if (c.crashes) {
            EXPECT_EQ(controller->crashPosition, controller->position) << c.name;
            EXPECT_FLOAT_EQ(controller->velocity.z, -0.1f) << c.name;
        } else {
            EXPECT_FLOAT_EQ(controller->velocity.z, -0.1f * 0.98f) << c.name;
        }
    }
}

TEST_F(FrameUpdateTest, ACrashedRiderIgnoresCollisions) {
    // A wanted move of 0.1 resolved to no move at all crashes the rider first.
    controller->OnCollision(controller->position, controller->position + Vector3(0.0f, 0.0f, -0.1f),
                            controller->position);
    ASSERT_EQ(controller->character->state, SkiingBaseCharacter::STATE_CRASH);
    const Vector3 crashedAt = controller->crashPosition;
    controller->position += Vector3(0.0f, 0.0f, -1.0f);
    controller->velocity = Vector3(0.0f, 0.0f, -0.05f);
    controller->OnCollision(controller->position, controller->position + Vector3(0.0f, 0.0f, -0.1f),
                            controller->position);
    // The second collision moves neither the crash position nor the velocity.
    EXPECT_EQ(controller->crashPosition, crashedAt);
    EXPECT_FLOAT_EQ(controller->velocity.z, -0.05f);
}

// A collision crash lasts three seconds of frame updates; frames that do not come (a pause)
// do not count.
TEST_F(FrameUpdateTest, ACollisionCrashStandsTheRiderUpAfterThreeSecondsOfFrames) {
    controller->OnCollision(controller->position, controller->position + Vector3(0.0f, 0.0f, -0.1f),
                            controller->position);
    // At 0.01 s a frame, 299 frames are 2.99 s, still crashed; two more pass 3 s. The test steps
    // around the boundary to avoid float drift at exactly 300 frames.
    Frames(299);
    EXPECT_EQ(controller->character->state, SkiingBaseCharacter::STATE_CRASH);
    Frames(2);
    EXPECT_EQ(controller->character->state, SkiingBaseCharacter::STATE_STANDUP);
    // Standing up also stops the rider and clears the crash timer.
    EXPECT_EQ(controller->velocity, Vector3::ZERO);
    EXPECT_FLOAT_EQ(controller->crashTime, 0.0f);
}

// ---- magnet steering ----

// A straight magnet line down the fall line, xOffset units beside the rider's start.
class MagnetTest : public FrameUpdateTest {
protected:
    void SetUp() override {
        FrameUpdateTest::SetUp();
        controller->course = &course;
        course.magnetSpline = &magnet;
        // Magnet steering needs the controller to know the course and the course to hold a magnet
        // spline.
        controller->doMagnetSteering = true;
    }
    void TearDown() override {
        // Clears the controller's pointer to this fixture's course before the course member goes
        // away.
        controller->course = nullptr;
        FrameUpdateTest::TearDown();
    }
    void LayLine(const Vector3& from, const Vector3& to) {
        EditableSpline* const line = magnet.GetSpline();
        // A fresh spline counts its owner's position as a point before it has any.
        while (line->GetPointCount() < 2) {
            line->AddPoints(1);
        }
        line->SetPoint(0, from);
        line->SetPoint(1, to);
    }
    void LayBeside(float xOffset) {
        // Both ends follow the slope, y = GRADE * z, 190 units up and down from the start.
        LayLine(Vector3(xOffset, GRADE * 190.0f, 190.0f), Vector3(xOffset, -GRADE * 190.0f, -190.0f));
    }

    SkiingCourse course;
    EditableSplineElement magnet;
};

TEST_F(MagnetTest, TheAssistGrowsWithTheDistanceAndPointsToTheLinesSide) {
    struct Case {
        float offset;
        float assist;
    };
    // The rider faces -Z: a line at +X lies to its right, the negative side.
    const Case cases[] = {{0.5f, 0.0f}, {4.0f, -1.2f}, {6.0f, -1.8f}, {-4.0f, 1.2f}, {-6.0f, 1.8f}};
    for (const Case& c : cases) {
        LayBeside(c.offset);
        // A sentinel of 99 shows that the frame really wrote a new value.
        controller->steerAssistFactor = 99.0f;
        Frames(1);
        EXPECT_FLOAT_EQ(controller->steerAssistFactor, c.assist) << c.offset;
    }
}

TEST_F(MagnetTest, ALineStraightAheadGivesNoAssist) {
    const Vector3 at = controller->position;
    // The line starts 8 units ahead and runs straight on, so the rider is on its side of neither.
    LayLine(Vector3(at.x, at.y, at.z - 8.0f), Vector3(at.x, at.y, at.z - 30.0f));
    controller->steerAssistFactor = 99.0f;
    Frames(1);
    EXPECT_EQ(controller->steerAssistFactor, 0.0f);
}

TEST_F(MagnetTest, WithoutMagnetSteeringOrWithoutALineTheAssistKeepsItsValue) {
    LayBeside(6.0f);
    controller->doMagnetSteering = false;
    controller->steerAssistFactor = 0.5f;
    Frames(1);
    EXPECT_EQ(controller->steerAssistFactor, 0.5f);
    controller->doMagnetSteering = true;
    // With no spline, the frame leaves the assist alone, just as when steering is off.
    course.magnetSpline = nullptr;
    Frames(1);
    EXPECT_EQ(controller->steerAssistFactor, 0.5f);
}

// ---- ice, deep snow ----

TEST_F(FrameUpdateTest, LeavingAnIceBoxInTheAirKeepsTheFlagUntilTheLanding) {
    RaceModifyBox ice;
    ice.type = RaceModifyBox::TYPE_ICE;
    ice.factor = 0.3f;
    // A tall box, so the rider's height is well inside it.
    ice.boxExtend = Vector3(5.0f, 50.0f, 5.0f);
    ice.SetPosition(controller->position);
    controller->modifiers.push_back(&ice);
    Frames(1);
    ASSERT_TRUE(controller->isModifyIce);
    controller->isJumping = true;
    // Twenty units away lies outside the box, yet the flag stays while the rider is jumping.
    controller->position += Vector3(0.0f, 0.0f, -20.0f);
    Frames(1);
    EXPECT_TRUE(controller->isModifyIce);
    controller->isJumping = false;
    Frames(1);
    EXPECT_FALSE(controller->isModifyIce);
    // The box is a local whose address was stored, so it is removed before it goes out of scope.
    controller->modifiers.clear();
}

// ---- snow spray ----

TEST_F(FrameUpdateTest, TheSprayFollowsTheRiderAndShowsWithSpeed) {
    struct Case {
        float speed;
        float opacity;
    };
    // The opacity ramps linearly from 10 to 35: for 22.5, (22.5 - 10) / 25 = 0.5, clamped to 0
    // below and 1 above.
    const Case cases[] = {{5.0f, 0.0f}, {10.0f, 0.0f}, {22.5f, 0.5f}, {35.0f, 1.0f}, {50.0f, 1.0f}};
    controller->snowOffset = Vector3(0.0f, 0.5f, 1.0f);
    for (const Case& c : cases) {
        // Filling the smoother makes the smoothed speed equal the case speed at once.
        controller->speedSmoother.Fill(c.speed);
        Frames(1);
        EXPECT_FLOAT_EQ(controller->particleSystem->opacity, c.opacity) << c.speed;
    }
    // The offset is the rider's own: behind it (+Z when facing -Z) and above.
    const Vector3 expected = controller->position + Vector3(0.0f, 0.5f, 1.0f);
    EXPECT_NEAR((controller->particleSystem->position - expected).Length(), 0.0f, 1e-4f);
}

TEST_F(FrameUpdateTest, EachFrameOverTheIntervalSpraysThreeParticlesAtHalfTheSpeed) {
    FastParticleSystem& spray = *controller->particleSystem;
    BuildPool(spray, 64);
    spray.autoGenerateParticles = false;
    // The vector (0, 3, 4) has length 5 and only sets the direction; the speed comes from the
    // rider.
    spray.velocityEmitter.Set(VectorEmitterFactory::CreatePointEmitter(Vector3(0.0f, 3.0f, 4.0f)));
    // A rider speed of 20, of which the spray takes half.
    controller->speedSmoother.Fill(20.0f);
    // Within the interval nothing; a long frame sprays three, no more.
    Frames(1, 0.004f);
    EXPECT_EQ(spray.activeParticles, 0);
    Frames(1, 0.5f);
    EXPECT_EQ(spray.activeParticles, 3);
    Frames(1, 0.004f);
    EXPECT_EQ(spray.activeParticles, 3);
    // A positive timer marks a live particle.
    for (int i = 0; i < spray.numParticles; ++i) {
        const FastParticle& particle = *spray.GetParticle(i);
        if (particle.timer > 0.0f) {
            // Direction (0, 0.6, 0.8) at 10 units per second, before the next update moves it.
            EXPECT_NEAR(particle.velocityZ, 8.0f, 1e-4f);
        }
    }
}

TEST_F(FrameUpdateTest, AFullSprayPoolSpraysNothingMore) {
    FastParticleSystem& spray = *controller->particleSystem;
    BuildPool(spray, 2);
    spray.autoGenerateParticles = false;
    controller->speedSmoother.Fill(20.0f);
    // Three frames would spray more than two particles, but the pool stops at its size.
    Frames(3, 0.01f);
    EXPECT_EQ(spray.activeParticles, 2);
}

// ---- bursts ----

class BurstTest : public FrameUpdateTest {
protected:
    void SetUp() override {
        FrameUpdateTest::SetUp();
        // Each burst emits 100 particles a second for 0.1 s after it is armed.
        for (FastParticleSystem* burst : controller->hitParticleSystem) {
            BuildPool(*burst, 256);
            burst->emitterSpeed = 100.0f;
            burst->positionEmitterLifeTime = 0.1f;
        }
    }
    int Live(int system) const { return controller->hitParticleSystem[system]->activeParticles; }
    // Systems 0 to 3 are the crash bursts; system 4 is the landing burst, counted by itself.
    int LiveCrashBursts() const { return Live(0) + Live(1) + Live(2) + Live(3); }
};

TEST_F(BurstTest, TheCrashBurstsFireOncePerCrash) {
    // Ten frames of plain driving fire no burst at all.
    Frames(10);
    EXPECT_EQ(LiveCrashBursts() + Live(4), 0);
    SetState(SkiingBaseCharacter::STATE_CRASH);
    Frames(50);
    const int first = LiveCrashBursts();
    EXPECT_GT(Live(0), 5);
    // The first and fourth crash bursts emit alike.
    EXPECT_EQ(Live(0), Live(3));
    EXPECT_EQ(Live(4), 0);
    // Nothing more while the crash lasts.
    Frames(50);
    EXPECT_EQ(LiveCrashBursts(), first);
    // A second crash fires again.
    SetState(SkiingBaseCharacter::STATE_DRIVE);
    // One frame in the drive state lets the update see the crash end, so the next crash counts as
    // a new one.
    Frames(1);
    SetState(SkiingBaseCharacter::STATE_CRASH);
    Frames(50);
    EXPECT_GT(LiveCrashBursts(), first);
    EXPECT_EQ(Live(4), 0);
}

TEST_F(BurstTest, TheLandingBurstFiresOnEveryLanding) {
    int live = 0;
    for (int landing = 0; landing < 2; ++landing) {
        SetState(SkiingBaseCharacter::STATE_JUMP);
        Frames(1);
        SetState(SkiingBaseCharacter::STATE_LANDING);
        // Fifty frames are 0.5 s, well past the burst's 0.1 s of emission.
        Frames(50);
        EXPECT_GT(Live(4), live) << landing;
        live = Live(4);
        Frames(20);
        // Twenty more frames add nothing: this landing's emission is over and the 10 s particles
        // are still alive.
        EXPECT_EQ(Live(4), live) << landing;
    }
    EXPECT_EQ(LiveCrashBursts(), 0);
}

// ---- crash stars ----

TEST_F(FrameUpdateTest, CrashStarsStartWithTheCrashAndStopWhenItEnds) {
    CrashStarFx& stars = *controller->crashStarFx;
    // Four stars living 0.5 s each, created and then disabled until a crash.
    stars.numParticles = 4;
    stars.lifeTimeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(0.5f));
    stars.sizeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(0.1f));
    stars.frequencyEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(1.0f));
    stars.Create(String(), WHITE, 0.1f, 0.1f);
    stars.isEnabled = false;
    controller->character->useBiasMatrix = true;
    controller->character->depthBias = 0.25f;
    Frames(1);
    EXPECT_FALSE(stars.isEnabled);
    SetState(SkiingBaseCharacter::STATE_CRASH);
    Frames(1);
    EXPECT_TRUE(stars.isEnabled);
    // All four stars start at once on the crash and take the character's depth bias.
    EXPECT_EQ(stars.AliveCount(), 4);
    EXPECT_FLOAT_EQ(stars.depthBias, 0.25f);
    // They live their life once: not started again while the crash lasts.
    Frames(60);
    EXPECT_EQ(stars.AliveCount(), 0);
    SetState(SkiingBaseCharacter::STATE_STANDUP);
    Frames(1);
    EXPECT_FALSE(stars.isEnabled);
    // Without the bias matrix the stars get none.
    controller->character->useBiasMatrix = false;
    SetState(SkiingBaseCharacter::STATE_CRASH);
    Frames(1);
    EXPECT_EQ(stars.AliveCount(), 4);
    // The stars start again on the new crash, now with no depth bias.
    EXPECT_FLOAT_EQ(stars.depthBias, 0.0f);
}

// ---- shadow ----

TEST_F(FrameUpdateTest, TheShadowLiesOnTheSlopeUnderTheRider) {
    CharacterShadow& shadow = *controller->shadow;
    // Raised 2 units, so the shadow must be projected down onto the slope rather than placed at
    // the rider's height.
    controller->position.y += 2.0f;
    Frames(1);
    Vector3 centre = Vector3::ZERO;
    for (const Vector3& corner : shadow.mainBlob.quad) {
        // Each corner lies on the slope plane y = GRADE * z, and the average of the four corners
        // is the quad's centre.
        EXPECT_NEAR(corner.y, GRADE * corner.z, 1e-3f);
        centre += corner * 0.25f;
    }
    EXPECT_NEAR(centre.x, controller->position.x, 1e-3f);
    EXPECT_NEAR(centre.z, controller->position.z, 1e-3f);
    EXPECT_TRUE(shadow.leftBlobEnabled);
    EXPECT_TRUE(shadow.rightBlobEnabled);
}

// ---- start ----

TEST_F(FrameUpdateTest, TheStartHoldsThePhysicsBackOnlyWhileTheRiderStarts) {
    SetState(SkiingBaseCharacter::STATE_START);
    Frames(1);
    // The physics is held fully back during the start and not at all once driving.
    EXPECT_EQ(controller->vdaPhysicsMixValue, 1.0f);
    SetState(SkiingBaseCharacter::STATE_DRIVE);
    Frames(1);
    EXPECT_EQ(controller->vdaPhysicsMixValue, 0.0f);
}

TEST(StartMixTest, TheStartAnimationHandsTheMotionOverLinearlyAfterItsSyncPoint) {
    struct Case {
        float untilSync;
        float syncTime;
        float totalTime;
        float mix;
    };
    // The sync point at 1.0 s of a 3.0 s animation: two seconds of hand-over.
    const Case cases[] = {
        {0.5f, 1.0f, 3.0f, 1.0f},  {0.0f, 1.0f, 3.0f, 1.0f},  {-0.5f, 1.0f, 3.0f, 0.75f},
        {-1.0f, 1.0f, 3.0f, 0.5f}, {-2.0f, 1.0f, 3.0f, 0.0f}, {-3.0f, 1.0f, 3.0f, 0.0f},
        // No time left after the sync point: the physics takes over at once.
        {-0.1f, 3.0f, 3.0f, 0.0f}, {-0.1f, 4.0f, 3.0f, 0.0f},
    };
    // Before or at the sync point the mix is 1; after it, it falls by the time past the sync point
    // over the time left. For example, -0.5 / (3 - 1) gives 1 - 0.25 = 0.75, and the mix stays at
    // 0 from -2 on. With no time left after the sync point, the mix is 0 at once.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SkiingCharacterController::StartMixValue(c.untilSync, c.syncTime, c.totalTime), c.mix)
            << c.untilSync << " " << c.syncTime;
    }
}

}  // namespace
