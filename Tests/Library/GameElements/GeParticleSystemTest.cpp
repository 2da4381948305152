/*
 * Tests the element that wraps a particle system. Before each test the fixture gives the system a
 * pool of 16 particles, an emission rate of 10 a second and a constant life of 5 s, then calls
 * Create. The tests check the element's drawing status flags, how the global quality setting gates
 * Update, how the element and system positions follow each other, how SetActive and SetEnabled
 * switch emission, and how Serialize copies settings to registered clones. The quality lives in
 * the CommonSettings singleton, which every test shares, so the fixture saves it in SetUp and
 * restores it in TearDown.
 */
#include "ElementTestSupport.h"

#include "Library/CommonSettings.h"
#include "Library/GameElements/GeParticleSystem.h"
#include "Library/Math/Quaternion.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"
#include "Tests/Library/ParticleSystem/NestingSerializer.h"

#include <gtest/gtest.h>

namespace {

// A placed effect whose system emits 10 particles a second of 5 s lives into a pool of 16;
// the console's quality is put back after each test.
class GeParticleSystemTest : public ElementTestBase {
protected:
    void SetUp() override {
        ElementTestBase::SetUp();
        // Saved before any test changes it, so TearDown can put the shared singleton back for
        // later tests.
        quality = CommonSettings::Instance()->quality;
        FastParticleSystem* const system = element.GetParticleSystem();
        // A pool of 16 stays above what the tests emit: half a second at 10 a second is 5
        // particles.
        system->numParticles = 16;
        system->emitterSpeed = 10.0f;
        system->lifeTimeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(5.0f));
        const Color colors[4] = {Color::WHITE, Color::WHITE, Color::WHITE, Color::WHITE};
        // Create runs after the count, rate and lifetime are set, with empty names and four white
        // colours; the clone in ReadingSettingsRefreshesTheClones is built the same way.
        system->Create(String(), String(), colors, 0.1f, 0.1f);
    }
    void TearDown() override {
        CommonSettings::Instance()->quality = quality;
        ElementTestBase::TearDown();
    }

    // The initializer is always overwritten in SetUp; the field only holds the value to restore.
    Quality quality = QUALITY_HIGH;
    GeParticleSystem element;
};

// A placed object for the system to follow.
class Follow : public TestElement {};

TEST_F(GeParticleSystemTest, ItIsDrawnWithTheTransparentElements) {
    EXPECT_TRUE(element.GetStatus(GameElement::STATUS_TRANSPARENT));
    // STATUS_PARTICLES is a GeParticleSystem value, so it is cast to the base flag type to query
    // it through GetStatus.
    EXPECT_TRUE(element.GetStatus(static_cast<GameElement::StatusFlag>(GeParticleSystem::STATUS_PARTICLES)));
    // Reset must not drop the transparent flag.
    element.Reset();
    EXPECT_TRUE(element.GetStatus(GameElement::STATUS_TRANSPARENT));
}

TEST_F(GeParticleSystemTest, AConsoleBelowTheEffectsQualityLeavesItStill) {
    // An effect runs only when the console's quality is at least the effect's. A MEDIUM console
    // stills a HIGH effect, while a HIGH console runs a LOW one.
    const struct {
        Quality console;
        int effect;
        bool runs;
    } cases[] = {{QUALITY_MEDIUM, QUALITY_HIGH, false}, {QUALITY_MEDIUM, QUALITY_MEDIUM, true},
                 {QUALITY_LOW, QUALITY_MEDIUM, false}, {QUALITY_HIGH, QUALITY_LOW, true}};
    for (const auto& c : cases) {
        FastParticleSystem* const system = element.GetParticleSystem();
        // Each case starts from an empty pool and zero emitter time, so particles from an earlier
        // case cannot change the count.
        system->RemoveAllParticles();
        system->emitterTime = 0.0f;
        CommonSettings::Instance()->quality = c.console;
        element.qualitySetting = c.effect;
        // A running case emits 0.5 s × 10 = 5 particles. The test expects emitterTime to be 0
        // whether the effect ran or was skipped.
        element.Update(0.5f);
        EXPECT_EQ(system->activeParticles, c.runs ? 5 : 0) << c.console << " " << c.effect;
        EXPECT_EQ(system->emitterTime, 0.0f) << c.console << " " << c.effect;
    }
}

TEST_F(GeParticleSystemTest, TheElementFollowsTheSystemsParentOrOrigin) {
    FastParticleSystem* const system = element.GetParticleSystem();
    system->position = Vector3(1.0f, 2.0f, 3.0f);
    // Even with a zero time step, Update copies the system's position onto the element when there
    // is no parent.
    element.Update(0.0f);
    EXPECT_EQ(element.GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    Follow leader;
    leader.SetPosition(Vector3(7.0f, 0.0f, 0.0f));
    system->parent = &leader;
    // With a parent set, Update moves both the element and the system to the parent's position.
    element.Update(0.1f);
    EXPECT_EQ(element.GetPosition(), Vector3(7.0f, 0.0f, 0.0f));
    EXPECT_EQ(system->position, Vector3(7.0f, 0.0f, 0.0f));
    // The leader is a local that dies at the end of the test while the element lives until
    // TearDown, so the system must not keep pointing at it.
    system->parent = nullptr;
    // Turning the element leaves the world-space particles alone.
    element.SetRotation(Quaternion(Vector3::Y_AXIS, 1.0f));
    EXPECT_EQ(system->position, Vector3(7.0f, 0.0f, 0.0f));
}

// The element's own "Active" flag stays as it was whichever way emission is switched: each
// switch runs against the flag set and against it clear.
TEST_F(GeParticleSystemTest, ActiveOnlySwitchesEmissionEnabledBoth) {
    FastParticleSystem* const system = element.GetParticleSystem();
    // STATUS_ACTIVE is preset each way, then SetActive is called first with the opposite value and
    // then with the same one. autoGenerateParticles must follow each argument while the flag keeps
    // its preset.
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        if (flag) {
            element.SetStatus(GameElement::STATUS_ACTIVE, false);
        } else {
            element.ClearStatus(GameElement::STATUS_ACTIVE, false);
        }
        for (const bool active : {!flag, flag}) {
            element.SetActive(active);
            EXPECT_EQ(system->autoGenerateParticles, active);
            EXPECT_EQ(element.GetStatus(GameElement::STATUS_ACTIVE), flag);
        }
    }
    element.SetActive(true);
    // With active set to true, SetEnabled both changes STATUS_ENABLED and switches emission off
    // and on again.
    element.SetEnabled(false);
    EXPECT_FALSE(system->autoGenerateParticles);
    EXPECT_FALSE(element.GetStatus(GameElement::STATUS_ENABLED));
    element.SetEnabled(true);
    EXPECT_TRUE(system->autoGenerateParticles);
    EXPECT_TRUE(element.GetStatus(GameElement::STATUS_ENABLED));
}

TEST_F(GeParticleSystemTest, ReadingSettingsRefreshesTheClones) {
    GeParticleSystem clone;
    clone.GetParticleSystem()->numParticles = 16;
    const Color colors[4] = {Color::WHITE, Color::WHITE, Color::WHITE, Color::WHITE};
    clone.GetParticleSystem()->Create(String(), String(), colors, 0.1f, 0.1f);
    // The clone is registered by pointer, so the element's Serialize reaches it.
    element.clones.push_back(&clone);
    // Serialize looks these values up by key in the reader's maps. The "emitter" float ends up as
    // emitterSpeed, so 33 is expected on the clone.
    NestingSerializer reader(false);
    reader.ints["quality"] = QUALITY_MEDIUM;
    reader.floats["Bounding sphere radius"] = 4.0f;
    reader.floats["emitter"] = 33.0f;
    reader.ints["numParticles"] = 16;
    reader.vectors["Position"] = Vector3(0.0f, 1.0f, 0.0f);
    element.Serialize(&reader, "fx");
    // Position and radius apply to the element's own system. Quality, radius and emission rate are
    // also expected on the clone.
    EXPECT_EQ(element.GetParticleSystem()->position, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(element.GetParticleSystem()->boundingSphere.radius, 4.0f);
    EXPECT_EQ(clone.qualitySetting, QUALITY_MEDIUM);
    EXPECT_EQ(clone.GetBoundingSphere().radius, 4.0f);
    EXPECT_EQ(clone.GetParticleSystem()->emitterSpeed, 33.0f);
}

}  // namespace
