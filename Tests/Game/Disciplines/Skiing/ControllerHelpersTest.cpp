#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Library/Math/Math.h"

#include <gtest/gtest.h>

namespace {

using Controller = SkiingCharacterController;
constexpr float PI = Math::PI;

TEST(ControllerHelpersTest, TheHeadingOfADirectionFacesIt) {
    EXPECT_NEAR(Controller::CalcRotation(Vector3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(Controller::CalcRotation(Vector3(0.0f, 0.0f, 1.0f))), PI, 1e-6f);
    // Heading h faces (0, 0, -1) turned by h about Y: a quarter turn faces -X.
    EXPECT_NEAR(Controller::CalcRotation(Vector3(-1.0f, 0.0f, 0.0f)), PI / 2.0f, 1e-6f);
}

struct ClampCase {
    float angle;
    float min;
    float max;
    float expected;
};

class ClampAngleTest : public testing::TestWithParam<ClampCase> {};

TEST_P(ClampAngleTest, KeepsAnglesInsideTheArcAndOthersAtTheNearerLimit) {
    const ClampCase c = GetParam();
    EXPECT_NEAR(Controller::ClampAngle(c.angle, c.min, c.max), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ClampAngleTest,
                         testing::Values(ClampCase{0.2f, -0.5f, 0.5f, 0.2f}, ClampCase{0.7f, -0.5f, 0.5f, 0.5f},
                                         ClampCase{-2.0f, -0.5f, 0.5f, -0.5f},
                                         // An arc across the half turn wraps: 3.0 lies inside.
                                         ClampCase{3.0f, 2.5f, 3.5f, 3.0f},
                                         ClampCase{-2.5f, 2.5f, 3.5f, 3.5f - 2.0f * PI},
                                         ClampCase{2.0f, 2.5f, 3.5f, 2.5f}));

TEST(ControllerHelpersTest, ABlendTurnsTheWayThroughTheGivenAngle) {
    // From 0 towards 1 through 1: a tenth of the way.
    EXPECT_NEAR(Controller::BlendAngle(0.0f, 1.0f, 1.0f, 0.1f), 0.1f, 1e-6f);
    // Through 1 towards 0.5: out and partly back.
    EXPECT_NEAR(Controller::BlendAngle(0.0f, 0.5f, 1.0f, 0.5f), 0.25f, 1e-6f);
    // From 0 to -0.5 the long way round, through the half turn.
    EXPECT_NEAR(Controller::BlendAngle(0.0f, -0.5f, PI, 0.1f), 0.1f * (2.0f * PI - 0.5f), 1e-5f);
    // Across the half turn, the short way.
    EXPECT_NEAR(Controller::BlendAngle(3.0f, -3.0f, -3.0f, 0.5f), Math::ShiftAngle(3.0f + (2.0f * PI - 6.0f) * 0.5f),
                1e-5f);
}

TEST(ControllerHelpersTest, TheSlopesVerticalSpeedKeepsTheHorizontalSpeedOnTheSlope) {
    // A slope falling 1 in 2 along -Z, a horizontal speed of 3.
    EXPECT_NEAR(Controller::CalcGradYForVelocity(Vector3(0.0f, 0.0f, -3.0f), Vector3(0.0f, -1.0f, -2.0f)), -1.5f,
                1e-6f);
    EXPECT_NEAR(Controller::CalcGradYForVelocity(Vector3(3.0f, 7.0f, 4.0f), Vector3(0.0f, 0.5f, 1.0f)), 2.5f, 1e-6f);
}

}  // namespace
