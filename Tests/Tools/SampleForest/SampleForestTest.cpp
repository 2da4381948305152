#include "Game/GameElements/PropCollection.h"
#include "Library/GameElements/ElementHooks.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Serialization/CastMember.h"
#include "Tests/Tools/SampleSky/SampleLevelFrameTest.h"
#include "Tools/SampleDisc/SampleTrees.h"

#include <gtest/gtest.h>

namespace {

// The level with its course and forest, seen from above the start down the slope and towards
// the trees on its right: the near trees as models, the far ones as pictures.
class SampleForestTest : public SampleLevelFrameTest {
protected:
    bool WithElements() const override { return true; }

    void SetUp() override {
        // As the game's services do: elements are culled against the level's view.
        hooks->activeLevelFrustum = [] {
            const Level* const level = World::Instance()->activeLevel;
            return level != nullptr ? &level->currentCameraFrustum : nullptr;
        };
        SampleLevelFrameTest::SetUp();
    }
    void TearDown() override {
        SampleLevelFrameTest::TearDown();
        hooks->activeLevelFrustum = nullptr;
    }

    PropCollection* Forest() const {
        Cast* const level = CastManager::Instance()->GetCast("Level");
        const CastMember* const member = level != nullptr ? level->FindMember(SampleTrees::ELEMENT_NAME, 0) : nullptr;
        return member != nullptr ? dynamic_cast<PropCollection*>(member->object) : nullptr;
    }

    ElementHooks* const hooks = ElementHooks::Instance();
};

TEST_F(SampleForestTest, NearTreesAreModelsAndFarOnesPictures) {
    PropCollection* const forest = Forest();
    ASSERT_NE(forest, nullptr);
    ASSERT_NE(forest->model, nullptr);
    ASSERT_EQ(forest->objects.size(), SampleTrees::Places().size());
    const Vector3 eye = world->activeLevel->GetLevelStartPosition() + Vector3(0.0f, 4.0f, 0.0f);
    const Vector3 target = eye + Vector3(0.35f, -0.12f, 1.0f);
    // The first frame after the load comes out black (see the sample sky's test).
    DrawFrame(eye, target, 0.0f);
    DrawFrame(eye, target, 0.0f);
    int near = 0;
    int far = 0;
    for (const PropCollection::PropData& copy : forest->objects) {
        (copy.lod == PropCollection::LOD_NEAR ? near : far) += 1;
    }
    EXPECT_GT(near, 0);
    EXPECT_GT(far, 0);
    EXPECT_NE(top, CLEAR_RGB);

    // For looking at: the picture of the frame.
    EXPECT_TRUE(GXDevice::Get().SaveScreenshot("sample-forest.png"));
}

}  // namespace
