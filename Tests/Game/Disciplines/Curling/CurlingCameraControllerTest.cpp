/*
 * Checks four curling camera controllers by comparing the view matrix each writes with one built
 * by BuildLookAt. The two throw views are fixed. The slide and finish views follow a target stone
 * from above and behind, with -z as up, and leave the camera untouched while they have no stone.
 * The serialize test checks that each controller writes its own section and reads only its own
 * keys.
 */
#include "Game/Disciplines/Curling/CurlingFinishCameraController.h"
#include "Game/Disciplines/Curling/CurlingFrontThrowCameraController.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingSlideCameraController.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Game/Disciplines/Curling/CurlingThrowCameraController.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Tests/Library/Graphics/KeyedSerializer.h"

#include <gtest/gtest.h>

namespace {

Matrix4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    Matrix4 m;
    m.BuildLookAt(eye, target, up);
    return m;
}

// All 16 entries are compared with a 1e-5 tolerance, so a difference in any row or column fails.
void ExpectView(const Camera& camera, const Matrix4& expected) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(camera.viewMatrix.entry[i], expected.entry[i], 1e-5f) << i;
    }
}

const Vector3 UP(0.0f, 1.0f, 0.0f);
// The top-down views use the direction down the sheet as up, so the far end of the sheet shows at
// the top of the screen.
const Vector3 PLAY_UP(0.0f, 0.0f, -1.0f);

TEST(CurlingCameraControllerTest, TheThrowViewsAreFixed) {
    Camera camera;
    CurlingThrowCameraController back;
    back.Update(0.1f, &camera);
    // The back view sits behind the thrower at z 20 and height 3 and looks down the sheet to z
    // -10; the front view at z -17.5 looks back towards z -10.
    ExpectView(camera, LookAt(Vector3(0.0f, 3.0f, 20.0f), Vector3(0.0f, 0.0f, -10.0f), UP));
    CurlingFrontThrowCameraController front;
    front.Update(0.1f, &camera);
    ExpectView(camera, LookAt(Vector3(0.0f, 2.0f, -17.5f), Vector3(0.0f, -1.0f, -10.0f), UP));
}

TEST(CurlingCameraControllerTest, EachViewReadsItsOwnSection) {
    KeyedSerializer reader(false);
    reader.vectors["position"] = Vector3(1.0f, 2.0f, 3.0f);
    reader.vectors["positionOffset"] = Vector3(0.0f, 5.0f, 5.0f);
    CurlingFrontThrowCameraController front;
    front.Serialize(&reader, "Front");
    EXPECT_EQ(front.position, Vector3(1.0f, 2.0f, 3.0f));
    CurlingSettings settings;
    CurlingFinishCameraController finish(&settings);
    finish.Serialize(&reader, "Finish");
    EXPECT_EQ(finish.positionOffset, Vector3(0.0f, 5.0f, 5.0f));
    // The reader offers both vectors to both controllers, but each opens its class's section,
    // reads only its two keys and closes it.
    const std::vector<std::string> keys = {"[CurlingFrontThrowCameraController", "position", "lookAt", "]",
                                           "[CurlingFinishCameraController", "positionOffset", "targetOffset", "]"};
    EXPECT_EQ(reader.keys, keys);
}

TEST(CurlingCameraControllerTest, TheSlideViewFollowsItsStoneFromAboveAndBehind) {
    Camera camera;
    // The camera starts from a known view so that an update with no stone can be seen to leave it
    // unchanged.
    camera.viewMatrix = LookAt(Vector3(1.0f, 1.0f, 1.0f), Vector3(), UP);
    const Matrix4 before = camera.viewMatrix;
    CurlingSlideCameraController slide;
    slide.Update(0.1f, &camera);
    ExpectView(camera, before);

    CurlingStone stone;
    stone.SetPosition(Vector3(0.5f, 0.0f, -3.0f));
    slide.targetStone = &stone;
    slide.targetOffset = Vector3(0.0f, 0.0f, -2.0f);
    slide.Update(0.1f, &camera);
    // The view looks at the stone plus targetOffset (z -3 - 2 = -5) from 10 above and 10 behind
    // the stone (z -3 + 10 = 7).
    ExpectView(camera, LookAt(Vector3(0.5f, 10.0f, 7.0f), Vector3(0.5f, 0.0f, -5.0f), PLAY_UP));
}

TEST(CurlingCameraControllerTest, TheFinishViewCentresBetweenStoneAndHouseWhileTheStoneShows) {
    CurlingSettings settings;
    settings.targetPosition = Vector3(0.0f, 0.0f, -14.0f);
    Camera camera;
    camera.viewMatrix = LookAt(Vector3(1.0f, 1.0f, 1.0f), Vector3(), UP);
    const Matrix4 before = camera.viewMatrix;
    CurlingFinishCameraController finish(&settings);
    finish.Update(0.1f, &camera);
    ExpectView(camera, before);

    CurlingStone stone;
    stone.SetPosition(Vector3(2.0f, 0.0f, -10.0f));
    finish.targetStone = &stone;
    finish.Update(0.1f, &camera);
    // It centres on the midpoint of the stone (2, -10) and the house (0, -14), which is (1, -12),
    // and sits 10 above and 10 behind it.
    ExpectView(camera, LookAt(Vector3(1.0f, 10.0f, -2.0f), Vector3(1.0f, 0.0f, -12.0f), PLAY_UP));
    stone.isVisible = false;
    finish.Update(0.1f, &camera);
    // Once the stone is hidden, the view centres on the house alone at z -14, with the eye at z
    // -4.
    ExpectView(camera, LookAt(Vector3(0.0f, 10.0f, -4.0f), Vector3(0.0f, 0.0f, -14.0f), PLAY_UP));
}

} // namespace
