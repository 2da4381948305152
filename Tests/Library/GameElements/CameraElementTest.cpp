/*
 * Tests CameraElement, which moves a camera along one spline while aiming it at points on a
 * second, look-at spline. The parameter splinePos runs between 0 and 1 at splineSpeed per second,
 * as the movement mode says, with waits at the first and last points and ease windows near both
 * ends. Update also rolls the camera by angles stored per camera-path point. Reset creates the
 * camera with its look-at and perspective controllers and registers the element with CameraManager
 * under its name; destruction unregisters it. Further tests cover sub-object editing, settings
 * round trips and creation from a level file.
 */
#include "ElementTestSupport.h"

#include "Library/GameElements/CameraElement.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Main/ProgramElements.h"
#include "Library/Math/Math.h"
#include "Tests/Support/FreshCast.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// One frame's length in seconds; Run steps in whole frames of this size.
constexpr float FRAME = 0.1f;

// Lays a path through the points (the first one is the element's position).
void LayPath(CameraElement& element, EditableSpline& path, const std::vector<Vector3>& points) {
    path.Clear();
    for (size_t i = 0; i < points.size(); ++i) {
        path.InsertNode(static_cast<int>(i) - 1);
        path.SetPoint(static_cast<unsigned int>(i), points[i]);
    }
    // The element's position is set from the first point. Callers that lay both paths lay the
    // camera path last, so the element ends up on that path's start.
    element.SetPosition(points.front());
}

CameraElement* FindElement(const Cast* cast, const char* name) {
    const CastMember* const member = cast->FindMember(name, 0);
    // Returns null both when no member has the name and when the member's object is not a
    // CameraElement.
    return member != nullptr ? dynamic_cast<CameraElement*>(member->object) : nullptr;
}

class CameraElementTest : public ElementTestBase {
protected:
    void SetUp() override {
        ElementTestBase::SetUp();
        // The camera registry is initialised before each test, after the base set-up.
        CameraManager::Instance()->Init();
    }

    // Runs whole frames of FRAME seconds for the given time.
    static void Run(CameraElement& element, float seconds) {
        // Rounding rather than truncating makes 1.9 s exactly 19 frames and 4.2 s exactly 42,
        // where the float quotient might fall just short.
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        for (int i = 0; i < frames; ++i) {
            element.Update(FRAME);
        }
    }

    // A plain run: no ease, no waits, a quarter of the path per second.
    static void Plain(CameraElement& element, CameraElement::MovementMode mode) {
        element.movementMode = mode;
        element.splineSpeed = 0.25f;
        element.Reset();
    }
};

TEST_F(CameraElementTest, TheParameterRunsAsItsModeSays) {
    struct Step {
        float time;  // seconds since the last step
        float expected;
    };
    struct Case {
        const char* name;
        CameraElement::MovementMode mode;
        float start;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"forward", CameraElement::MM_FORWARD, 0.0f, {{1.0f, 0.25f}, {1.0f, 0.5f}, {2.0f, 1.0f}, {3.0f, 1.0f}}},
        {"forward from the middle", CameraElement::MM_FORWARD, 0.5f, {{1.0f, 0.75f}, {4.0f, 1.0f}}},
        {"backward at its end after a reset", CameraElement::MM_BACKWARD, 0.0f, {{1.0f, 0.0f}}},
        {"backward", CameraElement::MM_BACKWARD, 1.0f, {{1.0f, 0.75f}, {3.0f, 0.0f}, {2.0f, 0.0f}}},
        {"ping-pong", CameraElement::MM_PINGPONG, 0.0f,
         {{2.0f, 0.5f}, {3.0f, 0.75f}, {3.0f, 0.0f}, {1.0f, 0.25f}, {4.0f, 0.75f}}},
        {"no mode", static_cast<CameraElement::MovementMode>(7), 0.5f, {{2.0f, 0.5f}}},
    };
    // Ping-pong at 0.25 per second runs as follows. After 2 s it reaches 0.5. Three more seconds
    // would reach 1.25, which reflects to 0.75. Three more return it to 0, and the next second
    // turns it forward to 0.25. The unknown mode 7 never moves.
    for (const Case& c : cases) {
        CameraElement element;
        Plain(element, c.mode);
        // splinePos is set after Reset, so each case starts where it says.
        element.splinePos = c.start;
        float elapsed = 0.0f;
        for (const Step& step : c.steps) {
            Run(element, step.time);
            elapsed += step.time;
            EXPECT_NEAR(element.splinePos, step.expected, 1e-4f) << c.name << " after " << elapsed << " s";
        }
    }
}

TEST_F(CameraElementTest, ALongFrameMovesTheCameraNoFurtherThanATenthOfASecond) {
    const float steps[] = {0.5f, 0.1f, 100.0f};
    for (float step : steps) {
        CameraElement element;
        Plain(element, CameraElement::MM_FORWARD);
        // 0.025 is 0.25 per second over 0.1 s: steps of 0.5 s and 100 s move only as far as 0.1 s
        // does.
        element.Update(step);
        EXPECT_NEAR(element.splinePos, 0.025f, 1e-6f) << step;
    }
    for (float step : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        CameraElement element;
        Plain(element, CameraElement::MM_FORWARD);
        // A negative or NaN step leaves splinePos at 0.
        element.Update(step);
        EXPECT_EQ(element.splinePos, 0.0f) << step;
    }
}

TEST_F(CameraElementTest, TheEaseWindowsSlowTheCameraNearTheEndsButNeverBelowFivePercent) {
    struct Case {
        const char* name;
        float pos;
        float easeIn;
        float easeOut;
        float multiplicator;
        float factor;  // of the full step
    };
    // splineSpeed 0.2: a window of t seconds covers t * 0.1 of the path.
    const Case cases[] = {
        {"no ease in starts at full speed", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f},
        {"a large ease in starts at 5 %", 0.0f, 100.0f, 0.0f, 1.0f, 0.05f},
        {"inside the start window", 0.05f, 1.0f, 0.0f, 1.0f, 0.5f},
        {"beyond the start window", 0.2f, 1.0f, 1.0f, 1.0f, 1.0f},
        {"inside the end window", 0.975f, 0.0f, 1.0f, 1.0f, 0.25f},
        {"at the end", 1.0f, 0.0f, 1.0f, -1.0f, 0.05f},
        {"the start window wins where both overlap", 0.3f, 10.0f, 10.0f, 1.0f, 0.3f},
    };
    for (const Case& c : cases) {
        CameraElement element;
        element.splineSpeed = 0.2f;
        element.splinePos = c.pos;
        // At 0.05 with a 1 s ease in, the window spans 0.1, so the step is scaled by 0.05 / 0.1 =
        // 0.5. At 0.975 with a 1 s ease out, it is scaled by 0.025 / 0.1 = 0.25. A factor that
        // would fall to 0, at the very start with a huge window or at the very end, is held at
        // 0.05, and a negative multiplicator moves backwards.
        element.Move(FRAME, c.multiplicator, c.easeIn, c.easeOut);
        EXPECT_NEAR(element.splinePos, c.pos + c.multiplicator * 0.2f * FRAME * c.factor, 1e-6f) << c.name;
    }
}

TEST_F(CameraElementTest, ABackwardRunEasesOutTowardsParameterZeroAndInLeavingParameterOne) {
    struct Case {
        float pos;
        float easeIn;
        float easeOut;
        float expected;
    };
    // splineSpeed 0.2: a window of 1 s covers 0.1 of the path; a full frame moves 0.02.
    const Case cases[] = {
        {0.05f, 0.0f, 1.0f, 0.04f},
        {0.05f, 1.0f, 0.0f, 0.03f},
        {0.95f, 1.0f, 0.0f, 0.94f},
        {0.95f, 0.0f, 1.0f, 0.93f},
    };
    for (const Case& c : cases) {
        CameraElement element;
        element.movementMode = CameraElement::MM_BACKWARD;
        element.splineSpeed = 0.2f;
        element.easeInTime = c.easeIn;
        element.easeOutTime = c.easeOut;
        element.splinePos = c.pos;
        // Going backward, the windows swap ends. At 0.05 the ease-out window halves the 0.02 step,
        // giving 0.04, while an ease in alone leaves the full step and gives 0.03. At 0.95 the
        // ease-in window halves the step, giving 0.94.
        element.UpdateMovement(FRAME);
        EXPECT_NEAR(element.splinePos, c.expected, 1e-6f) << c.pos << " " << c.easeIn << " " << c.easeOut;
    }
}

TEST_F(CameraElementTest, TheCameraWaitsAtTheFirstAndLastPoints) {
    CameraElement element;
    Plain(element, CameraElement::MM_PINGPONG);
    element.firstPointDelay = 2.0f;
    element.lastPointDelay = 1.0f;
    element.Reset();
    // 19 frames stay inside the 2 s first-point wait; 5 more frames pass it.
    Run(element, 1.9f);
    EXPECT_EQ(element.splinePos, 0.0f);
    Run(element, 0.5f);
    EXPECT_GT(element.splinePos, 0.0f);

    // Ping-pong overshooting the end comes back by the overshoot after the last-point wait.
    element.splineSpeed = 0.1f;
    element.splinePos = 1.01f;
    // At speed 0.1 one frame moves 0.01, to 1.02, which reflects to 0.98. The camera then holds
    // there through the 1 s last-point wait for 9 frames and moves again after 2 more.
    element.Update(FRAME);
    EXPECT_NEAR(element.splinePos, 0.98f, 1e-5f);
    EXPECT_TRUE(element.direction);
    Run(element, 0.9f);
    EXPECT_NEAR(element.splinePos, 0.98f, 1e-5f);
    Run(element, 0.2f);
    EXPECT_LT(element.splinePos, 0.98f);

    // Skipping the initial delay starts at once.
    element.skipInitialDelay = true;
    element.Reset();
    // With skipInitialDelay set, the first frame after Reset already moves, despite the 2 s
    // firstPointDelay.
    element.Update(FRAME);
    EXPECT_GT(element.splinePos, 0.0f);
}

TEST_F(CameraElementTest, ForwardWaitsOnceAtTheEndAndStaysThere) {
    CameraElement element;
    Plain(element, CameraElement::MM_FORWARD);
    element.lastPointDelay = 1.0f;
    // Over 42 frames the end is reached after 4 s at 0.25 per second, leaving most of the 1 s wait
    // unspent. Three seconds later the wait has run out and splinePos still stays at 1.
    Run(element, 4.2f);
    EXPECT_NEAR(element.splinePos, 1.0f, 1e-5f);
    EXPECT_TRUE(element.direction);
    EXPECT_GT(element.waitTime, 0.7f);
    Run(element, 3.0f);
    EXPECT_EQ(element.splinePos, 1.0f);
    EXPECT_LE(element.waitTime, 0.0f);
}

// Arriving at the end of a one-way run starts that end's wait: a camera placed back on its
// path (as a cutscene does) rests through the wait before it runs again.
TEST_F(CameraElementTest, AOneWayRunWaitsAtTheEndItArrivesAt) {
    struct Case {
        const char* name;
        CameraElement::MovementMode mode;
        float start;
        float firstPointDelay;
        float lastPointDelay;
    };
    const Case cases[] = {
        {"forward waits at the last point", CameraElement::MM_FORWARD, 0.0f, 0.0f, 1.0f},
        {"backward waits at the first point", CameraElement::MM_BACKWARD, 1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraElement element;
        Plain(element, c.mode);
        element.splinePos = c.start;
        element.firstPointDelay = c.firstPointDelay;
        element.lastPointDelay = c.lastPointDelay;
        Run(element, 4.2f);
        // Forward from 0 ends at 1, and backward from 1 ends at 0. Moving the camera to 0.5 then
        // shows that 0.5 s is still inside the 1 s wait and that 1 s more passes it.
        ASSERT_NEAR(element.splinePos, 1.0f - c.start, 1e-5f);
        element.splinePos = 0.5f;
        Run(element, 0.5f);
        EXPECT_EQ(element.splinePos, 0.5f);
        Run(element, 1.0f);
        EXPECT_NE(element.splinePos, 0.5f);
    }
}

TEST_F(CameraElementTest, TheRollFollowsTheAnglesOfThePathPoints) {
    CameraElement element;
    LayPath(element, element.spline, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    element.SetAngle(0, 0.0f);
    element.SetAngle(1, 1.0f);
    element.SetAngle(2, 3.0f);
    const Vector3 position(0.0f, 0.0f, -5.0f);
    const Vector3 target = Vector3::ZERO;
    struct Case {
        float pos;
        float angle;
    };
    // The three equally spaced points split the path into halves. 0.25 lies midway between angles
    // 0 and 1, giving 0.5; 0.75 lies midway between 1 and 3, giving 2.0. The expected up is world
    // Y rotated about position - target by that angle.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.25f, 0.5f}, Case{0.5f, 1.0f}, Case{0.75f, 2.0f}, Case{1.0f, 3.0f}}) {
        element.splinePos = c.pos;
        Vector3 expected = Vector3::Y_AXIS;
        expected.RotateAbout(position - target, c.angle);
        EXPECT_TRUE(NearVector(element.ComputeUpVector(position, target), expected)) << c.pos;
    }

    // A camera path of one point takes that point's angle.
    CameraElement single;
    // single has no laid path. SetAngle(0) alone gives it an angle, which applies at any
    // parameter, here 0.7.
    single.SetAngle(0, 0.5f);
    single.splinePos = 0.7f;
    Vector3 expected = Vector3::Y_AXIS;
    expected.RotateAbout(position - target, 0.5f);
    EXPECT_TRUE(NearVector(single.ComputeUpVector(position, target), expected));
    // A camera on its target keeps the world's up.
    EXPECT_TRUE(NearVector(single.ComputeUpVector(target, target), Vector3::Y_AXIS));
}

TEST_F(CameraElementTest, UpdateAimsTheCameraFromOnePathAtTheOther) {
    CameraElement element;
    element.SetName("Flyover");
    LayPath(element, element.lookAtSpline, {{0, 0, 10}, {10, 0, 10}});
    LayPath(element, element.spline, {{0, 5, 0}, {10, 5, 0}});
    element.SetAngle(1, Math::HALF_PI);
    Plain(element, CameraElement::MM_FORWARD);
    element.splineSpeed = 0.5f;
    // Speed 0.5 for 1 s puts splinePos at 0.5, halfway along both paths. The camera is then at (5,
    // 5, 0), aiming at (5, 0, 10). The roll is half of HALF_PI, between point 0, which has no
    // angle set, and point 1's HALF_PI.
    Run(element, 1.0f);
    EXPECT_TRUE(NearVector(element.GetPosition(), Vector3(5.0f, 5.0f, 0.0f), 1e-3f));
    EXPECT_TRUE(NearVector(element.targetPosition, Vector3(5.0f, 0.0f, 10.0f), 1e-3f));
    const LookAtController& view = *element.GetLookAtController();
    EXPECT_TRUE(NearVector(view.position, element.GetPosition()));
    EXPECT_TRUE(NearVector(view.target, element.targetPosition));
    Vector3 rolled = Vector3::Y_AXIS;
    rolled.RotateAbout(view.position - view.target, Math::HALF_PI * 0.5f);
    EXPECT_TRUE(NearVector(view.up, rolled));

    // A frozen element stays where it is.
    element.SetActive(false);
    Run(element, 1.0f);
    EXPECT_TRUE(NearVector(element.GetPosition(), Vector3(5.0f, 5.0f, 0.0f), 1e-3f));
}

TEST_F(CameraElementTest, APathOfOnePlaceHoldsTheCameraStill) {
    CameraElement element;
    LayPath(element, element.lookAtSpline, {{0, 0, 0}, {0, 0, 10}});
    // Three equal points give a path with no length. The camera stays at (3, 3, 3), and the up
    // vector keeps unit length on every frame of ping-pong.
    LayPath(element, element.spline, {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}});
    Plain(element, CameraElement::MM_PINGPONG);
    element.SetAngle(1, 1.0f);
    for (int i = 0; i < 30; ++i) {
        element.Update(FRAME);
        EXPECT_TRUE(NearVector(element.GetPosition(), Vector3(3.0f, 3.0f, 3.0f)));
        EXPECT_NEAR(element.GetLookAtController()->up.Length(), 1.0f, 1e-4f);
    }
}

TEST_F(CameraElementTest, TheCameraHasALookAtViewAndAPerspectiveProjection) {
    CameraElement element;
    // The camera exists only after Reset.
    EXPECT_EQ(element.GetCamera(), nullptr);
    element.Reset();
    ASSERT_NE(element.GetCamera(), nullptr);
    EXPECT_EQ(element.GetCamera()->GetViewController(), element.GetLookAtController());
    EXPECT_EQ(element.GetCamera()->GetProjectionController(), element.GetPerspectiveController());
    const PerspectiveController& projection = *element.GetPerspectiveController();
    // These are the projection's values when nothing sets them: a quarter of PI for fov and clip
    // planes at 2 and 2000.
    EXPECT_FLOAT_EQ(projection.fov, Math::PI * 0.25f);
    EXPECT_FLOAT_EQ(projection.nearClip, 2.0f);
    EXPECT_FLOAT_EQ(projection.farClip, 2000.0f);
}

TEST_F(CameraElementTest, TheElementIsRegisteredUnderItsNameUntilItGoes) {
    CameraManager* const cameras = CameraManager::Instance();
    {
        CameraElement element;
        element.SetName("PreRaceCamera");
        element.Reset();
        // Reset registers the element under its name. Making it the active camera for index 0 then
        // hands out its camera.
        EXPECT_EQ(cameras->GetCameraElement("PreRaceCamera"), &element);
        EXPECT_TRUE(cameras->SetActiveCamera("PreRaceCamera", false, 0.0f, 0));
        EXPECT_EQ(cameras->GetActiveCamera(0), element.GetCamera());
    }
    // Leaving the scope destroys the element, which removes its name and clears the active camera
    // that was its own.
    EXPECT_FALSE(cameras->HasCameraElement("PreRaceCamera"));
    EXPECT_EQ(cameras->GetActiveCamera(0), nullptr);
}

TEST_F(CameraElementTest, ARenamedElementLeavesUnderTheNameItWasRegisteredBy) {
    CameraManager* const cameras = CameraManager::Instance();
    {
        CameraElement element;
        element.SetName("Old");
        element.Reset();
        element.SetName("New");
    }
    // SetName after Reset does not move the registration: the element is still removed from under
    // "Old" when it goes.
    EXPECT_FALSE(cameras->HasCameraElement("Old"));
}

TEST_F(CameraElementTest, ASecondElementOfTheSameNameNeverTakesTheFirstOnesPlace) {
    CameraManager* const cameras = CameraManager::Instance();
    CameraElement first;
    first.SetName("Twin");
    first.Reset();
    {
        CameraElement second;
        second.SetName("Twin");
        second.Reset();
        // The first element registered under a name keeps it. The second element's Reset does not
        // replace it, and the second's destruction does not remove it.
        EXPECT_EQ(cameras->GetCameraElement("Twin"), &first);
    }
    EXPECT_EQ(cameras->GetCameraElement("Twin"), &first);
    // Destroy unregisters the element without waiting for its destructor.
    first.Destroy();
    EXPECT_FALSE(cameras->HasCameraElement("Twin"));
}

TEST_F(CameraElementTest, SubObjectsAddressTheCameraPathThenTheLookAtPath) {
    CameraElement element;
    // Sub-object indices count the camera path's nodes first, then the look-at path's.
    EXPECT_EQ(element.GetNumPositionableSubObjects(), 2u);
    element.SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(element.InsertSubObject(0));  // the camera path's first node
    EXPECT_TRUE(element.InsertSubObject(0));  // after it
    EXPECT_EQ(element.GetNumPositionableSubObjects(), 3u);
    EXPECT_TRUE(element.InsertSubObject(2));  // the look-at path's first node
    EXPECT_TRUE(element.InsertSubObject(2));
    EXPECT_EQ(element.GetNumPositionableSubObjects(), 4u);
    // With the element at (1, 0, 0), a node inserted after another appears at (4, 0, 3) on both
    // paths.
    EXPECT_TRUE(NearVector(element.GetSubPosition(1), Vector3(4.0f, 0.0f, 3.0f)));
    EXPECT_TRUE(NearVector(element.GetSubPosition(3), Vector3(4.0f, 0.0f, 3.0f)));

    // Sub-object 0 is the element's own position; sub-object 3 is the look-at path's second point.
    element.SetSubPosition(Vector3(0.0f, 2.0f, 0.0f), 0);
    EXPECT_TRUE(NearVector(element.GetPosition(), Vector3(0.0f, 2.0f, 0.0f)));
    element.SetSubPosition(Vector3(9.0f, 9.0f, 9.0f), 3);
    EXPECT_TRUE(NearVector(element.lookAtSpline.GetPoint(1), Vector3(9.0f, 9.0f, 9.0f)));

    for (unsigned int index : {4u, 100u, 0xFFFFFFFFu}) {
        // With 4 sub-objects, every index from 4 up, including the largest unsigned value, is
        // refused by both insert and delete and changes nothing.
        EXPECT_FALSE(element.InsertSubObject(index)) << index;
        EXPECT_FALSE(element.DeleteSubObject(index)) << index;
    }
    EXPECT_EQ(element.GetNumPositionableSubObjects(), 4u);
}

TEST_F(CameraElementTest, InsertingACameraPathPointKeepsTheAnglesAtTheirIndices) {
    CameraElement element;
    // InsertWayPoint(0) on the empty path, followed by inserts at 0, 1 and 2, leaves four
    // camera-path points.
    element.InsertWayPoint(0);
    for (int i = 0; i < 3; ++i) {
        element.InsertWayPoint(i);
    }
    ASSERT_EQ(element.spline.GetPointCount(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        element.SetAngle(i, 1.0f + i);
    }
    EXPECT_TRUE(element.DeleteWayPoint(3));  // the angles keep their size
    EXPECT_EQ(element.GetAngle(3), 4.0f);
    // Inserting at point 0 leaves angles 0 to 2 where they were instead of shifting them with the
    // points; index 3 then reads 0.
    EXPECT_TRUE(element.InsertWayPoint(0));
    EXPECT_EQ(element.GetAngle(0), 1.0f);
    EXPECT_EQ(element.GetAngle(1), 2.0f);
    EXPECT_EQ(element.GetAngle(2), 3.0f);
    EXPECT_EQ(element.GetAngle(3), 0.0f);
    // Look-at path points have no angles.
    element.InsertWayPoint(4);
    EXPECT_EQ(element.GetAngle(4), 0.0f);
}

TEST_F(CameraElementTest, WrittenSettingsReadBackTheSame) {
    CameraElement source;
    source.SetName("Path");
    LayPath(source, source.lookAtSpline, {{0, 0, 9}, {5, 0, 9}});
    LayPath(source, source.spline, {{1, 2, 3}, {4, 2, 3}, {8, 2, 0}});
    source.SetAngle(2, 0.75f);
    source.movementMode = CameraElement::MM_BACKWARD;
    source.activeOnStart = false;
    source.splineSpeed = 0.3f;
    source.firstPointDelay = 1.5f;
    source.lastPointDelay = 2.5f;
    source.skipInitialDelay = true;
    source.easeInTime = 0.4f;
    source.easeOutTime = 0.6f;
    source.Reset();
    source.GetPerspectiveController()->fov = 1.0f;
    // The text holds every edited field, both paths, the angle and the projection's fov. The copy
    // is given the same name before reading.
    const std::string text = WriteSettings(source);

    CameraElement copy;
    copy.SetName("Path");
    ReadSettings(copy, text);
    EXPECT_TRUE(NearVector(copy.GetPosition(), Vector3(1.0f, 2.0f, 3.0f)));
    // activeOnStart set to false comes back as an inactive copy.
    EXPECT_FALSE(copy.active);
    ASSERT_EQ(copy.spline.GetNodeCount(), 3u);
    ASSERT_EQ(copy.lookAtSpline.GetNodeCount(), 2u);
    EXPECT_TRUE(NearVector(copy.spline.GetPoint(2), Vector3(8.0f, 2.0f, 0.0f)));
    EXPECT_TRUE(NearVector(copy.lookAtSpline.GetPoint(1), Vector3(5.0f, 0.0f, 9.0f)));
    EXPECT_FLOAT_EQ(copy.GetAngle(2), 0.75f);
    EXPECT_EQ(copy.movementMode, CameraElement::MM_BACKWARD);
    EXPECT_FLOAT_EQ(copy.splineSpeed, 0.3f);
    EXPECT_FLOAT_EQ(copy.firstPointDelay, 1.5f);
    EXPECT_FLOAT_EQ(copy.lastPointDelay, 2.5f);
    EXPECT_TRUE(copy.skipInitialDelay);
    EXPECT_FLOAT_EQ(copy.easeInTime, 0.4f);
    EXPECT_FLOAT_EQ(copy.easeOutTime, 0.6f);
    EXPECT_FLOAT_EQ(copy.GetPerspectiveController()->fov, 1.0f);
}

TEST_F(CameraElementTest, ALevelSettingsFileCreatesTheElementByClassName) {
    // Registering the program's element classes lets the parser create a CameraElement from the
    // class type named in the text.
    ProgramElements::Register();
    Cast* const cast = CreateFreshCast("CameraElementTest", "", Cast::GROUP_GAMESTATE);
    // The first "Spline Point Count" block fills the camera path and the second fills the look-at
    // path. Angle names count from 1, so SplineAngle2 is the angle at index 1, and MovementMode 0
    // reads as MM_FORWARD.
    const std::string text =
        "DYNAMIC OBJECT START\nclass type: \"CameraElement\"\n[CameraElement] \"PostRaceCamera\"\n{\n"
        "\"Position\" 1.0 2.0 3.0\n"
        "\"Spline Point Count\" 2\n\"Point 1\" 1.0 2.0 3.0\n\"Point 2\" 11.0 2.0 3.0\n"
        "\"SplineAngle1\" 0.0\n\"SplineAngle2\" 0.5\n"
        "\"Spline Point Count\" 2\n\"Point 1\" 0.0 0.0 0.0\n\"Point 2\" 0.0 0.0 20.0\n"
        "\"MovementMode\" 0\n\"SplineSpeed\" 0.5\n}\n";
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned int>(text.size()));
    // Rewinds to the start so the parser reads what was just written.
    file.Seek(0, 0);
    AsciiSerializer::ParseFile(&file, cast, nullptr);

    CameraElement* const element = FindElement(cast, "PostRaceCamera");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(CameraManager::Instance()->GetCameraElement("PostRaceCamera"), element);
    EXPECT_EQ(element->movementMode, CameraElement::MM_FORWARD);
    EXPECT_FLOAT_EQ(element->splineSpeed, 0.5f);
    EXPECT_EQ(element->spline.GetNodeCount(), 2u);
    EXPECT_TRUE(NearVector(element->lookAtSpline.GetPoint(1), Vector3(0.0f, 0.0f, 20.0f)));
    EXPECT_FLOAT_EQ(element->GetAngle(1), 0.5f);

    // Destroying the cast also destroys the element, which removes its registration.
    CastManager::Instance()->DestroyCast("CameraElementTest", true, true);
    EXPECT_FALSE(CameraManager::Instance()->HasCameraElement("PostRaceCamera"));
}

}  // namespace
