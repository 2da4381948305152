/*
 * PlaneBoxOverlap is checked against a table of planes n . x + d = 0 and boxes centred on the
 * origin, given by half extents. It is expected to return 1 when they touch or cross and 0 when
 * they are apart.
 */
#include "Library/Graphics/Lighting/PlaneBoxOverlap.h"

#include <gtest/gtest.h>

namespace {

// One row: a label, the plane's normal and d, the box's half extents and the expected result.
struct Case {
    const char* what;
    float normal[3];
    float d;
    float half[3];
    int expected;
};

// Touching counts: planes exactly at a face give 1, and those 0.001 further out give 0. A zero
// normal overlaps only with d = 0, and a point box only when the plane meets the origin. The
// normal need not be unit: (0, 10, 0) with d = -5 is y = 0.5, the flat box's top, and d = -5.5 is
// y = 0.55, above it.
const Case CASES[] = {
    {"the plane z = 1 touches the top face", {0, 0, 1}, -1.0f, {1, 1, 1}, 1},
    {"the plane z = 1.001 misses the box", {0, 0, 1}, -1.001f, {1, 1, 1}, 0},
    {"the plane z = -1 touches the bottom face", {0, 0, 1}, 1.0f, {1, 1, 1}, 1},
    {"the plane z = -1.001 misses the box below", {0, 0, 1}, 1.001f, {1, 1, 1}, 0},
    {"a plane through the origin", {0.3f, -2.0f, 5.0f}, 0.0f, {1, 2, 3}, 1},
    {"a zero normal with d = 0", {0, 0, 0}, 0.0f, {1, 1, 1}, 1},
    {"a zero normal with d > 0", {0, 0, 0}, 0.5f, {1, 1, 1}, 0},
    {"a zero normal with d < 0", {0, 0, 0}, -0.5f, {1, 1, 1}, 0},
    {"a point box on the plane", {1, 2, 3}, 0.0f, {0, 0, 0}, 1},
    {"a point box off the plane", {1, 2, 3}, 0.25f, {0, 0, 0}, 0},
    {"a point box off the plane, other side", {1, 2, 3}, -0.25f, {0, 0, 0}, 0},
    // A diagonal plane reaches the corner (1, 1, 1) at n . x = 3.
    {"a diagonal plane touching the far corner", {1, 1, 1}, -3.0f, {1, 1, 1}, 1},
    {"a diagonal plane past the far corner", {1, 1, 1}, -3.01f, {1, 1, 1}, 0},
    {"a negative normal touching the near corner", {-1, -1, -1}, -3.0f, {1, 1, 1}, 1},
    {"an unnormalised normal crossing a flat box", {0, 10, 0}, -5.0f, {4, 0.5f, 4}, 1},
    {"an unnormalised normal above a flat box", {0, 10, 0}, -5.5f, {4, 0.5f, 4}, 0},
};

TEST(PlaneBoxOverlap, Cases) {
    for (const Case& c : CASES) {
        EXPECT_EQ(PlaneBoxOverlap(c.normal, c.d, c.half), c.expected) << c.what;
    }
}

}  // namespace
