/*
 * BaseAttributes' hash key and reading are checked here, along with MaterialAttributes and the
 * MaterialAttributesManager singleton that registers them by name. The tests cover reading a
 * bounding box, finding a material's batch in a mesh, registering under an id, changing the id,
 * unregistering on destruction and a full registry. The fixture resets the manager before and
 * after each test. It owns what CreateMaterialAttributes returns, so those objects are destroyed,
 * and leave the registry, when the test ends.
 */
#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/MaterialAttributesManager.h"
#include "Library/Graphics/Material.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Tests/Library/Graphics/KeyedSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using TM = TechniqueManager;

class MaterialAttributesTest : public testing::Test {
protected:
    void SetUp() override { manager->Reset(); }
    void TearDown() override {
        created.clear();
        manager->Reset();
    }

    // Attributes the manager made, destroyed (and so unregistered) with the test.
    MaterialAttributes* Create(const char* id, BaseMaterial* material, Mesh* mesh) {
        // Creating an id that exists returns the same object, so it is adopted only once; a second
        // unique_ptr to it would delete it twice.
        MaterialAttributes* attributes = manager->CreateMaterialAttributes(id, material, mesh, false, "Level");
        const bool owned = std::any_of(created.begin(), created.end(),
                                       [&](const auto& made) { return made.get() == attributes; });
        if (!owned) {
            created.emplace_back(attributes);
        }
        return attributes;
    }

    MaterialAttributesManager* manager = MaterialAttributesManager::Instance();
    std::vector<std::unique_ptr<MaterialAttributes>> created;
};

// With the defaults the key is 256 ^ the parameters' hash, so the technique type contributes
// nothing. Opacity 0.5 turns 256 into 128, and TT_TEXTURE contributes 2 * 257 through the xor.
TEST(BaseAttributesTest, HashKeyOfOpacityTypeAndParameters) {
    BaseAttributes attributes;
    attributes.UpdateHashKey();
    const u32 parameters = attributes.parameters.GetHashCode();
    EXPECT_EQ(attributes.hashKey, 256u ^ parameters);

    attributes.opacity = 0.5f;
    attributes.UpdateHashKey();
    EXPECT_EQ(attributes.hashKey, 128u ^ parameters);

    attributes.techniqueType = TM::TT_TEXTURE;
    attributes.UpdateHashKey();
    EXPECT_EQ(attributes.hashKey, 128u ^ (2u * 257u) ^ parameters);

    // The same type, opacity and parameters group together; another parameter value does not.
    BaseAttributes same;
    same.opacity = 0.5f;
    same.techniqueType = TM::TT_TEXTURE;
    same.UpdateHashKey();
    EXPECT_EQ(same.hashKey, attributes.hashKey);
    // A new parameter changes the parameters' hash and so the key.
    same.parameters.AddParameter("ReferenceValue", 7);
    same.UpdateHashKey();
    EXPECT_NE(same.hashKey, attributes.hashKey);
}

// Reading takes the type's technique from the manager and the key anew.
TEST(BaseAttributesTest, SerializeTakesTheTechniqueOfTheType) {
    // The technique manager is started so that GetTechnique has a technique to return, and it is
    // stopped at the end.
    TM::Instance()->Init();
    BaseAttributes attributes;
    KeyedSerializer reader(false);
    reader.ints["TechniqueType"] = TM::TT_ALPHATEST;
    attributes.Serialize(&reader, "ignored");
    EXPECT_EQ(attributes.techniqueType, TM::TT_ALPHATEST);
    EXPECT_EQ(attributes.technique, TM::Instance()->GetTechnique(TM::TT_ALPHATEST));
    EXPECT_NE(attributes.technique, nullptr);
    // The key is rebuilt on reading: opacity 1's 256 with TT_ALPHATEST's 13 * 257.
    EXPECT_EQ(attributes.hashKey, 256u ^ (13u * 257u) ^ attributes.parameters.GetHashCode());
    TM::Instance()->Exit();
}

// A box read as all zeros is not taken: the box keeps its constructed corners, but the centre
// still becomes zero. Reading also registers the object under its name. A box from (-1, 0, 2) to
// (3, 4, 2) is taken, with centre (1, 2, 2). The point (5, 2, 2) lies 5 - 3 = 2 past its max x, a
// squared distance of 4.
TEST_F(MaterialAttributesTest, ReadingRegistersAndTakesANonZeroBox) {
    MaterialAttributes zero;
    zero.SetName("level|mesh|zero");
    zero.boundingBoxCenter = Vector3(1.0f, 1.0f, 1.0f);
    const AABB unchanged = zero.boundingBox;
    KeyedSerializer reader(false);
    reader.vectors["AABB Min"] = Vector3(0.0f, 0.0f, 0.0f);
    reader.vectors["AABB Max"] = Vector3(0.0f, 0.0f, 0.0f);
    zero.Serialize(&reader, "level|mesh|zero");
    EXPECT_EQ(zero.boundingBox.minVertex, unchanged.minVertex);
    EXPECT_EQ(zero.boundingBox.maxVertex, unchanged.maxVertex);
    EXPECT_EQ(zero.boundingBoxCenter, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(manager->GetAttributes("level|mesh|zero"), &zero);
    const std::vector<std::string> keys = {"[MaterialAttributes", "TechniqueType", "AABB Min", "AABB Max", "]"};
    EXPECT_EQ(reader.keys, keys);

    MaterialAttributes boxed;
    boxed.SetName("level|mesh|boxed");
    reader.vectors["AABB Min"] = Vector3(-1.0f, 0.0f, 2.0f);
    reader.vectors["AABB Max"] = Vector3(3.0f, 4.0f, 2.0f);
    boxed.Serialize(&reader, "level|mesh|boxed");
    EXPECT_EQ(boxed.boundingBox.minVertex, Vector3(-1.0f, 0.0f, 2.0f));
    EXPECT_EQ(boxed.boundingBoxCenter, Vector3(1.0f, 2.0f, 2.0f));
    EXPECT_FLOAT_EQ(boxed.GetDistanceToPointSqr(Vector3(5.0f, 2.0f, 2.0f)), 4.0f);

    // Writing gives back the corner that was read.
    KeyedSerializer writer(true);
    boxed.Serialize(&writer, "level|mesh|boxed");
    EXPECT_EQ(writer.vectors.at("AABB Max"), Vector3(3.0f, 4.0f, 2.0f));
}

// The same id twice is the same object, its batch found anew in the new mesh; a mesh without
// a batch of the material has none.
TEST_F(MaterialAttributesTest, CreatingAgainFindsTheBatchInTheNewMesh) {
    Material* snow = new Material();
    Material* ice = new Material();
    Mesh first(nullptr, nullptr);
    first.AddBatch(nullptr, snow);
    first.AddBatch(nullptr, ice);
    Mesh second(nullptr, nullptr);
    second.AddBatch(nullptr, new Material());
    second.AddBatch(nullptr, new Material());
    Material* shared = new Material();
    second.AddBatch(nullptr, shared);

    // ice is the second batch of first, index 1. Created again under the same id with shared in
    // second, the same object comes back with batchIndex 2, and the count stays 1.
    MaterialAttributes* attributes = Create("course|ground|ice", ice, &first);
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->batchIndex, 1u);
    EXPECT_EQ(Create("course|ground|ice", shared, &second), attributes);
    EXPECT_EQ(attributes->batchIndex, 2u);
    EXPECT_EQ(manager->GetCount(), 1u);

    // snow draws no batch of second, so the index is NO_BATCH; clearing the mesh, then the
    // material, keeps it so.
    MaterialAttributes* missing = Create("course|ground|rock", snow, &second);
    EXPECT_EQ(missing->batchIndex, MaterialAttributes::NO_BATCH);
    missing->SetMesh(nullptr);
    EXPECT_EQ(missing->batchIndex, MaterialAttributes::NO_BATCH);
    missing->SetMaterial(nullptr);
    EXPECT_EQ(missing->batchIndex, MaterialAttributes::NO_BATCH);
}

// A material drawn by several batches of a mesh is found at its first.
TEST_F(MaterialAttributesTest, TheFirstBatchOfTheMaterialIsTaken) {
    // Batches 1 and 3 both draw shared, and the lower index, 1, is taken.
    Material shared;
    Mesh mesh(nullptr, nullptr);
    for (int batch = 0; batch < 4; ++batch) {
        mesh.AddBatch(nullptr, new Material());
    }
    mesh.SetBatchMaterial(1, &shared);
    mesh.SetBatchMaterial(3, &shared);
    MaterialAttributes* attributes = Create("course|ground|shared", &shared, &mesh);
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->batchIndex, 1u);
}

// Attributes made outside a cast have no name of their own; they are named after their id so
// that they are found by it.
TEST_F(MaterialAttributesTest, AttributesOutsideACastAreRegisteredUnderTheirId) {
    MaterialAttributes* attributes = Create("course|tree|bark", nullptr, nullptr);
    ASSERT_NE(attributes, nullptr);
    EXPECT_STREQ(attributes->GetName(), "course|tree|bark");
    EXPECT_EQ(manager->GetAttributes("course|tree|bark"), attributes);

    // An object with no name gets a warning and is not registered: the count stays at the one
    // created above.
    MaterialAttributes nameless;
    const int warnings = Debug::Instance()->GetWarningCount();
    manager->RegisterAttributes(&nameless);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
    EXPECT_EQ(manager->GetCount(), 1u);
}

// The entry follows the object's current name: after SetName and ChangeMaterialID the old name
// finds nothing, and the count stays 1.
TEST_F(MaterialAttributesTest, ChangingTheIdReregistersUnderTheCurrentName) {
    MaterialAttributes* attributes = Create("a|b|old", nullptr, nullptr);
    // The same id: nothing changes.
    manager->ChangeMaterialID(attributes, "a|b|old");
    EXPECT_EQ(manager->GetAttributes("a|b|old"), attributes);
    EXPECT_EQ(manager->GetCount(), 1u);

    attributes->SetName("a|b|new");
    manager->ChangeMaterialID(attributes, "a|b|new");
    EXPECT_EQ(manager->GetAttributes("a|b|new"), attributes);
    EXPECT_EQ(manager->GetAttributes("a|b|old"), nullptr);
    EXPECT_EQ(manager->GetCount(), 1u);

    // Attributes that are not registered stay so.
    MaterialAttributes stranger;
    stranger.SetName("x|y|z");
    manager->ChangeMaterialID(&stranger, "x|y|z");
    EXPECT_EQ(manager->GetAttributes("x|y|z"), nullptr);
}

// Destroyed attributes leave the registry; a second object of a registered name is not
// registered, and destroying it leaves the first one's entry alone.
TEST_F(MaterialAttributesTest, DestructionUnregistersOnlyItsOwnEntry) {
    auto first = std::make_unique<MaterialAttributes>();
    first->SetName("level|m|same");
    manager->RegisterAttributes(first.get());
    {
        MaterialAttributes second;
        second.SetName("level|m|same");
        // The name is taken, so this object is not registered; the lookup still finds the first.
        manager->RegisterAttributes(&second);
        EXPECT_EQ(manager->GetAttributes("level|m|same"), first.get());
    }
    EXPECT_EQ(manager->GetAttributes("level|m|same"), first.get());
    // Destroying the first object removes its entry and leaves the registry empty.
    first.reset();
    EXPECT_EQ(manager->GetAttributes("level|m|same"), nullptr);
    EXPECT_EQ(manager->GetCount(), 0u);
}

// At 4096 entries the registry is full: the next one is reported and not registered, and
// looking up any id still ends.
TEST_F(MaterialAttributesTest, FullRegistryIsReported) {
    // Fills all SLOT_COUNT slots with distinct names.
    std::vector<std::unique_ptr<MaterialAttributes>> many;
    for (unsigned i = 0; i < MaterialAttributesManager::SLOT_COUNT; ++i) {
        many.push_back(std::make_unique<MaterialAttributes>());
        many.back()->SetName(("level|mesh|" + std::to_string(i)).c_str());
        manager->RegisterAttributes(many.back().get());
    }
    EXPECT_EQ(manager->GetCount(), MaterialAttributesManager::SLOT_COUNT);
    const int errors = Debug::Instance()->GetErrorCount();
    // One more is reported with an error and cannot be found. A name registered earlier still
    // resolves, so a lookup in a full table still ends.
    Create("level|mesh|extra", nullptr, nullptr);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    EXPECT_EQ(manager->GetAttributes("level|mesh|extra"), nullptr);
    EXPECT_EQ(manager->GetAttributes("level|mesh|17"), many[17].get());
}

}  // namespace
