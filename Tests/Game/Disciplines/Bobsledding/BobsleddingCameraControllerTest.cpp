#include "Game/Disciplines/Bobsledding/BobsleddingCameraController.h"

#include "Game/Disciplines/Bobsledding/BobsleddingCharacterController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Tests/Support/SettingsRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

namespace {

TEST_F(BobsleddingCameraControllerTest, TheEventFileSetsTheOffsetsAndRates) {
    controller.cameraOffset = Vector3(0.0f, 3.0f, -4.0f);
    controller.lookAtOffset = Vector3(0.5f, 1.5f, 2.0f);
    controller.followTightnessPos = 6.0f;
    controller.followTightnessUp = 1.0f;
    controller.followTightnessLookAt = 8.0f;
    BobsleddingCameraController read(&sled, &track, nullptr);
    const std::string text = WriteThenRead(controller, read, "BobsleddingCamera");
    EXPECT_NE(text.find("[BobsleddingCameraController]"), std::string::npos) << text;
    for (const char* key : {"\"EyeOffset\"", "\"LookAtOffset\"", "\"FollowTightnessPos\"", "\"FollowTightnessUp\"",
                            "\"FollowTightnessLookAt\""}) {
        EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    ExpectNear(read.cameraOffset, controller.cameraOffset);
    ExpectNear(read.lookAtOffset, controller.lookAtOffset);
    EXPECT_EQ(read.followTightnessPos, 6.0f);
    EXPECT_EQ(read.followTightnessUp, 1.0f);
    EXPECT_EQ(read.followTightnessLookAt, 8.0f);
}

// The sled's section keeps the capital S its files have always had.
TEST_F(BobsleddingCameraControllerTest, TheSledReadsItsShadowFromItsOwnSection) {
    sled.shadowTexture = "";
    sled.blobShadowSize = Vector2(0.7f, 2.0f);
    BobsleddingCharacterController read;
    const std::string text = WriteThenRead(sled, read, "CharacterController");
    EXPECT_NE(text.find("[BobSleddingCharacterController]"), std::string::npos) << text;
    EXPECT_NE(text.find("[BobsleddingCharacter]"), std::string::npos) << text;
    EXPECT_EQ(read.blobShadowSize.x, 0.7f);
    EXPECT_EQ(read.blobShadowSize.y, 2.0f);
    // No texture named, none loaded: the shadow draws nothing.
    EXPECT_EQ(read.blobShadow.Get(), nullptr);
}

TEST(BobsleddingOrientationTest, TheSledFacesItsDirectionUprightAndRollsAboutIt) {
    struct Case {
        Vector3 dir;
        float roll;
    };
    const Case cases[] = {{{0.0f, 0.0f, -1.0f}, 0.0f}, {{3.0f, -1.0f, 4.0f}, 0.0f}, {{0.0f, -2.0f, 0.0f}, 0.0f},
                          {{0.0f, 1.0f, 0.0f}, 0.5f}, {{1.0f, 0.0f, 0.0f}, 1.0f}};
    for (const Case& c : cases) {
        const Matrix4 m = BobsleddingState::RotationFromVector(c.dir, c.roll);
        Vector3 dir = c.dir;
        dir.Normalize();
        // The roll turns right and up about the direction, which stays.
        ExpectNear(m.GetDir(), dir);
        EXPECT_NEAR(m.GetRight().DotProduct(m.GetUp()), 0.0f, 1e-5f);
        EXPECT_NEAR(m.GetRight().Length(), 1.0f, 1e-5f);
        EXPECT_NEAR(m.GetUp().Length(), 1.0f, 1e-5f);
        EXPECT_NEAR(m.GetRight().CrossProduct(m.GetUp()).DotProduct(dir), 1.0f, 1e-5f);
        if (c.roll == 0.0f && (dir.x != 0.0f || dir.z != 0.0f)) {
            // Upright: the right axis stays level.
            EXPECT_NEAR(m.GetRight().y, 0.0f, 1e-6f);
        }
        const Matrix4 unrolled = BobsleddingState::RotationFromVector(c.dir, 0.0f);
        EXPECT_NEAR(m.GetUp().DotProduct(unrolled.GetUp()), std::cos(c.roll), 1e-5f);
    }
}

}  // namespace
