/*
 * Checks the shooting controller on the sample-disc skier from SkierFixture at a shooting area
 * that SetUp turns 0.5 rad about Y and moves to (3, 1, -20). Each test builds its own controller
 * from the fixture's skier, logic and perspective, and must call EnterShootingArea before any
 * Update.
 */
#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCameraController.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCharacterController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Math/Matrix3.h"
#include "Tests/Game/Disciplines/Biathlon/SkierFixture.h"

#include <gtest/gtest.h>

namespace {

// The skier of the sample disc taken to a range by the shooting controller.
class BiathlonShooterTest : public SkierFixture {
protected:
    void SetUp() override {
        SkierFixture::SetUp();
        Matrix4 stand;
        stand.SetRotation(Matrix3::CreateRotationY(0.5f));
        stand.SetTranslation(3.0f, 1.0f, -20.0f);
        // The area's matrix is set before any test enters it, since the first test expects the
        // skier to take exactly this translation and direction.
        area.matrix = stand;
    }

    BiathlonShootingArea area;
    PerspectiveController perspective{0.8f, 4.0f / 3.0f, 0.1f, 1000.0f};
    BiathlonLogic logic{nullptr, nullptr, nullptr};
    BiathlonShootingCameraController camera{nullptr};
};

TEST_F(BiathlonShooterTest, TheSkierStandsAtTheRangeLookingAlongIt) {
    BiathlonShootingCharacterController controller(skier.get(), &logic, &perspective);
    controller.EnterShootingArea(&area, &camera);
    EXPECT_EQ(skier->GetPosition(), Vector3(3.0f, 1.0f, -20.0f));
    EXPECT_EQ(skier->direction, area.matrix.GetDir());
}

TEST_F(BiathlonShooterTest, TheAimSwaysWithTheSkiersExhaustionAndTheTimeTaken) {
    BiathlonShootingCharacterController controller(skier.get(), &logic, &perspective);
    controller.EnterShootingArea(&area, &camera);
    skier->exhaustion = 0.5f;
    for (int i = 0; i < 50; ++i) {
        controller.Update(0.04f);
    }
    // 50 frames of 0.04 s make 2 s, so the expected sway is the exhaustion of 0.5 plus 2 s × 0.1
    // per second = 0.7.
    EXPECT_NEAR(camera.shakyness, 0.5f + 2.0f * 0.1f, 1e-4f);
}

}  // namespace
