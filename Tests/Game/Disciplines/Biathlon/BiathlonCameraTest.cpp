#include "Game/Disciplines/Biathlon/BiathlonSkiingCameraController.h"

#include "Game/Disciplines/Biathlon/BiathlonShootingCameraController.h"
#include "Game/Disciplines/Biathlon/ShootingCrosshair.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Tests/Support/SettingsRoundTrip.h"
#include "Tests/Game/Disciplines/Biathlon/SkierFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Answers the actions it is given for remote 0 only, and the pointer.
class FixedMapper : public InputMapper {
public:
    float ReadInput(int input, int pad) override {
        if (input == 47) {
            return pointer.x;
        }
        if (input == 48) {
            return pointer.y;
        }
        return input == BiathlonSkiingCameraController::LOOK_BACK_ACTION && pad == 0 && lookBack ? 1.0f : NOT_FOUND;
    }
    void Update(float) override {}
    bool lookBack = false;
    Vector2 pointer;
};

// The skier at (10, 0, 5) travelling along +x, uphill; his heading frame (rows Y x z, z x that
// and z, the direction laid flat) has x along -z, y up and z along +x.
class BiathlonCameraTest : public SkierFixture {
protected:
    void SetUp() override {
        SkierFixture::SetUp();
        Matrix4 placed;
        placed.SetTranslation(10.0f, 0.0f, 5.0f);
        skier->SetMatrix(placed);
        skier->direction = Vector3(0.8f, 0.6f, 0.0f);
        InputController::Instance()->RegisterInputMapper(&mapper);
    }
    void TearDown() override {
        InputController::Instance()->UnregisterInputMapper(&mapper);
        SkierFixture::TearDown();
    }
    // Where an offset in the skier's heading frame lies: x to (0, 0, -1), y up, z along +x.
    static Vector3 InFrame(const Vector3& offset) {
        return Vector3(10.0f + offset.z, offset.y, 5.0f - offset.x);
    }
    static Vector3 Eye(const Camera& camera) { return camera.viewMatrix.Inverse().GetTranslation(); }
    // No ground under the skier: the terrain helper keeps the chase camera's eye and look-at
    // point its clearance above where they are.
    static Vector3 Lifted(const Vector3& point) {
        return point + Vector3(0.0f, DisciplineHelper::CAMERA_TERRAIN_CLEARANCE, 0.0f);
    }

    FixedMapper mapper;
    Camera camera;
};

TEST_F(BiathlonCameraTest, TheChaseCameraMovesFromItsSlowToItsFastOffsetWithTheSmoothedPace) {
    BiathlonSkiingCameraController chase(skier.get());
    chase.lookAtOffset = Vector3(0.0f, 1.0f, 0.0f);
    skier->speed = 2.0f;
    chase.Update(0.02f, &camera);
    // A tenth of the pace, which counts up to 1.
    EXPECT_FLOAT_EQ(chase.averageSpeed, 0.1f);
    ExpectNear(Eye(camera), Lifted(InFrame(chase.cameraOffset * 0.9f + chase.cameraOffsetFast * 0.1f)));
    // The view looks from the eye at the look-at point.
    const Vector3 lookAt = camera.viewMatrix * Lifted(InFrame(Vector3(0.0f, 1.0f, 0.0f)));
    EXPECT_NEAR(lookAt.x, 0.0f, 1e-4f);
    EXPECT_NEAR(lookAt.y, 0.0f, 1e-4f);
    for (int i = 0; i < 200; ++i) {
        chase.Update(0.02f, &camera);
    }
    ExpectNear(Eye(camera), Lifted(InFrame(chase.cameraOffsetFast)));
    chase.Reset();
    EXPECT_EQ(chase.averageSpeed, 0.0f);
}

TEST_F(BiathlonCameraTest, TheLookBackViewFollowsTheFirstRemote) {
    BiathlonSkiingCameraController chase(skier.get());
    // Above the ground, which the eye is kept clear of.
    chase.frontCameraOffset = Vector3(0.0f, 2.0f, -5.0f);
    mapper.lookBack = true;
    chase.Update(0.02f, &camera);
    ExpectNear(Eye(camera), Lifted(InFrame(chase.frontCameraOffset)));
}

TEST_F(BiathlonCameraTest, TheShootingCameraSwaysWithItsShakinessAndJumpsWithTheRecoil) {
    BiathlonShootingCameraController aim(skier.get());
    aim.currentLookAt = Vector3(0.0f, 1.5f, 10.0f);
    aim.Update(0.0f, &camera);
    // At rest the recoil's r is 0.5.
    ExpectNear(Eye(camera), InFrame(aim.cameraOffset + Vector3(0.0f, 0.0f, 0.075f * 0.5f)));
    aim.StartRecoil();
    aim.Update(0.05f, &camera);
    EXPECT_FLOAT_EQ(aim.recoilTimer, 0.5f);
    // Half-way through the recoil r is 1.
    ExpectNear(Eye(camera), InFrame(aim.cameraOffset + Vector3(0.0f, 0.0f, 0.075f)));
    aim.Update(0.1f, &camera);
    EXPECT_EQ(aim.recoilTimer, 0.0f);
    // Full shakiness sways the aim by the amounts, here with the timer at 0.15 s.
    aim.SetShakyness(1.0f);
    aim.shakeTimer = 0.0f;
    aim.Update(0.25f, &camera);
    const Vector3 lookAt = InFrame(aim.currentLookAt + Vector3(0.015f * std::sin(0.25f * 3.4f),
                                                               0.05f * std::cos(0.25f * 2.2f) + 0.35f * 0.5f, 0.0f));
    const Vector3 inView = camera.viewMatrix * lookAt;
    EXPECT_NEAR(inView.x, 0.0f, 1e-4f);
    EXPECT_NEAR(inView.y, 0.0f, 1e-4f);
}

TEST_F(BiathlonCameraTest, TheCamerasReadTheirOffsetsFromTheSettings) {
    BiathlonSkiingCameraController chase(skier.get());
    chase.cameraOffsetFast = Vector3(0.0f, 3.0f, 7.0f);
    chase.frontCameraOffset = Vector3(0.0f, -1.0f, -6.0f);
    BiathlonSkiingCameraController chaseRead(skier.get());
    std::string text = WriteThenRead(chase, chaseRead, "CameraControllerSkiing");
    EXPECT_NE(text.find("[BiathlonSkiingCameraController]"), std::string::npos) << text;
    ExpectNear(chaseRead.cameraOffsetFast, chase.cameraOffsetFast);
    ExpectNear(chaseRead.frontCameraOffset, chase.frontCameraOffset);
    BiathlonShootingCameraController aim(skier.get());
    aim.lookAtOffsetStart = Vector3(0.0f, 1.0f, 2.0f);
    aim.targetFov = 0.3f;
    aim.shakeSpeedY = 1.0f;
    BiathlonShootingCameraController aimRead(skier.get());
    text = WriteThenRead(aim, aimRead, "CameraControllerShooting");
    EXPECT_NE(text.find("[BiathlonShootingCameraController]"), std::string::npos) << text;
    EXPECT_FLOAT_EQ(aimRead.targetFov, 0.3f);
    EXPECT_FLOAT_EQ(aimRead.shakeSpeedY, 1.0f);
    // The aim starts from the start offset.
    ExpectNear(aimRead.currentLookAt, Vector3(0.0f, 1.0f, 2.0f));
}

TEST_F(BiathlonCameraTest, TheCrosshairFollowsThePointerWithItsLag) {
    ShootingCrosshair crosshair;
    mapper.pointer = Vector2(320.0f, 240.0f);
    crosshair.SetPositionCurrent();
    EXPECT_EQ(crosshair.position.x, 320.0f);
    mapper.pointer = Vector2(420.0f, 240.0f);
    crosshair.Update(0.025f);
    // A fifth of the way in a fifth of the lag.
    EXPECT_NEAR(crosshair.position.x, 340.0f, 1e-3f);
    EXPECT_EQ(crosshair.targetPosition.x, 420.0f);
    // A file's lag of 0 follows at once rather than dividing by it.
    crosshair.cursorLag = 0.0f;
    crosshair.Update(0.025f);
    EXPECT_EQ(crosshair.position.x, 420.0f);
}

}  // namespace
