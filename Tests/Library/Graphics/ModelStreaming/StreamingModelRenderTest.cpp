#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/MeshAttributes.h"
#include "Library/Graphics/3d/MeshAttributesManager.h"
#include "Library/Graphics/3d/MeshGenerator.h"
#include "Library/Graphics/Material.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/MaterialAttributesManager.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Graphics/wii/Batch.h"
#include "Tests/Console/gx/HeadlessGXTest.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A holder model whose two children each draw one mesh in one material, the level's way: the
// meshes' attributes are named "Ground|Far" and "Ground|Near", the materials "Ice" and "Snow",
// and the material attributes "Ground|Far|Ice" and "Ground|Near|Snow" carry the boxes the
// queue sorts by. Both meshes lie in the same place, so only those boxes can order them; the
// far one is submitted first. The materials belong to the test and outlive the holder.
class StreamingModelRenderTest : public TextureTestSetupOn<HeadlessGXTest> {
protected:
    void SetUp() override {
        TextureTestSetupOn<HeadlessGXTest>::SetUp();
        if (IsSkipped()) {
            return;
        }
        queue->Clear(0);
        holder = new StreamingModel(String("holder"), 0, nullptr, false);
        AddPart(far, "Ground|Far", ice, "Ice", Vector3(0, 0, 6));
        AddPart(near, "Ground|Near", snow, "Snow", Vector3(0, 0, 10));
    }

    void TearDown() override {
        if (holder != nullptr) {
            holder->RemoveReference();
        }
        queue->Clear(0);
        TextureTestSetupOn<HeadlessGXTest>::TearDown();
    }

    struct Part {
        Mesh* mesh = nullptr;  // the child's, deleted with it
        MeshAttributes meshAttributes;
        MaterialAttributes materialAttributes;
    };

    // A child drawing a mesh in the material (or, given a model, one more mesh of it), with
    // the mesh's and the material's attributes registered under the names the level gives them.
    void AddPart(Part& part, const char* meshName, Material& material, const char* materialName,
                 const Vector3& boxCentre, StreamingModel* model = nullptr) {
        material.SetName(materialName);
        part.mesh = MeshGenerator::Instance()->CreateTriangle(Vector3::X_AXIS, Vector3::Y_AXIS, Vector3::Z_AXIS,
                                                                Color::WHITE);
        part.mesh->SetBatchMaterial(0, &material);
        StreamingModel* child = model;
        if (child == nullptr) {
            child = new StreamingModel(String(meshName), 0, nullptr, false);
            holder->AddChild(child);
        }
        child->AddMesh(part.mesh);
        child->AddMaterial(&material);
        part.meshAttributes.SetName(meshName);
        part.meshAttributes.SetMesh(part.mesh);
        MeshAttributesManager::Instance()->RegisterAttributes(&part.meshAttributes);
        Rename(part.materialAttributes, meshName, materialName, boxCentre);
    }

    static void Rename(MaterialAttributes& attributes, const char* meshName, const char* materialName,
                       const Vector3& boxCentre) {
        attributes.SetName((String(meshName) + "|" + materialName).c_str());
        attributes.boundingBoxCenter = boxCentre;
        MaterialAttributesManager::Instance()->RegisterAttributes(&attributes);
    }

    // The display lists the queue draws after the holder's submission.
    std::vector<const void*> DrawnOrder() {
        holder->Render();
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        queue->Flush(0);
        GXRecorder::SetOn(false);
        std::vector<const void*> lists = RecordedCalls::DisplayLists();
        GXRecorder::Clear();
        return lists;
    }
    std::vector<const void*> Lists(std::initializer_list<const Part*> parts) const {
        std::vector<const void*> lists;
        for (const Part* part : parts) {
            lists.push_back(part->mesh->GetBatchBag(0)->batch->displayList);
        }
        return lists;
    }

    RenderQueue* const queue = RenderQueue::Instance();
    Material snow;
    Material ice;
    Material rock;
    Part far;
    Part near;
    Part rocks;
    StreamingModel* holder = nullptr;
};

// Opaque batches draw front to back by the distance from the camera the holder was given to
// the centre of their material attributes' box; those attributes, once found, stay with the
// mesh and material.
TEST_F(StreamingModelRenderTest, BatchesSortByTheirMaterialBoxFromTheHoldersCamera) {
    EXPECT_EQ(DrawnOrder(), Lists({&far, &near}));  // the camera at the origin: 6 before 10
    holder->SetCameraPosition(Vector3(0, 0, 20));
    EXPECT_EQ(DrawnOrder(), Lists({&near, &far}));  // 10 before 14

    // Attributes registered anew under the same name, far behind the camera, are not read
    // again: the first ones are kept.
    MaterialAttributesManager::Instance()->UnregisterAttributes(&near.materialAttributes);
    MaterialAttributes moved;
    Rename(moved, "Ground|Near", "Snow", Vector3(0, 0, -100));
    EXPECT_EQ(DrawnOrder(), Lists({&near, &far}));
    EXPECT_EQ(holder->GetChildren()[1]->GetMaterialAttributes(&near.meshAttributes, &snow), &near.materialAttributes);
}

// A mesh coming into view in a frame finds its material attributes without allocating; a
// name not registered yet is not remembered, so attributes that come later are found.
TEST_F(StreamingModelRenderTest, FindingAMaterialsAttributesAllocatesNothing) {
    StreamingModel* const farChild = holder->GetChildren()[0];
    StreamingModel* const nearChild = holder->GetChildren()[1];
    const u64 before = GetHeapAllocationCount();
    MaterialAttributes* const farFound = farChild->GetMaterialAttributes(&far.meshAttributes, &ice);
    MaterialAttributes* const nearFound = nearChild->GetMaterialAttributes(&near.meshAttributes, &snow);
    MaterialAttributes* const missing = nearChild->GetMaterialAttributes(&near.meshAttributes, &ice);
    EXPECT_EQ(GetHeapAllocationCount() - before, 0u);
    EXPECT_EQ(farFound, &far.materialAttributes);
    EXPECT_EQ(nearFound, &near.materialAttributes);
    EXPECT_EQ(missing, nullptr);
    MaterialAttributes late;
    Rename(late, "Ground|Near", "Ice", Vector3::ZERO);
    EXPECT_EQ(nearChild->GetMaterialAttributes(&near.meshAttributes, &ice), &late);
    MaterialAttributesManager::Instance()->UnregisterAttributes(&late);
}

// A model of several meshes has room for the attributes of every mesh's batches, however
// many meshes came into view before: the last to come allocates nothing either.
TEST_F(StreamingModelRenderTest, EveryMeshOfAModelFindsItsAttributesWithoutAllocating) {
    StreamingModel* const farChild = holder->GetChildren()[0];
    AddPart(rocks, "Ground|Rocks", rock, "Rock", Vector3(0, 0, 8), farChild);
    const u64 before = GetHeapAllocationCount();
    MaterialAttributes* const farFound = farChild->GetMaterialAttributes(&far.meshAttributes, &ice);
    MaterialAttributes* const rocksFound = farChild->GetMaterialAttributes(&rocks.meshAttributes, &rock);
    EXPECT_EQ(GetHeapAllocationCount() - before, 0u);
    EXPECT_EQ(farFound, &far.materialAttributes);
    EXPECT_EQ(rocksFound, &rocks.materialAttributes);
}

// The holder passes its state on to its children as it updates, and leaves the queue when it
// goes, while the materials of its items live on.
TEST_F(StreamingModelRenderTest, ChildrenTakeTheHoldersStateAndItsItemsGoWithIt) {
    holder->SetState(RESOURCE_STATE_READY);
    holder->Update(0.0f);
    for (const StreamingModel* child : holder->GetChildren()) {
        EXPECT_EQ(child->GetState(), RESOURCE_STATE_READY);
    }
    holder->Render();
    EXPECT_EQ(queue->GetOpaqueCount(), 2u);
    holder->RemoveReference();
    holder = nullptr;
    EXPECT_EQ(queue->GetOpaqueCount() + queue->GetTransparentCount(), 0u);
}

// A texture still loading in a child's material keeps the tree not ready; once every texture
// is ready or failed the answer is yes, and stays yes.
TEST_F(StreamingModelRenderTest, TexturesAreReadyOnlyOnceNoneIsStillLoading) {
    Put("common/snow.tga", Tga(Solid(4, 4, 0xFFFFFFFF), 4, 4));
    Texture* texture = manager->Load("common/snow.tga", 1, false, false);
    ASSERT_NE(texture, nullptr);
    snow.AddTexture(texture, true);
    const struct {
        ResourceState state;
        bool ready;
    } cases[] = {
        {RESOURCE_STATE_LOAD_PENDING, false},
        {RESOURCE_STATE_UNDEFINED, false},
        {RESOURCE_STATE_LOADING_ERROR, true},
        {RESOURCE_STATE_LOAD_PENDING, true},  // cached once ready
    };
    for (const auto& c : cases) {
        texture->SetState(c.state);
        EXPECT_EQ(holder->AreTexturesReady(), c.ready) << c.state;
    }
    texture->SetState(RESOURCE_STATE_READY);
    snow.SetTexture(0, nullptr, false);  // the texture goes before the device does
    texture->RemoveReference();
}

}  // namespace
