/*
 * These tests check the ShadowManager singleton's defaults, its caster and receiver lists, and the
 * clean-up Exit does. Elements are addresses inside a small char array. Every test starts and ends
 * with Exit, so the shared instance carries no registrations from one test to the next. TearDown
 * also puts back the filter samples and blur factor that a test may change.
 */
#include "Library/Graphics/Lighting/ShadowManager.h"

#include "Library/Graphics/Lighting/ProjectiveShadow.h"
#include "Library/Graphics/Lighting/ShadowBox.h"

#include <gtest/gtest.h>

namespace {

// The manager never looks inside an element: distinct addresses stand for distinct elements.
class ShadowManagerTest : public testing::Test {
protected:
    void SetUp() override { shadows->Exit(); }
    void TearDown() override {
        shadows->Exit();
        shadows->defaultFilterSamples = 3;
        shadows->defaultBlurFactor = 1.0f;
    }

    // Only indexes 0 to 3 fall inside slots.
    GameElement* Element(int i) { return reinterpret_cast<GameElement*>(&slots[i]); }

    ShadowManager* shadows = ShadowManager::Instance();
    char slots[4] = {};
};

TEST_F(ShadowManagerTest, StartsWithItsDefaults) {
    EXPECT_EQ(shadows->defaultLightDirection, Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(shadows->defaultShadowColor.red, 0.0f);
    EXPECT_EQ(shadows->defaultShadowColor.alpha, 1.0f);
    EXPECT_EQ(shadows->defaultFilterSamples, 3u);
    EXPECT_EQ(shadows->defaultBlurFactor, 1.0f);
}

TEST_F(ShadowManagerTest, CastersAreClampedAndRegisteredOnce) {
    struct Case {
        unsigned int asked;
        unsigned int stored;
    };
    // Resolutions are clamped to 8 .. 256: 4 becomes 8 and 1000 becomes 256, and values at or
    // inside the bounds stay. The second AddCaster of the same element, with 128, adds no entry
    // and keeps the first resolution.
    const Case cases[] = {{4, 8}, {1000, 256}, {8, 8}, {256, 256}, {64, 64}};
    for (const Case& c : cases) {
        shadows->Exit();
        shadows->AddCaster(Element(0), c.asked);
        shadows->AddCaster(Element(0), 128);
        ASSERT_EQ(shadows->GetCasters().size(), 1u) << c.asked;
        EXPECT_EQ(shadows->GetCasters()[0].resolution, c.stored) << c.asked;
    }
}

// The new caster's samples and blur factor equal the defaults set before AddCaster. Its shadow
// starts null, its light direction zero and its colour's alpha at 1.
TEST_F(ShadowManagerTest, ANewCasterTakesTheDefaultsOfItsTime) {
    shadows->defaultFilterSamples = 5;
    shadows->defaultBlurFactor = 2.5f;
    shadows->AddCaster(Element(1), 32);
    const ShadowManager::ShadowCasterItem* item = shadows->FindCaster(Element(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->element, Element(1));
    EXPECT_EQ(item->shadow, nullptr);
    EXPECT_EQ(item->lightDirection, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(item->shadowColor.alpha, 1.0f);
    EXPECT_EQ(item->samples, 5u);
    EXPECT_EQ(item->blurFactor, 2.5f);
}

// The second removal of element 1 changes nothing, and the remaining casters keep their order of
// addition.
TEST_F(ShadowManagerTest, RemovingACasterKeepsTheOthersInOrder) {
    for (int i = 0; i < 4; ++i) {
        shadows->AddCaster(Element(i), 64);
    }
    shadows->RemoveCaster(Element(1));
    shadows->RemoveCaster(Element(1));
    const auto& casters = shadows->GetCasters();
    ASSERT_EQ(casters.size(), 3u);
    EXPECT_EQ(casters[0].element, Element(0));
    EXPECT_EQ(casters[1].element, Element(2));
    EXPECT_EQ(casters[2].element, Element(3));
}

// A repeated AddReceiver adds no entry, and removing an element that was never added leaves the
// list as it was.
TEST_F(ShadowManagerTest, ReceiversAreRegisteredOnce) {
    shadows->AddReceiver(Element(0));
    shadows->AddReceiver(Element(1));
    shadows->AddReceiver(Element(0));
    ASSERT_EQ(shadows->GetReceivers().size(), 2u);
    shadows->RemoveReceiver(Element(2));
    shadows->RemoveReceiver(Element(0));
    ASSERT_EQ(shadows->GetReceivers().size(), 1u);
    EXPECT_EQ(shadows->GetReceivers()[0], Element(1));
    EXPECT_FALSE(shadows->IsReceiver(Element(0)));
}

// Counts CountedShadow destructions, reset at the start of the test that reads it.
int destroyedShadows = 0;

class CountedShadow : public ProjectiveShadow {
public:
    ~CountedShadow() override { ++destroyedShadows; }
};

// Exit deletes the shadows of both pool entries, whatever their last field holds, and empties the
// pool, the boxes, the casters and the receivers.
TEST_F(ShadowManagerTest, ExitDeletesWhatItsListsHold) {
    destroyedShadows = 0;
    shadows->AddCaster(Element(0), 64);
    shadows->AddReceiver(Element(1));
    shadows->shadowPool.push_back({new CountedShadow(), 64, 0, true});
    shadows->shadowPool.push_back({new CountedShadow(), 128, 0, false});
    shadows->shadowBoxes.push_back(new ShadowBox());
    shadows->Exit();
    EXPECT_EQ(destroyedShadows, 2);
    EXPECT_TRUE(shadows->shadowPool.empty());
    EXPECT_TRUE(shadows->shadowBoxes.empty());
    EXPECT_TRUE(shadows->GetCasters().empty());
    EXPECT_TRUE(shadows->GetReceivers().empty());
}

}  // namespace
