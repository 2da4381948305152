/*
 * Tests the ParticleFxPresets singleton against a fresh persistent "Global" cast. Before Init no
 * effect exists. Init builds a particle system per effect and registers each as a member of that
 * cast, and Exit removes both again. The fixture creates the cast in SetUp and destroys it in
 * TearDown after calling Exit, so each test starts with no effects and leaves none behind. Further
 * tests cover separate emitter lists, lookups outside the table, the error when the cast is
 * absent, and reading the fade time from a settings section.
 */
#include "Game/VisualFx/ParticleFxPresets.h"

#include "Library/GameElements/GeParticleSystem.h"
#include "Library/Debug/Debug.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Main/CastManager.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Support/FreshCast.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

class ParticleFxPresetsTest : public testing::Test {
protected:
    void SetUp() override {
        // The cast must exist before any test calls Init, which looks it up by name; ASSERT stops
        // the test if it could not be made.
        global = CreateFreshCast("Global", "", Cast::GROUP_PERSISTENT);
        ASSERT_NE(global, nullptr);
        presets = ParticleFxPresets::Instance();
    }
    void TearDown() override {
        // Exit runs before the cast is destroyed, so the cast entries it removes still exist when
        // it does so.
        presets->Exit();
        CastManager::Instance()->DestroyCast("Global", false, false);
    }

    Cast* global = nullptr;
    ParticleFxPresets* presets = nullptr;
};

TEST_F(ParticleFxPresetsTest, NoEffectBeforeInit) {
    // No Init has run here, so every index from 0 to EFFECT_COUNT - 1 must report no system.
    for (int i = 0; i < ParticleFxPresets::EFFECT_COUNT; ++i) {
        EXPECT_EQ(presets->GetEffect(static_cast<ParticleFxPresets::Effect>(i)), nullptr);
    }
}

// The global settings file configures each effect under these names.
TEST_F(ParticleFxPresetsTest, EachEffectIsNamedInTheGlobalCast) {
    const struct {
        ParticleFxPresets::Effect effect;
        const char* name;
    } cases[] = {
        {ParticleFxPresets::EFFECT_CHEST, "ParticleFxPresets|Chest"},
        {ParticleFxPresets::EFFECT_BARRIER1, "ParticleFxPresets|Barrier1"},
        {ParticleFxPresets::EFFECT_BARRIER2, "ParticleFxPresets|Barrier2"},
        {ParticleFxPresets::EFFECT_PICK_ITEM, "ParticleFxPresets|PickItem"},
        {ParticleFxPresets::EFFECT_EFFECT1, "ParticleFxPresets|Effect1"},
        {ParticleFxPresets::EFFECT_EFFECT2, "ParticleFxPresets|Effect2"},
        {ParticleFxPresets::EFFECT_EFFECT3, "ParticleFxPresets|Effect3"},
        {ParticleFxPresets::EFFECT_EFFECT4, "ParticleFxPresets|Effect4"},
        {ParticleFxPresets::EFFECT_EFFECT5, "ParticleFxPresets|Effect5"},
    };
    // Stops the build if an effect is added to or removed from the enum without this table
    // following, so every effect keeps a checked name.
    static_assert(std::extent_v<decltype(cases)> == size_t(ParticleFxPresets::EFFECT_COUNT));
    presets->Init();
    for (const auto& c : cases) {
        GeParticleSystem* const effect = presets->GetEffect(c.effect);
        ASSERT_NE(effect, nullptr) << c.name;
        const CastMember* const member = global->FindMember(c.name, 0);
        ASSERT_NE(member, nullptr) << c.name;
        EXPECT_EQ(member->object, effect) << c.name;
        // Each registered entry must have its dynamic flag cleared.
        EXPECT_FALSE(member->dynamic) << c.name;
    }
}

TEST_F(ParticleFxPresetsTest, ExitDestroysTheSystemsAndTheirCastEntries) {
    presets->Init();
    // Counted after Init, so the count includes the entries Init added; with nine effects, a count
    // of 12 must drop to 3.
    const unsigned int members = global->GetMemberCount();
    presets->Exit();
    EXPECT_EQ(global->GetMemberCount(), members - ParticleFxPresets::EFFECT_COUNT);
    EXPECT_EQ(presets->GetEffect(ParticleFxPresets::EFFECT_CHEST), nullptr);
    // A second Exit finds nothing to destroy.
    presets->Exit();
}

TEST_F(ParticleFxPresetsTest, WithoutTheGlobalCastOnlyInitReportsIt) {
    // With the cast gone, Exit must log no error and Init exactly one, yet Init still builds the
    // systems.
    CastManager::Instance()->DestroyCast("Global", false, false);
    const int errors = Debug::Instance()->GetErrorCount();
    presets->Exit();
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
    presets->Init();
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    EXPECT_NE(presets->GetEffect(ParticleFxPresets::EFFECT_CHEST), nullptr);
}

TEST_F(ParticleFxPresetsTest, EachSystemHasItsOwnEmitterList) {
    presets->Init();
    int owner = 0;
    GeParticleSystem* const chest = presets->GetEffect(ParticleFxPresets::EFFECT_CHEST);
    GeParticleSystem* const barrier = presets->GetEffect(ParticleFxPresets::EFFECT_BARRIER1);
    // The two effects must not share one particle system object.
    ASSERT_NE(chest->GetParticleSystem(), barrier->GetParticleSystem());
    GenericVectorEmitter& emitters = chest->GetParticleSystem()->positionEmitter;
    // Adding and then deleting a foreign owner must leave the list as Init made it; a count of 1
    // on both systems shows each started with one emitter and the change on one did not reach the
    // other.
    emitters.AddEmitter(&owner);
    emitters.DeleteEmitter(&owner);
    EXPECT_EQ(emitters.GetCount(), 1);
    EXPECT_EQ(barrier->GetParticleSystem()->positionEmitter.GetCount(), 1);
}

TEST_F(ParticleFxPresetsTest, AnIndexOutsideTheTableHasNoEffect) {
    presets->Init();
    // Both -1 and EFFECT_COUNT, the first values past each end of the table, must return nullptr
    // instead of reading outside it.
    EXPECT_EQ(presets->GetEffect(static_cast<ParticleFxPresets::Effect>(-1)), nullptr);
    EXPECT_EQ(presets->GetEffect(ParticleFxPresets::EFFECT_COUNT), nullptr);
}

TEST_F(ParticleFxPresetsTest, TimeToFadeIsReadFromItsSection) {
    TextBufferFile file;
    // An ASCII settings section of type ParticleFxPresets named "P" with one key; Serialize is
    // handed the same name to find it.
    const std::string text = "[ParticleFxPresets] \"P\"\n{\n\"Time to fade\" 2.5\n}\n";
    file.Write(text.data(), static_cast<unsigned int>(text.size()));
    // Rewinds the buffer after writing, or the reader would start past the text and find no
    // section.
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    presets->Serialize(&reader, "P");
    EXPECT_FLOAT_EQ(presets->GetTimeToFade(), 2.5f);
}

}  // namespace
