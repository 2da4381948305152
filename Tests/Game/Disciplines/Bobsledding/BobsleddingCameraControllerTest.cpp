#include "Game/Disciplines/Bobsledding/BobsleddingCameraController.h"

#include "Game/Disciplines/Bobsledding/BobsleddingCharacterController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Camera/Camera.h"

#include <gtest/gtest.h>

namespace {

// The track's nearest point is searched to within about a centimetre.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.z, expected.z, 1e-2f);
}

// A sled facing down a straight track along -z, off the centre line to the side and below.
class BobsleddingCameraControllerTest : public testing::Test {
protected:
    void SetUp() override {
        EditableSpline* const spline = track.GetSpline();
        spline->AddPoints(3);
        spline->SetPoint(0, Vector3(0.0f, 0.0f, 0.0f));
        spline->SetPoint(1, Vector3(0.0f, 0.0f, -100.0f));
        spline->SetPoint(2, Vector3(0.0f, 0.0f, -200.0f));
        Place(Vector3(1.5f, -1.0f, -50.0f));
    }
    void Place(const Vector3& position) {
        Matrix4 pose = BobsleddingState::RotationFromVector(Vector3(0.0f, 0.0f, -1.0f), 0.0f);
        pose.SetTranslation(position.x, position.y, position.z);
        sled.SetMatrix(pose);
    }

    BobsleddingCharacterController sled;
    EditableSplineElement track;
    BobsleddingCameraController controller{&sled, &track, nullptr};
};

TEST_F(BobsleddingCameraControllerTest, TheEyeSitsBehindAndAboveAQuarterOfTheWayToTheTrack) {
    Vector3 eye;
    Vector3 up;
    Vector3 lookAt;
    controller.CalculateCameraTargets(eye, up, lookAt);
    // Behind (z - 2 along the heading -z) and 2 up: (1.5, 1, -48); the track's nearest point
    // there is (0, 0, -48).
    ExpectNear(eye, Vector3(1.125f, 0.75f, -48.0f));
    ExpectNear(up, Vector3(0.0f, 1.0f, 0.0f));
    ExpectNear(lookAt, Vector3(1.5f, 0.0f, -50.0f));
}

TEST_F(BobsleddingCameraControllerTest, TheEyeFollowsAtItsRateAndTheLookAtAtOnce) {
    controller.ResetCamera();
    ExpectNear(controller.currentPos, Vector3(1.125f, 0.75f, -48.0f));
    Place(Vector3(1.5f, -1.0f, -52.0f));
    Camera camera;
    controller.Update(0.05f, &camera);
    // Half of the 2 m the eye's target moved, at 10 per second over 0.05 s.
    ExpectNear(controller.currentPos, Vector3(1.125f, 0.75f, -49.0f));
    ExpectNear(controller.currentLookAt, Vector3(1.5f, 0.0f, -52.0f));
    // The view looks from the eye at the look-at point.
    Vector3 eyeInView = camera.viewMatrix * controller.currentPos;
    ExpectNear(eyeInView, Vector3::ZERO);
}

}  // namespace
