/*
 * Checks RayTriangleCallback against one horizontal triangle at a chosen height and winding, hit
 * by a downward ray. A hit is appended only when the triangle lies within the ray's length and
 * faces the ray. ProcessTriangle returns true in every case, so a tree walk would go on looking.
 */
#include "Game/World/RayTriangleCallback.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A ray straight down from (0, 10, 0), 20 long, against the floor triangle around the origin
// (front face up) lifted to the given height.
struct Case {
    const char* what;
    float floorHeight;
    bool faceUp;
    bool hit;
};

TEST(RayTriangleCallback, HitsOfFrontFacesOnTheRaysSegmentAreAppendedAndTheSearchGoesOn) {
    const Case cases[] = {
        {"floor on the segment", 2.0f, true, true},
        {"floor at the origin", 10.0f, true, true},
        {"floor at the end", -10.0f, true, true},
        {"floor above the origin", 12.0f, true, false},
        {"floor below the end", -11.0f, true, false},
        {"back face", 2.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The vector starts with one entry, so a hit shows up as a second entry and a miss leaves
        // the size at one.
        std::vector<RaycastResult> hits(1);
        // The ray runs from y 10 down to y -10. This makes floors at 10 and -10 endpoints, while
        // floors at 12 and -11 lie outside it.
        RayTriangleCallback callback(Ray(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 20.0f, false), hits);
        Vector3 a(-1.0f, c.floorHeight, -1.0f);
        Vector3 b(0.0f, c.floorHeight, 2.0f);
        Vector3 d(1.0f, c.floorHeight, -1.0f);
        // With a, b, d the normal (b-a)x(d-a) = (1,0,3)x(2,0,0) = (0,6,0) points up toward the
        // ray. Swapping b and d turns it down, giving the back face.
        EXPECT_TRUE(c.faceUp ? callback.ProcessTriangle(&a, &b, &d) : callback.ProcessTriangle(&a, &d, &b));
        // The entry the caller had stays first.
        ASSERT_EQ(hits.size(), c.hit ? 2u : 1u);
        if (!c.hit) {
            continue;
        }
        const RaycastResult& hit = hits[1];
        EXPECT_NEAR(hit.collisionPoint.y, c.floorHeight, 1e-5f);
        EXPECT_NEAR(hit.collisionPoint.x, 0.0f, 1e-5f);
        EXPECT_NEAR(hit.collisionNormal.y, 1.0f, 1e-5f);
        // A unit normal with y = 1 must have zero x and z.
        EXPECT_NEAR(hit.collisionNormal.SquaredLength(), 1.0f, 1e-5f);
        EXPECT_EQ(hit.body, nullptr);
        EXPECT_EQ(hit.object, nullptr);
        EXPECT_EQ(hit.triangleIndex, 0u);
    }
}

} // namespace
