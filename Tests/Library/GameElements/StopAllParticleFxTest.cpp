#include "ElementTestSupport.h"

#include "Game/GameElements/GeParticleSystem.h"
#include "Game/VisualFx/ParticleFxPresets.h"

#include <gtest/gtest.h>

namespace {

// An element drawn through a model of its own.
class ModelElement : public TestElement {
public:
    GrannyModel* GetModel() override { return model; }
    GrannyModel* model = nullptr;
};

class StopAllParticleFxTest : public testing::Test {
protected:
    void SetUp() override {
        presets = ParticleFxPresets::Instance();
        presets->Init();
    }
    void TearDown() override { presets->Exit(); }

    // The emitter list of one preset, headed by the system's own emitter.
    GenericVectorEmitter& Emitters(ParticleFxPresets::Effect effect) {
        GenericVectorEmitter& emitters = presets->GetEffect(effect)->GetParticleSystem()->positionEmitter;
        if (emitters.GetEmitterCount() == 0) {
            emitters.AddEmitter(nullptr);
        }
        return emitters;
    }

    ParticleFxPresets* presets = nullptr;
};

TEST_F(StopAllParticleFxTest, TheElementsAndItsModelsEmittersGoFromEveryPreset) {
    int modelStandIn = 0;
    int otherOwner = 0;
    ModelElement element;
    element.model = reinterpret_cast<GrannyModel*>(&modelStandIn);
    GenericVectorEmitter& chest = Emitters(ParticleFxPresets::EFFECT_CHEST);
    GenericVectorEmitter& pickItem = Emitters(ParticleFxPresets::EFFECT_PICK_ITEM);
    chest.AddEmitter(&element);
    chest.AddEmitter(&otherOwner);
    pickItem.AddEmitter(element.model);
    element.StopAllParticleFx(nullptr);
    ASSERT_EQ(chest.GetEmitterCount(), 2u);
    EXPECT_EQ(chest.GetOwner(1), &otherOwner);
    EXPECT_EQ(pickItem.GetEmitterCount(), 1u);
}

TEST_F(StopAllParticleFxTest, AGivenModelIsUsedInsteadOfTheElementsOwn) {
    int ownModel = 0;
    int givenModel = 0;
    ModelElement element;
    element.model = reinterpret_cast<GrannyModel*>(&ownModel);
    GenericVectorEmitter& barrier = Emitters(ParticleFxPresets::EFFECT_BARRIER1);
    barrier.AddEmitter(&ownModel);
    barrier.AddEmitter(&givenModel);
    element.StopAllParticleFx(reinterpret_cast<GrannyModel*>(&givenModel));
    ASSERT_EQ(barrier.GetEmitterCount(), 2u);
    EXPECT_EQ(barrier.GetOwner(1), &ownModel);
}

TEST(StopAllParticleFx, WithoutPresetsThereIsNothingToStop) {
    ParticleFxPresets::Instance()->Exit();
    TestElement element;
    element.StopAllParticleFx(nullptr);
    SUCCEED();
}

}  // namespace
