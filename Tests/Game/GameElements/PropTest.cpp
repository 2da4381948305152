/*
 * Tests Prop's switching between near and far models by camera distance, where its collision box
 * sits and turns, how a prop with no model behaves, reading Prop and AnimatedProp entries from
 * level text, and AnimatedProp's noisy playback speed. CountingProp counts OnLodChange calls, so
 * the distance walk can check that a switch is reported only when the level really changes.
 */
#include "CourseElementTestSupport.h"

#include "Game/GameElements/AnimatedProp.h"
#include "Game/GameElements/Prop.h"
#include "Game/Physics/CollisionObject.h"
#include "Game/Physics/PhysicsUtil.h"
#include "Library/Math/Math.h"
#include "Library/Math/Quaternion.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cmath>

namespace {

// Counts the switches it is told about.
class CountingProp : public Prop {
public:
    // Each call adds one, so lodChanges counts the switches the prop has reported.
    void OnLodChange() override { ++lodChanges; }
    int lodChanges = 0;
};

// One step of the walk: the camera distance to apply and the level expected afterwards. Steps run
// in order and the prop keeps its level between them, so the result at a distance depends on the
// steps before it.
struct LodStep {
    float cameraDistance;
    Prop::Lod expected;
};

// The far model takes over beyond √(15² + 25) ≈ 15.81 and gives way again under 15.
const LodStep LOD_WALK[] = {
    {10.0f, Prop::LOD_NEAR}, {15.5f, Prop::LOD_NEAR}, {15.8f, Prop::LOD_NEAR}, {15.82f, Prop::LOD_FAR},
    {15.5f, Prop::LOD_FAR},  {15.0f, Prop::LOD_FAR},  {14.99f, Prop::LOD_NEAR}, {40.0f, Prop::LOD_FAR},
};

class PropTest : public ElementTestBase {};

TEST_F(PropTest, TheFarModelTakesOverBeyondTheBandAndGivesWayUnderTheDistance) {
    CountingProp prop;
    prop.enableLod = true;
    prop.SetPosition(Vector3(5.0f, 2.0f, -3.0f));
    int expectedChanges = 0;
    Prop::Lod previous = Prop::LOD_NEAR;
    for (const LodStep& step : LOD_WALK) {
        SCOPED_TRACE(step.cameraDistance);
        // The camera is offset from the prop along Z only, so its distance equals cameraDistance
        // wherever the prop stands.
        prop.UpdateLod(prop.GetPosition() + Vector3(0.0f, 0.0f, step.cameraDistance));
        EXPECT_EQ(prop.GetLod(), step.expected);
        // A change is expected only where the expected level differs from the previous step. From
        // a near start, this walk counts three: at 15.82, at 14.99 and at 40.
        expectedChanges += step.expected != previous ? 1 : 0;
        previous = step.expected;
        EXPECT_EQ(prop.lodChanges, expectedChanges);
    }
}

// enableLod is left unset here. Neither a far camera nor a direct SetLod may leave the near model
// or report a change.
TEST_F(PropTest, WithoutDistanceSwitchingTheNearModelStaysWhateverTheDistance) {
    CountingProp prop;
    prop.UpdateLod(Vector3(1000.0f, 0.0f, 0.0f));
    prop.SetLod(Prop::LOD_FAR);
    EXPECT_EQ(prop.GetLod(), Prop::LOD_NEAR);
    EXPECT_EQ(prop.lodChanges, 0);
}

TEST_F(PropTest, TheCollisionBoxFollowsThePropsPlaceAndTurn) {
    Prop prop;
    prop.collisionMinVertex = Vector3(-1.0f, 0.0f, 0.0f);
    prop.collisionMaxVertex = Vector3(1.0f, 2.0f, 4.0f);
    // Rebuilding after setting the vertices makes the box use the new corners.
    prop.DestroyCollision();
    prop.CreateCollision();
    const Quaternion quarterTurn(Vector3::Y_AXIS, Math::PI / 2.0f);
    prop.SetRotation(quarterTurn);
    prop.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    // The box centre (0, 1, 2) of the prop's own space, turned and moved with the prop.
    const Vector3 expectedCentre = Vector3(10.0f, 0.0f, 0.0f) + quarterTurn * Vector3(0.0f, 1.0f, 2.0f);
    // Reads where the physics object actually sits, turned into a Matrix4 for comparison.
    const Matrix4 box = PhysicsUtil::TransformToMatrix(prop.GetCollisionBox()->GetBulletObject()->getWorldTransform());
    EXPECT_TRUE(NearVector(box.GetTranslation(), expectedCentre));
    // Matching directions show that the box turns with the prop as well as moving with it.
    EXPECT_TRUE(NearVector(box.GetDir(), prop.GetMatrix().GetDir()));
}

TEST_F(PropTest, AModellessPropStillHasItsBoxAndDrawsNothing) {
    Prop prop;
    EXPECT_EQ(prop.GetActiveModel(), nullptr);
    EXPECT_NE(prop.GetCollisionBox(), nullptr);
    // Update and Render must run without a model.
    prop.Update(0.1f);
    prop.Render();
}

TEST_F(PropTest, ALevelFileCreatesPropsByClassNameAndTheirScaleStaysOutOfTheMatrix) {
    const std::string text =
        LevelSettingsCast::Block("Prop", "Hut",
                                 "\"Position\" 1.0 2.0 3.0\n\"scale\" 2.5\n\"enable lod\" 1\n\"lod distance\" 20.0\n"
                                 "\"Collision Min Coords\" -2.0 0.0 -2.0\n\"Collision Max Coords\" 2.0 3.0 2.0\n") +
        LevelSettingsCast::Block("AnimatedProp", "Flag",
                                 "[Animation] \"Flag\"\n{\n\"AnimationTracker\" 3\n\"AnimationSpeed\" 0.5\n\"SpeedVariation\" 0.2\n}\n");
    LevelSettingsCast level(text);
    Prop* const hut = level.Find<Prop>("Hut");
    ASSERT_NE(hut, nullptr);
    EXPECT_TRUE(NearVector(hut->GetPosition(), Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_FLOAT_EQ(hut->scale, 2.5f);
    EXPECT_TRUE(hut->enableLod);
    EXPECT_FLOAT_EQ(hut->lodDistance, 20.0f);
    // The read scale is kept in the scale field but stays out of GetScale and the matrix, which
    // both remain one.
    EXPECT_TRUE(NearVector(hut->GetScale(), Vector3::ONE));
    EXPECT_TRUE(NearVector(hut->GetMatrix().GetScale(), Vector3::ONE));
    // Position (1, 2, 3) plus the unscaled box centre (0, 1.5, 0), halfway between the min and max
    // corners, gives (1, 3.5, 3).
    EXPECT_TRUE(NearVector(hut->GetCollisionCenter(), Vector3(1.0f, 3.5f, 3.0f)));

    AnimatedProp* const flag = level.Find<AnimatedProp>("Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->animationId, 3);
    EXPECT_FLOAT_EQ(flag->speed, 0.5f);
    EXPECT_FLOAT_EQ(flag->variation, 0.2f);
    // Without a model there is no tracker to drive, whatever the file names.
    EXPECT_EQ(flag->GetDrivenTracker(), nullptr);
    flag->Update(1.0f);
}

TEST_F(PropTest, TheNoisySpeedNeverFallsBelowZero) {
    AnimatedProp prop;
    prop.speed = 0.0f;
    // With zero speed and a huge variation, any negative noise would push the result below zero.
    // The 64 counter values sample the noise at steps of 0.37.
    prop.variation = 1000.0f;
    for (int i = 0; i < 64; ++i) {
        prop.perlinCounter = 0.37f * static_cast<float>(i);
        EXPECT_GE(prop.NoisySpeed(), 0.0f);
    }
    // With no variation the noise drops out, and the speed comes back unchanged.
    prop.variation = 0.0f;
    prop.speed = 0.75f;
    EXPECT_FLOAT_EQ(prop.NoisySpeed(), 0.75f);
}

}  // namespace
