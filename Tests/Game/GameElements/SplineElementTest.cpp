/*
 * Tests the spline-driven course elements. MovingObstacle carries its obstacle along its spline,
 * either looping or swinging between the ends. ObjectPath places the elements it finds by name
 * along its spline. Both are also read from level settings text, and a textured path builds its
 * tube mesh only from usable segment counts. Each motion test lays the same two-node straight
 * spline, sets a speed factor, advances time through Update and compares positions within 1e-3.
 */
#include "CourseElementTestSupport.h"

#include "Game/GameElements/MovingObstacle.h"
#include "Game/GameElements/ObjectPath.h"
#include "Game/GameElements/Obstacle.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Math.h"
#include "Tests/Support/HeadlessGraphics.h"

#include <memory>
#include <vector>

namespace {

// A quarter second per update. At speed 0.25 on a 10-unit spline, each step moves 0.625 units.
constexpr float STEP = 0.25f;

// A straight spline from the element's position 10 units along x.
void LayStraightSpline(EditableSplineElement& element) {
    EditableSpline& spline = *element.GetSpline();
    // Clearing first means the spline holds only the two nodes set below, whatever the element
    // started with.
    spline.Clear();
    spline.InsertNode(-1);
    spline.SetPoint(0, Vector3(0.0f, 0.0f, 0.0f));
    spline.InsertNode(0);
    spline.SetPoint(1, Vector3(10.0f, 0.0f, 0.0f));
}

// Runs the element for the given time in steps of STEP seconds.
void RunFor(GameElement& element, float seconds) {
    // The 1e-4 slack stops rounding from adding an extra update. For example, 1.0 second runs
    // exactly four steps (t = 0, 0.25, 0.5, 0.75) and 0.5 runs two.
    for (float t = 0.0f; t < seconds - 1e-4f; t += STEP) {
        element.Update(STEP);
    }
}

// Each case runs on from where the previous one stopped, so seconds is a duration added to the
// total, and expectedX is the position after it.
struct TimeCase {
    float seconds;
    float expectedX;
};

// A quarter of the spline per second: once along every 4 seconds, jumping back to the start.
const TimeCase LOOP_CASES[] = {{1.0f, 2.5f}, {1.0f, 5.0f}, {1.0f, 7.5f}, {1.0f, 0.0f}, {0.5f, 1.25f}};

class SplineElementTest : public ElementTestBase {};

TEST_F(SplineElementTest, AMovingObstacleLoopsAlongItsSplineAndTheContainerLeavesItsObstacleAlone) {
    MovingObstacle mover;
    LayStraightSpline(mover);
    mover.speedFactor = 0.25f;
    for (const TimeCase& c : LOOP_CASES) {
        RunFor(mover, c.seconds);
        // The accumulated time goes into any failure message, so a wrong position can be matched
        // to its moment.
        SCOPED_TRACE(mover.currentTime);
        EXPECT_TRUE(NearVector(mover.GetObstacle()->GetPosition(), Vector3(c.expectedX, 0.0f, 0.0f), 1e-3f));
    }
    // The mover is expected to cull itself, and its obstacle is expected to carry both the
    // no-update and no-render flags.
    EXPECT_TRUE(mover.GetStatus(GameElement::STATUS_SELF_CULLING));
    EXPECT_TRUE(mover.GetObstacle()->GetStatus(GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER));
}

TEST_F(SplineElementTest, APingPongObstacleSwingsBetweenTheEndsAndCanFaceAlongTheSpline) {
    MovingObstacle mover;
    LayStraightSpline(mover);
    mover.pingPong = true;
    mover.useSplineDirection = true;
    // Total time runs 0, then 0.5, then 1.5. The expected 5, 10 and 0 fit a swing about the
    // midpoint, 5 + 5·sin(π·t).
    mover.speedFactor = Math::PI;
    mover.Update(0.0f);
    EXPECT_TRUE(NearVector(mover.GetObstacle()->GetPosition(), Vector3(5.0f, 0.0f, 0.0f), 1e-3f));
    mover.Update(0.5f);
    EXPECT_TRUE(NearVector(mover.GetObstacle()->GetPosition(), Vector3(10.0f, 0.0f, 0.0f), 1e-3f));
    mover.Update(1.0f);
    EXPECT_TRUE(NearVector(mover.GetObstacle()->GetPosition(), Vector3(0.0f, 0.0f, 0.0f), 1e-3f));
    // Facing along +x: the obstacle's forward axis turns from z to x.
    EXPECT_TRUE(NearVector(mover.GetObstacle()->GetMatrix().GetDir(), Vector3(1.0f, 0.0f, 0.0f), 1e-3f));
}

TEST_F(SplineElementTest, ANegativeSpeedGivesANegativeParameter) {
    MovingObstacle mover;
    mover.speedFactor = -0.25f;
    mover.currentTime = 1.0f;
    // No spline is laid and nothing wraps the value: -0.25 × 1.0 stays at -0.25.
    EXPECT_FLOAT_EQ(mover.CalcSplineTime(), -0.25f);
}

TEST_F(SplineElementTest, AnObjectPathCarriesTheElementsItFindsAndLetsGoOfDestroyedOnes) {
    ObjectPath path;
    LayStraightSpline(path);
    path.speedFactor = 0.25f;
    // Entry 1 names no existing element and must stay unbound. Entry 2 starts halfway along.
    path.elements.resize(3);
    path.elements[0].gameElementName = "Gondola";
    path.elements[0].useSplineDirection = false;
    path.elements[1].gameElementName = "Nobody";
    path.elements[2].gameElementName = "Chair";
    path.elements[2].splinePos = 0.5f;
    auto gondola = std::make_unique<TestElement>();
    gondola->SetName("Gondola");
    TestElement chair;
    chair.SetName("Chair");

    // After 1 s the gondola is at 0 + 0.25, which is x = 2.5. The chair is at 0.5 + 0.25 = 0.75,
    // which is x = 7.5.
    path.Update(1.0f);
    EXPECT_TRUE(NearVector(gondola->GetPosition(), Vector3(2.5f, 0.0f, 0.0f), 1e-3f));
    EXPECT_TRUE(NearVector(chair.GetPosition(), Vector3(7.5f, 0.0f, 0.0f), 1e-3f));
    EXPECT_TRUE(chair.GetStatus(GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER));
    EXPECT_EQ(path.elements[1].gameElement.Get(), nullptr);
    // The chair is flagged no-render, so its one draw must come from the path's Render.
    path.Render();
    EXPECT_EQ(chair.draws, 1);
    EXPECT_EQ(gondola->updates, 0) << "carried elements are placed, never updated";

    // Destroying the gondola must clear the path's handle to it. The path then keeps moving the
    // remaining chair without touching the dead one.
    gondola.reset();
    EXPECT_EQ(path.elements[0].gameElement.Get(), nullptr);
    path.Update(1.0f);
    path.Render();
    // Two seconds in, the chair is at 0.5 + 0.5 = 1.0, which wraps back to the start at x = 0.
    EXPECT_TRUE(NearVector(chair.GetPosition(), Vector3(0.0f, 0.0f, 0.0f), 1e-3f));
    EXPECT_EQ(chair.draws, 2);
}

TEST_F(SplineElementTest, ALevelFileCreatesSplineElementsByClassNameAndANewCountStartsAFreshList) {
    const std::string spline = "[EditableSplineElement] \"%s\"\n{\n\"Spline Point Count\" 2\n\"Point 1\" 0.0 0.0 0.0\n"
                               "\"Point 2\" 0.0 0.0 8.0\n}\n";
    // Puts the element's name in place of the %s so each block carries its own spline section.
    auto splineKeys = [&spline](const char* name) {
        std::string keys = spline;
        keys.replace(keys.find("%s"), 2, name);
        return keys;
    };
    const std::string text =
        LevelSettingsCast::Block("MovingObstacle", "Saw",
                                 splineKeys("Saw") + "\"SpeedFactor\" 0.5\n\"PingPong\" 1\nclass type: \"Obstacle\"\n"
                                 "[Obstacle] \"Obstacle\"\n{\n[Bounding Cylinder] \"Obstacle\"\n{\n\"Radius\" 2.0\n"
                                 "\"BlobShadow\" \"\"\n}\n}\n") +
        LevelSettingsCast::Block("ObjectPath", "Lift",
                                 splineKeys("Lift") + "\"SpeedFactor\" 0.1\n\"ElementCount\" 2\n"
                                 "\"GameElementName1\" \"Saw\"\n\"SplinePos1\" 0.3\n\"UseSplineDirection1\" 0\n"
                                 "\"GameElementName2\" \"Hut\"\n") +
        LevelSettingsCast::Block("ObjectPath", "Huge", "\"ElementCount\" 5000\n");
    LevelSettingsCast level(text);

    MovingObstacle* const saw = level.Find<MovingObstacle>("Saw");
    ASSERT_NE(saw, nullptr);
    EXPECT_FLOAT_EQ(saw->speedFactor, 0.5f);
    EXPECT_TRUE(saw->pingPong);
    EXPECT_FLOAT_EQ(saw->GetObstacle()->radius, 2.0f);
    EXPECT_EQ(saw->GetSpline()->GetNodeCount(), 2u);

    ObjectPath* const lift = level.Find<ObjectPath>("Lift");
    ASSERT_NE(lift, nullptr);
    ASSERT_EQ(lift->elements.size(), 2u);
    EXPECT_EQ(lift->elements[0].gameElementName, "Saw");
    EXPECT_FLOAT_EQ(lift->elements[0].splinePos, 0.3f);
    EXPECT_FALSE(lift->elements[0].useSplineDirection);
    EXPECT_EQ(lift->elements[1].gameElementName, "Hut");
    // The Lift block has no SplineTexture key, so no mesh is built.
    EXPECT_EQ(lift->GetSplineMesh(), nullptr) << "no texture, no tube";

    // Rereading with a new count replaces the list instead of extending it. Entry 0 loses its
    // earlier name and position.
    ReadSettings(*lift, LevelSettingsCast::Block("ObjectPath", "Lift", "\"ElementCount\" 3\n"));
    ASSERT_EQ(lift->elements.size(), 3u);
    EXPECT_TRUE(lift->elements[0].gameElementName.IsEmpty());
    EXPECT_FLOAT_EQ(lift->elements[0].splinePos, 0.0f);

    const ObjectPath* const huge = level.Find<ObjectPath>("Huge");
    ASSERT_NE(huge, nullptr);
    // 5000 entries are rejected outright, leaving an empty list rather than a huge one.
    EXPECT_TRUE(huge->elements.empty()) << "an implausible count is not believed";
}

struct TubeCase {
    const char* name;
    int segments;
    int angularSegments;
    bool built;
};

// 1000 × 100 already makes 100000 vertices, beyond the 65536 a 16-bit index can number.
const TubeCase TUBE_CASES[] = {
    {"a sound tube", 16, 8, true},
    {"no segments along the spline", 0, 8, false},
    {"no segments around it", 16, 0, false},
    {"more rings than 16-bit vertex numbers reach", 1000, 100, false},
};

TEST_F(SplineElementTest, ATexturedPathGetsItsTubeOnlyWithCountsItCanBeBuiltFrom) {
    // Building a tube needs a GL context, so the test is skipped where none can be created.
    if (!StartHeadlessGraphics()) {
        GTEST_SKIP() << "no GL context";
    }
    TextureManager::Instance()->Init();
    for (const TubeCase& c : TUBE_CASES) {
        SCOPED_TRACE(c.name);
        ObjectPath path;
        LayStraightSpline(path);
        ReadSettings(path, LevelSettingsCast::Block("ObjectPath", "", "\"SplineTexture\" \"rope.tga\"\n\"SegmentCount\" " +
                                                                          std::to_string(c.segments) +
                                                                          "\n\"AngularSegmentCount\" " +
                                                                          std::to_string(c.angularSegments) + "\n"));
        EXPECT_EQ(path.GetSplineMesh() != nullptr, c.built);
    }
    // Both managers are shut down after the loop so later tests start without textures or a
    // context left over.
    TextureManager::Instance()->Exit();
    GraphicsManager::Instance()->Exit();
}

}  // namespace
