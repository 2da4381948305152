/*
 * Tests that StopAllParticleFx removes emitters owned by an element, or by its model, from every
 * shared effect. The fixture installs two hooks on the ElementHooks singleton. One reports four
 * slots, and the other returns slot 1 as null, so the stop routine must skip gaps. Emitter owners
 * are plain addresses, and entries are matched by address, so local ints serve as model pointers.
 * Each effect's emitter list starts with the system's own emitter, which always stays.
 */
#include "ElementTestSupport.h"

#include "Library/GameElements/ElementHooks.h"
#include "Library/GameElements/GeParticleSystem.h"
#include "Library/ParticleSystem/FastParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An element drawn through a model of its own.
class ModelElement : public TestElement {
public:
    // Returns whatever pointer the test assigns, so StopAllParticleFx sees that address as the
    // element's model.
    GrannyModel* GetModel() override { return model; }
    GrannyModel* model = nullptr;
};

// The shared effects the game hands out, here three with a gap where the game has none.
class StopAllParticleFxTest : public ElementTestBase {
protected:
    void SetUp() override {
        ElementTestBase::SetUp();
        effects[0] = std::make_unique<GeParticleSystem>();
        effects[2] = std::make_unique<GeParticleSystem>();
        effects[3] = std::make_unique<GeParticleSystem>();
        ElementHooks* const hooks = ElementHooks::Instance();
        hooks->particleEffectCount = [] { return EFFECT_SLOTS; };
        // Captures this and indexes the fixture's array; slot 1 was never filled, so it yields
        // null.
        hooks->particleEffect = [this](int index) { return effects[index].get(); };
    }
    void TearDown() override {
        // The effects are destroyed before the base teardown runs.
        for (std::unique_ptr<GeParticleSystem>& effect : effects) {
            effect.reset();
        }
        ElementTestBase::TearDown();
    }

    // The emitter list of one effect, headed by the system's own emitter.
    GenericVectorEmitter& Emitters(int slot) {
        return effects[slot]->GetParticleSystem()->positionEmitter;
    }

    static constexpr int EFFECT_SLOTS = 4;
    std::unique_ptr<GeParticleSystem> effects[EFFECT_SLOTS];
};

TEST_F(StopAllParticleFxTest, TheElementsAndItsModelsEmittersGoFromEveryEffect) {
    int modelStandIn = 0;
    int otherOwner = 0;
    ModelElement element;
    // The address of a local int serves only as the model's identity; emitter owners are compared
    // as pointers.
    element.model = reinterpret_cast<GrannyModel*>(&modelStandIn);
    GenericVectorEmitter& first = Emitters(0);
    GenericVectorEmitter& last = Emitters(3);
    first.AddEmitter(&element);
    first.AddEmitter(&otherOwner);
    last.AddEmitter(element.model);
    last.AddEmitter(&element);
    // With null, the element's own model is used. Slot 0 keeps its head and otherOwner (count 2);
    // slot 3 keeps only its head (count 1).
    element.StopAllParticleFx(nullptr);
    ASSERT_EQ(first.GetCount(), 2);
    EXPECT_EQ(first.GetOwner(1), &otherOwner);
    EXPECT_EQ(last.GetCount(), 1);
}

TEST_F(StopAllParticleFxTest, AGivenModelIsUsedInsteadOfTheElementsOwn) {
    int ownModel = 0;
    int givenModel = 0;
    ModelElement element;
    element.model = reinterpret_cast<GrannyModel*>(&ownModel);
    GenericVectorEmitter& barrier = Emitters(2);
    barrier.AddEmitter(&ownModel);
    barrier.AddEmitter(&givenModel);
    // A given model replaces the element's own, so only givenModel's entry goes; ownModel stays at
    // index 1 behind the head.
    element.StopAllParticleFx(reinterpret_cast<GrannyModel*>(&givenModel));
    ASSERT_EQ(barrier.GetCount(), 2);
    EXPECT_EQ(barrier.GetOwner(1), &ownModel);
}

}  // namespace
