#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Tools/LevelDemo/CameraPathFlight.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/SampleDisc/SampleLevelModel.h"

namespace {

// The sample level (2 x 2 tiles of 16 x 16 squares and five blocks of 12 triangles).
constexpr unsigned LEVEL_TRIANGLES = 4 * 16 * 16 * 2 + 5 * 12;
constexpr int FRAMES = 5;

// The flight over the sample disc's level on a started device.
class LevelFlightTest : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::string error;
        ASSERT_TRUE(SampleLevelModel::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(flight.Build(FRAMES));
    }
    void TearDown() override {
        flight.Release();
        GraphicsDeviceTest::TearDown();
    }

    void Draw(int frame) {
        ASSERT_TRUE(Graphics()->BeginRender());
        flight.RenderFrame(frame);
        Graphics()->EndRender();
    }

    FileTestDisc disc;
    LevelFlight flight;
};

TEST_F(LevelFlightTest, FliesDownTheSlopeAboveTheSnow) {
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
        const Vector3 eye = LevelFlight::EyeAt(t);
        EXPECT_GT(eye.y, SampleLevelModel::Height(eye.x, eye.z));
        EXPECT_GT(LevelFlight::EyeAt(t + 0.125f).z, eye.z);
    }
}

TEST_F(LevelFlightTest, DrawsTheLevelPartsInViewOnly) {
    ASSERT_NE(nullptr, flight.GetModel());
    for (int frame = 0; frame < FRAMES; ++frame) {
        Draw(frame);
        EXPECT_GT(flight.GetDrawnPolygons(), 0u) << frame;
    }
    // At the end of the flight the top of the slope lies behind the camera.
    EXPECT_LT(flight.GetDrawnPolygons(), LEVEL_TRIANGLES);
    flight.GetModel()->EnableFrustumCulling(false);
    Draw(0);
    EXPECT_EQ(LEVEL_TRIANGLES, flight.GetDrawnPolygons());
}

TEST_F(LevelFlightTest, ACameraElementFliesTheSameCourseAndArrivesWithinTheFrames) {
    CameraPathFlight path(flight, FRAMES);
    const CameraElement& element = path.GetElement();
    EXPECT_LT((element.GetPosition() - LevelFlight::EyeAt(0.0f)).Length(), 1e-3f);
    EXPECT_LT((element.targetPosition - LevelFlight::TargetAt(0.0f)).Length(), 1e-3f);
    for (int frame = 0; frame < FRAMES; ++frame) {
        ASSERT_TRUE(Graphics()->BeginRender());
        path.RenderFrame();
        Graphics()->EndRender();
        EXPECT_GT(flight.GetDrawnPolygons(), 0u) << frame;
        const Vector3 eye = element.GetPosition();
        EXPECT_GT(eye.y, SampleLevelModel::Height(eye.x, eye.z)) << frame;
    }
    EXPECT_EQ(element.splinePos, 1.0f);
    EXPECT_LT((element.GetPosition() - LevelFlight::EyeAt(1.0f)).Length(), 1e-3f);
    // The camera drawn through is the element's, placed where the element is.
    EXPECT_LT((element.GetLookAtController()->position - element.GetPosition()).Length(), 1e-5f);
}

}  // namespace
