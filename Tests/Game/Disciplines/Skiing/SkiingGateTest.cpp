/*
 * Checks a gate's lines without pole models. The table of moves checks the gate line from its left
 * to its right end and the between flag it reports. Pole widths push the ends outward. The penalty
 * line lies behind the gate with no ends and turns with the gate. FixRotation turns a gate on a
 * downhill spline so that its +z points up the course.
 */
#include "Game/Disciplines/Skiing/SkiingGate.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/Math/Quaternion.h"
#include "Tests/Library/GameElements/ElementTestSupport.h"

#include <cmath>

namespace {

// This is a half turn in radians, π to float precision.
constexpr float HALF_TURN = 3.14159265f;

// A gate at the origin as placed: its left pole at x = +5, its right pole at x = -5, the
// penalty side towards -z.
struct LineCase {
    // This name is shown by SCOPED_TRACE when a case fails.
    const char* name;
    Vector3 from;
    Vector3 to;
    // This is whether IsCrossingGateLine should report that the move crosses the gate line.
    bool crossed;
    // This is the expected between flag, which is true when the crossing point lies from the left
    // end up to, but not including, the right end.
    bool between;
};

// u runs from 0 at the left end to 1 at the right end. u = 0 counts as between but u = 1 does not,
// and points outside either pole are crossings that are not between. Moves that only reach the
// line count, moves that lie in it or parallel to it do not, and y is ignored.
const LineCase LINE_CASES[] = {
    {"straight through the middle", {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, true, true},
    {"through the left end (u = 0)", {5.0f, 0.0f, 1.0f}, {5.0f, 0.0f, -1.0f}, true, true},
    {"through the right end (u = 1)", {-5.0f, 0.0f, 1.0f}, {-5.0f, 0.0f, -1.0f}, true, false},
    {"beside the left pole", {6.0f, 0.0f, 1.0f}, {6.0f, 0.0f, -1.0f}, true, false},
    {"beside the right pole", {-7.0f, 0.0f, 1.0f}, {-7.0f, 0.0f, -1.0f}, true, false},
    {"uphill, short of the line", {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 1.0f}, false, false},
    {"downhill, past the line", {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -3.0f}, false, false},
    {"ending on the line", {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, true, true},
    {"along the line", {-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, false, false},
    {"parallel to the line", {-3.0f, 0.0f, 1.0f}, {3.0f, 0.0f, 1.0f}, false, false},
    {"height does not count", {0.0f, 40.0f, 1.0f}, {0.0f, -40.0f, -1.0f}, true, true},
};

class SkiingGateTest : public ElementTestBase {};

TEST_F(SkiingGateTest, TheGateLineCountsFromItsLeftEndUpToItsRightEnd) {
    SkiingGate gate;
    for (const LineCase& c : LINE_CASES) {
        SCOPED_TRACE(c.name);
        // The flag starts as the opposite of the expected value, so the second check proves that
        // IsCrossingGateLine writes it in every case.
        bool between = !c.between;
        EXPECT_EQ(gate.IsCrossingGateLine(c.from, c.to, between), c.crossed);
        EXPECT_EQ(between, c.between);
    }
}

TEST_F(SkiingGateTest, ThePoleWidthsWidenTheLineAcrossTheirOuterHalves) {
    SkiingGate gate;
    gate.modelWidthLeft = 1.0f;
    gate.modelWidthRight = 2.0f;
    // The left end moves out by half the left width, 5 + 1 / 2 = 5.5, and the right end by half
    // the right width, -5 - 2 / 2 = -6.
    EXPECT_TRUE(NearVector(gate.GetLeftEnd(), Vector3(5.5f, 0.0f, 0.0f)));
    EXPECT_TRUE(NearVector(gate.GetRightEnd(), Vector3(-6.0f, 0.0f, 0.0f)));
    bool between = false;
    // x = 5.4 is past the left pole at 5 but inside the widened end at 5.5, so the move still
    // counts as between.
    EXPECT_TRUE(gate.IsCrossingGateLine(Vector3(5.4f, 0.0f, 1.0f), Vector3(5.4f, 0.0f, -1.0f), between));
    EXPECT_TRUE(between);
}

TEST_F(SkiingGateTest, ThePenaltyLineLiesBehindTheGateAndHasNoEnds) {
    SkiingGate gate;
    // With the gate at z = 20, a move from z = 17.5 to z = 16.5 crosses the penalty line on the
    // gate's -z side, even at x = 100. A move from z = 20.5 to z = 19.5 crosses only the gate
    // line.
    gate.SetPosition(Vector3(10.0f, 2.0f, 20.0f));
    struct {
        const char* name;
        Vector3 from;
        Vector3 to;
        bool crossed;
    } cases[] = {
        {"across the penalty line", {10.0f, 0.0f, 17.5f}, {10.0f, 0.0f, 16.5f}, true},
        {"across it far beside the poles", {100.0f, 0.0f, 17.5f}, {100.0f, 0.0f, 16.5f}, true},
        {"across the gate line only", {10.0f, 0.0f, 20.5f}, {10.0f, 0.0f, 19.5f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gate.IsCrossingPenaltyLine(c.from, c.to), c.crossed);
    }
    // Turned half about its vertical, the gate has its penalty side uphill.
    gate.SetRotation(Quaternion(Vector3::Y_AXIS, HALF_TURN));
    EXPECT_FALSE(gate.IsCrossingPenaltyLine(Vector3(10.0f, 0.0f, 17.5f), Vector3(10.0f, 0.0f, 16.5f)));
    EXPECT_TRUE(gate.IsCrossingPenaltyLine(Vector3(10.0f, 0.0f, 22.5f), Vector3(10.0f, 0.0f, 23.5f)));
}

TEST_F(SkiingGateTest, AGateFacingDownTheCourseIsTurnedSoItsPenaltySideLiesDownhill) {
    // The course runs towards -z; a gate turned half way has its +z pointing down it.
    SkiingGate element;
    // The spline's points run from z = 20 through 0 to -20, so the course goes down towards -z.
    EditableSpline spline(&element, false, Vector3::ZERO, Vector3(0.0f, 0.0f, -1.0f));
    spline.AddPoints(3);
    spline.SetPoint(0, Vector3(0.0f, 0.0f, 20.0f));
    spline.SetPoint(1, Vector3(0.0f, 0.0f, 0.0f));
    spline.SetPoint(2, Vector3(0.0f, 0.0f, -20.0f));
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned);
        SkiingGate gate;
        gate.SetRotation(turned ? Quaternion(Vector3::Y_AXIS, HALF_TURN) : Quaternion::IDENTITY);
        // Whether the gate starts unturned or turned half way, FixRotation has to leave it with
        // its +z pointing up the course.
        gate.FixRotation(&spline);
        const Vector3 back = gate.GetMatrix().GetRotation() * Vector3::Z_AXIS;
        EXPECT_NEAR(back.z, 1.0f, 1e-4f) << "+z points up the course";
    }
}

} // namespace
