#include "Library/ParticleSystem/GenericVectorEmitter.h"

#include <gtest/gtest.h>

namespace {

TEST(GenericVectorEmitter, DeletingAnOwnersEmitterLeavesTheOthersInOrder) {
    int a = 0;
    int b = 0;
    int c = 0;
    GenericVectorEmitter emitters;
    emitters.AddEmitter(nullptr);
    emitters.AddEmitter(&a);
    emitters.AddEmitter(&b);
    emitters.AddEmitter(&c);
    emitters.DeleteEmitter(&b);
    ASSERT_EQ(emitters.GetEmitterCount(), 3u);
    EXPECT_EQ(emitters.GetOwner(1), &a);
    EXPECT_EQ(emitters.GetOwner(2), &c);
    EXPECT_EQ(emitters.GetOwner(3), nullptr);
}

TEST(GenericVectorEmitter, TheFirstEntryAndUnknownOwnersAreLeftAlone) {
    int first = 0;
    int stranger = 0;
    GenericVectorEmitter emitters;
    emitters.DeleteEmitter(&first);
    EXPECT_EQ(emitters.GetEmitterCount(), 0u);
    emitters.AddEmitter(&first);
    emitters.DeleteEmitter(&first);
    EXPECT_EQ(emitters.GetEmitterCount(), 1u);
    emitters.AddEmitter(&first);
    emitters.DeleteEmitter(&stranger);
    EXPECT_EQ(emitters.GetEmitterCount(), 2u);
    // Only one emitter goes per call: the first one after the list's head.
    emitters.AddEmitter(&first);
    emitters.DeleteEmitter(&first);
    EXPECT_EQ(emitters.GetEmitterCount(), 2u);
    EXPECT_EQ(emitters.GetOwner(1), &first);
}

}  // namespace
