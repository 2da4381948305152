#include "Game/Disciplines/Skiing/SkiingGate.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Tests/Library/GameElements/ElementTestSupport.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tools/SampleDisc/SampleGateModels.h"

#include <string>

namespace {

// Gates on the sample disc's pole models.
class SkiingGateModelTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        std::string error;
        ASSERT_TRUE(SampleGateModels::Write(disc.Root(), error)) << error;
    }
    void TearDown() override {
        GameElementContainer::Instance()->Destroy();
        GrannyFileSetup::TearDown();
    }

    // A gate of the blue poles, 10 units wide, at the origin.
    static void LoadPoles(SkiingGate& gate) {
        gate.modelName = "<CP>/Props/meshes/sm_Slalomgate_blue01.gr2";
        gate.Destroy();
        gate.Create();
        gate.SetPosition(Vector3::ZERO);
    }
};

TEST_F(SkiingGateModelTest, ThePolesStandAtTheGatesEndsAndWidenItsLineByHalfTheirPosts) {
    SkiingGate gate;
    LoadPoles(gate);
    ASSERT_NE(gate.modelLeft, nullptr);
    ASSERT_NE(gate.modelRight, nullptr);
    EXPECT_NEAR(gate.modelWidthLeft, SampleGateModels::POLE_WIDTH, 1e-4f);
    EXPECT_NEAR(gate.modelWidthRight, SampleGateModels::POLE_WIDTH, 1e-4f);
    EXPECT_TRUE(NearVector(gate.GetGateMatrix(true).GetTranslation(), Vector3(5.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(NearVector(gate.GetGateMatrix(false).GetTranslation(), Vector3(-5.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(NearVector(gate.GetLeftEnd(), Vector3(5.05f, 0.0f, 0.0f)));
}

TEST_F(SkiingGateModelTest, AMoveThroughAPoleHitsItAndOneBetweenThePolesDoesNot) {
    SkiingGate gate;
    LoadPoles(gate);
    EXPECT_TRUE(gate.TestCollision(Vector3(5.0f, 1.0f, 2.0f), Vector3(5.0f, 1.0f, -2.0f)));
    EXPECT_TRUE(gate.TestCollision(Vector3(-5.0f, 1.0f, 2.0f), Vector3(-5.0f, 1.0f, -2.0f)));
    EXPECT_FALSE(gate.TestCollision(Vector3(0.0f, 1.0f, 2.0f), Vector3(0.0f, 1.0f, -2.0f)));
    EXPECT_FALSE(gate.TestCollision(Vector3(5.0f, 1.0f, 0.0f), Vector3(5.0f, 1.0f, 0.0f))) << "no move";
    // A gate without a model has no poles to hit.
    SkiingGate bare;
    EXPECT_FALSE(bare.TestCollision(Vector3(5.0f, 1.0f, 2.0f), Vector3(5.0f, 1.0f, -2.0f)));
}

} // namespace
