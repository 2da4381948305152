/*
 * Tests the animation runtime against the two-bone file that KitFiles builds. It covers transform
 * algebra, curve sampling, control clock arithmetic, ease curves, weighted blending, root motion,
 * clock recentring and mesh skinning. The fixture loads the file, takes its first model and
 * animation, and makes a ModelInstance of the model. Each test attaches Controls to that instance,
 * sets the instance clock, samples a LocalPose and builds a WorldPose from it. Every expected
 * number is worked out by hand from the file's known motion: the root slides along x from 0 to 2
 * over one second, and the arm turns about z from 0 to 90 degrees.
 */
#include "Library/GrannyKit/Control.h"
#include "Library/GrannyKit/CurveSampler.h"
#include "Library/GrannyKit/EaseCurve.h"
#include "Library/GrannyKit/KitTransform.h"
#include "Library/GrannyKit/LocalPose.h"
#include "Library/GrannyKit/MeshBinding.h"
#include "Library/GrannyKit/MeshDeformer.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Library/GrannyKit/WorldPose.h"
#include "Tests/Library/GrannyKit/KitFiles.h"

#include <gtest/gtest.h>

namespace {

class KitAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        loaded = KitFiles::Load(KitFiles::TwoBoneFile());
        // A fatal failure in SetUp stops the test body from running, so no test reads Models or
        // Animations through a null info.
        ASSERT_NE(loaded->info, nullptr);
        model = loaded->info->Models.Items[0];
        animation = loaded->info->Animations.Items[0];
        instance = std::make_unique<ModelInstance>(model);
    }
    // Assumes the instance always has a skeleton; the result is dereferenced without a check.
    const Gr2Skeleton& Skeleton() const { return *instance->GetSkeleton(); }
    // The pose at the instance's current clock, and the world pose built from it.
    void Pose(LocalPose& pose, WorldPose& world) const {
        // SampleAnimations blends the instance's controls at its current clock into pose; Build
        // then chains each bone under its parent to get world matrices.
        instance->SampleAnimations(pose);
        world.Build(Skeleton(), pose);
    }

    // Members are destroyed in reverse order, so instance goes first, while the model data it was
    // made from is still held by loaded.
    std::unique_ptr<KitFiles::Loaded> loaded;
    const Gr2Model* model = nullptr;
    const Gr2Animation* animation = nullptr;
    std::unique_ptr<ModelInstance> instance;
};

// Maps p through m and checks each component to within 1e-4.
void ExpectPoint(const Matrix4& m, const Vector3& p, const Vector3& expected) {
    const Vector3 r = m * p;
    EXPECT_NEAR(r.x, expected.x, 1e-4f);
    EXPECT_NEAR(r.y, expected.y, 1e-4f);
    EXPECT_NEAR(r.z, expected.z, 1e-4f);
}

// Multiply(product, parent, child) must match child's matrix times parent's in Matrix4's operator*
// order. The inverse is then multiplied in place, with the output aliasing an input, and must come
// back to identity.
TEST(KitTransformMath, ProductAndInverseRoundTrip) {
    KitTransform parent;
    parent.position[0] = 3.0f;
    const std::vector<float> q = KitFiles::AboutZ(1.5707963f);
    std::copy(q.begin(), q.end(), parent.orientation);
    parent.scaleShear[0] = 2.0f;
    KitTransform child;
    child.position[1] = 1.0f;
    KitTransform product;
    KitTransform::Multiply(product, parent, child);
    Matrix4 pm, cm, m;
    parent.BuildComposite4x4(pm);
    child.BuildComposite4x4(cm);
    product.BuildComposite4x4(m);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(m.entry[i], (cm * pm).entry[i], 1e-5f) << i;
    }
    KitTransform inverse;
    KitTransform::BuildInverse(inverse, product);
    // The result argument is also the third input, so Multiply has to read both inputs before it
    // writes.
    KitTransform::Multiply(inverse, product, inverse);
    Matrix4 identity;
    inverse.BuildComposite4x4(identity);
    ExpectPoint(identity, Vector3(1, 2, 3), Vector3(1, 2, 3));
}

// Degree 0 holds the first knot until the next one, giving angle 0 at t 0.5. Degree 1 interpolates
// to 45 degrees. Past the last knot, t 2 gives the last value, 90 degrees.
TEST(KitCurves, DegreeZeroStepsAndHigherDegreesInterpolateNormalised) {
    for (int degree : {0, 1}) {
        auto loaded = KitFiles::Load(KitFiles::TwoBoneFile(degree));
        // Track 1 is the arm's, the second track TwoBoneFile writes.
        const Gr2TransformTrack arm = loaded->info->Animations.Items[0]->TrackGroups.Items[0]->TransformTracks.Items[1];
        float q[4];
        ASSERT_TRUE(CurveSampler::SampleOrientation(arm.OrientationCurve, 0.5f, q));
        // The rotation is about z only, so q is (0, 0, sin a/2, cos a/2), and the angle comes back
        // as 2 atan2(z, w).
        const float angle = 2.0f * std::atan2(q[2], q[3]);
        EXPECT_NEAR(angle, degree == 0 ? 0.0f : 0.7853982f, 1e-4f) << degree;
        // A plain half-way lerp of the 0 and 90 degree quaternions gives (0, 0, 0.354, 0.854), of
        // length 0.924. A length of 1 shows the sampler renormalises.
        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-5f);
        ASSERT_TRUE(CurveSampler::SampleOrientation(arm.OrientationCurve, 2.0f, q));
        EXPECT_NEAR(2.0f * std::atan2(q[2], q[3]), 1.5707963f, 1e-4f) << "after the last knot";
    }
}

TEST_F(KitAnimation, BoneMatricesMatchTheAnalyticPose) {
    // The fourth argument is false here, so the root's slide stays in the pose; the root-motion
    // tests pass true and see the root held still.
    Control control(instance.get(), animation, 0, false, nullptr);
    LocalPose pose(instance->GetBoneCount());
    WorldPose world(instance->GetBoneCount());
    // The control was made at model clock 0, so clock 0.5 puts it half-way through the animation.
    instance->SetClock(0.5f);
    Pose(pose, world);
    // Root slid to x 1; the arm turned 45 degrees about z at (1, 1, 0).
    ExpectPoint(world.GetWorld4x4(1), Vector3(0, 0, 0), Vector3(1, 1, 0));
    ExpectPoint(world.GetWorld4x4(1), Vector3(1, 0, 0), Vector3(1 + 0.7071068f, 1 + 0.7071068f, 0));
    // The bone without a track keeps its rest transform under its parent.
    ExpectPoint(world.GetWorld4x4(2), Vector3(0, 0, 0), Vector3(6, 0, 0));
}

// With speed -1 and raw clock 1 set at model clock 0, model clock 0.5 gives raw 1 - 0.5 = 0.5, the
// same pose as forward play at 0.5. At model clock 1.25 the raw clock would be -0.25, before loop
// 0 starts, so the control reports finished.
TEST_F(KitAnimation, ReverseStartsAtTheEnd) {
    Control control(instance.get(), animation, 0, false, nullptr);
    control.SetSpeed(-1.0f);
    control.SetLoopIndex(0);
    control.SetRawLocalClock(1.0f);
    LocalPose pose(instance->GetBoneCount());
    WorldPose world(instance->GetBoneCount());
    instance->SetClock(0.5f);
    Pose(pose, world);
    EXPECT_NEAR(control.GetRawLocalClock(), 0.5f, 1e-6f);
    ExpectPoint(world.GetWorld4x4(1), Vector3(1, 0, 0), Vector3(1 + 0.7071068f, 1 + 0.7071068f, 0));
    instance->SetClock(1.25f);
    EXPECT_TRUE(control.IsFinished());
}

// loopCount 0 is an endless loop. startRaw is set at model clock 0. raw, loopIndex, loopClock and
// finished are what the control reports once the model clock reaches modelClock.
struct ClockCase {
    const char* name;
    int loopCount;
    float speed;
    float startRaw;
    float modelClock;
    float raw;
    int loopIndex;
    float loopClock;
    bool finished;
};

TEST_F(KitAnimation, ControlClock) {
    // Worked cases on the one-second animation: raw 1.1 is loop 1 at 0.1. Reverse raw -0.1 is loop
    // -1 at 0.9. Reverse raw 0 counts as the end of loop -1. Two loops at raw 2.5 hold at loop 2,
    // clock 1. Speed 0 keeps raw 0.3 at any model clock. Raw exactly 1 with one loop is already
    // finished.
    const ClockCase cases[] = {
        {"looping playback wraps", 0, 1.0f, 0.0f, 1.1f, 1.1f, 1, 0.1f, false},
        {"reverse endless loop starts at index -1", 0, -1.0f, 0.0f, 0.0f, 0.0f, -1, 1.0f, false},
        {"reverse endless loop runs down the loop", 0, -1.0f, 0.0f, 0.1f, -0.1f, -1, 0.9f, false},
        {"finite playback holds its end", 2, 1.0f, 0.0f, 2.5f, 2.5f, 2, 1.0f, true},
        {"speed 0 stands still", 1, 0.0f, 0.3f, 5.0f, 0.3f, 0, 0.3f, false},
        {"exactly at the end is finished", 1, 1.0f, 0.0f, 1.0f, 1.0f, 1, 1.0f, true},
    };
    for (const ClockCase& c : cases) {
        // The instance is shared across cases, so its clock goes back to 0 before each control is
        // made.
        instance->SetClock(0.0f);
        Control control(instance.get(), animation, 0, false, nullptr);
        control.SetLoopCount(c.loopCount);
        control.SetSpeed(c.speed);
        control.SetRawLocalClock(c.startRaw);
        instance->SetClock(c.modelClock);
        EXPECT_NEAR(control.GetRawLocalClock(), c.raw, 1e-5f) << c.name;
        EXPECT_EQ(control.GetLoopIndex(), c.loopIndex) << c.name;
        EXPECT_NEAR(control.GetClampedLocalClock(), c.loopClock, 1e-5f) << c.name;
        EXPECT_EQ(control.IsFinished(), c.finished) << c.name;
        // A running control must have time left. Adding 1 for a finished one lets its zero
        // remaining time pass.
        EXPECT_GT(control.GetDurationLeft() + (c.finished ? 1.0f : 0.0f), 0.0f) << c.name;
    }
}

// Between times 2 and 4 the weight follows a Hermite curve through the four trailing values: 0
// before the start, 1 from the end on, 0.5 at the midpoint. With start equal to end, the weight
// switches from the first value to the last exactly at that time. It must not divide by the zero
// length and give NaN.
TEST(KitEase, HermiteBetweenTimesAndZeroLengthSwitchesAtOnce) {
    EaseCurve ease{true, 2.0f, 4.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_FLOAT_EQ(ease.WeightAt(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ease.WeightAt(3.0f), 0.5f);
    EXPECT_FLOAT_EQ(ease.WeightAt(5.0f), 1.0f);
    EaseCurve instant{true, 2.0f, 2.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(instant.WeightAt(1.999f), 1.0f);
    EXPECT_FLOAT_EQ(instant.WeightAt(2.0f), 0.0f);
    EXPECT_FALSE(std::isnan(instant.WeightAt(2.0f)));
}

TEST_F(KitAnimation, EaseInScalesTheControlWeightOverModelClock) {
    Control control(instance.get(), animation, 0, false, nullptr);
    control.SetWeight(0.8f);
    // A zero-length ease-in at model time 1, going from 0 to 1. At 0.5 the effective weight is 0.8
    // x 0 and at 1.0 it is 0.8 x 1.
    control.SetEaseInCurve(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    control.SetEaseIn(true);
    instance->SetClock(0.5f);
    EXPECT_FLOAT_EQ(control.GetEffectiveWeight(), 0.0f);
    instance->SetClock(1.0f);
    EXPECT_FLOAT_EQ(control.GetEffectiveWeight(), 0.8f);
}

// The blend divides by the sum of the weights, so a lone control's weight never scales its pose
// down.
TEST_F(KitAnimation, BlendIsNormalisedByTotalWeight) {
    Control half(instance.get(), animation, 0, false, nullptr);
    half.SetWeight(0.5f);
    LocalPose pose(instance->GetBoneCount());
    WorldPose world(instance->GetBoneCount());
    instance->SetClock(1.0f);
    Pose(pose, world);
    // One control of weight 0.5 alone gives its whole pose.
    EXPECT_NEAR(pose.GetTransform(0).position[0], 2.0f, 1e-5f);
    // A second one at clock 0 with weight 1.5: (2 x 0.5 + 0 x 1.5) / 2.
    Control other(instance.get(), animation, 0, false, nullptr);
    other.SetWeight(1.5f);
    other.SetRawLocalClock(-1.0f);
    Pose(pose, world);
    EXPECT_NEAR(pose.GetTransform(0).position[0], 0.5f, 1e-5f);
}

// At rest each bone's composite matrix maps points to themselves, so (0.5, 2, 0) comes back
// unchanged.
TEST_F(KitAnimation, InactiveControlsLeaveTheRestPose) {
    Control control(instance.get(), animation, 0, false, nullptr);
    control.SetActive(false);
    LocalPose pose(instance->GetBoneCount());
    WorldPose world(instance->GetBoneCount());
    instance->SetClock(0.5f);
    Pose(pose, world);
    ExpectPoint(world.GetComposite4x4(1), Vector3(0.5f, 2, 0), Vector3(0.5f, 2, 0));
}

// The control passes true for root motion and loops without end. Each 0.1 s step must move the
// model 0.2 along x, including the steps across the wraps at clocks 1 and 2 (frames 10 and 20).
TEST_F(KitAnimation, RootMotionAcrossALoopWrapNeverJumpsBack) {
    Control control(instance.get(), animation, 0, true, nullptr);
    control.SetLoopCount(0);
    const float step = 0.1f;
    for (int frame = 1; frame <= 25; ++frame) {
        instance->SetClock(step * static_cast<float>(frame));
        Matrix4 m;
        // The input matrix is identity each frame, so m's translation is just this step's motion.
        instance->UpdateModelMatrix(step, Matrix4(), m);
        EXPECT_NEAR(m.GetTranslation().x, 2.0f * step, 1e-4f) << "frame " << frame;
    }
    // The pose keeps the root where it is at clock 0: the motion goes to the model instead.
    LocalPose pose(instance->GetBoneCount());
    instance->SampleAnimations(pose);
    EXPECT_NEAR(pose.GetTransform(0).position[0], 0.0f, 1e-6f);
}

// Near 3600 a float's spacing is 2^-12, about 0.00024 s. RecenterAllClocks shifts every instance's
// clock, here 3600.5 to 0.5. The control's raw clock and its ease-out weight, half-way down from 1
// to 0, must stay put within 1e-3.
TEST_F(KitAnimation, RecentringMovesModelAndControlClocksTogether) {
    Control control(instance.get(), animation, 0, false, nullptr);
    control.SetLoopCount(0);
    control.SetEaseOutCurve(3600.0f, 3601.0f, 1.0f, 0.0f, 0.0f, 0.0f);
    control.SetEaseOut(true);
    instance->SetClock(3600.5f);
    const float raw = control.GetRawLocalClock();
    const float weight = control.GetEffectiveWeight();
    ModelInstance::RecenterAllClocks(-3600.0f);
    EXPECT_FLOAT_EQ(instance->GetClock(), 0.5f);
    EXPECT_NEAR(control.GetRawLocalClock(), raw, 1e-3f);
    EXPECT_NEAR(control.GetEffectiveWeight(), weight, 1e-3f);
}

TEST_F(KitAnimation, ModulationBlendsTheLayerByMaskedWeights) {
    LocalPose base(instance->GetBoneCount());
    LocalPose layer(instance->GetBoneCount());
    base.GetTransform(0).position[0] = 0.0f;
    layer.GetTransform(0).position[0] = 4.0f;
    // With no mask passed, bone 0 moves a quarter of the way from base to layer: 0 + 0.25 x (4 -
    // 0) = 1.
    LocalPose::ModulationComposite(base, 0.25f, 1.0f, nullptr, layer);
    EXPECT_FLOAT_EQ(base.GetTransform(0).position[0], 1.0f);
}

TEST_F(KitAnimation, SkinnedStripMatchesHandComputedPositions) {
    // Root motion is on, so the root stays at the origin and only the arm's 90 degree turn at
    // clock 1 moves vertices.
    Control control(instance.get(), animation, 0, true, nullptr);
    LocalPose pose(instance->GetBoneCount());
    WorldPose world(instance->GetBoneCount());
    instance->SetClock(1.0f);
    Pose(pose, world);
    const Gr2Mesh mesh = *model->MeshBindings.Items[0].Mesh;
    const MeshBinding binding(mesh, Skeleton());
    // The mesh names two bones, root and arm, so mesh bone 1 is the arm.
    ASSERT_EQ(binding.GetBoneCount(), 2);
    // The output layout is 3 + 3 + 2 floats, a 32-byte stride, ended by the empty definition.
    static const DataTypeDefinition output[] = {{Real32Member, "Position", nullptr, 3},
                                                {Real32Member, "Normal", nullptr, 3},
                                                {Real32Member, "TextureCoordinates0", nullptr, 2},
                                                {}};
    const MeshDeformer deformer(mesh.PrimaryVertexData->Vertices.Type, output);
    ASSERT_EQ(deformer.GetOutputStride(), 32);
    const int count = mesh.PrimaryVertexData->Vertices.Count;
    std::vector<float> out(static_cast<unsigned>(count) * 8);
    // Bone indices map mesh bones to skeleton bones, and the composite array is indexed by
    // skeleton bone.
    deformer.Deform(binding.GetBoneIndices(), binding.GetBoneCount(), world.GetComposite4x4Array(),
                    world.GetBoneCount(), count, mesh.PrimaryVertexData->Vertices.Items, out.data());
    // Vertex 5: (0.5, 2) on the arm alone, turned 90 degrees about the arm's joint at (0, 1).
    EXPECT_NEAR(out[5 * 8 + 0], -1.0f, 1e-4f);
    EXPECT_NEAR(out[5 * 8 + 1], 1.5f, 1e-4f);
    // Vertex 3: (0.5, 1), 128/255 on the root (unmoved) and 127/255 on the arm ((0, 1.5)).
    EXPECT_NEAR(out[3 * 8 + 0], 0.5f * 128.0f / 255.0f, 1e-4f);
    EXPECT_NEAR(out[3 * 8 + 1], 128.0f / 255.0f + 1.5f * 127.0f / 255.0f, 1e-4f);
    // Normals turn about z and stay (0, 0, 1); texture coordinates are copied.
    EXPECT_NEAR(out[5 * 8 + 5], 1.0f, 1e-5f);
    // Vertex 5 is side 1, row 2, so its texture coordinates are (1, 2).
    EXPECT_FLOAT_EQ(out[5 * 8 + 6], 1.0f);
    EXPECT_FLOAT_EQ(out[5 * 8 + 7], 2.0f);
}

}  // namespace
