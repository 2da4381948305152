/*
 * Tests the bobsled track's helpers one by one, with no running game: two clocks that cut a frame
 * into fixed steps and call back once per step, an edge search that walks an angle towards zero
 * until a test meets, a clamped arc cosine, a check that a spline can be travelled, and a ray
 * cast. Each helper takes its state as arguments or by reference, so plain locals and lambdas
 * drive them.
 */
#include "Game/Disciplines/Bobsledding/BobsledTrack.h"

#include "Game/World/World.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/GameElements/EditableSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float TRACK_STEP = BobsledTrack::STEP_TIME;

// One frame length, with how many steps RunWhole runs and the size of its last step, then how many
// steps RunCarrying runs and what it keeps.
struct ClockCase {
    float frame;
    int wholeSteps;
    float wholeLast;
    int carriedSteps;
    float carried;
};

// The competition runs a frame completely (a crumb of rounding is no step); the demo keeps
// what is not more than a whole step for the next frame.
TEST(BobsledTrackTest, TheTwoClocksRunTheirSteps) {
    // Since 0.005 s is two steps, 0.006 s is two steps and 0.001 s. RunWhole runs that 0.001 as a
    // third, short step, while RunCarrying runs two steps and keeps the 0.001 for later.
    const ClockCase cases[] = {
        {0.006f, 3, 0.001f, 2, 0.001f},
        {0.005f, 2, TRACK_STEP, 1, TRACK_STEP},
        {0.02f, 8, TRACK_STEP, 7, TRACK_STEP},
        {0.001f, 1, 0.001f, 0, 0.001f},
    };
    for (const ClockCase& c : cases) {
        float whole = 0.0f;
        std::vector<float> steps;
        EXPECT_EQ(BobsledTrack::RunWhole(whole, c.frame, [&](float step) { steps.push_back(step); }), c.wholeSteps)
            << c.frame;
        ASSERT_FALSE(steps.empty());
        EXPECT_NEAR(steps.back(), c.wholeLast, 1e-7f) << c.frame;
        EXPECT_EQ(whole, 0.0f);
        float carried = 0.0f;
        EXPECT_EQ(BobsledTrack::RunCarrying(carried, c.frame, [](float) {}), c.carriedSteps) << c.frame;
        EXPECT_NEAR(carried, c.carried, 1e-7f) << c.frame;
    }
}

// Frames of exactly two steps: the first runs one and keeps one, every later one runs two.
TEST(BobsledTrackTest, TheDemoClockCarriesItsRestIntoTheNextFrame) {
    float carried = 0.0f;
    int steps = 0;
    for (int frame = 0; frame < 4; ++frame) {
        // Kept 0 plus two steps: one runs, one is kept. Each later frame then has three steps,
        // runs two and keeps one, so the total is 1+2+2+2 = 7 with one step left over.
        steps += BobsledTrack::RunCarrying(carried, 0.005f, [](float) {});
    }
    EXPECT_EQ(steps, 7);
    EXPECT_NEAR(carried, TRACK_STEP, 1e-6f);
}

TEST(BobsledTrackTest, TheEdgeSearchGivesUpAfterAHundredAnglesAndNeverStartsAtZero) {
    int calls = 0;
    float angle = 0.0f;
    int tried = 0;
    const auto never = [&](float) {
        ++calls;
        return false;
    };
    EXPECT_FALSE(BobsledTrack::SearchEdge(0.3f, 0.1f, never, angle, tried));
    EXPECT_EQ(tried, BobsledTrack::MAX_SEARCH_ANGLES);
    EXPECT_EQ(calls, BobsledTrack::MAX_SEARCH_ANGLES);
    calls = 0;
    // A start of zero is already the bottom, so the test is never called and the angle is left as
    // it was.
    EXPECT_FALSE(BobsledTrack::SearchEdge(0.0f, 0.1f, never, angle, tried));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(angle, 0.0f);
    // From either side towards the bottom of the channel, to the first angle that meets.
    const auto belowAHalf = [](float a) { return std::fabs(a) < 0.45f; };
    // The first try is one step in from the start: 1.1, 1.0 … 0.4 makes eight tries, and 0.4 is
    // the first below 0.45. From -1.2 by 0.5 it tries -0.7, then -0.2.
    ASSERT_TRUE(BobsledTrack::SearchEdge(1.2f, 0.1f, belowAHalf, angle, tried));
    EXPECT_NEAR(angle, 0.4f, 1e-5f);
    EXPECT_EQ(tried, 8);
    ASSERT_TRUE(BobsledTrack::SearchEdge(-1.2f, 0.5f, belowAHalf, angle, tried));
    EXPECT_NEAR(angle, -0.2f, 1e-5f);
    EXPECT_EQ(tried, 2);
}

TEST(BobsledTrackTest, AcosOfADotProductPastOneIsTheNearestAngle) {
    // std::acos has no value past ±1, so a rounding overshoot clamps to 0 or pi.
    EXPECT_EQ(BobsledTrack::ClampedAcos(1.0000001f), 0.0f);
    EXPECT_FLOAT_EQ(BobsledTrack::ClampedAcos(-1.0000001f), std::acos(-1.0f));
    EXPECT_FLOAT_EQ(BobsledTrack::ClampedAcos(0.5f), std::acos(0.5f));
}

TEST(BobsledTrackTest, OnlyATrackOfMoreThanTwoNodesCanBeTravelled) {
    EXPECT_FALSE(BobsledTrack::CanTravel(nullptr));
    EditableSplineElement track;
    EditableSpline* const spline = track.GetSpline();
    // Empties the spline so the counts start at zero, then grows it one node at a time, 10 m apart
    // along -z.
    spline->RemovePoints(static_cast<int>(spline->GetNodeCount()));
    for (const unsigned int nodes : {0u, 1u, 2u, 3u}) {
        while (spline->GetNodeCount() < nodes) {
            spline->AddPoints(1);
            spline->SetPoint(spline->GetNodeCount() - 1, Vector3(0.0f, 0.0f, -10.0f * static_cast<float>(spline->GetNodeCount())));
        }
        EXPECT_EQ(BobsledTrack::CanTravel(spline), nodes > 2) << nodes;
    }
}

// Without a level no ray meets anything: the surface stays the centre, straight up.
TEST(BobsledTrackTest, WithoutALevelTheRayMeetsNothing) {
    World::Instance()->activeLevel = nullptr;
    const BobsledTrack::Surface surface = BobsledTrack::Cast(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 0.0f, -1.0f), 0.4f);
    EXPECT_FALSE(surface.hitTrack);
    EXPECT_FALSE(surface.hitAnything);
    EXPECT_EQ(surface.position, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(surface.normal, Vector3(0.0f, 1.0f, 0.0f));
}

}  // namespace
