/*
 * Tests the list of vector emitters that a particle system keeps. Entry 0 exists from construction
 * and belongs to the system itself. Each further entry is added under an owner pointer and can be
 * removed by that pointer, aged by Update, kept alive by marking, or picked at random. TearDown
 * reseeds the shared random generator so that the seeds these tests set do not leak into other
 * tests.
 */
#include "Library/ParticleSystem/GenericVectorEmitter.h"

#include "Library/Math/Random.h"
#include "Library/ParticleSystem/VectorEmitter.h"

#include <gtest/gtest.h>

namespace {

class GenericVectorEmitterTest : public ::testing::Test {
protected:
    // Reseeding after every test keeps the Seed(77) calls in ChoosingAnEntry from shifting the
    // draws of tests that run later.
    void TearDown() override { Random::Seed(1); }
};

TEST_F(GenericVectorEmitterTest, DeletingAnOwnersEmitterLeavesTheOthersInOrder) {
    int a = 0;
    int b = 0;
    int c = 0;
    GenericVectorEmitter emitters;
    emitters.AddEmitter(&a);
    emitters.AddEmitter(&b);
    emitters.AddEmitter(&c);
    // The head plus a, b and c make four entries; removing b's entry leaves three and moves c down
    // from index 3 to 2.
    emitters.DeleteEmitter(&b);
    ASSERT_EQ(emitters.GetCount(), 3);
    EXPECT_EQ(emitters.GetOwner(1), &a);
    EXPECT_EQ(emitters.GetOwner(2), &c);
    // Asking for the owner one past the last entry is expected to give nullptr.
    EXPECT_EQ(emitters.GetOwner(3), nullptr);
}

TEST_F(GenericVectorEmitterTest, TheFirstEntryAndUnknownOwnersAreLeftAlone) {
    int first = 0;
    int stranger = 0;
    GenericVectorEmitter emitters;
    // The system's own emitter heads the list from the start.
    EXPECT_EQ(emitters.GetCount(), 1);
    // Giving the head an owner shows that DeleteEmitter skips index 0 even when the owner matches.
    emitters.Get(0)->identifier = &first;
    emitters.DeleteEmitter(&first);
    EXPECT_EQ(emitters.GetCount(), 1);
    emitters.AddEmitter(&first);
    emitters.DeleteEmitter(&stranger);
    // An owner that is not in the list removes nothing, so the count stays 2.
    EXPECT_EQ(emitters.GetCount(), 2);
    // Only one emitter goes per call: the first one after the list's head.
    emitters.AddEmitter(&first);
    emitters.DeleteEmitter(&first);
    EXPECT_EQ(emitters.GetCount(), 2);
    EXPECT_EQ(emitters.GetOwner(1), &first);
    // Set(nullptr) drops every added entry and keeps only the head, so the count goes from 2 to 1.
    emitters.Set(nullptr);
    EXPECT_EQ(emitters.GetCount(), 1);
}

TEST_F(GenericVectorEmitterTest, SecondaryEntriesExpireAfterTheirLife) {
    GenericVectorEmitter emitters;
    emitters.AddEmitter(nullptr);
    // With a life of 0.25 and steps of 0.1, the timer reaches 0.1 and then 0.2 and the entry lives
    // on. The third step brings it to 0.3, which ends it.
    EXPECT_TRUE(emitters.Update(0.1f, 0.25f));
    EXPECT_TRUE(emitters.Update(0.1f, 0.25f));
    EXPECT_FALSE(emitters.Update(0.1f, 0.25f));
    EXPECT_EQ(emitters.GetCount(), 1);
    EXPECT_EQ(emitters.GetInfo(0).aliveTimer, GenericVectorEmitter::DEAD);
    // Without a life nothing ages: the answer is whether any entry lives.
    EXPECT_FALSE(emitters.Update(0.1f, 0.0f));
    emitters.AddEmitter(nullptr);
    EXPECT_TRUE(emitters.Update(0.1f, 0.0f));
    // With a life of 0 the new entry's timer stays at 0 after the step.
    EXPECT_EQ(emitters.GetInfo(1).aliveTimer, 0.0f);
    // A dead entry 0 comes back only when marked.
    emitters.MarkEmitterAsAlive(0);
    // Even a step of 5 does not age entry 0 when the life is 0.
    EXPECT_TRUE(emitters.Update(5.0f, 0.0f));
    EXPECT_EQ(emitters.GetInfo(0).aliveTimer, 0.0f);
}

// Quarters add up exactly: the entry's timer reaches its life on the second step, which
// ends it.
TEST_F(GenericVectorEmitterTest, AnEntryExpiresWhenItsTimerReachesItsLifeExactly) {
    GenericVectorEmitter emitters;
    emitters.AddEmitter(nullptr);
    EXPECT_TRUE(emitters.Update(0.25f, 0.5f));
    EXPECT_EQ(emitters.GetCount(), 2);
    EXPECT_FALSE(emitters.Update(0.25f, 0.5f));
    EXPECT_EQ(emitters.GetCount(), 1);
    EXPECT_EQ(emitters.GetInfo(0).aliveTimer, GenericVectorEmitter::DEAD);
}

TEST_F(GenericVectorEmitterTest, MarkingKeepsAnEntryAlive) {
    GenericVectorEmitter emitters;
    emitters.AddEmitter(nullptr);
    for (int frame = 0; frame < 5; ++frame) {
        // Without the mark, the timer would reach 0.4 on the second step and pass the 0.25 life.
        // Marking each frame keeps the entry through all five steps.
        emitters.MarkEmitterAsAlive(1);
        EXPECT_TRUE(emitters.Update(0.2f, 0.25f));
    }
    EXPECT_EQ(emitters.GetCount(), 2);
}

TEST_F(GenericVectorEmitterTest, ChoosingAnEntry) {
    GenericVectorEmitter emitters;
    // With only the head in the list, the excluding choice still returns 0. The enabled choice
    // returns -1 when the head is excluded and 0 when it is allowed.
    EXPECT_EQ(emitters.ChooseRandomEmitterIndex(true), 0);
    EXPECT_EQ(emitters.ChooseRandomEnabledEmitterIndex(true), -1);
    EXPECT_EQ(emitters.ChooseRandomEnabledEmitterIndex(false), 0);
    emitters.AddEmitter(nullptr);
    EXPECT_EQ(emitters.ChooseRandomEmitterIndex(true), 1);
    emitters.AddEmitter(nullptr);
    emitters.AddEmitter(nullptr);
    // After reseeding, the chooser draws the same value as this draw. For example, a draw of 10
    // gives 10 % 4 = 2 over all four entries and 1 + 10 % 3 = 2 when the head is skipped.
    Random::Seed(77);
    const int draw = Random::Int();
    Random::Seed(77);
    EXPECT_EQ(emitters.ChooseRandomEmitterIndex(false), draw % 4);
    Random::Seed(77);
    EXPECT_EQ(emitters.ChooseRandomEmitterIndex(true), 1 + draw % 3);
    // Disabled entries are never chosen by the enabled choice.
    emitters.GetInfo(1).enabled = false;
    emitters.GetInfo(3).enabled = false;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(emitters.ChooseRandomEnabledEmitterIndex(true), 2);
    }
}

}  // namespace
