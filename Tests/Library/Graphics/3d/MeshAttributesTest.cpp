/*
 * Tests the mesh and model attribute registries, which are process-wide singletons that the
 * fixture resets before and after each test. Mesh attributes are found by name or by mesh. Each
 * joins the set of the model attributes whose name is its own name up to the last bar. The tests
 * check that naming rule, rebinding on re-creation, the model box as the union of its meshes'
 * boxes, and the keys read in serialization. They also check that neither side keeps a pointer to
 * the other after a delete or a reset, and that a full registry reports an error.
 */
#include "Library/Graphics/3d/MeshAttributes.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/MeshAttributesManager.h"
#include "Library/Graphics/3d/ModelAttributes.h"
#include "Library/Graphics/3d/ModelAttributesManager.h"
#include "Tests/Library/Graphics/KeyedSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds the two singleton managers and every object Create has made, so TearDown can delete those
// objects.
class MeshAttributesTest : public testing::Test {
protected:
    void SetUp() override {
        meshes->Reset();
        models->Reset();
    }
    void TearDown() override {
        // Mesh attributes first: they leave their models' sets.
        for (MeshAttributes* attributes : madeMeshAttributes) {
            delete attributes;
        }
        // These names cover every model the tests create through the registry; a name with no
        // model gives null here, and deleting a null pointer does nothing.
        for (const char* name : {"", "sector", "course", "a|b", "other"}) {
            delete models->GetAttributes(name);
        }
        meshes->Reset();
        models->Reset();
    }

    // Attributes the registry made (outside any cast, so the test deletes them).
    MeshAttributes* Create(const char* id, Mesh* mesh) {
        MeshAttributes* attributes = meshes->CreateMeshAttributes(id, mesh, false, "Level");
        // Creating an existing id hands back the same object, as the rebinding test shows, so the
        // list is checked first to keep TearDown from deleting one object twice.
        if (std::find(madeMeshAttributes.begin(), madeMeshAttributes.end(), attributes) == madeMeshAttributes.end()) {
            madeMeshAttributes.push_back(attributes);
        }
        return attributes;
    }

    // Builds distinct non-null pointer values for tests that only use a mesh as a lookup key: n =
    // 3 gives 192, and n must be at least 1 for the value to be non-null.
    static Mesh* FakeMesh(std::uintptr_t n) { return reinterpret_cast<Mesh*>(n * 64); }

    MeshAttributesManager* meshes = MeshAttributesManager::Instance();
    ModelAttributesManager* models = ModelAttributesManager::Instance();
    std::vector<MeshAttributes*> madeMeshAttributes;
};

TEST_F(MeshAttributesTest, TheModelNameIsTheNameUpToTheLastBar) {
    const struct {
        const char* name;
        const char* model;
    } cases[] = {{"sector|mesh", "sector"}, {"a|b|c", "a|b"}, {"plain", ""}, {"|lead", ""}, {nullptr, ""}};
    for (const auto& c : cases) {
        MeshAttributes attributes;
        attributes.SetName(c.name);
        // The streamed text labels a failing case, with a placeholder for the null name.
        EXPECT_STREQ(attributes.CalcModelAttrName().c_str(), c.model) << (c.name ? c.name : "(none)");
    }
}

// Creating the same id again rebinds the first object to the new mesh and keeps one entry in
// its model's set; the model's box is the union of its meshes'.
TEST_F(MeshAttributesTest, CreatingAgainRebindsAndKeepsOneEntryPerModel) {
    Mesh first(nullptr, nullptr);
    Mesh second(nullptr, nullptr);
    MeshAttributes* attributes = Create("sector|ground", &first);
    ASSERT_NE(attributes, nullptr);
    ModelAttributes* model = models->GetAttributes("sector");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(attributes->modelAttributes, model);
    EXPECT_EQ(models->GetAttributes(&first), model);

    EXPECT_EQ(Create("sector|ground", &second), attributes);
    EXPECT_EQ(attributes->mesh, &second);
    EXPECT_EQ(meshes->GetAttributes(&second), attributes);
    ASSERT_NE(meshes->GetAttributes(model), nullptr);
    EXPECT_EQ(meshes->GetAttributes(model)->size(), 1u);

    // A second mesh under the same model, bound to no mesh, makes the model's set grow to two.
    MeshAttributes* rock = Create("sector|rock", nullptr);
    attributes->boundingBox = AABB(Vector3(-1, 0, 0), Vector3(1, 1, 1));
    rock->boundingBox = AABB(Vector3(0, -2, 0), Vector3(3, 0, 5));
    // Worked union: the minimum of (-1,0,0) and (0,-2,0) is (-1,-2,0), the maximum of (1,1,1) and
    // (3,0,5) is (3,1,5), and the center is their midpoint (1,-0.5,2.5).
    model->UpdateChildren();
    EXPECT_EQ(meshes->GetAttributes(model)->size(), 2u);
    EXPECT_EQ(model->boundingBox.minVertex, Vector3(-1, -2, 0));
    EXPECT_EQ(model->boundingBox.maxVertex, Vector3(3, 1, 5));
    EXPECT_EQ(model->boundingBoxCenter, Vector3(1, -0.5f, 2.5f));
    // Both meshes share one model, so the model registry holds only one entry.
    EXPECT_EQ(models->GetCount(), 1u);
}

TEST_F(MeshAttributesTest, AModelWithoutMeshesKeepsItsBox) {
    ModelAttributes model;
    model.SetName("other");
    model.boundingBox = AABB(Vector3(1, 2, 3), Vector3(4, 5, 6));
    // With no mesh set (meshAttributes stays null), UpdateChildren leaves the box that was set by
    // hand unchanged.
    model.UpdateChildren();
    EXPECT_EQ(model.boundingBox.minVertex, Vector3(1, 2, 3));
    EXPECT_EQ(model.meshAttributes, nullptr);
}

TEST_F(MeshAttributesTest, ADeletedMeshIsForgottenWhileItsAttributesStay) {
    auto mesh = std::make_unique<Mesh>(nullptr, nullptr);
    Mesh* const address = mesh.get();
    MeshAttributes* attributes = Create("course|tree", address);
    EXPECT_EQ(meshes->GetAttributes(address), attributes);
    // Destroying the mesh removes it as a lookup key in both registries, but the attributes stay
    // and are still found by name.
    mesh.reset();
    EXPECT_EQ(meshes->GetAttributes(address), nullptr);
    EXPECT_EQ(meshes->GetAttributes("course|tree"), attributes);
    EXPECT_EQ(models->GetAttributes(address), nullptr);
}

TEST_F(MeshAttributesTest, ReadingTakesTheBoxAndRegisters) {
    ModelAttributes model;
    model.SetName("course");
    // The model is registered first so that the mesh attributes read below find "course" by name
    // and join its set.
    models->RegisterAttributes(&model);

    MeshAttributes attributes;
    attributes.SetName("course|slope");
    KeyedSerializer reader(false);
    reader.ints["Visibility Flag"] = BaseAttributes::VF_VISIBLE_NEVER;
    reader.vectors["AABB Min"] = Vector3(-1, -1, -1);
    reader.vectors["AABB Max"] = Vector3(1, 3, 1);
    attributes.Serialize(&reader, "course|slope");
    // The reader records every key it is asked for, in order, including the bracketed markers and
    // TechniqueType, which has no value set here.
    const std::vector<std::string> keys = {"[MeshAttributes", "[Visibility", "Visibility Flag", "]", "AABB Min",
                                           "AABB Max", "TechniqueType", "]"};
    EXPECT_EQ(reader.keys, keys);
    // For mesh attributes the box corners come first among the hints; model attributes start with
    // the visibility flag.
    ASSERT_GE(reader.hints.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(reader.hints.begin(), reader.hints.begin() + 2),
              (std::vector<std::string>{"AABB Min", "AABB Max"}));
    EXPECT_EQ(attributes.visibilityFlag, BaseAttributes::VF_VISIBLE_NEVER);
    EXPECT_EQ(attributes.boundingBoxCenter, Vector3(0, 1, 0));
    // Worked distance: the box spans y -1..3 and the point is at y 5, so the distance is 2 and its
    // square is 4. Measured to the center (0,1,0) it would be 16, so the distance is taken to the
    // box.
    EXPECT_FLOAT_EQ(attributes.GetDistanceToPointSqr(Vector3(0, 5, 0)), 4.0f);
    EXPECT_EQ(attributes.modelAttributes, &model);
    EXPECT_EQ(meshes->GetAttributes("course|slope"), &attributes);
    ASSERT_NE(meshes->GetAttributes(&model), nullptr);
    EXPECT_EQ(meshes->GetAttributes(&model)->count(&attributes), 1u);
    // Joining the model also carried the mesh's box into the model's box.
    EXPECT_EQ(model.boundingBox.maxVertex, Vector3(1, 3, 1));

    // A writer is given the values the object holds, here the box corner and the flag read above.
    KeyedSerializer writer(true);
    attributes.Serialize(&writer, "course|slope");
    EXPECT_EQ(writer.vectors.at("AABB Min"), Vector3(-1, -1, -1));
    EXPECT_EQ(writer.ints.at("Visibility Flag"), 1);
}

TEST_F(MeshAttributesTest, ModelAttributesReadTheirKeysAndTheFirstKeepsTheName) {
    ModelAttributes first;
    first.SetName("sector");
    KeyedSerializer reader(false);
    reader.vectors["AABB Min"] = Vector3(0, 0, 0);
    reader.vectors["AABB Max"] = Vector3(2, 4, 6);
    first.Serialize(&reader, "sector");
    const std::vector<std::string> keys = {"[ModelAttributes", "[Visibility", "Visibility Flag", "]", "AABB Min",
                                           "AABB Max", "TechniqueType", "]"};
    EXPECT_EQ(reader.keys, keys);
    EXPECT_EQ(reader.hints.front(), "Visibility Flag");
    // The center is the midpoint of (0,0,0) and (2,4,6).
    EXPECT_EQ(first.boundingBoxCenter, Vector3(1, 2, 3));
    EXPECT_EQ(models->GetAttributes("sector"), &first);
    {
        ModelAttributes second;
        second.SetName("sector");
        // A second object reading under a name that is already registered leaves the first one
        // registered. Destroying it at the end of the block does not remove the first one's entry
        // either.
        second.Serialize(&reader, "sector");
        EXPECT_EQ(models->GetAttributes("sector"), &first);
    }
    EXPECT_EQ(models->GetAttributes("sector"), &first);
}

// Model attributes that go before their meshes' attributes leave no pointer to themselves.
TEST_F(MeshAttributesTest, MeshAttributesForgetADestroyedModel) {
    MeshAttributes* attributes = Create("other|mesh", nullptr);
    ModelAttributes* model = models->GetAttributes("other");
    ASSERT_EQ(attributes->modelAttributes, model);
    delete model;
    EXPECT_EQ(attributes->modelAttributes, nullptr);
    EXPECT_EQ(models->GetAttributes("other"), nullptr);
    // The model's set is gone too, so the registry holds nothing under the freed pointer.
    EXPECT_EQ(meshes->GetAttributes(model), nullptr);
}

// A reset drops the models' sets, so a model deleted after it cannot reach its members: they
// forget their models at the reset, and registering one again reads no freed model.
TEST_F(MeshAttributesTest, AResetLeavesNoPointerToAModelDeletedAfterIt) {
    MeshAttributes* attributes = Create("other|mesh", nullptr);
    ModelAttributes* model = models->GetAttributes("other");
    ASSERT_EQ(attributes->modelAttributes, model);
    meshes->Reset();
    delete model;
    EXPECT_EQ(attributes->modelAttributes, nullptr);
    meshes->RegisterAttributes(attributes);
    EXPECT_EQ(meshes->GetAttributes("other|mesh"), attributes);
}

// Level data with more meshes than the tables hold is reported, never a halt.
TEST_F(MeshAttributesTest, AFullRegistryIsReported) {
    std::vector<std::unique_ptr<MeshAttributes>> many;
    const int errors = Debug::Instance()->GetErrorCount();
    // The loop runs SLOT_COUNT + 1 times, so only the last registration finds no free slot.
    for (unsigned i = 0; i <= MeshAttributesManager::SLOT_COUNT; ++i) {
        many.push_back(std::make_unique<MeshAttributes>());
        many.back()->SetName(("level|" + std::to_string(i)).c_str());
        many.back()->mesh = FakeMesh(i + 1);
        meshes->RegisterAttributes(many.back().get());
    }
    // One overflow gives exactly one error, the count stays at SLOT_COUNT, and earlier entries are
    // still found by mesh.
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    EXPECT_EQ(meshes->GetCount(), MeshAttributesManager::SLOT_COUNT);
    EXPECT_EQ(meshes->GetAttributes(FakeMesh(1)), many.front().get());
    EXPECT_EQ(meshes->GetAttributes("level|missing"), nullptr);
    // The fake mesh addresses are cleared before the unique_ptrs destroy the attributes at the end
    // of the test.
    for (auto& attributes : many) {
        attributes->mesh = nullptr;
    }
}

}  // namespace
