/*
 * Tests the model manager's load cache and the loaded model's triangle queries and rendering,
 * using sample files written to the test disc. Load reads a file once, returns the same model with
 * one more reference on later loads, and forgets the model once its last reference is removed;
 * Find also adds a reference. Each test removes the references it took. TearDown clears the render
 * queue, empties the manager and then tears down the texture setup.
 */
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/MeshAttributes.h"
#include "Library/Graphics/3d/MeshAttributesManager.h"
#include "Library/Graphics/3d/ModelAttributes.h"
#include "Library/Graphics/3d/ModelAttributesManager.h"
#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Graphics/ModelStreaming/StreamingModelManager.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Math/TriangleTreeCallback.h"
#include "Tests/Library/Graphics/ModelStreaming/GimgSamples.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace GimgSamples;

// Both files hold the same sample scene of three quads; only the version 2 file has triangle trees
// for its meshes.
constexpr const char* FILE_V1 = "levels/ground_v1.gimg";
constexpr const char* FILE_V2 = "levels/ground_v2.gimg";

class StreamingModelManagerTest : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        Put(FILE_V1, Write(1));
        Put(FILE_V2, Write(2));
    }

    void TearDown() override {
        RenderQueue::Instance()->Clear(0);
        models->Exit();
        TextureTestSetup::TearDown();
    }

    // The manager is one shared instance for every test here, which is why TearDown calls Exit on
    // it.
    StreamingModelManager* const models = StreamingModelManager::Instance();
};

TEST_F(StreamingModelManagerTest, LoadsAFileOnceAndFreesItWithTheLastReference) {
    StreamingModel* first = models->Load(FILE_V2, "tex/");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(RESOURCE_STATE_READY, first->GetState());
    EXPECT_EQ(1, first->GetReferenceCount());
    EXPECT_EQ(2u, first->GetChildren().size());
    // The second load does not read the file again: it is gone by then.
    std::filesystem::remove(disc.Root() / FILE_V2);
    StreamingModel* second = models->Load(FILE_V2, "tex/");
    EXPECT_EQ(first, second);
    EXPECT_EQ(2, first->GetReferenceCount());
    EXPECT_EQ(1, models->GetCount());

    second->RemoveReference();
    EXPECT_EQ(1, models->GetCount());
    first->RemoveReference();
    EXPECT_EQ(0, models->GetCount());
    // With the last reference gone the model is dropped, and the file was removed earlier, so a
    // new Load returns null.
    EXPECT_EQ(nullptr, models->Load(FILE_V2, "tex/"));
}

TEST_F(StreamingModelManagerTest, FindsLoadedModelsByNameWithAReference) {
    StreamingModel* model = models->Load(FILE_V1, "");
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(nullptr, models->Find(String("other")));
    EXPECT_EQ(model, models->Find(String(FILE_V1)));
    // One reference comes from Load and one from Find; both are removed below.
    EXPECT_EQ(2, model->GetReferenceCount());
    model->RemoveReference();
    model->RemoveReference();
}

TEST_F(StreamingModelManagerTest, AMissingOrDamagedFileGivesNoModel) {
    const int warnings = Warnings();
    EXPECT_EQ(nullptr, models->Load("levels/none.gimg", ""));
    // A missing file raises a warning, while a damaged one (here, missing its last byte) raises an
    // error; neither yields a model or stays registered.
    EXPECT_LT(warnings, Warnings());

    Bytes damaged = Write(2);
    damaged.resize(damaged.size() - 1);
    Put("levels/cut.gimg", damaged);
    const int errors = Errors();
    EXPECT_EQ(nullptr, models->Load("levels/cut.gimg", ""));
    EXPECT_LT(errors, Errors());
    EXPECT_EQ(0, models->GetCount());
}

TEST_F(StreamingModelManagerTest, UnloadingAModelItDoesNotKnowChangesNothing) {
    StreamingModel* loaded = models->Load(FILE_V1, "");
    ASSERT_NE(nullptr, loaded);
    // A container, even one that carries the loaded file's name.
    StreamingModel* container = new StreamingModel(String(FILE_V1), 0, nullptr, false);
    // Unloading a model the manager did not load leaves the registered model untouched, even
    // though it carries the same name.
    models->Unload(container);
    container->RemoveReference();
    EXPECT_EQ(1, models->GetCount());
    EXPECT_EQ(loaded, models->Find(String(FILE_V1)));
    loaded->RemoveReference();
    // One removal for the reference from Load and one for the reference from Find.
    loaded->RemoveReference();
}

TEST_F(StreamingModelManagerTest, ExitEmptiesTheManagerWhileTheModelsLiveOn) {
    StreamingModel* model = models->Load(FILE_V1, "");
    ASSERT_NE(nullptr, model);
    models->Exit();
    EXPECT_EQ(0, models->GetCount());
    EXPECT_EQ(nullptr, models->Find(String(FILE_V1)));
    // After Exit the manager no longer holds the model, so the test frees the model's data and
    // removes its reference itself.
    model->FreeData();
    model->RemoveReference();
}

// Counts the triangles a query hands over and where their first corners lie.
class CountingCallback : public TriangleTreeCallback {
public:
    bool ProcessTriangle(Vector3* v0, Vector3*, Vector3*) override {
        // All corners of a sample quad share the same y, so v0's y is the height of the quad the
        // triangle came from.
        heights.push_back(v0->y);
        return true;
    }
    std::vector<float> heights;
};

TEST_F(StreamingModelManagerTest, FindsTheTrianglesInABoxThroughTheMeshesTrees) {
    StreamingModel* model = models->Load(FILE_V2, "");
    ASSERT_NE(nullptr, model);
    CountingCallback all;
    // The box spans y from -1 to 6, which takes in all three quads (heights 0, 5 and 2): six
    // triangles.
    model->GetTrianglesInBox(AABB(Vector3(-1, -1, -1), Vector3(2, 6, 2)), &all);
    EXPECT_EQ(6u, all.heights.size());
    CountingCallback high;
    // Only the Far quad at height 5 lies within y 4..6, so the query returns its two triangles.
    model->GetTrianglesInBox(AABB(Vector3(-1, 4, -1), Vector3(2, 6, 2)), &high);
    EXPECT_EQ((std::vector<float>{5.0f, 5.0f}), high.heights);
    CountingCallback none;
    // Every quad spans x and z from 0 to 1, so a box from 3 to 4 meets none of them.
    model->GetTrianglesInBox(AABB(Vector3(3, 0, 3), Vector3(4, 1, 4)), &none);
    EXPECT_TRUE(none.heights.empty());
    model->RemoveReference();

    StreamingModel* v1 = models->Load(FILE_V1, "");
    ASSERT_NE(nullptr, v1);
    CountingCallback old;
    v1->GetTrianglesInBox(AABB(Vector3(-1, -1, -1), Vector3(2, 6, 2)), &old);
    // Version 1 meshes have no trees, so the same box finds nothing.
    EXPECT_TRUE(old.heights.empty());
    v1->RemoveReference();
}

TEST_F(StreamingModelManagerTest, SubmitsVisibleBatchesToTheRenderQueueAndLeavesItWhenDestroyed) {
    StreamingModel* model = models->Load(FILE_V2, "");
    ASSERT_NE(nullptr, model);
    RenderQueue* queue = RenderQueue::Instance();
    queue->Clear(0);
    model->Render();
    // Each mesh has one batch, so rendering three meshes queues three opaque entries.
    EXPECT_EQ(3u, queue->GetOpaqueCount());
    queue->Clear(0);

    // The default frustum is the cube from -1 to 1: only the quad at height 0 is in it.
    model->EnableFrustumCulling(true);
    model->SetCullingFrustum(Frustum());
    model->Render();
    EXPECT_EQ(1u, queue->GetOpaqueCount());
    model->EnableFrustumCulling(false);

    model->Render();
    // The queue is not cleared after the culled render, so its one entry plus the three from this
    // render makes four.
    EXPECT_EQ(4u, queue->GetOpaqueCount());
    model->RemoveReference();
    // Removing the last reference also takes the model's entries out of the render queue.
    EXPECT_EQ(0u, queue->GetOpaqueCount() + queue->GetTransparentCount());
}

TEST_F(StreamingModelManagerTest, RenderAttributesHideMeshes) {
    StreamingModel* model = models->Load(FILE_V2, "");
    ASSERT_NE(nullptr, model);
    std::vector<Mesh*> meshes;
    model->GetMeshes(meshes);
    ModelAttributes ground;
    ground.SetName("Ground");
    ModelAttributesManager::Instance()->RegisterAttributes(&ground);
    MeshAttributes near;
    near.SetName("Ground|Near");
    near.SetMesh(meshes[0]);
    near.modelAttributes = &ground;
    MeshAttributesManager::Instance()->RegisterAttributes(&near);

    // Only Near has registered attributes, so a case that hides it drops the queued count from
    // three to two.
    struct Case {
        int modelFlag;
        float opacity;
        int meshFlag;
        bool drawn;
    };
    // A model flag of 1, a mesh flag of 1 or 2, or an opacity of 0 hides Near, while a model flag
    // of 2 leaves it drawn.
    const Case cases[] = {
        {0, 1.0f, 0, true},  {1, 1.0f, 0, false}, {2, 1.0f, 0, true},
        {0, 0.0f, 0, false}, {0, 1.0f, 1, false}, {0, 1.0f, 2, false},
    };
    for (const Case& c : cases) {
        ground.visibilityFlag = c.modelFlag;
        ground.opacity = c.opacity;
        near.visibilityFlag = c.meshFlag;
        RenderQueue::Instance()->Clear(0);
        EXPECT_EQ(c.drawn, model->IsMeshVisible(meshes[0], &ground, &near));
        model->Render();
        const u32 queued = RenderQueue::Instance()->GetOpaqueCount() + RenderQueue::Instance()->GetTransparentCount();
        EXPECT_EQ(c.drawn ? 3u : 2u, queued) << c.modelFlag << " " << c.opacity << " " << c.meshFlag;
    }
    // The queue is emptied before the model's last reference is removed.
    RenderQueue::Instance()->Clear(0);
    model->RemoveReference();
}

}  // namespace
