#include "Console/gx/GX.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Vector4.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SkinnedDemo/DemoCharacter.h"

#include <cmath>

namespace {

constexpr GXColor SKY = {0, 0, 0, 255};

// The demo's character on a started device, read back from the embedded frame buffer.
class DemoCharacterTest : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        CameraManager::Instance()->Init();
        ASSERT_TRUE(character.Build());
    }
    void TearDown() override {
        character.Release();
        GraphicsDeviceTest::TearDown();
    }

    void Draw(int frame) {
        GXSetCopyClear(SKY, GX_MAX_Z24);
        Graphics()->SetClearFlags(true, true);
        Graphics()->Present();
        ASSERT_TRUE(Graphics()->BeginRender());
        character.RenderFrame(frame);
        Graphics()->Sync();
    }

    // The colour (0xRRGGBB) where the world point shows under the active camera.
    static u32 At(const Vector3& world) {
        const Camera* camera = CameraManager::Instance()->GetActiveCamera(0);
        const Vector4 clip = (camera->viewMatrix * camera->projectionMatrix) * Vector4(world.x, world.y, world.z, 1.0f);
        const float x = (clip.x / clip.w + 1.0f) * 0.5f * float(Device()->GetScreenWidth());
        const float y = (1.0f - clip.y / clip.w) * 0.5f * float(Device()->GetScreenHeight());
        u32 argb = 0;
        GXPeekARGB(u16(x), u16(y), &argb);
        return argb & 0xFFFFFF;
    }

    DemoCharacter character;
};

// A quarter of the move into the loop the left arm has swung out of the body's outline: where
// its hand is then (found from the posed arm bone), the first frame showed the sky.
TEST_F(DemoCharacterTest, TheArmMovesBetweenTwoFrames) {
    for (int frame = 0; frame < 15; ++frame) {
        Draw(frame);
        Graphics()->EndRender();
    }
    Draw(15);
    // The hand: 0.55 below the shoulder along the arm, in the arm bone's space.
    Matrix4 arm;
    character.GetModel()->GetWorldSpaceBoneMatrix(3, arm);
    const Vector3 hand = arm * Vector3(0.025f, -0.55f, 0.0f);
    const u32 later = At(hand);
    Graphics()->EndRender();
    EXPECT_GT(std::fabs(hand.z), 0.3f) << "the arm swung out of the body's outline";
    EXPECT_NE(later, 0u) << "the arm covers the sky there";
    character.Release();
    ASSERT_TRUE(character.Build());
    Draw(0);
    EXPECT_EQ(At(hand), 0u) << "the sky at the start";
    Graphics()->EndRender();
}

// The model runs its clock with the frames and skins once per new pose.
TEST_F(DemoCharacterTest, EveryFrameAdvancesTheClockAndSkinsTheNewPose) {
    Draw(0);
    Graphics()->EndRender();
    EXPECT_NEAR(character.GetModel()->GetClock(), DemoCharacter::FRAME_TIME, 1e-6f);
    EXPECT_TRUE(character.GetModel()->IsDeformed());
    EXPECT_TRUE(character.GetModel()->AreAnimationsActive());
}

}  // namespace
