#include "Library/Graphics/3d/Model.h"

#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/MeshGenerator.h"
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Math/Quaternion.h"
#include "Tests/Library/Graphics/KeyedSerializer.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A model whose updates, enabled flag and attachments the test reaches.
class OpenModel : public Model {
public:
    OpenModel() : Model(nullptr) {}
    void Update(float deltaTime) override {
        updates.push_back(deltaTime);
        Model::Update(deltaTime);
    }
    void Disable() { enabled = false; }
    void Attach(Model* model, int bone, const Matrix4& offset, const Matrix4& boneMatrix) {
        attachedModels.push_back(new AttachedModel(model, bone, offset));
        attachedModels.back()->boneMatrix = boneMatrix;
    }
    std::vector<float> updates;
};

// The world matrix in force at each batch.
class MatrixProbe : public Technique {
public:
    MatrixProbe() : Technique(1) {}
    void PreRender(RenderStatesBuffer*) override {
        seen.push_back(GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_WORLD));
    }
    std::vector<Matrix4> seen;
};

class ModelTest : public GraphicsDeviceTest {
protected:
    static Mesh* Line() { return MeshGenerator::Instance()->CreateLine(Vector3(0, 0, 0), Vector3(1, 0, 0), Color::WHITE); }
    static const void* ListOf(Mesh* mesh) { return mesh->GetBatchBag(0)->batch->displayList; }
};

TEST_F(ModelTest, VisibleBindingsDrawInOrderUnderTheScaledWorldMatrix) {
    OpenModel model;
    Mesh* first = Line();
    Mesh* hidden = Line();
    Mesh* last = Line();
    for (Mesh* mesh : {first, hidden, last}) {
        model.AddMesh(mesh);
    }
    EXPECT_TRUE(model.GetMeshBinding(0).rigidBinding);
    EXPECT_EQ(model.GetMeshBinding(0).boneIndex, -1);
    model.SetMeshVisible(1, false);
    model.SetPosition(Vector3(10, 0, 0));
    model.SetScale(Vector3(2, 1, 1));
    EXPECT_EQ(model.updates, std::vector<float>{0.0f});

    MatrixProbe probe;
    const int depth = Graphics()->GetMatrixStackDepth(MATRIXSTACK_WORLD);
    Record();
    model.Render(&probe);
    GXRecorder::SetOn(false);
    EXPECT_EQ(RecordedCalls::DisplayLists(), (std::vector<const void*>{ListOf(first), ListOf(last)}));
    ASSERT_EQ(probe.seen.size(), 2u);
    // The scale works along the model's own axes, before the placement.
    EXPECT_EQ(probe.seen[0] * Vector3(1, 1, 1), Vector3(12, 1, 1));
    EXPECT_EQ(Graphics()->GetMatrixStackDepth(MATRIXSTACK_WORLD), depth);

    model.Disable();
    Record();
    model.Render();
    GXRecorder::SetOn(false);
    EXPECT_TRUE(RecordedCalls::DisplayLists().empty());
    EXPECT_EQ(RecordedCalls::Count(GXCall::LoadPosMtxImm), 0u);
}

TEST_F(ModelTest, RemovingTheFirstMeshMovesTheOthersDown) {
    Model model(nullptr);
    Mesh* first = Line();
    Mesh* second = Line();
    model.AddMesh(first);
    model.AddMesh(second);
    EXPECT_EQ(model.FindMesh(second), 1);
    model.RemoveMeshAt(0);
    EXPECT_EQ(model.GetMeshCount(), 1);
    EXPECT_EQ(model.GetMesh(0), second);
    EXPECT_EQ(model.FindMesh(first), -1);
    Mesh stranger(nullptr, nullptr);
    model.RemoveMesh(&stranger);
    EXPECT_EQ(model.GetMeshCount(), 1);
    model.RemoveMesh(second);
    EXPECT_EQ(model.GetMeshCount(), 0);
}

TEST(ModelSerializeTest, OnlyTheMatrixKey) {
    Model model(nullptr);
    KeyedSerializer writer(true);
    model.Serialize(&writer, "model");
    EXPECT_EQ(writer.keys, std::vector<std::string>{"Matrix"});
}

// An attached model takes the place of world x bone x offset and this model's scale.
TEST(ModelAttachmentTest, AttachedModelsFollowTheirBone) {
    OpenModel attached;
    OpenModel model;
    model.SetPosition(Vector3(1, 2, 3));
    model.Attach(&attached, 4, Matrix4::CreateTranslation(0, 0, 5), Matrix4::CreateTranslation(10, 0, 0));
    model.SetScale(Vector3(3, 3, 3));
    EXPECT_EQ(attached.GetPosition(), Vector3(11, 2, 8));
    EXPECT_EQ(attached.GetScale(), Vector3(3, 3, 3));

    attached.Disable();
    model.SetPosition(Vector3(0, 0, 0));
    model.Update(0.5f);
    EXPECT_EQ(attached.GetPosition(), Vector3(11, 2, 8));
}

// The product is world x bone x offset for row vectors: with the bone turned a quarter about
// y, its rotation acts on the world translation, and any other order lands elsewhere
// (offset x bone x world at (1, 2, -2), world x offset x bone at (3, 2, -6), bone x world x
// offset at (11, 2, 8)).
TEST(ModelAttachmentTest, TheAttachmentIsWorldThenBoneThenOffset) {
    OpenModel attached;
    OpenModel model;
    model.SetPosition(Vector3(1, 2, 3));
    const Matrix4 bone = Matrix4::CreateRotationY(0.5f * 3.14159265f) * Matrix4::CreateTranslation(0, 0, 5);
    model.Attach(&attached, 0, Matrix4::CreateTranslation(10, 0, 0), bone);
    model.Update(0.0f);
    // (1, 2, 3) turned: (3, 2, -1); then the bone's (0, 0, 5) and the offset's (10, 0, 0).
    const Vector3 position = attached.GetPosition();
    EXPECT_NEAR(position.x, 13.0f, 1e-4f);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(position.z, 4.0f, 1e-4f);
}

}  // namespace
