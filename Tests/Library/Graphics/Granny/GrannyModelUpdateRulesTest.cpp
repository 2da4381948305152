#include "Library/GrannyKit/GrannyKit.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Math/Frustum.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The model flag that no caller of the engine clears yet; a model made this way can be switched
// off as a derived model of the game would.
class SwitchableModel : public GrannyModel {
public:
    explicit SwitchableModel(GrannyModelTemplate* modelTemplate)
        : GrannyModel(GrannyInstantiateModel(modelTemplate->GetGrannyModel()), modelTemplate) {}
    void Disable() { enabled = false; }
};

// When an animated model samples, skins and culls, and where its bones land in the world.
class GrannyModelUpdateRulesTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        PutRig();
        ASSERT_NE(granny->Load("<CP>/Models/Rig.gr2", nullptr, 0), nullptr);
        ASSERT_NE(granny->LoadAnimation("<CP>/Animations/Turn.gr2"), nullptr);
        model = std::make_unique<SwitchableModel>(granny->GetModelTemplate("rig"));
        model->SynchronizeAnimationTrackersWithModelTemplate();
        tracker = model->GetAnimationTracker("turn");
        ASSERT_NE(tracker, nullptr);
        mesh = model->GetGrannyMesh(0);
        ASSERT_NE(mesh, nullptr);
    }
    void TearDown() override {
        GrannyModel::SetActiveLevelFrustum(nullptr);
        model.reset();
        GrannyFileSetup::TearDown();
    }

    // Skins what the model has to skin now and tells whether the rig's mesh was skinned.
    bool MeshSkinned() {
        mesh->ComputeBoundingVolumes();
        model->DeformMeshes();
        return mesh->AreBoundingVolumesDirty();
    }
    static void ExpectPoint(const Matrix4& m, const Vector3& p, const Vector3& expected, const char* what) {
        const Vector3 r = m * p;
        EXPECT_NEAR(r.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(r.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(r.z, expected.z, 1e-4f) << what;
    }

    std::unique_ptr<SwitchableModel> model;
    AnimationTracker* tracker = nullptr;
    GrannyMesh* mesh = nullptr;
};

TEST_F(GrannyModelUpdateRulesTest, TheKitClockIsRecentredOnlyPastTheFullHour) {
    const unsigned int recentres = granny->GetRecentreCount();
    granny->Update(3600.0f);
    EXPECT_EQ(granny->GetRecentreCount(), recentres) << "exactly an hour";
    EXPECT_FLOAT_EQ(granny->GetAccumulatedClock(), 3600.0f);
    granny->Update(0.5f);
    EXPECT_EQ(granny->GetRecentreCount(), recentres + 1);
    EXPECT_FLOAT_EQ(granny->GetAccumulatedClock(), 0.5f);
}

TEST_F(GrannyModelUpdateRulesTest, ADisabledModelStandsStill) {
    tracker->StartForward();
    model->Disable();
    model->Update(0.5f);
    EXPECT_FLOAT_EQ(model->GetClock(), 0.0f);
    Matrix4 bone;
    model->GetPosedBoneMatrix(1, bone);
    ExpectPoint(bone, Vector3(1, 0, 0), Vector3(1, 1, 0), "the rest pose");
}

TEST_F(GrannyModelUpdateRulesTest, EachPoseIsSkinnedOnceAndOnlyForVisibleMeshes) {
    tracker->SetLoopCount(0);
    tracker->StartForward();
    model->Update(0.25f);
    EXPECT_TRUE(MeshSkinned());
    EXPECT_FALSE(MeshSkinned()) << "the same pose again";
    model->SetMeshVisible(0, false);
    model->Update(0.25f);
    EXPECT_FALSE(MeshSkinned()) << "a hidden mesh";
    model->SetMeshVisible(0, true);
    EXPECT_FALSE(MeshSkinned()) << "shown again, it waits for the next pose";
    model->Update(0.25f);
    EXPECT_TRUE(MeshSkinned());
}

// The default frustum is the cube from -1 to 1. The model stands twice its sphere's radius
// beyond the cube's face: only a sphere grown by the largest scale factor reaches in.
TEST_F(GrannyModelUpdateRulesTest, CullingGrowsTheSphereByTheLargestScaleFactor) {
    Frustum cube;
    cube.Normalize();
    GrannyModel::SetActiveLevelFrustum(&cube);
    const Sphere& sphere = model->GetBoundingSphere();
    ASSERT_GT(sphere.radius, 0.0f);
    model->SetMatrix(Matrix4::CreateTranslation(1.0f + 2.0f * sphere.radius - sphere.position.x, -sphere.position.y,
                                             -sphere.position.z));
    const struct {
        Vector3 scale;
        bool visible;
    } cases[] = {{Vector3(1, 1, 1), false}, {Vector3(3, 3, 3), true}, {Vector3(1, 3, 1), true}, {Vector3(0.5f, 1, 1), false}};
    for (const auto& c : cases) {
        model->SetScale(c.scale);
        model->Update(0.0f);
        EXPECT_EQ(model->IsVisible(), c.visible) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
}

// The arm turned a quarter about z carries its bone-space (1, 0, 0) to (0, 2, 0) in the model;
// the model turned a quarter about y and moved 10 along x puts that at (10, 2, 0), whatever its
// own scale.
TEST_F(GrannyModelUpdateRulesTest, WorldSpaceBonesArePosedFirstThenPlaced) {
    tracker->StartForward();
    model->Update(1.0f);
    model->SetMatrix(Matrix4::CreateRotationY(1.5707963f) * Matrix4::CreateTranslation(10.0f, 0.0f, 0.0f));
    for (const float scale : {1.0f, 2.0f}) {
        model->SetScale(Vector3(scale, scale, scale));
        Matrix4 bone;
        model->GetWorldSpaceBoneMatrix(1, bone);
        ExpectPoint(bone, Vector3(1, 0, 0), Vector3(10, 2, 0), scale == 1.0f ? "scale 1" : "scale 2");
    }
}

}  // namespace
