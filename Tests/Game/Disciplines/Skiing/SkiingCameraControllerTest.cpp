/*
 * Tests of the chase camera that follows a skiing rider controller: its reset pose, how its
 * heading and roll follow the rider, how the averaged slope and steepness move it, how invisible
 * walls stop it, how boosting pulls it in, and how its settings are read. The fixture lays a flat
 * level, makes a bare discipline holding a perspective controller the single discipline instance,
 * stands the rider at (1, 0, 2) and hands the camera an empty wall list. TearDown clears those
 * globals again, so no later test sees this level or discipline.
 */
#include "Game/Disciplines/Skiing/SkiingCameraController.h"
#include "Game/GameElements/InvisibleWall.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Tests/Game/Disciplines/Skiing/RiderTestSupport.h"
#include "Tests/Library/GameElements/ElementTestSupport.h"
#include "Tests/Support/BareDiscipline.h"

#include <cmath>
#include <vector>

namespace {

constexpr float TOLERANCE = 1e-3f;

// A rider standing on a flat slope (height 0 around the origin) with the chase camera behind
// it; the camera's field of view goes to the running discipline's perspective.
class SkiingCameraControllerTest : public testing::Test {
protected:
    void SetUp() override {
        // Grade 0 makes the plane flat at height 0 across x and z from -100 to 100.
        disc.PutMesh("wii/Levels/Flat/flat.colbin", InclinedPlane(0.0f, 100.0f, 100.0f));
        level = std::make_unique<Level>();
        level->commonFile = "<CP>/Levels/Flat/flat.obj";
        level->OnCollisionFileChanged();
        level->LoadCollision();
        World::Instance()->activeLevel = level.get();
        discipline.perspectiveController = &perspective;
        DisciplineState::singleInstance = &discipline;
        rider.SetPosition(Vector3(1.0f, 0.0f, 2.0f));
        // The camera keeps the list's address: walls a test pushes later still stop it, as the
        // wall test's Update shows.
        camera.SetInvisibleWalls(&walls);
    }
    void TearDown() override {
        DisciplineState::singleInstance = nullptr;
        discipline.perspectiveController = nullptr;
        World::Instance()->activeLevel = nullptr;
    }

    // After a reset and one Update the eye sits at offset (0, 2, 3) from the rider, so this is
    // sqrt(4 + 9) = sqrt(13) until something pulls the camera in.
    float Distance() const { return (camera.currentPos - rider.GetPosition()).Length(); }

    LevelDisc disc;
    std::unique_ptr<Level> level;
    BareDiscipline discipline;
    PerspectiveController perspective{1.0f, 1.333f, 0.1f, 3000.0f};
    TestLogic logic;
    SkiingSettings settings;
    // Members are built in declaration order: the rider needs logic and settings first, and the
    // camera needs the rider, so moving camera above rider would hand it an unbuilt rider.
    SkiingCharacterController rider{&logic, &settings};
    std::vector<InvisibleWall*> walls;
    SkiingCameraController camera{&rider};
};

TEST_F(SkiingCameraControllerTest, AResetSeatsTheCameraBehindTheRiderAtItsHeading) {
    rider.rotationAngle = 0.0f;
    camera.rotationY = 2.0f;
    camera.ResetController();
    // The reset look-at is 1.2 above the rider and the eye 3.2 up and 3 behind; the first Update
    // brings the eye down to 2 above.
    EXPECT_TRUE(NearVector(camera.currentLookAt, Vector3(1.0f, 1.2f, 2.0f)));
    EXPECT_TRUE(NearVector(camera.currentPos, Vector3(1.0f, 3.2f, 5.0f)));
    EXPECT_TRUE(NearVector(camera.currentUp, Vector3::Y_AXIS));
    EXPECT_FLOAT_EQ(camera.rotationY, 0.0f);
    EXPECT_NEAR(perspective.fov, 65.0f * 3.14159265f / 180.0f, 1e-5f);
    // The first frame after the reset turns from the rider's heading, not the last run's.
    camera.Update(0.1f, nullptr);
    EXPECT_NEAR(camera.rotationY, 0.0f, 1e-6f);
    EXPECT_TRUE(NearVector(camera.currentPos, Vector3(1.0f, 2.0f, 5.0f)));
}

TEST_F(SkiingCameraControllerTest, TheHeadingFollowsTheRiderByTheShareOfTheFrame) {
    camera.ResetController();
    rider.rotationAngle = 1.0f;
    camera.Update(0.1f, nullptr);
    // The heading moves by frame time × blend speed of the gap: a gap of 1 gives 0.1 first, then
    // 0.1 + 0.1 × 0.9 = 0.19; with speed 20 the share 0.1 × 20 = 2 is held at 1.
    EXPECT_NEAR(camera.rotationY, 0.1f, 1e-5f);
    camera.Update(0.1f, nullptr);
    EXPECT_NEAR(camera.rotationY, 0.19f, 1e-5f);
    camera.rotationYBlendSpeed = 20.0f;
    camera.Update(0.1f, nullptr);
    EXPECT_NEAR(camera.rotationY, 1.0f, 1e-5f) << "the share is never more than all";
    // Turning about the vertical keeps the sqrt(13) distance.
    EXPECT_NEAR(Distance(), std::sqrt(13.0f), TOLERANCE);
}

TEST_F(SkiingCameraControllerTest, TheCameraRollsOnlyAsFarAsAllowed) {
    camera.ResetController();
    rider.rotationAngleZ = 0.3f;
    camera.Update(0.5f, nullptr);
    EXPECT_NEAR(camera.rotationZ, 0.3f, 1e-5f);
    // The roll angle follows the rider, but the up vector stays level while the allowed roll is
    // still at its default.
    EXPECT_TRUE(NearVector(camera.currentUp, Vector3::Y_AXIS)) << "no roll by default";
    camera.maxZRotation = 0.2f;
    camera.Update(0.5f, nullptr);
    // Turned about the line of sight: seen along it, by the largest roll.
    Vector3 sight = camera.currentLookAt - camera.currentPos;
    sight.Normalize();
    // Both the vertical and the up vector are projected onto the plane across the sight line, so
    // their angle is the roll as seen along it.
    Vector3 level = Vector3::Y_AXIS - sight * sight.DotProduct(Vector3::Y_AXIS);
    Vector3 rolled = camera.currentUp - sight * sight.DotProduct(camera.currentUp);
    level.Normalize();
    rolled.Normalize();
    EXPECT_NEAR(std::acos(level.DotProduct(rolled)), 0.2f, 1e-3f);
}

TEST_F(SkiingCameraControllerTest, TheAveragedSlopePitchesTheCameraAndSteepnessBlendsTheOffsets) {
    camera.steepCameraOffset = Vector3(0.0f, 4.0f, 3.0f);
    camera.ResetController();
    camera.Update(0.01f, nullptr);
    const Vector3 level = camera.currentPos;
    rider.slope = -0.5f;
    for (int i = 0; i < SkiingCameraController::DEFAULT_STEEP_SAMPLES; ++i) {
        camera.Update(0.01f, nullptr);
    }
    EXPECT_GT((camera.currentPos - level).Length(), 0.5f) << "pitched";
    // With steepness off, the pitched camera keeps the even-ground offset length.
    EXPECT_NEAR(Distance(), std::sqrt(13.0f), TOLERANCE) << "with the even-ground offset";
    camera.enableSteepness = true;
    rider.slope = -0.8f;
    for (int i = 0; i < SkiingCameraController::DEFAULT_STEEP_SAMPLES; ++i) {
        camera.Update(0.01f, nullptr);
    }
    // Fully steep, the offset (0, 4, 3) gives sqrt(16 + 9) = 5.
    EXPECT_NEAR(Distance(), 5.0f, TOLERANCE) << "fully steep";
}

TEST_F(SkiingCameraControllerTest, AWallBetweenRiderAndCameraStopsTheCameraHalfAUnitBeforeIt) {
    // A wall across the course 1.5 units behind the rider, its front towards the rider.
    InvisibleWall wall;
    wall.wayPoints = {{-100.0f, 0.0f, 3.5f}, {100.0f, 0.0f, 3.5f}};
    wall.ComputeBoundingVolumes();
    walls.push_back(&wall);
    const Vector3 stopped = camera.HandleInvisibleWalls(Vector3(1.0f, 1.0f, 2.0f), Vector3(1.0f, 1.0f, 5.0f));
    // The wall lies at z = 3.5 between the rider at z = 2 and the wanted eye at z = 5, so the eye
    // stops at 3.5 - 0.5 = 3.
    EXPECT_NEAR(stopped.z, 3.0f, 0.01f);
    EXPECT_TRUE(NearVector(camera.HandleInvisibleWalls(Vector3::ONE, Vector3::ONE), Vector3::ONE));
    camera.ResetController();
    camera.Update(0.01f, nullptr);
    EXPECT_NEAR(camera.currentPos.z, 3.0f, 0.01f);
}

TEST_F(SkiingCameraControllerTest, BoostingPullsTheCameraInAndWidensTheView) {
    camera.ResetController();
    rider.currentBoostFactor = rider.boostMultiplier;
    Camera view;
    camera.Update(0.01f, &view);
    // A fifth of the way from the eye at (1, 2, 5) to the look-at point at (1, 1.2, 2).
    EXPECT_TRUE(NearVector(camera.currentPos, Vector3(1.0f, 1.84f, 4.4f)));
    EXPECT_NEAR(perspective.fov, 90.0f * 3.14159265f / 180.0f, 1e-5f);
    EXPECT_TRUE(NearVector(view.position, camera.currentPos));
}

TEST_F(SkiingCameraControllerTest, TheSettingsRebuildTheSlopeHistoryOnlyForASoundLength) {
    camera.SetName("Camera");
    ReadSettings(camera, "OBJECT START\nclass type: \"SkiingCameraController\"\n[SkiingCameraController] \"Camera\"\n"
                         "{\n\"steepnessSmoother\" 4\n\"Fov when Boosting\" 2.0\n}\n");
    EXPECT_EQ(camera.steepSmoother->GetItemCount(), 4u);
    EXPECT_FLOAT_EQ(camera.fovWhenBoosting, 2.0f);
    ReadSettings(camera, "OBJECT START\nclass type: \"SkiingCameraController\"\n[SkiingCameraController] \"Camera\"\n"
                         "{\n\"steepnessSmoother\" 0\n}\n");
    // A length of 0 is refused: the count and the history of 4 samples stay.
    EXPECT_EQ(camera.steepSmootherValues, 4);
    EXPECT_EQ(camera.steepSmoother->GetItemCount(), 4u);
}

} // namespace
