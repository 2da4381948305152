/*
 * Tests Mesh drawing, material ownership, alpha detection, bounding volumes and the triangle tree,
 * plus index range checks on Mesh and Model. Each test builds a mesh of six vertices, two separate
 * triangles, on the test graphics device. Drawing is observed through the recorder's list of
 * display lists and through a technique that logs its pre- and post-render calls with the culling
 * state in force. Material lifetimes are followed with an observer that logs each destroyed
 * material. Debug error and warning counters are read before and after calls to show that bad
 * input is reported.
 */
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/Model.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/PositionStreamSource.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/Material.h"
#include "Library/Graphics/MaterialObserver.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesCollectionTemplate.h"
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Math/TriangleTree.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"
#include "Tests/Library/Graphics/3d/TriangleCorners.h"
#include "Tools/TriangleTree/TriangleTreeWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using RS = RenderStates;

// What a technique saw around each batch: "pre" with the culling state and the first
// texture then in force, "post".
class RecordingTechnique : public Technique {
public:
    RecordingTechnique() : Technique(1) {}
    void PreRender(RenderStatesBuffer*) override {
        // Reads the culling value from the states cache just before the batch is drawn, so
        // material and mesh settings show up in the log.
        calls.push_back("pre cull=" + std::to_string(StatesCache::Get(RS::CULLING, 0).asInt));
    }
    void PostRender() override { calls.push_back("post"); }
    std::vector<std::string> calls;
};

// Hears of the materials' destruction.
class Deaths : public MaterialObserver {
public:
    void OnDestroy(BaseMaterial* material) override { gone.push_back(material); }
    // Each material made here is watched from its creation, so its destruction lands in gone
    // whoever deletes it.
    Material* Watched() {
        Material* material = new Material();
        material->AddObserver(this);
        return material;
    }
    std::vector<BaseMaterial*> gone;
};

class MeshTest : public GraphicsDeviceTest {
protected:
    // Six vertices (two triangles, far apart) and their indices.
    std::unique_ptr<Mesh> MakeMesh() {
        const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}, {6, 5, 5}, {5, 6, 5}};
        VertexUnit* vu = Graphics()->CreateVertexUnit(Positions(), 6);
        vu->Fill(points.data(), Positions(), 0, 6, LOCKFLAG_SAFE);
        AttributeStream* is = Graphics()->CreateIndexStream(ATTRIBUTETYPE_U16, 6);
        const u16 indices[] = {0, 1, 2, 3, 4, 5};
        is->Fill(indices, GraphicsManager::CreateIndexStreamDescription(ATTRIBUTETYPE_U16), 0, 6, LOCKFLAG_SAFE);
        return std::make_unique<Mesh>(vu, is);
    }
};

TEST_F(MeshTest, BatchesAreDrawnInOrderAndEmptyOnesSkipped) {
    std::unique_ptr<Mesh> mesh = MakeMesh();
    mesh->ReserveBatches(3);
    // The fourth and fifth arguments become startIndex and primitiveCount: bag 0 starts at index 3
    // with one triangle, and bag 2 has two.
    ASSERT_TRUE(mesh->AddBatch(0, 0, 6, 3, 1, nullptr, true, nullptr, PRIMITIVETYPE_TRIANGLELIST, true));
    ASSERT_TRUE(mesh->AddBatch(0, 0, 6, 0, 1, nullptr, true, nullptr, PRIMITIVETYPE_TRIANGLELIST, true));
    ASSERT_TRUE(mesh->AddBatch(0, 0, 6, 0, 2, nullptr, true, nullptr, PRIMITIVETYPE_TRIANGLELIST, true));
    ASSERT_EQ(mesh->GetBatchCount(), 3u);
    EXPECT_EQ(mesh->GetBatchBag(0)->startIndex, 3);
    EXPECT_EQ(mesh->GetBatchBag(2)->primitiveCount, 2);
    // Zeroing the count after creation makes bag 1 empty, which Render must skip.
    mesh->GetBatchBag(1)->primitiveCount = 0;

    RecordingTechnique technique;
    Record();
    mesh->Render(&technique);
    GXRecorder::SetOn(false);
    const std::vector<const void*> expected = {mesh->GetBatchBag(0)->batch->displayList,
                                               mesh->GetBatchBag(2)->batch->displayList};
    EXPECT_EQ(RecordedCalls::DisplayLists(), expected);
    // The skipped bag touched no technique either.
    EXPECT_EQ(technique.calls.size(), 4u);

    // Only the first batch count bags.
    Record();
    mesh->Render(1ul, nullptr);
    GXRecorder::SetOn(false);
    EXPECT_EQ(RecordedCalls::DisplayLists(), std::vector<const void*>{mesh->GetBatchBag(0)->batch->displayList});
}

TEST_F(MeshTest, AnInvisibleMeshDrawsNothingAndCallsNoTechnique) {
    std::unique_ptr<Mesh> mesh = MakeMesh();
    mesh->AddBatch(0, 0, 6, 0, 2, nullptr, true, nullptr, PRIMITIVETYPE_TRIANGLELIST, true);
    mesh->isVisible = false;
    RecordingTechnique technique;
    Record();
    mesh->Render(&technique);
    GXRecorder::SetOn(false);
    EXPECT_TRUE(RecordedCalls::DisplayLists().empty());
    EXPECT_TRUE(technique.calls.empty());
}

// A material's states are in force for its batch (and gone afterwards) unless materials are
// ignored; a mesh without backface culling draws with culling off and leaves it as it was.
TEST_F(MeshTest, MaterialStatesAndCullingHoldForTheDrawOnly) {
    std::unique_ptr<Mesh> mesh = MakeMesh();
    Material* material = new Material();
    material->GetRenderStates()->Set(RS::CULLING, 1, 0);
    mesh->AddBatch(0, 0, 6, 0, 2, material, true, nullptr, PRIMITIVETYPE_TRIANGLELIST, true);
    // The cache holds 2 before drawing. The log shows the material's 1, then the cached 2 once
    // materials are ignored, then 0 with culling disabled. The final check sees 2 still in the
    // cache.
    StatesCache::Set(RS::CULLING, 2, 0);

    RecordingTechnique technique;
    mesh->Render(&technique);
    mesh->ignoreMaterials = true;
    mesh->Render(&technique);
    mesh->backfaceCullingEnabled = false;
    mesh->Render(&technique);
    const std::vector<std::string> expected = {"pre cull=1", "post", "pre cull=2", "post", "pre cull=0", "post"};
    EXPECT_EQ(technique.calls, expected);
    EXPECT_EQ(StatesCache::Get(RS::CULLING, 0).asInt, 2);
}

TEST_F(MeshTest, OwnedMaterialsGoWithTheMeshAndReplacedOnesStayTheCallers) {
    Deaths deaths;
    Material* owned = deaths.Watched();
    Material* replacement = deaths.Watched();
    Material* foreign = deaths.Watched();
    Batch* outside = nullptr;
    {
        std::unique_ptr<Mesh> mesh = MakeMesh();
        mesh->AddBatch(0, 0, 6, 0, 2, owned, true, nullptr, PRIMITIVETYPE_TRIANGLELIST, true);
        // This batch is built by the test itself and handed to the mesh with its material below.
        outside = Graphics()->CreateBatch(Positions(), mesh->GetIndexStream(), 0, 0, 6, 0, 2,
                                          PRIMITIVETYPE_TRIANGLELIST, true);
        mesh->AddBatch(outside, foreign);
        EXPECT_EQ(mesh->GetBatchBag(1)->primitiveCount, 1);
        // Replacing bag 0's material destroys owned at once, as gone shows, while the replacement
        // is not destroyed with the mesh.
        mesh->SetBatchMaterial(0, replacement);
        EXPECT_EQ(deaths.gone, std::vector<BaseMaterial*>{owned});
        EXPECT_EQ(mesh->GetBatchMaterial(0), replacement);
        mesh->ClearBatches();
        EXPECT_EQ(mesh->GetBatchCount(), 0u);
    }
    // The batch made elsewhere survived: it is still ours to destroy.
    EXPECT_EQ((std::vector<BaseMaterial*>{owned, foreign}), deaths.gone);
    Graphics()->DestroyBatch(outside);
    delete replacement;
}

TEST_F(MeshTest, UsesAlphaWhenAnyTextureHasAlphaInUse) {
    std::unique_ptr<Mesh> mesh = MakeMesh();
    Material* plain = new Material();
    Material* alpha = new Material();
    // The texture starts without alpha in use, so the alpha material yields false until
    // SetUseAlpha.
    Texture* texture = new Texture(nullptr, 4, 4, FORMAT_A8R8G8B8, 1, false, 0);
    alpha->AddTexture(texture, false);
    // Null batches are accepted, and only their materials matter to CalcUseAlpha.
    mesh->AddBatch(nullptr, plain);
    mesh->AddBatch(nullptr, alpha);
    EXPECT_FALSE(mesh->CalcUseAlpha());
    texture->SetUseAlpha(true);
    EXPECT_TRUE(mesh->CalcUseAlpha());
}

TEST_F(MeshTest, BoundsAreComputedOnceFromThePositions) {
    std::unique_ptr<Mesh> mesh = MakeMesh();
    // A new mesh starts dirty, so the first query measures the positions.
    EXPECT_TRUE(mesh->AreBoundingVolumesDirty());
    const AABB box = mesh->GetAABB();
    EXPECT_EQ(box.minVertex, Vector3(0, 0, 0));
    EXPECT_EQ(box.maxVertex, Vector3(6, 6, 5));
    const Sphere sphere = mesh->GetBoundingSphere();
    // The center is the mean of the six vertices: the x values sum to 17 and the z values to 15,
    // each divided by 6.
    EXPECT_FLOAT_EQ(sphere.position.x, 17.0f / 6.0f);
    EXPECT_FLOAT_EQ(sphere.position.z, 15.0f / 6.0f);
    EXPECT_GT(sphere.radius, 0.0f);

    // Not recomputed while clean, even when the positions change.
    const Vector3 far(100, 100, 100);
    // Vertex 0 moves to (100,100,100), but the clean flag keeps the old box.
    mesh->GetVertexUnit()->Fill(&far, Positions(), 0, 1, LOCKFLAG_SAFE);
    mesh->ComputeBoundingVolumes();
    EXPECT_EQ(mesh->GetAABB().maxVertex, Vector3(6, 6, 5));
}

// A mesh whose vertex data lives elsewhere has no positions to measure: empty volumes and a
// warning, not a read of nothing.
TEST_F(MeshTest, AMeshWithoutPositionsHasEmptyBounds) {
    Mesh mesh(nullptr, nullptr);
    VertexDescriptor layout = Positions();
    mesh.SetVuDescriptor(layout);
    EXPECT_EQ(mesh.GetVuDesc(), layout);
    const int warnings = Debug::Instance()->GetWarningCount();
    EXPECT_EQ(mesh.GetBoundingSphere().radius, 0.0f);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
    EXPECT_FALSE(mesh.AreBoundingVolumesDirty());
}

// The mesh keeps a tree over its own vertex data; a new tree replaces it.
TEST_F(MeshTest, TheTriangleTreeSearchesTheMeshsVertices) {
    std::unique_ptr<Mesh> mesh = MakeMesh();
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}, {6, 5, 5}, {5, 6, 5}};
    std::vector<std::uint8_t> blob;
    // Builds a tree blob over the same points with triangles (0,1,2) and (3,4,5); the tree reads
    // positions back through the mesh's vertex unit.
    ASSERT_TRUE(TriangleTreeWriter(1).Write(points, {{0, 1, 2}, {3, 4, 5}}, blob));
    // In the second round SetTriangleTree replaces the first tree; the test deletes neither tree.
    for (int round = 0; round < 2; ++round) {
        auto* tree = new TriangleTree();
        ASSERT_TRUE(tree->SetData(blob.data(), static_cast<u32>(blob.size()),
                                  std::make_unique<PositionStreamSource>(mesh->GetVertexUnit())));
        mesh->SetTriangleTree(tree);
        EXPECT_EQ(mesh->GetTriangleTree(), tree);
    }
    TriangleCorners corners;
    // The box from -1 to 2 holds only the first triangle; the second lies at 5..6.
    mesh->GetTriangleTree()->ProcessTriangles(&corners, AABB(Vector3(-1, -1, -1), Vector3(2, 2, 2)));
    EXPECT_EQ(corners.found, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
}

}  // namespace

namespace {

// Bag and binding indices come from level data and callers: one outside the list is answered
// with null or reported, never read past the end.
TEST(MeshRangeTest, IndicesOutsideTheListsAreRefused) {
    Mesh mesh(nullptr, nullptr);
    mesh.AddBatch(nullptr, nullptr);
    EXPECT_EQ(mesh.GetBatchBag(1), nullptr);
    EXPECT_EQ(mesh.GetBatchMaterial(1), nullptr);
    const int errors = Debug::Instance()->GetErrorCount();
    // Index 1 is one past the single bag and -1 is below zero, so each call adds one error.
    mesh.SetBatchMaterial(1, nullptr);
    mesh.SetBatchMaterial(-1, nullptr);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 2);

    Model model(nullptr);
    model.AddMesh(new Mesh(nullptr, nullptr));
    EXPECT_EQ(model.GetMesh(1), nullptr);
    // Removing past the end adds the third error and removes nothing.
    model.RemoveMeshAt(1);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 3);
    // Index 4 of a one-mesh model changes nothing, and the model still holds its one mesh.
    model.SetMeshVisible(4, false);
    EXPECT_EQ(model.GetMeshCount(), 1);
}

}  // namespace
