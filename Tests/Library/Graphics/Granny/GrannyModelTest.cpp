#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/Granny/AnimationLayer.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyAnimation.h"
#include "Library/Graphics/Granny/GrannyFile.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Library/Graphics/Material.h"
#include "Library/Math/Frustum.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class GrannyModelTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        PutRig();
        ASSERT_NE(granny->Load("<CP>/Models/Rig.gr2", nullptr, 0), nullptr);
        animationFile = granny->LoadAnimation("<CP>/Animations/Turn.gr2");
        ASSERT_NE(animationFile, nullptr);
        model.reset(granny->GetModelTemplate("rig")->InstantiateModel());
        model->SynchronizeAnimationTrackersWithModelTemplate();
        ASSERT_EQ(model->GetAnimationTrackerCount(), 1u);
        tracker = model->GetAnimationTracker("TURN");
        ASSERT_NE(tracker, nullptr);
    }
    void TearDown() override {
        model.reset();
        GrannyFileSetup::TearDown();
    }

    static void ExpectPoint(const Matrix4& m, const Vector3& p, const Vector3& expected, const char* what) {
        const Vector3 r = m * p;
        EXPECT_NEAR(r.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(r.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(r.z, expected.z, 1e-4f) << what;
    }
    Matrix4 Posed(int bone) const {
        Matrix4 m;
        model->GetPosedBoneMatrix(bone, m);
        return m;
    }

    GrannyFile* animationFile = nullptr;
    std::unique_ptr<GrannyModel> model;
    AnimationTracker* tracker = nullptr;
};

TEST_F(GrannyModelTest, TrackerForwardAndReverseGiveTheAnalyticPose) {
    // Trackers start inactive: the rest pose holds.
    model->Update(0.25f);
    EXPECT_FALSE(model->AreAnimationsActive());
    ExpectPoint(Posed(1), Vector3(1, 0, 0), Vector3(1, 1, 0), "rest");

    tracker->StartForward();
    EXPECT_TRUE(model->AreAnimationsActive());
    model->Update(0.5f);
    // Root motion is kept out of the pose: the arm turned 45 degrees at (0, 1, 0).
    ExpectPoint(Posed(1), Vector3(1, 0, 0), Vector3(0.7071068f, 1.7071068f, 0), "forward 0.5");
    model->Update(0.5f);
    ExpectPoint(Posed(1), Vector3(1, 0, 0), Vector3(0, 2, 0), "forward 1.0");
    EXPECT_TRUE(tracker->IsFinished());

    tracker->StartReverse();
    EXPECT_FLOAT_EQ(tracker->GetLocalClock(), 1.0f);
    model->Update(0.25f);
    const float angle = 1.5707963f * 0.75f;
    (void)angle;
    // Linear knots of the quaternion: at 0.75 the turn is 2 atan(0.75 sin45 / (0.25 + 0.75 cos45)).
    const float s = 0.75f * 0.7071068f;
    const float c = 0.25f + 0.75f * 0.7071068f;
    const float half = std::atan2(s, c);
    ExpectPoint(Posed(1), Vector3(1, 0, 0), Vector3(std::cos(2 * half), 1 + std::sin(2 * half), 0), "reverse 0.25");
}

// Before any pose the composite of a bone is the rest pose's: meshes stay where they were
// modelled, though the bone itself sits away from the origin.
TEST_F(GrannyModelTest, TheCompositeBeforeAnyPoseLeavesMeshesInPlace) {
    Matrix4 composite;
    model->GetCompositeBoneMatrix(1, composite);
    ExpectPoint(composite, Vector3(1, 0, 0), Vector3(1, 0, 0), "composite");
    ExpectPoint(Posed(1), Vector3(1, 0, 0), Vector3(1, 1, 0), "posed");
}

TEST_F(GrannyModelTest, SkinnedVerticesMatchHandComputedPositions) {
    GrannyMesh* mesh = model->GetGrannyMesh(0);
    ASSERT_NE(mesh, nullptr);
    tracker->StartForward();
    model->Update(1.0f);
    EXPECT_FALSE(model->IsDeformed());
    model->DeformMeshes();
    EXPECT_TRUE(model->IsDeformed());
    // Render layout: position, normal, texture coordinates (8 floats).
    const std::vector<unsigned char>& bytes = mesh->GetDeformedVertices();
    ASSERT_EQ(bytes.size(), 6u * 32u);
    const float* v = reinterpret_cast<const float*>(bytes.data());
    EXPECT_NEAR(v[5 * 8 + 0], -1.0f, 1e-4f);
    EXPECT_NEAR(v[5 * 8 + 1], 1.5f, 1e-4f);
    EXPECT_NEAR(v[3 * 8 + 0], 0.5f * 128.0f / 255.0f, 1e-4f);
    EXPECT_NEAR(v[3 * 8 + 1], 128.0f / 255.0f + 1.5f * 127.0f / 255.0f, 1e-4f);
    EXPECT_NEAR(v[0 * 8 + 0], -0.5f, 1e-4f);
}

// A mesh holds its vertices from the moment it is made: a model that first comes into view
// in a race frame fills no buffers there.
TEST_F(GrannyModelTest, AMeshHoldsItsVerticesBeforeItFirstDraws) {
    GrannyMesh* mesh = model->GetGrannyMesh(0);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->GetVertexUnit(), nullptr);
    const std::vector<unsigned char> vertices = mesh->GetDeformedVertices();
    EXPECT_EQ(vertices.size(), 6u * 32u);
}

// Skinning writes straight into the locked vertex unit, in its byte order: what skinning does
// not move (texture coordinates) reads back as the unit held it before, and the skinned normals
// read back as unit vectors.
TEST_F(GrannyModelTest, SkinningIntoTheVertexUnitKeepsItsByteOrder) {
    GrannyMesh* mesh = model->GetGrannyMesh(0);
    ASSERT_NE(mesh, nullptr);
    mesh->CheckVertexUnit();
    const std::vector<unsigned char> before = mesh->GetDeformedVertices();
    ASSERT_EQ(before.size(), 6u * 32u);
    tracker->StartForward();
    model->Update(0.5f);
    model->DeformMeshes();
    const std::vector<unsigned char> after = mesh->GetDeformedVertices();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t v = 0; v < 6; ++v) {
        float stored[8];
        float skinned[8];
        std::memcpy(stored, before.data() + v * 32, sizeof(stored));
        std::memcpy(skinned, after.data() + v * 32, sizeof(skinned));
        EXPECT_FLOAT_EQ(skinned[6], stored[6]) << v;
        EXPECT_FLOAT_EQ(skinned[7], stored[7]) << v;
        EXPECT_NEAR(skinned[3] * skinned[3] + skinned[4] * skinned[4] + skinned[5] * skinned[5], 1.0f, 1e-4f) << v;
    }
}

// A skinned mesh rewrites all its vertices every frame: it writes its two buffers in turn, so
// that a frame's skinning never waits for the draw of the frame before.
TEST_F(GrannyModelTest, ASkinnedMeshDeformsIntoItsTwoBuffersInTurn) {
    GrannyMesh* mesh = model->GetGrannyMesh(0);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->GetVertexUnit(), nullptr);
    tracker->StartForward();
    const void* buffers[3] = {};
    for (const void*& buffer : buffers) {
        model->Update(0.25f);
        model->DeformMeshes();
        buffer = mesh->GetVertexUnit()->GetHandleForBuffer(0);
    }
    EXPECT_NE(buffers[0], buffers[1]);
    EXPECT_EQ(buffers[0], buffers[2]);
}

TEST_F(GrannyModelTest, RootMotionOverALoopWrapKeepsGoingForward) {
    model->EnableVda(true);
    model->SetScale(Vector3(2, 2, 2));
    tracker->SetLoopCount(0);
    tracker->StartForward();
    for (int frame = 0; frame < 15; ++frame) {
        model->Update(0.1f);
        // The root slides 2 units per second; the model's scale doubles it.
        EXPECT_NEAR(model->GetVdaMotion().x, 0.4f, 1e-4f) << frame;
    }
}

TEST_F(GrannyModelTest, LayersBlendOverTheMainPoseAndDeltaLayersAddTheirChange) {
    AnimationLayer* layer = model->AddAnimationLayer(1.0f, 1.0f);
    EXPECT_EQ(model->GetAnimationLayer(1), layer);
    EXPECT_EQ(model->GetAnimationLayer(2), nullptr);
    AnimationTracker* layered = model->AddAnimationTracker(granny->GetModelTemplate("rig")->GetAnimation(0));
    layered->SetLayer(1);
    EXPECT_FALSE(layered->IsActive()) << "a rebuilt control starts inactive";

    // The main tracker at 0.5 (45 degrees); a full-weight plain layer at 1.0 replaces it.
    tracker->StartForward();
    EXPECT_FALSE(model->AreAnimationsActive(1));
    layered->Start(0.5f);
    EXPECT_TRUE(model->AreAnimationsActive(1));
    model->Update(0.5f);
    ExpectPoint(Posed(1), Vector3(1, 0, 0), Vector3(0, 2, 0), "plain layer");

    // As a delta layer it adds its change since clock 0 (45 degrees) to the main 45 degrees.
    layer->SetDelta(true);
    layered->SetLocalClock(0.5f);
    tracker->SetLocalClock(0.5f);
    model->Update(0.0f);
    ExpectPoint(Posed(1), Vector3(1, 0, 0), Vector3(0, 2, 0), "delta layer");

    // An inactive layer leaves the main pose alone.
    layered->Stop();
    model->Update(0.0f);
    ExpectPoint(Posed(1), Vector3(1, 0, 0), Vector3(0.7071068f, 1.7071068f, 0), "layer off");
}

// Layers run on the model's clock through idle frames: a layer tracker started together with a
// main one after a pause reads the same local time, whether its layer existed before the pause
// or was made after it.
TEST_F(GrannyModelTest, LayerTrackersStartedAfterIdleFramesRunOnTheModelsClock) {
    GrannyModelTemplate* rig = granny->GetModelTemplate("rig");
    for (const bool layerBeforeIdle : {true, false}) {
        std::unique_ptr<GrannyModel> idle(rig->InstantiateModel());
        AnimationTracker* main = idle->AddAnimationTracker(rig->GetAnimation(0));
        if (layerBeforeIdle) {
            idle->AddAnimationLayer(1.0f, 1.0f);
        }
        idle->Update(0.25f);
        if (!layerBeforeIdle) {
            idle->AddAnimationLayer(1.0f, 1.0f);
        }
        AnimationTracker* layered = idle->AddAnimationTracker(rig->GetAnimation(0));
        layered->SetLayer(1);
        main->StartForward();
        layered->StartForward();
        idle->Update(0.5f);
        EXPECT_NEAR(main->GetLocalClock(), 0.5f, 1e-4f) << "layer made before the idle frames: " << layerBeforeIdle;
        EXPECT_NEAR(layered->GetLocalClock(), 0.5f, 1e-4f) << "layer made before the idle frames: " << layerBeforeIdle;
    }
}

// A looping delta started late takes its first frame as the reference, not the frame its loop
// shows at model clock 0 (which would turn the added 45 degrees into minus 22.5).
TEST_F(GrannyModelTest, ALoopingDeltaStartedLateAddsItsChangeSinceItsFirstFrame) {
    AnimationLayer* layer = model->AddAnimationLayer(1.0f, 1.0f);
    layer->SetDelta(true);
    AnimationTracker* delta = model->AddAnimationTracker(granny->GetModelTemplate("rig")->GetAnimation(0));
    delta->SetLayer(1);
    delta->SetLoopCount(0);
    tracker->SetSpeed(0.0f);
    tracker->Start(0.0f);
    model->Update(0.25f);
    delta->StartForward();
    model->Update(0.5f);
    ExpectPoint(Posed(1), Vector3(1, 0, 0), Vector3(0.7071068f, 1.7071068f, 0), "rest plus 45 degrees");
    EXPECT_NEAR(delta->GetLocalClock(), 0.5f, 1e-4f) << "the reference leaves the clock where it was";
}

TEST_F(GrannyModelTest, RecentringAfterAnHourKeepsTheAnimationWhereItWas) {
    tracker->SetLoopCount(0);
    tracker->StartForward();
    model->Update(3600.25f);
    const float clock = tracker->GetLocalClock();
    granny->Update(3600.5f);
    EXPECT_FLOAT_EQ(granny->GetAccumulatedClock(), 0.5f);
    EXPECT_NEAR(model->GetClock(), 0.25f, 1e-3f);
    EXPECT_NEAR(tracker->GetLocalClock(), clock, 1e-3f);
    model->Update(0.25f);
    EXPECT_NEAR(tracker->GetLocalClock(), clock + 0.25f, 1e-3f);
}

TEST_F(GrannyModelTest, OpaqueMeshesDrawFirstAndAlphaMeshesLastInReverse) {
    GrannyModel* m = model.get();
    auto add = [&](bool alpha) {
        Mesh* mesh = new Mesh(nullptr, nullptr);
        Material* material = new Material();
        Texture* texture = TextureManager::Instance()->Create(2, 2, FORMAT_A8R8G8B8, 1);
        texture->SetUseAlpha(alpha);
        material->AddTexture(texture, false);
        mesh->AddBatch(nullptr, material);
        static_cast<Model*>(m)->AddMesh(mesh);
    };
    // Binding 0 is the rig's opaque body; then alpha, opaque, alpha.
    add(true);
    add(false);
    add(true);
    m->UpdateRenderOrder();
    EXPECT_EQ(m->GetRenderOrder(), (std::vector<int>{0, 2, 3, 1}));
}

// The default frustum is the cube from -1 to 1: a model placed far outside it is culled, and
// without a level (or with its culling off) every model is visible.
TEST_F(GrannyModelTest, ModelsCullAgainstTheActiveLevelsFrustumOnly) {
    Frustum cube;
    cube.Normalize();
    model->SetMatrix(Matrix4::CreateTranslation(50.0f, 0.0f, 0.0f));
    GrannyModel::SetActiveLevelFrustum(&cube);
    model->Update(0.0f);
    EXPECT_FALSE(model->IsVisible());
    model->SetFrustumCullingEnabled(false);
    model->Update(0.0f);
    EXPECT_TRUE(model->IsVisible());
    model->SetFrustumCullingEnabled(true);
    GrannyModel::SetActiveLevelFrustum(nullptr);
    model->Update(0.0f);
    EXPECT_TRUE(model->IsVisible());
}

// Every mesh of a template shares its batches, built once by the first mesh.
TEST_F(GrannyModelTest, MeshesShareTheTemplatesBatches) {
    GrannyMeshTemplate* meshTemplate = model->GetGrannyMesh(0)->GetMeshTemplate();
    ASSERT_NE(meshTemplate->GetBatch(0), nullptr);
    EXPECT_EQ(meshTemplate->GetBatch(1), nullptr);
    std::unique_ptr<GrannyMesh> second(meshTemplate->CreateGrannyMesh());
    EXPECT_EQ(second->GetBatchBag(0)->batch, meshTemplate->GetBatch(0));
    EXPECT_EQ(meshTemplate->GetIndexFormat(), ATTRIBUTETYPE_U16) << "the writer stores 16-bit indices";
}

TEST_F(GrannyModelTest, UnloadingTheAnimationFileShrinksTheTemplateList) {
    model.reset();
    EXPECT_TRUE(granny->Unload(animationFile));
    EXPECT_EQ(granny->GetModelTemplate("rig")->GetAnimationCount(), 0);
}

}  // namespace
