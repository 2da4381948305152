#include "Library/Graphics/FogHorizon.h"

#include "Library/Math/AABB.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Sphere.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Fog from 20 to 120 ahead: its horizon lies at 120 + 0.25 * 100 = 145.
constexpr float START = 20.0f;
constexpr float END = 120.0f;
constexpr float HORIZON = 145.0f;

// An eye away from the origin looking along -x, so that the view's depth is neither a world
// axis nor measured from the origin.
const Vector3 EYE(500.0f, 30.0f, -40.0f);
const Vector3 AHEAD(-1.0f, 0.0f, 0.0f);

Matrix4 View() {
    Matrix4 view;
    view.BuildLookAt(EYE, EYE + AHEAD, Vector3(0.0f, 1.0f, 0.0f));
    return view;
}

// A point at eye depth `depth`, `aside` to the right of the view's axis.
Vector3 At(float depth, float aside) {
    return EYE + AHEAD * depth + Vector3(0.0f, 0.0f, aside);
}

struct SphereCase {
    const char* what;
    float depth;
    float aside;
    float radius;
    bool hidden;
};

const SphereCase SPHERES[] = {
    {"wholly past the horizon", HORIZON + 20.0f, 0.0f, 10.0f, true},
    {"far past it, as the finish's crowd", 950.0f, 40.0f, 2.0f, true},
    {"straddling the horizon", HORIZON + 5.0f, 0.0f, 10.0f, false},
    {"past the fog's end but within the margin", END + 10.0f, 0.0f, 1.0f, false},
    {"in the fog", 60.0f, 0.0f, 1.0f, false},
    // Farther from the eye than the horizon, but to the side: the fog, which goes by depth
    // along the view, has not hidden it.
    {"far to the side at a small depth", 100.0f, 300.0f, 1.0f, false},
    {"behind the eye", -400.0f, 0.0f, 1.0f, false},
};

TEST(FogHorizonTest, HidesExactlyTheSpheresWhollyPastItAlongTheView) {
    const FogHorizon horizon(View(), START, END);
    ASSERT_TRUE(horizon.HidesAnything());
    EXPECT_NEAR(horizon.Depth(), HORIZON, 1e-3f);
    for (const SphereCase& c : SPHERES) {
        EXPECT_EQ(horizon.Hides(Sphere(At(c.depth, c.aside), c.radius)), c.hidden) << c.what;
    }
}

TEST(FogHorizonTest, HidesExactlyTheBoxesWhollyPastIt) {
    const FogHorizon horizon(View(), START, END);
    struct BoxCase {
        const char* what;
        float nearDepth;
        float farDepth;
        bool hidden;
    };
    const BoxCase boxes[] = {
        {"wholly past", HORIZON + 1.0f, HORIZON + 300.0f, true},
        {"from before the horizon to past it", HORIZON - 1.0f, HORIZON + 300.0f, false},
        {"wholly before", 10.0f, 100.0f, false},
    };
    for (const BoxCase& c : boxes) {
        AABB box;
        box.AddVertex(At(c.nearDepth, -50.0f) + Vector3(0.0f, -20.0f, 0.0f));
        box.AddVertex(At(c.farDepth, 50.0f) + Vector3(0.0f, 20.0f, 0.0f));
        EXPECT_EQ(horizon.Hides(box), c.hidden) << c.what;
    }
}

// Without fog, or with fog that never reaches its full colour, nothing is hidden, however far.
TEST(FogHorizonTest, FogThatNeverHidesHidesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const FogHorizon none;
    const FogHorizon reversed(View(), END, START);
    const FogHorizon empty(View(), END, END);
    const FogHorizon notANumber(View(), START, nan);
    const FogHorizon endless(View(), START, infinity);
    const Sphere farAway(At(100000.0f, 0.0f), 1.0f);
    AABB farBox;
    farBox.AddVertex(At(50000.0f, 0.0f));
    farBox.AddVertex(At(60000.0f, 10.0f));
    for (const FogHorizon* horizon : {&none, &reversed, &empty, &notANumber, &endless}) {
        EXPECT_FALSE(horizon->HidesAnything());
        EXPECT_FALSE(horizon->Hides(farAway));
        EXPECT_FALSE(horizon->Hides(farBox));
    }
}

}  // namespace
