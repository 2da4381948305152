/*
 * Checks how a slope rider's trail-effects object turns the rider's bones, state and speed into
 * trail rings, carving marks, spray and speed lines, using a rider whose bones the test places by
 * hand. The fixture builds a controller and a trails object for a discipline and competition, sets
 * the trail's foot rectangle and places every bone the trails read. Each test then calls Update
 * one 0.02 s frame at a time and reads back what was fed to the trail, carving and speed-line
 * effects. Ride must have run before Rider() or Frame(), since both dereference the controller and
 * trails it creates.
 */
#include "Game/Disciplines/Skiing/SkiingTrails.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Game/VisualFx/CarvingFx.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Library/Debug/Debug.h"
#include "Library/Main/Cast.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Game/VisualFx/HeadlessRendererTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A rider whose bones stand where the test puts them, each with its own translation and no
// turn; bones it was not given are missing.
class BoneRider : public SkiingBaseCharacter {
public:
    ~BoneRider() override = default;
    // Searches the bones in order of insertion and takes the first whose name matches; an unknown
    // name returns false and leaves out untouched, which is how a missing bone is produced.
    bool FindBoneMatrix(const char* boneName, Matrix4& out) const override {
        for (const Bone& bone : bones) {
            if (std::strcmp(bone.name, boneName) == 0) {
                out = bone.matrix;
                return true;
            }
        }
        return false;
    }
    // Moves a bone that is already there instead of adding a second one, so Ride and the tests can
    // place the same bone again and again without the list growing.
    void Put(const char* name, const Vector3& at) {
        for (Bone& bone : bones) {
            if (std::strcmp(bone.name, name) == 0) {
                bone.matrix = Matrix4::CreateTranslation(at);
                return;
            }
        }
        bones.push_back({name, Matrix4::CreateTranslation(at)});
    }
    void Clear() { bones.clear(); }

private:
    // Stores the name pointer, not its characters, so the string passed to Put must live as long
    // as the rider.
    struct Bone {
        const char* name;
        Matrix4 matrix;
    };
    std::vector<Bone> bones;
};

// Makes the logic hand out BoneRider characters; Rider() casts the controller's character to
// BoneRider and relies on it being built through this CreateCharacter.
class BoneRiderLogic : public BaseLogic {
public:
    BoneRiderLogic() : BaseLogic(nullptr) {}
    SkiingBaseCharacter* CreateCharacter() override { return new BoneRider(); }
};

// Compares component by component within 1e-5, and tags each failure with the label so a case's
// several points can be told apart.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// A rider at the origin travelling down -z (its right is +x), riding, with the trail's foot
// rectangle 0.1 wide and 1.6 long; the bones stand where each competition's trail reads them.
class SkiingTrailsTest : public HeadlessRendererTest {
protected:
    // With these sizes the rectangle reaches 0.05 to each side of a bone and 0.8 along the travel:
    // right toes at x 0.15 give edges at 0.10 and 0.20 and ends at z -0.8 and 0.8.
    static constexpr float FOOT_WIDTH = 0.1f;
    static constexpr float FOOT_LENGTH = 1.6f;

    // When the base setup did not start the renderer, no controller or trails exist, which is why
    // every test checks started before anything else.
    void SetUp() override {
        HeadlessRendererTest::SetUp();
        if (!started) {
            return;
        }
        Ride(DISCIPLINE_SKIING, SKIING_SLALOM);
    }
    // Puts the earlier event back because SetCurrentEvent was given the address of this fixture's
    // own event member, which is destroyed with the fixture.
    void TearDown() override {
        trails.reset();
        controller.reset();
        EventLogic::Instance()->SetCurrentEvent(previousEvent);
        HeadlessRendererTest::TearDown();
    }

    // Tests call this again for each case, and each call replaces the controller and trails whole,
    // so nothing from an earlier case carries over except what the test sets again. The event is
    // made current before the controller and trails are built.
    void Ride(DisciplineType discipline, CompetitionType competition) {
        trails.reset();
        controller.reset();
        event = DisciplineEvent(discipline, competition, 1, "Slope");
        EventLogic::Instance()->SetCurrentEvent(&event);
        controller = std::make_unique<SkiingCharacterController>(&logic, &skiingSettings);
        // Velocity along -z matches the heading the tests assume, and the speed smoother is filled
        // with the same 10.
        controller->velocity = Vector3(0.0f, 0.0f, -10.0f);
        controller->speedSmoother.Fill(10.0f);
        Rider().state = SkiingBaseCharacter::STATE_DRIVE;
        trails = std::make_unique<SkiingTrails>(discipline, competition);
        TrailFx::TrailSettings settings;
        settings.size = Vector2(FOOT_WIDTH, FOOT_LENGTH);
        // A zero offset makes the trail edges sit exactly around the bones; the sled and tube
        // cases set their own offset later.
        settings.offset = Vector3(0.0f, 0.0f, 0.0f);
        trails->GetTrailFx().SetTrailSettings(settings);
        // Toes 0.15 to either side, the board 0.9 below the root, runner ends 0.5 behind at ±0.3
        // with their middles level with the root, and the centre 1 above.
        Rider().Put(SkiingTrails::RIGHT_TOES_BONE, Vector3(0.15f, 0.0f, 0.0f));
        Rider().Put(SkiingTrails::LEFT_TOES_BONE, Vector3(-0.15f, 0.0f, 0.0f));
        Rider().Put(SkiingTrails::BOARD_BONE, Vector3(0.0f, -0.9f, 0.0f));
        Rider().Put(SkiingTrails::LEFT_RUNNER_END_BONE, Vector3(-0.3f, 0.0f, 0.5f));
        Rider().Put(SkiingTrails::RIGHT_RUNNER_END_BONE, Vector3(0.3f, 0.0f, 0.5f));
        Rider().Put(SkiingTrails::LEFT_RUNNER_MIDDLE_BONE, Vector3(-0.3f, 0.0f, 0.0f));
        Rider().Put(SkiingTrails::RIGHT_RUNNER_MIDDLE_BONE, Vector3(0.3f, 0.0f, 0.0f));
        Rider().Put(SkiingTrails::CENTRE_BONE, Vector3(0.0f, 1.0f, 0.0f));
    }

    // Valid only because BoneRiderLogic creates the character.
    BoneRider& Rider() { return *static_cast<BoneRider*>(controller->character); }
    void Frame(bool touchesWall = false) { trails->Update(0.02f, *controller, touchesWall); }
    // For skis, ring 0 carries the right ski, ring 1 the left and ring 2 the merged trail, as the
    // ski test reads them; the other riders are read on ring 0.
    const TrailFx::TrailUpdateData& Fed(int ring) { return trails->GetTrailFx().updateData[ring]; }

    DisciplineEvent event;
    // Captured when the fixture is constructed, before SetUp's Ride makes the fixture's own event
    // current.
    DisciplineEvent* previousEvent = EventLogic::Instance()->GetCurrentEvent();
    BoneRiderLogic logic;
    SkiingSettings skiingSettings;
    std::unique_ptr<SkiingCharacterController> controller;
    std::unique_ptr<SkiingTrails> trails;
};

TEST_F(SkiingTrailsTest, EachCompetitionHasItsTrailTypeAndOnlySkisUseThreeRings) {
    if (!started) {
        return;
    }
    const struct {
        DisciplineType discipline;
        CompetitionType competition;
        TrailFx::TrailType type;
    } cases[] = {
        {DISCIPLINE_SKIING, SKIING_SLALOM, TrailFx::TRAILTYPE_SKI},
        {DISCIPLINE_SKIING, SKIING_DOWNHILL, TrailFx::TRAILTYPE_SKI},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_SLALOM, TrailFx::TRAILTYPE_BOARD},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_DOWNHILL, TrailFx::TRAILTYPE_BOARD},
        {DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, TrailFx::TRAILTYPE_SLED},
        {DISCIPLINE_SLEDDING, SLEDDING_TOBOGGAN, TrailFx::TRAILTYPE_TUBE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.competition);
        EXPECT_EQ(SkiingTrails::TrailTypeOf(c.discipline, c.competition), c.type);
        Ride(c.discipline, c.competition);
        // Every trail type must have storage in its first ring, while the third ring is expected
        // to have storage for the ski type alone.
        EXPECT_GT(trails->GetTrailFx().GetRing(0).size, 0u);
        const bool three = c.type == TrailFx::TRAILTYPE_SKI;
        EXPECT_EQ(trails->GetTrailFx().GetRing(2).size > 0u, three);
    }
}

// Right ski at +0.15, left ski placed by each case: apart, overlapping a little, overlapping
// beyond the merge limit; in the air and out of the riding states no trail at all.
TEST_F(SkiingTrailsTest, SkisLeaveTwoTrailsApartAndOneMergedTrailOverlapping) {
    if (!started) {
        return;
    }
    using S = SkiingBaseCharacter::State;
    // separate is the alpha expected on rings 0 and 1, and merged the alpha on ring 2.
    const struct {
        float leftX;
        bool jumping;
        S state;
        float separate;
        float merged;
    } cases[] = {
        {-0.15f, false, S::STATE_DRIVE, 1.0f, 0.0f},
        // The left ski's outer corner 0.05 past the right ski's inner one: not enough.
        {0.10f, false, S::STATE_DRIVE, 1.0f, 0.0f},
        {0.20f, false, S::STATE_DRIVE, 0.0f, 1.0f},
        {0.20f, false, S::STATE_START, 0.0f, 1.0f},
        {-0.15f, false, S::STATE_LANDING, 1.0f, 0.0f},
        {-0.15f, true, S::STATE_DRIVE, 0.0f, 0.0f},
        {0.20f, true, S::STATE_DRIVE, 0.0f, 0.0f},
        {-0.15f, false, S::STATE_CRASH, 0.0f, 0.0f},
        {-0.15f, false, S::STATE_JUMP, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftX << " jumping " << c.jumping << " state " << c.state);
        // Only the left toes move; the right toes stay at 0.15 from Ride. All cases run on one
        // ride in sequence, so each case sets the state and the jump flag again.
        Rider().Put(SkiingTrails::LEFT_TOES_BONE, Vector3(c.leftX, 0.0f, 0.0f));
        Rider().state = c.state;
        controller->isJumping = c.jumping;
        Frame();
        EXPECT_EQ(Fed(0).alpha, c.separate);
        EXPECT_EQ(Fed(1).alpha, c.separate);
        EXPECT_EQ(Fed(2).alpha, c.merged);
        // The merge is expected exactly when the left toes stand right of the right toes' 0.15:
        // 0.20 merges, 0.10 and -0.15 do not.
        EXPECT_EQ(trails->GetTrailFx().mergeTrail, c.leftX > 0.15f);
        // Each ski's trail runs across the ski's rear end or front end, from its left edge
        // to its right edge; the merged trail from the left ski's left edge to the right
        // ski's right edge.
        const float half = FOOT_WIDTH / 2.0f;
        // Position 0 and position 1 are opposite corners of the rectangle: 0.15 - 0.05 = 0.10 at z
        // -0.8, and 0.15 + 0.05 = 0.20 at z 0.8.
        ExpectNear(Fed(0).position0, Vector3(0.15f - half, 0.0f, -0.8f), "right ski, left edge");
        ExpectNear(Fed(0).position1, Vector3(0.15f + half, 0.0f, 0.8f), "right ski, right edge");
        ExpectNear(Fed(1).position0, Vector3(c.leftX - half, 0.0f, -0.8f), "left ski, left edge");
        ExpectNear(Fed(2).position0, Vector3(c.leftX - half, 0.0f, -0.8f), "merged, left edge");
        // With the left toes at 0.20 the merged span runs from 0.15 to 0.20; the positions are
        // checked even in cases whose alpha is 0.
        ExpectNear(Fed(2).position1, Vector3(0.15f + half, 0.0f, 0.8f), "merged, right edge");
    }
}

TEST_F(SkiingTrailsTest, TheOtherRidersTrailsFollowTheirBoardRunnersOrTube) {
    if (!started) {
        return;
    }
    using S = SkiingBaseCharacter::State;
    const struct {
        CompetitionType competition;
        S state;
        Vector3 p0;
        Vector3 p1;
        float alpha;
    } cases[] = {
        // The board's rectangle around its bone, edge to edge across the travel.
        {SNOWBOARDING_SLALOM, S::STATE_DRIVE, {-0.05f, -0.9f, -0.8f}, {0.05f, -0.9f, 0.8f}, 1.0f},
        {SNOWBOARDING_SLALOM, S::STATE_LANDING, {-0.05f, -0.9f, -0.8f}, {0.05f, -0.9f, 0.8f}, 1.0f},
        // The runners' ends moved along their bones by the offset's x and y (0.25, -0.5).
        {SLEDDING_OBSTACLE_RACE, S::STATE_DRIVE, {-0.05f, 0.0f, 0.5f}, {-0.2f, 0.0f, 0.5f}, 1.0f},
        {SLEDDING_OBSTACLE_RACE, S::STATE_START, {-0.05f, 0.0f, 0.5f}, {-0.2f, 0.0f, 0.5f}, 1.0f},
        // A landing sled leaves no trail.
        {SLEDDING_OBSTACLE_RACE, S::STATE_LANDING, {-0.05f, 0.0f, 0.5f}, {-0.2f, 0.0f, 0.5f}, 0.0f},
        // The tube's trail is the rider's own x axis, the width around the offset's x.
        {SLEDDING_TOBOGGAN, S::STATE_DRIVE, {0.2f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f}, 1.0f},
        {SLEDDING_TOBOGGAN, S::STATE_LANDING, {0.2f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.competition << " state " << c.state);
        Ride(DisciplineEvent::DiscplineOfCompetition(c.competition), c.competition);
        // Only the board case keeps the zero offset; every sled and tube case here gets the offset
        // (0.25, -0.5, 0).
        if (c.competition != SNOWBOARDING_SLALOM) {
            TrailFx::TrailSettings settings = trails->GetTrailFx().GetTrailSettings();
            settings.offset = Vector3(0.25f, -0.5f, 0.0f);
            trails->GetTrailFx().SetTrailSettings(settings);
        }
        Rider().state = c.state;
        Frame();
        ExpectNear(Fed(0).position0, c.p0, "first edge");
        ExpectNear(Fed(0).position1, c.p1, "second edge");
        EXPECT_EQ(Fed(0).alpha, c.alpha);
        // A second frame in the air must take the alpha to 0 whatever the state of the first frame
        // was.
        controller->isJumping = true;
        Frame();
        EXPECT_EQ(Fed(0).alpha, 0.0f) << "in the air";
    }
}

// The trail keeps the frames it was fed in a ring: it fills up to its length, then the
// newest frame takes the oldest one's place; a new run starts it empty.
TEST_F(SkiingTrailsTest, TheTrailFillsItsRingRecyclesTheOldestAndEmptiesForANewRun) {
    if (!started) {
        return;
    }
    // A reference into the trail's own ring, so the checks below see it change as frames are fed.
    const TrailFx::TrailRingBuffer& ring = trails->GetTrailFx().GetRing(0);
    const unsigned int length = ring.size;
    ASSERT_GE(length, 2u);
    for (unsigned int i = 0; i < length + 3; ++i) {
        // Each frame moves the right toes one unit further down -z, so the z in a slot tells which
        // frame wrote it.
        Rider().Put(SkiingTrails::RIGHT_TOES_BONE, Vector3(0.15f, 0.0f, -static_cast<float>(i)));
        // The rider leaves the snow for the last frame.
        controller->isJumping = i == length + 2;
        Frame();
        // The count climbs one per frame until it reaches the ring's length and then stays there
        // while the oldest slots are overwritten.
        EXPECT_EQ(ring.itemCount, std::min(i + 1, length));
    }
    const TrailFx::TrailVertex& newest = ring.buffer[ring.endIndex];
    // The last frame is i = length + 2 and its front edge lies 0.8 further on: with a length of 4
    // that is z -6.8.
    EXPECT_NEAR(newest.vertices[0].z, -static_cast<float>(length + 2) - 0.8f, 1e-5f);
    EXPECT_EQ(newest.alpha, 0.0f);
    // Adding length - 1 before the modulo steps back one slot without going negative: an endIndex
    // of 0 gives length - 1.
    const TrailFx::TrailVertex& before = ring.buffer[(ring.endIndex + length - 1) % length];
    EXPECT_EQ(before.alpha, 1.0f);
    trails->Reset();
    EXPECT_EQ(ring.itemCount, 0u);
}

TEST_F(SkiingTrailsTest, TheTrailFollowsTheRiderAndItsSprayStopsAgainstAWall) {
    if (!started) {
        return;
    }
    // The rider is moved to (1, 2, 3); the trail effect's matrix must follow it, checked on its
    // height.
    controller->SetMatrix(Matrix4::CreateTranslation(1.0f, 2.0f, 3.0f));
    // Sliding sideways fast: the spray shows, unless the rider scrapes along a wall.
    controller->velocity = Vector3(40.0f, 0.0f, -40.0f);
    controller->speedSmoother.Fill(60.0f);
    Frame();
    EXPECT_EQ(trails->GetTrailFx().GetMatrix().GetTranslation().y, 2.0f);
    EXPECT_GT(trails->GetTrailFx().GetLeftSystem(0)->opacity, 0.0f);
    // Same slide, but touching a wall: the left spray of ring 0 must drop to zero opacity.
    Frame(true);
    EXPECT_EQ(trails->GetTrailFx().GetLeftSystem(0)->opacity, 0.0f);
    // A crash in the air must be passed on to the trail effect as both its crashing and its
    // jumping flags.
    Rider().state = SkiingBaseCharacter::STATE_CRASH;
    controller->isJumping = true;
    Frame();
    EXPECT_TRUE(trails->GetTrailFx().isCrashing);
    EXPECT_TRUE(trails->GetTrailFx().isJumping);
}

TEST_F(SkiingTrailsTest, TheSpeedLinesLookAtTheRidersCentreAndRunAtOneAndAHalfItsSpeed) {
    if (!started) {
        return;
    }
    // The rider stands at the origin with no turn, so the bone's own position is also where the
    // lines must look.
    Rider().Put(SkiingTrails::CENTRE_BONE, Vector3(0.5f, 1.2f, -2.0f));
    controller->speedSmoother.Fill(20.0f);
    Frame();
    ExpectNear(trails->GetSpeedLine().instances[0].lookAtPosition, Vector3(0.5f, 1.2f, -2.0f), "base lines");
    ExpectNear(trails->GetSpeedLine().instances[1].lookAtPosition, Vector3(0.5f, 1.2f, -2.0f), "boost lines");
    // A smoothed speed of 20 gives 30, one and a half times it.
    EXPECT_FLOAT_EQ(trails->GetSpeedLine().speed, 30.0f);
}

// The carving mark at the side of the lean: its points along the foot or runner, reaching
// out and up by the lean, as strong as the lean cubed at half speed or more.
TEST_F(SkiingTrailsTest, TheCarvingMarkLiesOnTheSideOfTheLeanAndGrowsWithIt) {
    if (!started) {
        return;
    }
    using S = SkiingBaseCharacter::State;
    const struct {
        CompetitionType competition;
        float lean;
        float speedFactor;
        S state;
        Vector3 p0;
        Vector3 p1;
        Vector3 direction;
        float alpha;
    } cases[] = {
        // Left ski at -0.15: x from -0.1 towards -0.2 by the lean; the rear point 0.1 forward.
        {SKIING_SLALOM, -1.0f, 0.5f, S::STATE_DRIVE, {-0.35f, 0, 0.5f}, {-0.35f, 0, 1.4f}, {-1, 0, -1}, 1.0f},
        {SKIING_SLALOM, 0.5f, 1.0f, S::STATE_DRIVE, {0.3f, 0, 0.5f}, {0.3f, 0, 1.45f}, {0.5f, 0.5f, -1}, 0.125f},
        {SKIING_SLALOM, 0.5f, 0.25f, S::STATE_LANDING, {0.3f, 0, 0.5f}, {0.3f, 0, 1.45f}, {0.5f, 0.5f, -1}, 0.0625f},
        {SKIING_SLALOM, 0.0f, 1.0f, S::STATE_DRIVE, {0.25f, 0, 0.5f}, {0.25f, 0, 1.5f}, {0, 1, -1}, 0.0f},
        // Skis do not carve at the start; the board does.
        {SKIING_SLALOM, 1.0f, 1.0f, S::STATE_START, {0.35f, 0, 0.5f}, {0.35f, 0, 1.4f}, {1, 0, -1}, 0.0f},
        {SNOWBOARDING_SLALOM, 1.0f, 1.0f, S::STATE_START, {0.5f, -0.9f, 0.1f}, {1.5f, -0.9f, 0.1f}, {1, 0, 1}, 1.0f},
        {SNOWBOARDING_SLALOM, -1.0f, 1.0f, S::STATE_DRIVE, {0.5f, -0.9f, -0.1f}, {1.5f, -0.9f, -0.1f}, {1, 0, -1}, 1.0f},
        // The sled's middle runner ends, outer point first on the left.
        {SLEDDING_OBSTACLE_RACE, -1.0f, 1.0f, S::STATE_DRIVE, {-0.1f, 0, 0}, {-0.2f, 0, 0}, {-1, 0, 1}, 1.0f},
        {SLEDDING_OBSTACLE_RACE, 1.0f, 1.0f, S::STATE_DRIVE, {0.4f, 0, 0}, {0.5f, 0, 0}, {1, 0, -1}, 1.0f},
        {SLEDDING_OBSTACLE_RACE, 1.0f, 1.0f, S::STATE_CRASH, {0.4f, 0, 0}, {0.5f, 0, 0}, {1, 0, -1}, 0.0f},
        // The tube carves in its own frame.
        {SLEDDING_TOBOGGAN, -1.0f, 1.0f, S::STATE_DRIVE, {0.1f, 0, 0.5f}, {0.2f, 0, 1.5f}, {1, 0, 1}, 1.0f},
        {SLEDDING_TOBOGGAN, 1.0f, 1.0f, S::STATE_DRIVE, {-0.1f, 0, 0.5f}, {-0.2f, 0, 1.5f}, {-1, 0, 1}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.competition << " lean " << c.lean << " state " << c.state);
        Ride(DisciplineEvent::DiscplineOfCompetition(c.competition), c.competition);
        CarvingFx& carving = trails->GetCarvingFx();
        // Set after Ride because Ride replaces the trails and with them this carving effect.
        carving.xOffset = Vector2(0.1f, 0.2f);
        carving.zOffset = Vector2(0.5f, 1.5f);
        carving.shearFactor = 1.0f;
        Rider().state = c.state;
        // The lean's sign picks the side: negative marks by the left ski or runner, positive by
        // the right, as the cases' x values show.
        Rider().currentLeanFactor = c.lean;
        Rider().currentSpeedFactor = c.speedFactor;
        Frame();
        Vector3 direction = c.direction;
        // The expected directions are written unscaled, for example (-1, 0, -1), and are
        // normalised before comparing.
        direction.Normalize();
        EXPECT_FALSE(carving.boostMode);
        ExpectNear(carving.pivotPoints[0], c.p0, "first point");
        ExpectNear(carving.pivotPoints[1], c.p1, "second point");
        ExpectNear(carving.fxDirection[0], direction, "direction");
        EXPECT_NEAR(carving.baseAlpha, c.alpha, 1e-6f);
        controller->isJumping = true;
        Frame();
        EXPECT_EQ(carving.baseAlpha, 0.0f) << "in the air";
    }
}

// Boosting, both edges carve at full strength with the boost lean, in the air as well.
TEST_F(SkiingTrailsTest, ABoostCarvesBothEdgesEvenInTheAir) {
    if (!started) {
        return;
    }
    const struct {
        CompetitionType competition;
        Vector3 p0, p1, p2, p3, d0, d1;
    } cases[] = {
        {SKIING_SLALOM, {-0.3f, 0, 0.5f}, {-0.3f, 0, 1.45f}, {0.3f, 0, 0.5f}, {0.3f, 0, 1.45f}, {-0.5f, 0.5f, -2},
         {0.5f, 0.5f, -2}},
        // The board's second edge stands out by the far offset.
        {SNOWBOARDING_SLALOM, {0.5f, -0.9f, 0.1f}, {1.5f, -0.9f, 0.1f}, {0.5f, -0.9f, -0.2f}, {1.5f, -0.9f, -0.2f},
         {2, 0.5f, 0.5f}, {2, 0.5f, -0.5f}},
        {SLEDDING_OBSTACLE_RACE, {-0.1f, 0, 0}, {-0.2f, 0, 0}, {0.4f, 0, 0}, {0.5f, 0, 0}, {-2, 0.5f, 0.5f},
         {2, -0.5f, -0.5f}},
        {SLEDDING_TOBOGGAN, {0.1f, 0, 0.5f}, {0.2f, 0, 1.5f}, {-0.1f, 0, 0.5f}, {-0.2f, 0, 1.5f}, {0.5f, 0.5f, 2},
         {-0.5f, 0.5f, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.competition);
        Ride(DisciplineEvent::DiscplineOfCompetition(c.competition), c.competition);
        CarvingFx& carving = trails->GetCarvingFx();
        carving.xOffset = Vector2(0.1f, 0.2f);
        carving.zOffset = Vector2(0.5f, 1.5f);
        // With boost both edges carve even with a lean of 0 and in the air; the directions lean by
        // the boost leaning of 0.5 and stretch by the boost shear of 2.
        carving.shearFactorBoost = 2.0f;
        carving.boostLeaning = 0.5f;
        controller->isBoosting = true;
        controller->isJumping = true;
        Rider().currentLeanFactor = 0.0f;
        Frame();
        Vector3 d0 = c.d0;
        d0.Normalize();
        Vector3 d1 = c.d1;
        d1.Normalize();
        EXPECT_TRUE(carving.boostMode);
        EXPECT_EQ(carving.baseAlpha, 1.0f);
        ExpectNear(carving.pivotPoints[0], c.p0, "p0");
        ExpectNear(carving.pivotPoints[1], c.p1, "p1");
        ExpectNear(carving.boostPivotPoints[0], c.p2, "p2");
        ExpectNear(carving.boostPivotPoints[1], c.p3, "p3");
        ExpectNear(carving.fxDirection[0], d0, "d0");
        ExpectNear(carving.fxDirection[1], d1, "d1");
    }
}

TEST_F(SkiingTrailsTest, AMissingBoneIsReportedOnceAndTheEffectsStayAtTheRider) {
    if (!started) {
        return;
    }
    Ride(DISCIPLINE_SNOWBOARDING, SNOWBOARDING_SLALOM);
    // Removes every bone, so each bone lookup fails from this frame on.
    Rider().Clear();
    controller->SetMatrix(Matrix4::CreateTranslation(4.0f, 0.0f, 0.0f));
    const int warnings = Debug::Instance()->GetWarningCount();
    Frame();
    Frame();
    // Two frames with the bones missing must raise the warning count by exactly one.
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
    // With no board bone the trail sits at the rider's own position x 4, so its left edge is 4 -
    // 0.05 = 3.95.
    ExpectNear(Fed(0).position0, Vector3(3.95f, 0.0f, -0.8f), "board's left edge at the rider");
}

TEST_F(SkiingTrailsTest, TheEffectsJoinTheCastUnderTheirNamesWithoutBeingHandedOver) {
    if (!started) {
        return;
    }
    Cast cast("Skiing", "", Cast::GROUP_GAMESTATE);
    // The members found must be the trails object's own effects, by address, not copies of them.
    trails->AddToCast(cast);
    ASSERT_NE(cast.FindMember("TrailFx", 0), nullptr);
    EXPECT_EQ(cast.FindMember("TrailFx", 0)->object, &trails->GetTrailFx());
    ASSERT_NE(cast.FindMember("SpeedLine", 0), nullptr);
    EXPECT_EQ(cast.FindMember("SpeedLine", 0)->object, &trails->GetSpeedLine());
    ASSERT_NE(cast.FindMember("CarvingFx", 0), nullptr);
    // The carving effect must be listed as not dynamic.
    EXPECT_FALSE(cast.FindMember("CarvingFx", 0)->dynamic);
    cast.Clear(false);
}

TEST_F(SkiingTrailsTest, ASteadyFrameAllocatesNothing) {
    if (!started) {
        return;
    }
    // Skis and board only; each discipline gets a fresh ride.
    for (DisciplineType discipline : {DISCIPLINE_SKIING, DISCIPLINE_SNOWBOARDING}) {
        Ride(discipline, discipline == DISCIPLINE_SKIING ? SKIING_SLALOM : SNOWBOARDING_SLALOM);
        Rider().currentLeanFactor = 0.7f;
        Rider().currentSpeedFactor = 0.7f;
        // Twenty warm-up frames first, so allocations made on the first frames are not counted.
        for (int i = 0; i < 20; ++i) {
            Frame();
        }
        const u64 before = GetHeapAllocationCount();
        for (int i = 0; i < 20; ++i) {
            // Switching boost on and off every frame also exercises the boost carving path without
            // allocating.
            controller->isBoosting = i % 2 == 0;
            Frame();
        }
        // The discipline is streamed so a failure names the discipline that allocated.
        EXPECT_EQ(GetHeapAllocationCount() - before, 0u) << discipline;
    }
}

}  // namespace
