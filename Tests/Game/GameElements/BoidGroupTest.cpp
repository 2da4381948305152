#include "CourseElementTestSupport.h"

#include "Game/GameElements/Boid.h"
#include "Game/GameElements/BoidGroup.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Random.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int SEED = 4711;
constexpr float TOLERANCE = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
    EXPECT_NEAR(actual.z, expected.z, TOLERANCE);
}

bool Finite(const Matrix4& m) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (!std::isfinite(m[row][column])) {
                return false;
            }
        }
    }
    return true;
}

float Draw() {
    return float(Random::Int()) * Random::INV_RAND_MAX_FLOAT;
}

// Flocks of birds without model files (they fly unseen), drawing from a seeded sequence that
// goes back to its start afterwards.
class BoidGroupTest : public ElementTestBase {
protected:
    void SetUp() override {
        ElementTestBase::SetUp();
        Random::Seed(SEED);
    }
    void TearDown() override {
        Random::Seed(1);
        ElementTestBase::TearDown();
    }

    // A flock of count birds around the position, all pulls off unless a test turns them on.
    static void Prepare(BoidGroup& group, int count, const Vector3& where = Vector3::ZERO) {
        group.modelName = "";
        group.animationName = "";
        group.count = count;
        group.SetPosition(where);
        group.GROUP_TARGET_FACTOR = 0.0f;
        group.SWARM_TARGET_FACTOR = 0.0f;
        group.SWARM_DIRECTION_FACTOR = 0.0f;
        group.AVOIDANCE_FACTOR = 0.0f;
        group.ResetGroup();
    }

    // Puts bird i at the position, facing along +z, with the velocity.
    static void Place(BoidGroup& group, int i, const Vector3& where, const Vector3& velocity) {
        Boid& bird = *group.GetBoids()[size_t(i)];
        bird.SetMatrix(Matrix4::CreateTranslation(where));
        bird.velocity = velocity;
    }
};

// Seven draws per bird in order: the offset's x, y and z, the three angles, the tint.
TEST_F(BoidGroupTest, BirdsStartInAFlatBoxAroundTheGroupFromTheDrawsInOrder) {
    const Vector3 centre(100.0f, 50.0f, -30.0f);
    constexpr int COUNT = 6;
    std::vector<std::vector<float>> draws(COUNT);
    for (std::vector<float>& bird : draws) {
        for (int k = 0; k < 7; ++k) {
            bird.push_back(Draw());
        }
    }
    Random::Seed(SEED);
    BoidGroup group;
    group.modelName = "";
    group.animationName = "";
    group.count = COUNT;
    group.radius = 8;
    group.fromColor = Color(0.0f, 0.2f, 1.0f, 0.5f);
    group.toColor = Color(1.0f, 0.4f, 0.0f, 0.5f);
    group.SetPosition(centre);
    group.ResetGroup();
    ASSERT_EQ(group.GetBoids().size(), size_t(COUNT));
    for (int i = 0; i < COUNT; ++i) {
        SCOPED_TRACE(i);
        const std::vector<float>& d = draws[size_t(i)];
        const Boid& bird = *group.GetBoids()[size_t(i)];
        const Vector3 offset = bird.GetPosition() - centre;
        ExpectNear(offset, Vector3(16.0f * d[0] - 8.0f, (16.0f * d[1] - 8.0f) * 0.25f, 16.0f * d[2] - 8.0f));
        EXPECT_LE(std::fabs(offset.y), 2.0f);
        const Vector3 look = Matrix3::CreateRotation(Math::PI * d[3], d[4] - 0.5f, Math::PI * d[5]).GetLookVector();
        ExpectNear(bird.velocity, look);
        ExpectNear(bird.GetMatrix().GetRotation().GetLookVector(), look);
        EXPECT_NEAR(bird.color.red, d[6], TOLERANCE);
        EXPECT_NEAR(bird.color.green, 0.2f + 0.2f * d[6], TOLERANCE);
        EXPECT_NEAR(bird.color.blue, 1.0f - d[6], TOLERANCE);
        EXPECT_EQ(bird.color.alpha, 1.0f);
    }
}

// Alone, a bird feels only the pull to the group's position, swelling and ebbing with the
// time and its index, and its own heading.
TEST_F(BoidGroupTest, ALoneBirdIsPulledToTheGroupAndFliesOnAlongItsHeading) {
    BoidGroup group;
    Prepare(group, 1, Vector3(0.0f, 5.0f, 0.0f));
    group.GROUP_TARGET_FACTOR = 0.07f;
    group.SWARM_DIRECTION_FACTOR = 0.3f;
    group.SWARM_TARGET_FACTOR = 0.2f;
    const Vector3 start(10.0f, 5.0f, 0.0f);
    Place(group, 0, start, Vector3(0.0f, 0.0f, 1.0f));
    const float dt = 0.5f;
    group.Update(dt);
    const float wave = 1.0f + 0.25f * std::sin(0.5f * (0.0f + dt));
    const Vector3 pull = Vector3(-10.0f, 0.0f, 0.0f) * (0.07f * wave) + Vector3(0.0f, 0.0f, 1.0f) * 0.3f;
    const Vector3 velocity = Vector3(0.0f, 0.0f, 1.0f) + pull * dt;
    const Boid& bird = *group.GetBoids()[0];
    ExpectNear(bird.velocity, velocity);
    ExpectNear(bird.GetPosition(), start + velocity * dt);
    EXPECT_FLOAT_EQ(group.totalTime, dt);
    EXPECT_EQ(group.boundingSphere.radius, 20.0f);
}

struct LimitCase {
    const char* name;
    Vector3 velocity;
    Vector3 limited;
};

const LimitCase LIMIT_CASES[] = {
    {"within the limits", {0.0f, 0.5f, 3.0f}, {0.0f, 0.5f, 3.0f}},
    {"too fast", {10.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}},
    {"climbing too fast", {0.0f, 3.0f, 4.0f}, {0.0f, 1.0f, 4.0f}},
    {"diving too fast", {0.0f, -3.0f, 4.0f}, {0.0f, -1.0f, 4.0f}},
    {"climbing and too fast", {0.0f, 3.0f, 40.0f}, Vector3(0.0f, 1.0f, 40.0f) * (5.0f / std::sqrt(1601.0f))},
};

TEST_F(BoidGroupTest, TheClimbRateIsClampedFirstAndThenTheSpeedAlongTheSameDirection) {
    for (const LimitCase& c : LIMIT_CASES) {
        SCOPED_TRACE(c.name);
        BoidGroup group;
        Prepare(group, 1);
        Place(group, 0, Vector3(0.0f, 0.0f, 0.0f), c.velocity);
        group.Update(0.1f);
        const Boid& bird = *group.GetBoids()[0];
        ExpectNear(bird.velocity, c.limited);
        ExpectNear(bird.GetPosition(), c.limited * 0.1f);
        EXPECT_TRUE(Finite(bird.GetMatrix()));
    }
}

struct AvoidCase {
    const char* name;
    Vector3 other;
    float sideways;  // the bird's change of x speed per second
};

// The bird at the origin flies along +z as does the other; the avoided part of the offset
// is the one across the swarm's heading.
const AvoidCase AVOID_CASES[] = {
    {"ahead to the side", {1.0f, 0.0f, 1.0f}, -1.0f},
    {"ahead on the other side", {-1.0f, 0.0f, 2.0f}, 1.0f},
    {"behind", {1.0f, 0.0f, -1.0f}, 0.0f},
    {"ahead beyond the collision radius", {2.5f, 0.0f, 2.5f}, 0.0f},
    // 0.06 and 0.08 make a distance of exactly 0.1 in single precision.
    {"ahead exactly 0.1 away", {0.06f, 0.0f, 0.08f}, 0.0f},
    {"ahead just past 0.1 away", {0.06f, 0.0f, 0.09f}, -0.06f},
};

TEST_F(BoidGroupTest, ABirdAvoidsOnlyAnotherCloseAheadAndTheDistancesAreThoseOfTheStepsStart) {
    for (const AvoidCase& c : AVOID_CASES) {
        SCOPED_TRACE(c.name);
        BoidGroup group;
        Prepare(group, 2);
        group.AVOIDANCE_FACTOR = 1.0f;
        Place(group, 0, Vector3::ZERO, Vector3(0.0f, 0.0f, 1.0f));
        Place(group, 1, c.other, Vector3(0.0f, 0.0f, 1.0f));
        group.Update(0.5f);
        EXPECT_NEAR(group.GetBoids()[0]->velocity.x, 0.5f * c.sideways, TOLERANCE);
        EXPECT_FLOAT_EQ(group.GetDistance(0, 1), c.other.Length());
        EXPECT_FLOAT_EQ(group.GetDistance(1, 0), c.other.Length());
        EXPECT_EQ(group.GetDistance(1, 1), 0.0f);
        EXPECT_EQ(group.GetDistance(0, 2), 0.0f);
        EXPECT_EQ(group.GetDistance(-1, 0), 0.0f);
    }
}

// Each bird's pull to the group swells and ebbs a step apart from the one before it in the
// list, so the flock does not breathe in unison.
TEST_F(BoidGroupTest, ThePullToTheGroupWavesWithEachBirdsOwnPhase) {
    BoidGroup group;
    Prepare(group, 2);
    group.GROUP_TARGET_FACTOR = 0.07f;
    // Far apart beyond the swarm radius: each bird feels only the group's pull.
    Place(group, 0, Vector3(10.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
    Place(group, 1, Vector3(-10.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
    const float dt = 0.5f;
    group.Update(dt);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const float wave = 1.0f + 0.25f * std::sin(0.5f * (float(i) + dt));
        const float towardsGroup = 10.0f * 0.07f * wave * dt;
        EXPECT_NEAR(std::fabs(group.GetBoids()[size_t(i)]->velocity.x), towardsGroup, TOLERANCE);
    }
}

TEST_F(BoidGroupTest, AFlockAtItsFarLevelOfDetailStaysFrozen) {
    BoidGroup group;
    Prepare(group, 3);
    group.SWARM_DIRECTION_FACTOR = 0.3f;
    group.enableLod = true;
    group.SetLod(Prop::LOD_FAR);
    const Vector3 before = group.GetBoids()[0]->GetPosition();
    group.Update(0.5f);
    EXPECT_EQ(group.GetBoids()[0]->GetPosition(), before);
    EXPECT_EQ(group.totalTime, 0.0f);
    group.SetLod(Prop::LOD_NEAR);
    group.Update(0.5f);
    EXPECT_NE(group.GetBoids()[0]->GetPosition(), before);
}

// A bird flying straight up has no horizontal heading to turn to; it keeps its axes instead
// of taking NaN ones that would spread through its swarm's heading to every bird near it.
TEST_F(BoidGroupTest, ABirdFlyingStraightUpKeepsItsAxesAndItsSwarmStaysFinite) {
    BoidGroup group;
    Prepare(group, 2);
    Place(group, 0, Vector3::ZERO, Vector3(0.0f, 0.5f, 0.0f));
    Place(group, 1, Vector3(2.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
    for (int step = 0; step < 3; ++step) {
        group.Update(0.1f);
    }
    for (const Boid* bird : group.GetBoids()) {
        EXPECT_TRUE(Finite(bird->GetMatrix()));
    }
    EXPECT_GT(group.GetBoids()[0]->GetPosition().y, 0.0f);
}

// A swarm radius of zero or less from a file leaves every bird alone, not divided by zero.
TEST_F(BoidGroupTest, ASwarmRadiusOfNothingLeavesEachBirdToItself) {
    BoidGroup group;
    Prepare(group, 3);
    group.SWARM_RADIUS = 0.0f;
    group.SWARM_TARGET_FACTOR = 0.2f;
    group.SWARM_DIRECTION_FACTOR = 0.3f;
    Place(group, 0, Vector3::ZERO, Vector3(0.0f, 0.0f, 1.0f));
    group.Update(0.5f);
    ExpectNear(group.GetBoids()[0]->velocity, Vector3(0.0f, 0.0f, 1.0f + 0.5f * 0.3f));
    for (const Boid* bird : group.GetBoids()) {
        EXPECT_TRUE(Finite(bird->GetMatrix()));
    }
}

struct CountCase {
    const char* count;
    size_t birds;
    const char* flaps;
    int flapLimit;
};

const CountCase COUNT_CASES[] = {{"3", 3, "2", 2},
                                 {"-5", 0, "-1", 0},
                                 {"100000", size_t(BoidGroup::MAX_COUNT), "1000000", BoidGroup::MAX_COUNT}};

// Level files create flocks by class name around the position they give, in the box of the
// radius; a count or a flap limit outside what a flock can hold is bounded.
TEST_F(BoidGroupTest, ALevelFileCreatesAFlockAroundItsPositionWithABoundedCount) {
    for (const CountCase& c : COUNT_CASES) {
        SCOPED_TRACE(c.count);
        const LevelSettingsCast level(LevelSettingsCast::Block(
            "BoidGroup", "Flock",
            std::string("\"Count\" ") + c.count +
                "\n\"Model\" \"\"\n\"Animation\" \"\"\n\"Position\" 10 20 30\n\"Radius\" 4\n\"MAX_SPEED\" 2.5\n"
                "\"MAX_ANIMS\" " + c.flaps + "\n"));
        const BoidGroup* const group = level.Find<BoidGroup>("Flock");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetBoids().size(), c.birds);
        EXPECT_EQ(group->MAX_SPEED, 2.5f);
        EXPECT_EQ(group->MAX_ANIMS, c.flapLimit);
        EXPECT_EQ(group->GetPosition(), Vector3(10.0f, 20.0f, 30.0f));
        for (const Boid* bird : group->GetBoids()) {
            const Vector3 offset = bird->GetPosition() - Vector3(10.0f, 20.0f, 30.0f);
            EXPECT_LE(std::fabs(offset.x), 4.0f);
            EXPECT_LE(std::fabs(offset.y), 1.0f);
            EXPECT_LE(std::fabs(offset.z), 4.0f);
        }
    }
}

// Birds with a flying animation: a step sets at most the allowed number flapping, and as a
// flap loops for ever no further bird starts once that many flap.
class BoidFlappingTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        Put("common/Models/Rig.gr2", Write(GeometryOnly()));
        Put("wii/Animations/Turn.gr2", Write(AnimationOnly()));
        Random::Seed(SEED);
    }
    void TearDown() override {
        Random::Seed(1);
        GrannyFileSetup::TearDown();
    }

    static int Flapping(const BoidGroup& group) {
        int flapping = 0;
        for (const Boid* bird : group.GetBoids()) {
            flapping += bird->IsAnimating() ? 1 : 0;
        }
        return flapping;
    }
};

TEST_F(BoidFlappingTest, AFewBirdsAtATimeStartFlappingAndKeepFlapping) {
    for (int limit : {2, 4}) {
        SCOPED_TRACE(limit);
        BoidGroup group;
        group.modelName = "<CP>/Models/Rig.gr2";
        group.animationName = "<CP>/Animations/Turn.gr2";
        group.MAX_ANIMS = limit;
        group.ResetGroup();
        ASSERT_NE(group.GetBoids()[0]->model, nullptr);
        ASSERT_EQ(group.GetBoids()[0]->model->GetAnimationTrackerCount(), 1u);
        EXPECT_EQ(Flapping(group), 0);
        group.Update(0.1f);
        EXPECT_GE(Flapping(group), 1);
        EXPECT_LE(Flapping(group), limit);
        for (int step = 0; step < 40; ++step) {
            group.Update(0.1f);
        }
        EXPECT_EQ(Flapping(group), limit);
    }
}

// Every pick counts against the allowance, also one that falls on a bird already flapping or
// on the same bird twice: a step makes only as many attempts as the allowance leaves.
TEST_F(BoidFlappingTest, APickOfABirdAlreadyFlappingUsesUpAnAttempt) {
    constexpr int BIRDS = 3;
    BoidGroup group;
    group.modelName = "<CP>/Models/Rig.gr2";
    group.animationName = "<CP>/Animations/Turn.gr2";
    group.count = BIRDS;
    group.MAX_ANIMS = BIRDS;
    group.ResetGroup();
    // A seed whose picks for the step fall twice on one bird.
    int seed = 1;
    int distinct = BIRDS;
    for (; seed < 100 && distinct == BIRDS; ++seed) {
        Random::Seed(seed);
        std::vector<bool> picked(BIRDS, false);
        for (int attempt = 0; attempt < BIRDS; ++attempt) {
            picked[size_t(Random::Int(BIRDS))] = true;
        }
        distinct = int(std::count(picked.begin(), picked.end(), true));
    }
    ASSERT_LT(distinct, BIRDS);
    Random::Seed(seed - 1);
    group.Update(0.1f);
    EXPECT_EQ(Flapping(group), distinct);
}

}  // namespace
