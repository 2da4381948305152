#include "Library/Graphics/RenderQueue.h"

#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/MeshAttributes.h"
#include "Library/Graphics/3d/MeshGenerator.h"
#include "Library/Graphics/3d/ModelAttributes.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/Material.h"
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/wii/Batch.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Logs its protocol calls; its blend weight decides sorting as any technique's.
class LoggingTechnique : public Technique {
public:
    LoggingTechnique(std::string name, std::vector<std::string>& log, int passes = 1)
        : Technique(passes), name(std::move(name)), log(log) {}
    bool Begin(RenderStatesBuffer*) override {
        log.push_back(name + " begin");
        return true;
    }
    bool Pass(unsigned int pass, RenderStatesBuffer*) override {
        log.push_back(name + " pass " + std::to_string(pass));
        return true;
    }
    void End() override { log.push_back(name + " end"); }
    void PreRender(RenderStatesBuffer*) override { log.push_back(name + " item"); }

    std::string name;
    std::vector<std::string>& log;
};

StreamingModel* FakeModel(int n) {
    return reinterpret_cast<StreamingModel*>(static_cast<std::uintptr_t>(n) * 64);
}

class RenderQueueTest : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        for (int i = 0; i < 4; ++i) {
            meshes.emplace_back(
                MeshGenerator::Instance()->CreateTriangle(Vector3::X_AXIS, Vector3::Y_AXIS, Vector3::Z_AXIS, Color::WHITE));
        }
        queue->Clear(0);
        queue->ResetPolyCounter();
    }
    void TearDown() override {
        queue->Clear(0);
        meshes.clear();
        GraphicsDeviceTest::TearDown();
    }

    // Queues mesh i's batch.
    void Add(int i, float distance, BaseAttributes* techniqueSource = nullptr, ModelAttributes* model = nullptr,
             BaseMaterial* material = nullptr, StreamingModel* owner = FakeModel(1),
             const Matrix4& world = Matrix4::IDENTITY) {
        AddWith(i, distance, {nullptr, nullptr, model != nullptr ? model : static_cast<ModelAttributes*>(techniqueSource)},
                material, owner, world);
    }
    struct Attributes {
        MaterialAttributes* material;
        MeshAttributes* mesh;
        ModelAttributes* model;
    };
    void AddWith(int i, float distance, const Attributes& attributes, BaseMaterial* material = nullptr,
                 StreamingModel* owner = FakeModel(1), const Matrix4& world = Matrix4::IDENTITY,
                 int unitOf = -1) {
        while (meshes.size() <= size_t(i)) {
            meshes.emplace_back(
                MeshGenerator::Instance()->CreateTriangle(Vector3::X_AXIS, Vector3::Y_AXIS, Vector3::Z_AXIS, Color::WHITE));
        }
        Mesh* mesh = meshes[size_t(i)].get();
        // The test triangles share their layout, so one may be drawn from another's unit.
        VertexUnit* unit = meshes[size_t(unitOf < 0 ? i : unitOf)]->GetVertexUnit();
        queue->Add(owner, unit, mesh->GetIndexStream(), mesh->GetBatchBag(0), material, world, distance,
                   attributes.material, attributes.mesh, attributes.model, Vector3(0, 0, 0));
    }
    const void* ListOf(int i) const { return meshes[size_t(i)]->GetBatchBag(0)->batch->displayList; }
    std::vector<const void*> Lists(std::initializer_list<int> order) const {
        std::vector<const void*> lists;
        for (int i : order) {
            lists.push_back(ListOf(i));
        }
        return lists;
    }
    std::vector<const void*> FlushRecorded(int mask) {
        Record();
        queue->Flush(mask);
        GXRecorder::SetOn(false);
        return RecordedCalls::DisplayLists();
    }
    // Model attributes that hand the technique under the key.
    static std::unique_ptr<ModelAttributes> Supplying(Technique* technique, u32 key, float opacity = 1.0f) {
        auto attributes = std::make_unique<ModelAttributes>();
        attributes->technique = technique;
        attributes->hashKey = key;
        attributes->opacity = opacity;
        return attributes;
    }

    RenderQueue* queue = RenderQueue::Instance();
    std::vector<std::unique_ptr<Mesh>> meshes;
};

// Attributes of any kind that hand the technique (or none) under the key.
template <class Kind>
std::unique_ptr<Kind> Handing(Technique* technique, u32 key) {
    auto attributes = std::make_unique<Kind>();
    attributes->technique = technique;
    attributes->hashKey = key;
    return attributes;
}

// A material whose own states set the alpha reference, so that a probe sees whose states hold;
// given a culling too, it sets that after the reference.
class StatesMaterial : public BaseMaterial {
public:
    explicit StatesMaterial(int alphaReference, int culling = -1) {
        states.Set(RenderStates::ALPHA_REFERENCE, alphaReference);
        if (culling >= 0) {
            states.Set(RenderStates::CULLING, culling);
        }
    }
    RenderStatesCollection* GetRenderStates() override { return &states; }

private:
    RenderStatesCollection states;
};

// Notes the alpha reference each item is drawn with, and the group's blend weight and
// parameters.
class StatesProbe : public LoggingTechnique {
public:
    using LoggingTechnique::LoggingTechnique;
    void PreRender(RenderStatesBuffer*) override {
        alphaReferences.push_back(StatesCache::GetInt(RenderStates::ALPHA_REFERENCE, 0));
        cullings.push_back(StatesCache::GetInt(RenderStates::CULLING, 0));
    }
    void SetBlendWeight(float weight) override {
        weights.push_back(weight);
        LoggingTechnique::SetBlendWeight(weight);
    }
    void ApplyParameters(const Parameters& parameters) override { applied.push_back(&parameters); }

    std::vector<int> alphaReferences;
    std::vector<int> cullings;
    std::vector<float> weights;
    std::vector<const Parameters*> applied;
};

// A negative count is what an unsigned count beyond int becomes: it must neither be drawn nor
// take from the frame's polygons.
TEST_F(RenderQueueTest, ABatchWithoutPrimitivesIsNotQueued) {
    for (const int count : {0, -1, std::numeric_limits<int>::min()}) {
        meshes[0]->GetBatchBag(0)->primitiveCount = count;
        Add(0, 1.0f);
        EXPECT_EQ(queue->GetOpaqueCount() + queue->GetTransparentCount(), 0u) << count;
        EXPECT_TRUE(FlushRecorded(0).empty()) << count;
        EXPECT_EQ(queue->GetPolyCount(), 0u) << count;
    }
}

TEST_F(RenderQueueTest, OpacityAndBlendWeightDecideTransparency) {
    std::vector<std::string> log;
    LoggingTechnique faded("faded", log);
    faded.SetBlendWeight(0.5f);
    LoggingTechnique full("full", log);
    const auto halfOpaque = Supplying(nullptr, 0, 0.5f);
    const auto fadedSource = Supplying(&faded, 1);
    const auto fullSource = Supplying(&full, 2);
    Add(0, 1.0f, nullptr, halfOpaque.get());
    Add(1, 1.0f, nullptr, fadedSource.get());
    Add(2, 1.0f, nullptr, fullSource.get());
    EXPECT_EQ(queue->GetTransparentCount(), 2u);
    EXPECT_EQ(queue->GetOpaqueCount(), 1u);
    EXPECT_EQ(FlushRecorded(1), Lists({2}));
}

TEST_F(RenderQueueTest, OpaqueFrontToBackTransparentBackToFront) {
    const auto see = Supplying(nullptr, 0, 0.5f);
    Add(0, 30.0f);
    Add(1, 10.0f);
    Add(2, 20.0f);
    EXPECT_EQ(FlushRecorded(0), Lists({1, 2, 0}));
    Add(0, 30.0f, nullptr, see.get());
    Add(1, 10.0f, nullptr, see.get());
    Add(2, 20.0f, nullptr, see.get());
    EXPECT_EQ(FlushRecorded(0), Lists({0, 2, 1}));
}

// A group longer than the reach of the flush's look-ahead: every item is drawn once, in its
// order, to the last (transparent ones, exactly back to front).
TEST_F(RenderQueueTest, ALongGroupDrawsEveryItemOnceInItsOrder) {
    const auto see = Supplying(nullptr, 0, 0.5f);
    constexpr int kItems = 21;
    std::vector<const void*> expected;
    for (int i = 0; i < kItems; ++i) {
        // Queued in a shuffled order of distances: item i at (i * 8) mod 21, all different.
        Add(i, float((i * 8) % kItems), nullptr, see.get());
    }
    for (int distance = kItems - 1; distance >= 0; --distance) {
        for (int i = 0; i < kItems; ++i) {
            if ((i * 8) % kItems == distance) {
                expected.push_back(ListOf(i));
            }
        }
    }
    EXPECT_EQ(FlushRecorded(2), expected);
}

// A distance that is not a number (a camera gone wrong) compares as a number too: every item is
// drawn once, and the others keep their exact back-to-front order around it.
TEST_F(RenderQueueTest, ADistanceThatIsNotANumberLeavesTheOthersInOrder) {
    const auto see = Supplying(nullptr, 0, 0.5f);
    constexpr int kItems = 40;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<const void*> expected;
    for (int i = 0; i < kItems; ++i) {
        // Every third item is lost; the others at (i * 7) mod 40, all different.
        Add(i, i % 3 == 0 ? nan : float((i * 7) % kItems), nullptr, see.get());
    }
    for (int distance = kItems - 1; distance >= 0; --distance) {
        for (int i = 0; i < kItems; ++i) {
            if (i % 3 != 0 && (i * 7) % kItems == distance) {
                expected.push_back(ListOf(i));
            }
        }
    }
    const std::vector<const void*> drawn = FlushRecorded(2);
    ASSERT_EQ(drawn.size(), size_t(kItems));
    std::vector<const void*> numbered;
    for (const void* list : drawn) {
        if (std::find(expected.begin(), expected.end(), list) != expected.end()) {
            numbered.push_back(list);
        }
    }
    EXPECT_EQ(numbered, expected);
}

// Groups run in ascending key order, each with its first item's technique, begun and ended
// once per group; every pass draws every item.
TEST_F(RenderQueueTest, GroupsByKeyWithTheFirstItemsTechnique) {
    std::vector<std::string> log;
    LoggingTechnique seven("seven", log, 2);
    LoggingTechnique three("three", log);
    LoggingTechnique other("other", log);
    const auto keySeven = Supplying(&seven, 7);
    const auto keyThree = Supplying(&three, 3);
    const auto otherUnderThree = Supplying(&other, 3);
    Add(0, 1.0f, keySeven.get());
    Add(1, 2.0f, keyThree.get());
    Add(2, 3.0f, otherUnderThree.get());
    EXPECT_EQ(FlushRecorded(1), Lists({1, 2, 0, 0}));
    const std::vector<std::string> expected = {"three begin", "three pass 0", "three item", "three item",
                                               "three end",   "seven begin",  "seven pass 0", "seven item",
                                               "seven pass 1", "seven item",  "seven end"};
    EXPECT_EQ(log, expected);
}

TEST_F(RenderQueueTest, FlushMasksSelectTheParts) {
    const auto see = Supplying(nullptr, 0, 0.5f);
    Add(0, 1.0f);
    Add(1, 1.0f, nullptr, see.get());
    EXPECT_TRUE(FlushRecorded(5).empty());
    EXPECT_EQ(queue->GetOpaqueCount(), 1u);
    EXPECT_EQ(queue->GetTransparentCount(), 1u);
    EXPECT_EQ(FlushRecorded(1), Lists({0}));
    EXPECT_EQ(queue->GetTransparentCount(), 1u);
    EXPECT_EQ(FlushRecorded(2), Lists({1}));
    Add(2, 1.0f);
    queue->Clear(0);
    EXPECT_TRUE(FlushRecorded(0).empty());
}

TEST_F(RenderQueueTest, RemovingAModelDropsOnlyItsItems) {
    std::vector<std::string> log;
    LoggingTechnique keep("keep", log);
    const auto unsorted = Supplying(&keep, 1);
    Add(0, 1.0f, unsorted.get(), nullptr, nullptr, FakeModel(1));
    Add(1, 1.0f, unsorted.get(), nullptr, nullptr, FakeModel(2));
    Add(2, 1.0f, unsorted.get(), nullptr, nullptr, FakeModel(1));
    Add(3, 1.0f, unsorted.get(), nullptr, nullptr, FakeModel(1));
    queue->Remove(FakeModel(2));
    // Equal distances: compare as sets of what is left, and that model 2's item is gone.
    std::vector<const void*> drawn = FlushRecorded(0);
    std::sort(drawn.begin(), drawn.end());
    std::vector<const void*> expected = Lists({0, 2, 3});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);
}

// A material destroyed between adding and flushing takes its items with it; one destroyed
// after its items are gone leaves the queue as it was.
TEST_F(RenderQueueTest, ItemsOfADestroyedMaterialAreDropped) {
    auto doomed = std::make_unique<Material>();
    auto kept = std::make_unique<Material>();
    Add(0, 1.0f, nullptr, nullptr, doomed.get());
    Add(1, 2.0f, nullptr, nullptr, kept.get());
    Add(2, 3.0f, nullptr, nullptr, doomed.get());
    doomed.reset();
    EXPECT_EQ(queue->GetOpaqueCount(), 1u);
    EXPECT_EQ(FlushRecorded(0), Lists({1}));
    Add(3, 1.0f, nullptr, nullptr, kept.get());
    queue->Clear(0);
    kept.reset();
    EXPECT_EQ(queue->GetOpaqueCount(), 0u);
}

// The queue keeps watching a material from frame to frame; once the material is destroyed, a
// new one made at the same address is watched anew, so its items still go with it.
TEST_F(RenderQueueTest, AMaterialMadeWhereADestroyedOneWasIsWatchedAnew) {
    alignas(Material) unsigned char place[sizeof(Material)];
    Material* first = new (place) Material;
    Add(0, 1.0f, nullptr, nullptr, first);
    queue->Flush(0);
    first->~Material();
    Material* second = new (place) Material;
    Add(1, 1.0f, nullptr, nullptr, second);
    Add(2, 2.0f);
    second->~Material();
    EXPECT_EQ(queue->GetOpaqueCount(), 1u);
    EXPECT_EQ(FlushRecorded(0), Lists({2}));
}

TEST_F(RenderQueueTest, CountsThePrimitivesDrawn) {
    meshes[1]->GetBatchBag(0)->primitiveCount = 5;
    Add(0, 1.0f);
    Add(1, 1.0f);
    queue->Flush(0);
    EXPECT_EQ(queue->GetPolyCount(), 6u);
    Add(0, 1.0f);
    queue->Flush(0);
    EXPECT_EQ(queue->GetPolyCount(), 7u);
    queue->ResetPolyCounter();
    EXPECT_EQ(queue->GetPolyCount(), 0u);
    meshes[1]->GetBatchBag(0)->primitiveCount = 1;
}

// Each item is drawn under the world matrix it was queued with, whatever the matrix at the
// flush; the caller's matrix is back afterwards.
TEST_F(RenderQueueTest, ItemsDrawUnderTheirOwnWorldMatrix) {
    std::vector<std::string> log;
    class Probe : public LoggingTechnique {
    public:
        using LoggingTechnique::LoggingTechnique;
        void PreRender(RenderStatesBuffer*) override {
            seen.push_back(GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_WORLD).GetTranslation());
        }
        std::vector<Vector3> seen;
    } probe("probe", log);
    const auto source = Supplying(&probe, 1);
    Add(0, 1.0f, source.get(), nullptr, nullptr, FakeModel(1), Matrix4::CreateTranslation(1, 2, 3));
    Add(1, 2.0f, source.get(), nullptr, nullptr, FakeModel(1), Matrix4::CreateTranslation(4, 5, 6));
    const Matrix4 before = Matrix4::CreateTranslation(9, 9, 9);
    Graphics()->SetMatrix(before, MATRIXSTACK_WORLD);
    queue->Flush(0);
    EXPECT_EQ(probe.seen, (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(Graphics()->GetMatrix(MATRIXSTACK_WORLD).GetTranslation(), Vector3(9, 9, 9));
}

// The material's attributes win over the mesh's, the mesh's over the model's; attributes without
// a technique are passed over.
TEST_F(RenderQueueTest, TechniqueComesFromMaterialThenMeshThenModel) {
    struct Case {
        bool material, mesh, model;
        const char* drawnBy;  // null: no technique
    };
    const Case cases[] = {
        {true, true, true, "material"}, {false, true, true, "mesh"}, {false, false, true, "model"},
        {true, false, true, "material"}, {true, true, false, "material"}, {false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        LoggingTechnique byMaterial("material", log), byMesh("mesh", log), byModel("model", log);
        // Present but empty attributes stand where a kind hands nothing.
        const auto material = Handing<MaterialAttributes>(c.material ? &byMaterial : nullptr, 1);
        const auto mesh = Handing<MeshAttributes>(c.mesh ? &byMesh : nullptr, 1);
        const auto model = Handing<ModelAttributes>(c.model ? &byModel : nullptr, 1);
        AddWith(0, 1.0f, {material.get(), mesh.get(), model.get()});
        EXPECT_EQ(FlushRecorded(0), Lists({0}));
        std::vector<std::string> expected;
        for (const char* step : {" begin", " pass 0", " item", " end"}) {
            if (c.drawnBy != nullptr) {
                expected.push_back(c.drawnBy + std::string(step));
            }
        }
        EXPECT_EQ(log, expected) << c.material << c.mesh << c.model;
    }
}

// One group, one technique, but every item is drawn under its own material's states; an item
// without a material finds the states as they were before the items.
TEST_F(RenderQueueTest, EachItemDrawsWithItsOwnMaterialsStates) {
    std::vector<std::string> log;
    StatesProbe probe("probe", log);
    const auto source = Supplying(&probe, 1);
    StatesMaterial ten(10), twenty(20);
    Add(0, 1.0f, source.get(), nullptr, &ten);
    Add(1, 2.0f, source.get(), nullptr, nullptr);
    Add(2, 3.0f, source.get(), nullptr, &twenty);
    Add(3, 4.0f, source.get(), nullptr, &ten);
    const int before = StatesCache::GetInt(RenderStates::ALPHA_REFERENCE, 0);
    queue->Flush(0);
    EXPECT_EQ(probe.alphaReferences, (std::vector<int>{10, before, 20, 10}));
    EXPECT_EQ(StatesCache::GetInt(RenderStates::ALPHA_REFERENCE, 0), before);
}

// The alpha reference the hardware held at each draw recorded: the last one sent before it, -1
// before any.
std::vector<int> AlphaReferencesAtTheDraws() {
    std::vector<int> references;
    int held = -1;
    for (size_t i = 0; i < GXRecorder::Count(); ++i) {
        if (GXRecorder::CallAt(i) == GXCall::SetAlphaCompare) {
            held = int(GXRecorder::ArgsAt(i)[1].Int());
        } else if (GXRecorder::CallAt(i) == GXCall::CallDisplayList) {
            references.push_back(held);
        }
    }
    return references;
}

// Items drawn one after another whose materials set the same states each reach the hardware
// with their own values, a repeated value too; a material that sets other states, or none,
// finds the states of the items before it back at their values from before the items, and so
// do the states after the flush.
TEST_F(RenderQueueTest, ConsecutiveMaterialsEachDrawWithTheirOwnStates) {
    std::vector<std::string> log;
    StatesProbe probe("probe", log);
    const auto source = Supplying(&probe, 1);
    const int reference = StatesCache::GetInt(RenderStates::ALPHA_REFERENCE, 0);
    const int culling = StatesCache::GetInt(RenderStates::CULLING, 0);
    const int otherCulling = culling == 1 ? 2 : 1;
    StatesMaterial ten(10), twenty(20), alsoTwenty(20), thirty(30), fortyCulled(40, otherCulling);
    const struct {
        BaseMaterial* material;
        int reference;
        int culling;
    } items[] = {
        {&ten, 10, culling},   {&twenty, 20, culling},          {&alsoTwenty, 20, culling}, {&ten, 10, culling},
        {nullptr, reference, culling}, {&thirty, 30, culling}, {&fortyCulled, 40, otherCulling},
        {&twenty, 20, culling},
    };
    std::vector<int> references;
    std::vector<int> cullings;
    for (int i = 0; i < int(std::size(items)); ++i) {
        // Distances a band apart each: drawn in this order.
        Add(i, std::ldexp(1.0f, i), source.get(), nullptr, items[i].material);
        references.push_back(items[i].reference);
        cullings.push_back(items[i].culling);
    }
    Record();
    queue->Flush(0);
    GXRecorder::SetOn(false);
    EXPECT_EQ(probe.alphaReferences, references);
    EXPECT_EQ(probe.cullings, cullings);
    EXPECT_EQ(AlphaReferencesAtTheDraws(), references);
    EXPECT_EQ(StatesCache::GetInt(RenderStates::ALPHA_REFERENCE, 0), reference);
    EXPECT_EQ(StatesCache::GetInt(RenderStates::CULLING, 0), culling);
}

// The group's technique is set up from its first item's model attributes: their opacity as the
// blend weight and their parameters; without model attributes a full weight and no parameters.
TEST_F(RenderQueueTest, GroupTakesBlendWeightAndParametersFromItsFirstItem) {
    std::vector<std::string> log;
    StatesProbe probe("probe", log);
    const auto first = Supplying(&probe, 1, 0.25f);
    const auto second = Supplying(&probe, 1, 0.75f);
    Add(0, 1.0f, nullptr, first.get());
    Add(1, 2.0f, nullptr, second.get());
    queue->Flush(0);
    EXPECT_EQ(probe.weights, std::vector<float>{0.25f});
    EXPECT_EQ(probe.applied, std::vector<const Parameters*>{&first->parameters});

    StatesProbe bare("bare", log);
    const auto mesh = Handing<MeshAttributes>(&bare, 2);
    AddWith(2, 1.0f, {nullptr, mesh.get(), nullptr});
    queue->Flush(0);
    EXPECT_EQ(bare.weights, std::vector<float>{1.0f});
    EXPECT_TRUE(bare.applied.empty());
}

// Only an opacity below one by more than float rounding makes an item transparent.
TEST_F(RenderQueueTest, OpacityLimitOfTransparency) {
    const float limit = 1.0f - 1.0f / 8388608.0f;
    const struct {
        float opacity;
        bool transparent;
    } cases[] = {
        {1.0f, false}, {std::nextafter(1.0f, 0.0f), false}, {limit, false},
        {std::nextafter(limit, 0.0f), true}, {0.5f, true}, {0.0f, true},
    };
    for (const auto& c : cases) {
        const auto model = Supplying(nullptr, 0, c.opacity);
        Add(0, 1.0f, nullptr, model.get());
        EXPECT_EQ(queue->GetTransparentCount(), c.transparent ? 1u : 0u) << c.opacity;
        EXPECT_EQ(queue->GetOpaqueCount(), c.transparent ? 0u : 1u) << c.opacity;
        queue->Clear(0);
    }
}

// In both parts the items of the other models stay, each with its own distance: compared as
// drawn, in the order their distances give. Neighbouring items of the removed model make sure
// that none is stepped over.
TEST_F(RenderQueueTest, RemoveKeepsTheOtherItemsInOrder) {
    const auto see = Supplying(nullptr, 0, 0.5f);
    const int owners[] = {1, 2, 2, 1, 2, 2, 1, 1};
    for (int i = 0; i < 8; ++i) {
        // Items 0..3 opaque, 4..7 transparent; distances fall as i grows.
        Add(i, float(10 - i), nullptr, i < 4 ? nullptr : see.get(), nullptr, FakeModel(owners[i]));
    }
    queue->Remove(FakeModel(2));
    EXPECT_EQ(queue->GetOpaqueCount(), 2u);
    EXPECT_EQ(queue->GetTransparentCount(), 2u);
    EXPECT_EQ(FlushRecorded(0), Lists({3, 0, 6, 7}));
}

// Opaque items go front to back by distance band; inside a band one vertex unit's items are
// drawn together. Transparent items keep the exact back-to-front order whatever their units.
TEST_F(RenderQueueTest, OpaqueItemsOfOneUnitGoTogetherInsideADistanceBand) {
    // Items 1..4 lie in one band and alternate between the units of meshes 0 and 1; item 0 is
    // nearer and item 5 farther, each in a band of its own.
    const float distances[] = {10.0f, 100.0f, 101.0f, 102.0f, 103.0f, 1000.0f};
    const int units[] = {1, 0, 1, 0, 1, 0};
    for (int i = 0; i < 6; ++i) {
        AddWith(i, distances[i], {nullptr, nullptr, nullptr}, nullptr, FakeModel(1), Matrix4::IDENTITY, units[i]);
    }
    const std::vector<const void*> drawn = FlushRecorded(0);
    EXPECT_TRUE(drawn == Lists({0, 1, 3, 2, 4, 5}) || drawn == Lists({0, 2, 4, 1, 3, 5}));

    const auto see = Supplying(nullptr, 0, 0.5f);
    for (int i = 1; i < 5; ++i) {
        AddWith(i, distances[i], {nullptr, nullptr, see.get()}, nullptr, FakeModel(1), Matrix4::IDENTITY, units[i]);
    }
    EXPECT_EQ(FlushRecorded(0), Lists({4, 3, 2, 1}));
}

// A world matrix reaches the hardware when it changes between items, and for the first item of
// a flush even when it equals the caller's.
TEST_F(RenderQueueTest, LoadsTheWorldMatrixOnlyWhenItChanges) {
    const Matrix4 moved = Matrix4::CreateTranslation(1, 2, 3);
    const Matrix4 worlds[] = {Matrix4::IDENTITY, Matrix4::IDENTITY, moved, moved, Matrix4::IDENTITY};
    for (int i = 0; i < 5; ++i) {
        Add(i, float(i + 1) * 1000.0f, nullptr, nullptr, nullptr, FakeModel(1), worlds[i]);
    }
    Graphics()->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    Graphics()->ApplyMatrices();
    Record();
    queue->Flush(0);
    GXRecorder::SetOn(false);
    EXPECT_EQ(CountCalls(GXCall::LoadPosMtxImm), 3u);
}

}  // namespace
