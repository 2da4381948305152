#include "Console/gx/GX.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Camera/CameraStack.h"
#include "Library/Math/Vector4.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"
#include "Tools/SceneDemo/DemoScene.h"

namespace {

constexpr int FRAMES = 5;
constexpr GXColor SKY = {0, 0, 0, 255};

struct Rgb {
    int red;
    int green;
    int blue;
};

// The demo's scene on a started device, read back from the embedded frame buffer.
class DemoSceneTest : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        CameraManager::Instance()->Init();
        ASSERT_TRUE(scene.Build(FRAMES));
    }
    void TearDown() override {
        scene.Release();
        GraphicsDeviceTest::TearDown();
    }

    // Draws one frame of the scene and keeps it for the reads that follow.
    void Draw(int frame) {
        GXSetCopyClear(SKY, GX_MAX_Z24);
        Graphics()->SetClearFlags(true, true);
        Graphics()->Present();
        ASSERT_TRUE(Graphics()->BeginRender());
        scene.RenderFrame(frame);
        Graphics()->Sync();
    }

    // The colour where the world point shows under the active camera.
    static Rgb At(const Vector3& world) {
        const Camera* camera = CameraManager::Instance()->GetActiveCamera(0);
        const Vector4 clip = (camera->viewMatrix * camera->projectionMatrix) * Vector4(world.x, world.y, world.z, 1.0f);
        const float x = (clip.x / clip.w + 1.0f) * 0.5f * float(Device()->GetScreenWidth());
        const float y = (1.0f - clip.y / clip.w) * 0.5f * float(Device()->GetScreenHeight());
        u32 argb = 0;
        GXPeekARGB(u16(x), u16(y), &argb);
        return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
    }

    static bool Reddish(const Rgb& c) { return c.red > c.green + 20 && c.red > c.blue + 20; }

    DemoScene scene;
};

// Each mesh shows in its technique's colours: the snow lit bright and bluish, the crate its
// lit wood, the block its stone tinted red.
TEST_F(DemoSceneTest, EachMeshShowsItsTechniquesColours) {
    Draw(0);
    const Rgb snow = At(Vector3(0.0f, 0.0f, -6.0f));
    EXPECT_GE(snow.blue, snow.red);
    EXPECT_GT(snow.blue, 150);
    const Rgb crate = At(DemoScene::CRATE_POSITION);
    EXPECT_GT(crate.red, crate.blue + 40);
    EXPECT_GT(crate.green, crate.blue);
    EXPECT_TRUE(Reddish(At(DemoScene::BLOCK_POSITION)));
    Graphics()->EndRender();
}

// The scene starts on the front view and blends to the side view over the run: the
// stand-in camera flies between the two until the side camera takes over.
TEST_F(DemoSceneTest, TheCameraBlendsFromTheFrontToTheSide) {
    CameraManager* const cameras = CameraManager::Instance();
    EXPECT_EQ(cameras->GetActiveCameraId(0), String(DemoScene::FRONT_CAMERA));
    EXPECT_NEAR(cameras->GetActiveCamera(0)->position.z, -12.0f, 1e-3f);
    Draw(0);
    EXPECT_EQ(cameras->GetActiveCameraId(0), String(CameraStack::ANIMATED_CAMERA_ID));
    const Vector3 early = cameras->GetActiveCamera(0)->position;
    EXPECT_GT(early.x, 0.0f);
    EXPECT_LT(early.x, 11.0f);
    EXPECT_TRUE(Reddish(At(DemoScene::BLOCK_POSITION)));
    Graphics()->EndRender();
    for (int frame = 1; frame < FRAMES; ++frame) {
        Draw(frame);
        Graphics()->EndRender();
    }
    EXPECT_EQ(cameras->GetActiveCameraId(0), String(DemoScene::SIDE_CAMERA));
    EXPECT_NEAR(cameras->GetActiveCamera(0)->position.x, 11.0f, 1e-3f);
    // The block still shows where the side camera sees its centre.
    Draw(FRAMES);
    EXPECT_TRUE(Reddish(At(DemoScene::BLOCK_POSITION)));
    Graphics()->EndRender();
}

}  // namespace
