/*
 * Exercises the camera controllers that drive a Camera each update: the first-person free camera
 * fed by an input mapper, the pose blend between two camera transformations, and the lens blend
 * between two perspective settings. Each test binds a controller to a Camera, calls Camera::Update
 * with a chosen time step, and then checks the camera's read-back position and axes or its
 * projection matrix. The first-person tests register a table-driven InputMapper with the
 * InputController singleton for the length of each test. The blend tests set start, end and time,
 * then call Reset before the first update.
 */
#include "Library/Graphics/Camera/FirstPersonController.h"
#include "Library/Graphics/Camera/InterpolationController.h"
#include "Library/Graphics/Camera/InterpolationPerspectiveController.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Tests/Library/Graphics/Camera/CameraTestSupport.h"
#include "Tests/Library/Graphics/KeySerializer.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// Answers the free-camera actions from a table, for any player.
class HeldActions : public InputMapper {
public:
    // Looks the action up in the table and answers 0 for any action not in it; the player argument
    // is ignored.
    float ReadInput(int input, int) override {
        const auto found = values.find(input);
        return found == values.end() ? 0.0f : found->second;
    }
    void Update(float) override {}

    std::map<int, float> values;
};

// Registers the table mapper in SetUp and unregisters it in TearDown, so the InputController
// singleton never keeps a pointer to a mapper that has been destroyed.
class FirstPersonTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        InputController::Instance()->RegisterInputMapper(&input);
        camera.SetViewController(&controller);
    }
    void TearDown() override {
        InputController::Instance()->UnregisterInputMapper(&input);
        CameraTest::TearDown();
    }

    HeldActions input;
    FirstPersonController controller;
    Camera camera;
};

// Movement and turning are held back unless ACTION_ACTIVE is set, yet the update still writes the
// pose: the camera reads back (1, 2, 3), the negation of the controller's (-1, -2, -3), and keeps
// looking along +z.
TEST_F(FirstPersonTest, WithoutTheActiveActionNothingMovesButThePoseIsWritten) {
    controller.SetPosition(Vector3(-1.0f, -2.0f, -3.0f));
    input.values = {{FirstPersonController::ACTION_RIGHT, 1.0f},
                    {FirstPersonController::ACTION_FORWARD, 1.0f},
                    {FirstPersonController::ACTION_TURN_X, 300.0f}};
    camera.Update(0.1f);
    ExpectNear(camera.position, Vector3(1.0f, 2.0f, 3.0f));
    ExpectNear(camera.direction, Vector3::Z_AXIS);
    ExpectNear(controller.position, Vector3(-1.0f, -2.0f, -3.0f));
}

// Steps are per update, not per second; the fast action triples them.
TEST_F(FirstPersonTest, StepsAlongTheCameraAxes) {
    // Each case lists the actions held for one update and the camera position expected after it.
    struct Case {
        const char* name;
        std::map<int, float> actions;
        Vector3 moved;
    };
    using A = FirstPersonController;
    // With speed (2, 7, 5), strafing steps by speed.x times the action value (0.5 left gives -1)
    // and forward or back steps by speed.z, so 5; fast right gives 3 × 2 = 6.
    const Case cases[] = {
        {"right", {{A::ACTION_ACTIVE, 1.0f}, {A::ACTION_RIGHT, 1.0f}}, Vector3(2.0f, 0.0f, 0.0f)},
        {"fast right", {{A::ACTION_ACTIVE, 1.0f}, {A::ACTION_RIGHT, 1.0f}, {A::ACTION_FAST, 1.0f}},
         Vector3(6.0f, 0.0f, 0.0f)},
        {"left", {{A::ACTION_ACTIVE, 1.0f}, {A::ACTION_LEFT, 0.5f}}, Vector3(-1.0f, 0.0f, 0.0f)},
        {"forward", {{A::ACTION_ACTIVE, 1.0f}, {A::ACTION_FORWARD, 1.0f}}, Vector3(0.0f, 0.0f, 5.0f)},
        {"back", {{A::ACTION_ACTIVE, 1.0f}, {A::ACTION_BACKWARD, 1.0f}}, Vector3(0.0f, 0.0f, -5.0f)},
    };
    for (const Case& c : cases) {
        // A fresh controller per case starts at the origin, so no case inherits the previous one's
        // movement.
        FirstPersonController fresh;
        fresh.speed = Vector3(2.0f, 7.0f, 5.0f);
        camera.SetViewController(&fresh);
        input.values = c.actions;
        // The time step is 1/60 s, yet the expected steps are whole speeds, so the step does not
        // scale with it.
        camera.Update(1.0f / 60.0f);
        SCOPED_TRACE(c.name);
        ExpectNear(camera.position, c.moved);
    }
}

// A quarter turn to the right: the pointer moves by a quarter turn's worth of the window width.
TEST_F(FirstPersonTest, ThePointerTurnsTheCameraAndForwardFollowsTheTurn) {
    using A = FirstPersonController;
    input.values = {{A::ACTION_ACTIVE, 1.0f}, {A::ACTION_TURN_X, Math::HALF_PI * 640.0f}};
    // HALF_PI × 640 divided by the 640-pixel width is a yaw of pi/2, turning +z to +x and the
    // right axis to -z.
    camera.Update(0.0f);
    ExpectNear(camera.direction, Vector3(1.0f, 0.0f, 0.0f));
    ExpectNear(camera.right, Vector3(0.0f, 0.0f, -1.0f));
    ExpectNear(camera.up, Vector3(0.0f, 1.0f, 0.0f));

    // The controller keeps its yaw between updates; with the default speed and a zero time step,
    // forward then moves one unit along the new +x direction.
    input.values = {{A::ACTION_ACTIVE, 1.0f}, {A::ACTION_FORWARD, 1.0f}};
    camera.Update(0.0f);
    ExpectNear(camera.position, Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(FirstPersonTest, ThePointerTiltsAboutTheCameraRightAxis) {
    using A = FirstPersonController;
    controller.mouseSpeed = 2.0f;
    // 448 × 0.25 is a quarter of the window height, and the mouse speed of 2 doubles the pitch.
    input.values = {{A::ACTION_ACTIVE, 1.0f}, {A::ACTION_TURN_Y, Math::HALF_PI * 448.0f * 0.25f}};
    camera.Update(0.0f);
    // Pi / 8 per window height, doubled by the mouse speed: an eighth of a turn, looking down.
    const float s = std::sin(Math::HALF_PI * 0.5f);
    ExpectNear(camera.right, Vector3(1.0f, 0.0f, 0.0f));
    // A positive vertical pointer value pitches down, so y becomes -sin(pi/4) and z sin(pi/4),
    // while the right axis stays +x.
    EXPECT_NEAR(camera.direction.y, -s, 1e-5f);
    EXPECT_NEAR(camera.direction.z, s, 1e-5f);
}

TEST_F(CameraTest, LookAtPlacesTheCameraAtItsEye) {
    LookingCamera looking(Vector3(0.0f, 10.0f, -20.0f), Vector3(0.0f, 10.0f, 0.0f));
    Matrix4 expected;
    expected.BuildLookAt(Vector3(0.0f, 10.0f, -20.0f), Vector3(0.0f, 10.0f, 0.0f), Vector3::Y_AXIS);
    // The whole view matrix must match BuildLookAt with +y as up, entry by entry.
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(looking.camera.viewMatrix.entry[i], expected.entry[i]) << i;
    }
    ExpectNear(looking.camera.position, Vector3(0.0f, 10.0f, -20.0f));
    ExpectNear(looking.camera.direction, Vector3::Z_AXIS);
}

// A quarter-turn lens from 1 to 101 in a 640 x 448 window: f = 1, q = 1 / (1 - 101).
TEST_F(CameraTest, ThePerspectiveTakesTheWindowShape) {
    LookingCamera looking(Vector3::ZERO, Vector3::Z_AXIS);
    EXPECT_FLOAT_EQ(looking.lens.aspect, 640.0f / 448.0f);
    const Matrix4& p = looking.camera.projectionMatrix;
    // Entry [0][0] is f / aspect = 1 / (640 / 448) = 448 / 640.
    EXPECT_FLOAT_EQ(p[0][0], 448.0f / 640.0f);
    EXPECT_FLOAT_EQ(p[1][1], 1.0f);
    // far / (far - near) = 101 / 100 gives 1.01, and -near × far / (far - near) gives -1.01; a 1
    // in [2][3] puts the view depth into w.
    EXPECT_FLOAT_EQ(p[2][2], 1.01f);
    EXPECT_FLOAT_EQ(p[2][3], 1.0f);
    EXPECT_FLOAT_EQ(p[3][2], -1.01f);
    EXPECT_FLOAT_EQ(p[3][3], 0.0f);
}

TEST_F(CameraTest, AFarPlaneReadTooCloseIsPushedOut) {
    // Each case pairs the far clip in the reader with the far clip expected after reading: 1000
    // comes out as 5000, while 8000 is kept as it is.
    const float cases[][2] = {{1000.0f, 5000.0f}, {8000.0f, 8000.0f}};
    for (const auto& c : cases) {
        PerspectiveController lens(1.0f, 1.0f, 1.0f, 2.0f);
        // A reader (false) supplies the values; the log records the section and every key in the
        // order the lens asks for them.
        KeySerializer reader(false);
        reader.floats["Far Clip"] = c[0];
        reader.floats["FOV"] = 0.5f;
        lens.Serialize(&reader, "Lens");
        EXPECT_EQ(lens.farClip, c[1]);
        EXPECT_EQ(lens.fov, 0.5f);
        EXPECT_EQ(reader.log, (std::vector<std::string>{"[PerspectiveController", "?angle", "FOV", "Near Clip",
                                                        "Far Clip", "]"}));
    }
}

// From a camera at the origin looking along +z to one at (10, 0, 0) looking along +x.
class InterpolationTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // The start and end come from the two LookingCameras' world transformations; Reset is
        // called after the time is set, before the first update.
        blend.SetInterpolationStart(from.camera.GetTransformation());
        blend.SetInterpolationEnd(to.camera.GetTransformation());
        blend.SetInterpolationTime(1.0f);
        blend.Reset();
        camera.SetViewController(&blend);
    }

    LookingCamera from{Vector3::ZERO, Vector3(0.0f, 0.0f, 5.0f)};
    LookingCamera to{Vector3(10.0f, 0.0f, 0.0f), Vector3(20.0f, 0.0f, 0.0f)};
    InterpolationController blend;
    Camera camera;
};

TEST_F(InterpolationTest, HalfWayTheCameraIsBetweenBothPoses) {
    camera.Update(0.5f);
    ExpectNear(camera.position, Vector3(5.0f, 0.0f, 0.0f));
    // Half way, the direction lies between +z and +x with unit length, and up stays +y.
    ExpectNear(camera.direction, Vector3(std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)));
    ExpectNear(camera.up, Vector3::Y_AXIS);
    EXPECT_FALSE(blend.IsInterpolationFinished());
}

TEST_F(InterpolationTest, TheEaseIsACosine) {
    // Each pair is elapsed time and expected weight, (1 - cos(pi × t)) / 2 over the 1-second
    // blend; times past the end, such as 3, clamp to a weight of 1.
    const float cases[][2] = {{0.0f, 0.0f}, {0.25f, (1.0f - std::cos(Math::PI * 0.25f)) * 0.5f}, {0.5f, 0.5f},
                              {1.0f, 1.0f}, {3.0f, 1.0f}};
    for (const auto& c : cases) {
        // Reset restarts the elapsed time, so every case measures a single update from the start.
        blend.Reset();
        camera.Update(c[0]);
        EXPECT_NEAR(camera.position.x, 10.0f * c[1], 1e-4f) << c[0];
    }
    blend.Reset();
    camera.Update(0.25f);
    // (1 - cos(pi / 4)) / 2 ≈ 0.146447, and 10 times that is 1.464466 along x.
    EXPECT_NEAR(camera.position.x, 1.464466f, 1e-4f);
}

TEST_F(InterpolationTest, TheBlendEndsOnItsTimeAndKeepsTheEndPose) {
    // 0.6 s of a 1-second blend is not yet finished; the next 0.4 s reaches the time exactly and
    // finishes it.
    camera.Update(0.6f);
    EXPECT_FALSE(blend.IsInterpolationFinished());
    camera.Update(0.4f);
    EXPECT_TRUE(blend.IsInterpolationFinished());
    // Updates after the end keep the camera on the end pose.
    camera.Update(0.5f);
    ExpectNear(camera.position, Vector3(10.0f, 0.0f, 0.0f));
    ExpectNear(camera.direction, Vector3(1.0f, 0.0f, 0.0f), 1e-4f);
}

TEST_F(InterpolationTest, ABlendOfNoTimeIsAtItsEndAtOnce) {
    // A zero or negative blend time finishes on the first update, even with a zero time step, and
    // gives the end pose at once.
    for (const float time : {0.0f, -1.0f}) {
        blend.SetInterpolationTime(time);
        blend.Reset();
        camera.Update(0.0f);
        EXPECT_TRUE(blend.IsInterpolationFinished()) << time;
        ExpectNear(camera.position, Vector3(10.0f, 0.0f, 0.0f));
        ExpectNear(camera.direction, Vector3(1.0f, 0.0f, 0.0f), 1e-4f);
    }
}

// A straight easing curve rising to 0.6: half way along it the weight is 0.3, not the cosine's 0.5.
TEST_F(InterpolationTest, AnEasingCurveReplacesTheCosine) {
    // The node x is taken as the time fraction and y as the weight, so at t = 0.5 the weight is
    // 0.3 and the camera sits at 10 × 0.3 = 3.
    blend.easing.spline.AddNode(Vector3(0.0f, 0.0f, 0.0f));
    blend.easing.spline.AddNode(Vector3(1.0f, 0.6f, 0.0f));
    blend.easing.spline.RecomputeDistances();
    blend.easing.spline.BuildSpline();
    camera.Update(0.5f);
    EXPECT_NEAR(camera.position.x, 3.0f, 1e-4f);
}

TEST_F(CameraTest, TheLensBlendMovesEveryValue) {
    InterpolationPerspectiveController lens;
    // Start and end are fov, aspect, near and far, in the order BuildPerspective takes them below.
    lens.SetInterpolationStart(1.0f, 1.0f, 1.0f, 100.0f);
    lens.SetInterpolationEnd(2.0f, 2.0f, 3.0f, 300.0f);
    lens.SetInterpolationTime(2.0f);
    lens.Reset();
    Camera camera;
    camera.SetProjectionController(&lens);
    // One second of a 2-second blend is the cosine's half way, a weight of 0.5, so every value is
    // the mean of start and end: 1.5, 1.5, 2 and 200.
    camera.Update(1.0f);
    Matrix4 expected;
    expected.BuildPerspective(1.5f, 1.5f, 2.0f, 200.0f, true);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(camera.projectionMatrix.entry[i], expected.entry[i]) << i;
    }
}

}  // namespace
