#include "Console/gx/GX.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"
#include "Tools/RenderDemo/DemoCube.h"

namespace {

const Color NO_AMBIENT(0.0f, 0.0f, 0.0f, 1.0f);
constexpr GXColor CLEAR = {0, 0, 64, 255};

// The demo cube drawn on a started device and read back from the embedded frame buffer.
class DemoCubeTest : public GraphicsDeviceTest {
protected:
    // Draws the cube, unturned, on a cleared frame and answers the colour in the middle of the
    // screen, where its front face lies.
    static u32 DrawMiddle(const DemoCube& cube, Light* light) {
        // Presenting clears the frame to the copy's clear colour and the far plane.
        GXSetCopyClear(CLEAR, GX_MAX_Z24);
        Graphics()->SetClearFlags(true, true);
        Graphics()->Present();
        EXPECT_TRUE(Graphics()->BeginRender());
        Graphics()->SetActiveLight(0, light);
        DemoCube::SetCamera(Vector3(0.0f, 0.0f, -6.0f), Vector3(0.0f, 0.0f, 0.0f));
        cube.Render(Matrix4::IDENTITY, NO_AMBIENT);
        Graphics()->Sync();
        u32 argb = 0;
        GXPeekARGB(u16(Device()->GetScreenWidth() / 2), u16(Device()->GetScreenHeight() / 2), &argb);
        Graphics()->SetActiveLight(0, nullptr);
        Graphics()->EndRender();
        return argb & 0x00FFFFFF;
    }

    // A white light shining straight at the front face.
    static Light FrontLight() {
        Light light;
        light.Enable(true);
        light.SetType(Light::LIGHTTYPE_DIRECTIONAL);
        light.direction = Vector3(0.0f, 0.0f, 1.0f);
        light.SetDiffuse(Color::WHITE);
        return light;
    }

    static int Green(u32 rgb) { return int((rgb >> 8) & 0xFF); }
};

TEST_F(DemoCubeTest, BuildAndReleaseCanBeRepeated) {
    DemoCube cube;
    EXPECT_FALSE(cube.IsBuilt());
    ASSERT_TRUE(cube.Build());
    EXPECT_TRUE(cube.IsBuilt());
    ASSERT_TRUE(cube.Build());  // the first cube's buffers go first
    EXPECT_TRUE(cube.IsBuilt());
    cube.Release();
    EXPECT_FALSE(cube.IsBuilt());
    cube.Release();
    EXPECT_FALSE(cube.IsBuilt());
}

TEST_F(DemoCubeTest, RenderDrawsTheColoursThenTheLight) {
    DemoCube cube;
    ASSERT_TRUE(cube.Build());
    Record();
    cube.Render(Matrix4::IDENTITY, NO_AMBIENT);
    EXPECT_EQ(CountCalls(GXCall::CallDisplayList), 2u);
    // The second pass multiplies into the first and only where the first one drew.
    const size_t second = FindCall(GXCall::CallDisplayList, FindCall(GXCall::CallDisplayList) + 1);
    EXPECT_LT(FindCall(GXCall::SetBlendMode), second);
}

TEST_F(DemoCubeTest, ReleasedCubeDrawsNothing) {
    DemoCube cube;
    ASSERT_TRUE(cube.Build());
    cube.Release();
    Record();
    cube.Render(Matrix4::IDENTITY, NO_AMBIENT);
    EXPECT_EQ(CountCalls(GXCall::CallDisplayList), 0u);
}

TEST_F(DemoCubeTest, TheLightBrightensTheVertexColours) {
    DemoCube cube;
    ASSERT_TRUE(cube.Build());
    Light light = FrontLight();
    const u32 lit = DrawMiddle(cube, &light);
    const u32 dark = DrawMiddle(cube, nullptr);
    // The face towards the camera is green: lit it stays green, unlit and without ambient light it goes black.
    EXPECT_GT(Green(lit), 0x80);
    EXPECT_LT(Green(dark), 0x10);
    EXPECT_NE(dark, 0x000040u);  // drawn, though black
}

TEST_F(DemoCubeTest, ACubeBuiltAfterAnotherIsReleasedStillDraws) {
    // As at a switch between the showcase's states.
    Light light = FrontLight();
    {
        DemoCube first;
        ASSERT_TRUE(first.Build());
        DrawMiddle(first, &light);
    }
    DemoCube second;
    ASSERT_TRUE(second.Build());
    EXPECT_GT(Green(DrawMiddle(second, &light)), 0x80);
}

}  // namespace
