#pragma once
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Math/Math.h"
#include "Library/Util/Color.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

// The screen fader as the game installs it for faded camera switches, each call written down,
// with the fade's end in the test's hand.
struct RecordedFades {
    static inline std::vector<std::string> calls;
    static inline bool finished = false;

    static ScreenFadeHooks Hooks() {
        ScreenFadeHooks hooks;
        hooks.fade = [](float target, float time) {
            calls.push_back("fade " + std::to_string(target) + " over " + std::to_string(time));
        };
        hooks.setFadeColor = [](const Color& color) {
            calls.push_back("colour " + std::to_string(color.red) + " " + std::to_string(color.green) + " " +
                            std::to_string(color.blue));
        };
        hooks.finishedFading = [] { return finished; };
        return hooks;
    }
};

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
