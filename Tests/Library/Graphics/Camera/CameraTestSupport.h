#pragma once
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Math/Math.h"

#include <gtest/gtest.h>

// A camera at eye looking at target through a perspective lens, as game states build theirs.
struct LookingCamera {
    LookingCamera(const Vector3& eye, const Vector3& target, float fov = Math::HALF_PI, float nearClip = 1.0f,
                  float farClip = 101.0f)
        : lens(fov, 1.0f, nearClip, farClip) {
        look.position = eye;
        look.target = target;
        camera.SetViewController(&look);
        camera.SetProjectionController(&lens);
        camera.Update(0.0f);
    }

    LookAtController look;
    PerspectiveController lens;
    Camera camera;
};

// A window of 640 x 448 pixels and a fresh camera manager; both put back afterwards.
class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        GraphicsManager::Instance()->Resize(640, 448);
        manager->Exit();
        manager->Init();
        manager->SetScreenFadeHooks(ScreenFadeHooks());
    }
    void TearDown() override {
        manager->Exit();
        manager->Init();
        GraphicsManager::Instance()->Resize(GraphicsManager::DEFAULT_WINDOW_WIDTH,
                                            GraphicsManager::DEFAULT_WINDOW_HEIGHT);
    }

    static void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    CameraManager* const manager = CameraManager::Instance();
};
