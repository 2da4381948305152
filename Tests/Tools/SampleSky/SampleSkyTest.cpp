#include "Game/GameElements/SkyDome.h"
#include "Tests/Tools/SampleSky/SampleLevelFrameTest.h"
#include "Tools/SampleDisc/SampleSky.h"

#include <gtest/gtest.h>

namespace {

// The level seen from its start looking down the slope and a little up.
class SampleSkyTest : public SampleLevelFrameTest {
protected:
    void DrawFrame(float seconds) {
        const Vector3 eye = world->activeLevel->GetLevelStartPosition() + Vector3(0.0f, 1.0f, 0.0f);
        SampleLevelFrameTest::DrawFrame(eye, eye + Vector3(0.0f, 0.1f, 1.0f), seconds);
    }
};

TEST_F(SampleSkyTest, TheSampleLevelsSkyIsDrawnAroundTheCameraBeforeTheSlope) {
    SkyDome* const sky = world->skyDome;
    ASSERT_NE(sky, nullptr);
    ASSERT_EQ(sky->layers.size(), 1u);
    EXPECT_NE(sky->layers[0].model, nullptr);
    EXPECT_FLOAT_EQ(sky->rotationSpeed, SampleSky::ROTATION_SPEED);
    EXPECT_GT(world->activeLevel->farPlane, SkyDome::DEFAULT_WANTED_RADIUS);

    // In this set-up the first frame after the load comes out black, level and sky alike (the
    // level demo's pictures are taken many frames later); the second is the one looked at.
    DrawFrame(0.0f);
    DrawFrame(0.0f);
    // Above the slope the sky covers the cleared screen: blue, brighter in blue than in red.
    EXPECT_NE(top, CLEAR_RGB);
    EXPECT_GT(top & 0xff, (top >> 16) & 0xff) << std::hex << top;
    // The slope ahead is drawn over the sky (the sky writes no depth).
    EXPECT_NE(bottom, top);

    // For looking at: the picture of the frame.
    EXPECT_TRUE(GXDevice::Get().SaveScreenshot("sample-sky.png"));
}

}  // namespace
