/*
 * Runs BiathlonShootingCharacterController with no skier at the RangeFixture's area, stepping the
 * controller and the area together at 60 frames a second. The tests cover when the rifle is ready
 * (a one-second wait, a reload before each shot, five shots), the penalty of 2 s for each miss
 * added to the logic's penaltyTime and timer, the zoom in and out, the sway, a fresh start on
 * re-entry and a range with no area. The last test checks the camera controller's aim transition
 * and the limits on its sway.
 */
#include "Game/Disciplines/Biathlon/BiathlonShootingCharacterController.h"

#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCameraController.h"
#include "Game/Disciplines/Biathlon/BiathlonWheel.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Math/Math.h"
#include "Tests/Game/Disciplines/Biathlon/RangeFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Controller = BiathlonShootingCharacterController;

constexpr float FRAME = 1.0f / 60.0f;

// The shooting controller at the range of the fixture, with no skier (the controller then
// leaves him out) and a race logic with the default penalty.
class BiathlonShootingCharacterControllerTest : public RangeFixture {
protected:
    void SetUp() override {
        RangeFixture::SetUp();
        controller.EnterShootingArea(&area, &camera);
        controller.SetActiveController(true);
    }
    void Run(float seconds) {
        // lround keeps a duration from losing a frame to rounding: 1.1 s is 66 frames, not 65.
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        for (int i = 0; i < frames; ++i) {
            controller.Update(FRAME);
            // The area is stepped too, so plates and the wheel animate alongside the controller.
            area.Update(FRAME);
        }
    }
    // Reloads and fires at the screen position once the rifle is ready.
    bool ReloadAndShoot(const Vector2& at) {
        controller.Reload();
        // A failed readiness check is reported, but the shot is still fired.
        EXPECT_TRUE(controller.IsShootingReady());
        return controller.Shoot(at);
    }

    PerspectiveController perspective{0.8f, 4.0f / 3.0f, 0.1f, 1000.0f};
    BiathlonLogic logic{nullptr, nullptr, nullptr};
    BiathlonShootingCameraController camera{nullptr};
    Controller controller{nullptr, &logic, &perspective};
};

TEST_F(BiathlonShootingCharacterControllerTest, FiveShotsWithTwoMissesCostFourSecondsAndTheWheelShowsThreeHits) {
    // 66 frames, past the one-second wait before the rifle can be ready.
    Run(1.1f);
    const Vector2 shots[] = {OnTarget(0), BetweenTargets(), OnTarget(2), AboveTheBackstop(), OnTarget(4)};
    for (const Vector2& shot : shots) {
        ReloadAndShoot(shot);
        EXPECT_FALSE(controller.IsShootingReady());
        Run(0.1f);
    }
    EXPECT_EQ(controller.shotCount, 5);
    EXPECT_EQ(controller.numGoodShots, 3);
    EXPECT_EQ(controller.GetTargetHits(), 3);
    // Two misses (one between targets, one above the backstop) at 2 s each give 4 s, which also
    // goes on the race timer.
    EXPECT_FLOAT_EQ(logic.penaltyTime, 4.0f);
    EXPECT_FLOAT_EQ(logic.timer, 4.0f);
    Run(1.0f);
    // Three hits leave the wheel at position 3, which is π.
    EXPECT_NEAR(area.wheel->rotation, Math::PI, 1e-3f);
}

TEST_F(BiathlonShootingCharacterControllerTest, FiveMissesCostTenSeconds) {
    Run(1.1f);
    for (int i = 0; i < Controller::SHOTS; ++i) {
        EXPECT_FALSE(ReloadAndShoot(BetweenTargets()));
    }
    // Five misses at 2 s each give 10 s.
    EXPECT_FLOAT_EQ(logic.penaltyTime, 10.0f);
    EXPECT_EQ(controller.GetTargetHits(), 0);
}

TEST_F(BiathlonShootingCharacterControllerTest, TheRifleIsReadyOnlyAfterASecondAndAReload) {
    controller.Reload();
    // 0.95 s is 57 frames, short of a second; after 6 more (63 frames) the rifle is ready.
    Run(0.95f);
    EXPECT_FALSE(controller.IsShootingReady());
    Run(0.1f);
    EXPECT_TRUE(controller.IsShootingReady());
    controller.Shoot(OnTarget(1));
    EXPECT_FALSE(controller.IsShootingReady());
    // Right after a shot a reload alone makes the rifle ready; only the first shot waits out the
    // second.
    controller.Reload();
    EXPECT_TRUE(controller.IsShootingReady());
    for (int i = 1; i < Controller::SHOTS; ++i) {
        ReloadAndShoot(OnTarget(1));
    }
    // After the fifth shot there is nothing to reload.
    controller.Reload();
    EXPECT_FALSE(controller.IsShootingReady());
}

TEST_F(BiathlonShootingCharacterControllerTest, TheZoomTakesAThirdOfASecondEachWayAndTheRangeEndsASecondAfterTheLastShot) {
    // 1/6 s is 10 frames, half of the third of a second the zoom takes; the smooth step at 0.5
    // gives 0.5.
    Run(1.0f / 6.0f);
    // Half way in time is half way by the smooth step.
    EXPECT_NEAR(perspective.fov, 0.8f + 0.5f * (camera.targetFov - 0.8f), 1e-3f);
    Run(1.0f / 6.0f);
    EXPECT_NEAR(perspective.fov, camera.targetFov, 1e-4f);
    Run(1.0f);
    for (int i = 0; i < Controller::SHOTS; ++i) {
        ReloadAndShoot(OnTarget(i));
    }
    // At 0.6 s after the last shot the view is still zoomed, at 0.85 s it is zooming out and at
    // 1.05 s it is back at 0.8, when the range is over.
    Run(0.6f);
    EXPECT_NEAR(perspective.fov, camera.targetFov, 1e-4f);
    EXPECT_FALSE(controller.IsShootingOver());
    Run(0.25f);
    EXPECT_GT(perspective.fov, camera.targetFov + 0.1f);
    EXPECT_FALSE(controller.IsShootingOver());
    Run(0.2f);
    EXPECT_NEAR(perspective.fov, 0.8f, 1e-4f);
    EXPECT_TRUE(controller.IsShootingOver());
    // Leaving puts the field of view back.
    perspective.fov = 0.3f;
    // Leaving puts back 0.8 whatever field of view was set in between.
    controller.SetActiveController(false);
    EXPECT_FLOAT_EQ(perspective.fov, 0.8f);
}

TEST_F(BiathlonShootingCharacterControllerTest, WithNoExhaustionTheSwayGrowsByATenthASecond) {
    Run(2.0f);
    EXPECT_NEAR(camera.shakyness, 0.2f, 1e-3f);
    Run(9.0f);
    // 11 s at 0.1 a second would reach 1.1, but the sway stops at 1.0.
    EXPECT_FLOAT_EQ(camera.shakyness, 1.0f);
}

TEST_F(BiathlonShootingCharacterControllerTest, EnteringAgainStartsTheRangeAfresh) {
    Run(1.1f);
    ReloadAndShoot(OnTarget(0));
    // Entering again after one shot clears the shot count, the area's hits, the reload flag and
    // the elapsed time.
    controller.EnterShootingArea(&area, &camera);
    EXPECT_EQ(controller.shotCount, 0);
    EXPECT_EQ(area.GetTargetHits(), 0);
    EXPECT_TRUE(controller.requireReload);
    EXPECT_EQ(controller.timeSinceStart, 0.0f);
}

TEST_F(BiathlonShootingCharacterControllerTest, ARangeWithoutItsAreaCountsAsShotAtOnce) {
    // With no area the range is over at once; a shot returns false and costs no penalty.
    controller.EnterShootingArea(nullptr, &camera);
    EXPECT_TRUE(controller.IsShootingOver());
    Run(1.1f);
    controller.Reload();
    EXPECT_FALSE(controller.Shoot(OnTarget(0)));
    EXPECT_EQ(logic.penaltyTime, 0.0f);
    EXPECT_EQ(controller.GetTargetHits(), 0);
}

TEST(BiathlonShootingCameraControllerTest, TheAimTurnsOverTheSecondHalfOfASmoothStep) {
    BiathlonShootingCameraController camera(nullptr);
    camera.lookAtOffsetStart = Vector3(0.0f, 1.0f, 0.0f);
    camera.lookAtOffsetAiming = Vector3(0.0f, 3.0f, 0.0f);
    struct Case {
        float factor;
        float y;
    };
    // 0.6875 is the smooth step 3s² − 2s³ over its second half: a factor of 0.5 gives s = 0.75 and
    // 0.84375, and (0.84375 − 0.5) × 2 = 0.6875. A factor of 2 stays at the full aim of 3.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{0.5f, 1.0f + 2.0f * 0.6875f}, Case{1.0f, 3.0f}, Case{2.0f, 3.0f}}) {
        camera.SetAimTransitionFactor(c.factor);
        EXPECT_NEAR(camera.currentLookAt.y, c.y, 1e-5f) << c.factor;
    }
    // With transitionSpeed at 2 a factor of 0.5 already reaches the full aim.
    camera.transitionSpeed = 2.0f;
    camera.SetAimTransitionFactor(0.5f);
    EXPECT_NEAR(camera.currentLookAt.y, 3.0f, 1e-5f);
    // SetShakyness keeps the sway between 0 and 1.
    camera.SetShakyness(1.5f);
    EXPECT_EQ(camera.shakyness, 1.0f);
    camera.SetShakyness(-0.5f);
    EXPECT_EQ(camera.shakyness, 0.0f);
}

}  // namespace
