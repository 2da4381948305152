#include "Library/Collision/CollisionUtil.h"

#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Sphere.h"
#include "Library/Math/Vector2.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

namespace {

constexpr float TOLERANCE = 1e-5f;
constexpr float ROOT_HALF = 0.70710678f;

TEST(CollisionUtilTest, APickingRayLeavesTheCameraThroughThePixel) {
    // A camera at (1, 2, 3) looking along +x, its right along -z.
    Matrix4 camera;
    camera.SetRight(Vector3(0, 0, -1));
    camera.SetUp(Vector3(0, 1, 0));
    camera.SetDir(Vector3(1, 0, 0));
    camera.SetTranslation(1, 2, 3);
    Matrix4 projection;
    projection[0][0] = 2.0f;
    projection[1][1] = 4.0f;
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetMatrix(camera.Inverse(), MATRIXSTACK_VIEW);
    graphics->SetMatrix(projection, MATRIXSTACK_PROJECTION);
    RenderTarget target;
    target.SetSize(640, 480);
    RenderTarget* const previous = graphics->GetRenderTarget();
    graphics->SetRenderTarget(&target);

    const Ray centre = CollisionUtil::CreatePickingRay(Vector2(320, 240), 50.0f);
    EXPECT_TRUE(Near(centre.origin, Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(centre.direction, Vector3(1, 0, 0)));
    EXPECT_EQ(centre.length, 50.0f);

    // The top right corner: half a unit right (x scale 2) and a quarter up (y scale 4).
    const Ray corner = CollisionUtil::CreatePickingRay(Vector2(640, 0), 10.0f);
    Vector3 expected(1.0f, 0.25f, -0.5f);
    expected.Normalize();
    EXPECT_TRUE(Near(corner.direction, expected));
    graphics->SetRenderTarget(previous);
}

TEST(CollisionUtilTest, RaysHitTheFrontFaceOnly) {
    const Vector3 p0(0, 0, 0);
    const Vector3 p1(1, 0, 0);
    const Vector3 p2(0, 1, 0);
    float t = -1.0f, w1 = -1.0f, w0 = -1.0f;
    ASSERT_TRUE(CollisionUtil::IntersectRayTriangle(Ray(Vector3(0.2f, 0.3f, 5), Vector3(0, 0, -1), 1, false), p0, p1,
                                                    p2, t, w1, w0));
    EXPECT_NEAR(t, 5.0f, TOLERANCE);
    EXPECT_NEAR(w1, 0.2f, TOLERANCE);
    EXPECT_NEAR(w0, 0.5f, TOLERANCE);

    // From below the face is seen from behind, unless the corners are listed the other way.
    const Ray below(Vector3(0.2f, 0.3f, -5), Vector3(0, 0, 1), 1, false);
    t = w1 = w0 = -1.0f;
    EXPECT_FALSE(CollisionUtil::IntersectRayTriangle(below, p0, p1, p2, t, w1, w0));
    EXPECT_EQ(t, -1.0f);
    EXPECT_TRUE(CollisionUtil::IntersectRayTriangle(below, p0, p2, p1, t, w1, w0));

    // t counts in lengths of the direction, and the triangle may lie behind the origin.
    EXPECT_TRUE(CollisionUtil::IntersectRayTriangle(Ray(Vector3(0.2f, 0.3f, 5), Vector3(0, 0, -2), 1, false), p0,
                                                    p1, p2, t, w1, w0));
    EXPECT_NEAR(t, 2.5f, TOLERANCE);
    EXPECT_TRUE(CollisionUtil::IntersectRayTriangle(Ray(Vector3(0.2f, 0.3f, -5), Vector3(0, 0, -1), 1, false), p0,
                                                    p1, p2, t, w1, w0));
    EXPECT_NEAR(t, -5.0f, TOLERANCE);

    // Edges count; beside them is a miss.
    EXPECT_TRUE(CollisionUtil::IntersectRayTriangle(Ray(Vector3(0.5f, 0, 1), Vector3(0, 0, -1), 1, false), p0, p1,
                                                    p2, t, w1, w0));
    EXPECT_FALSE(CollisionUtil::IntersectRayTriangle(Ray(Vector3(0.6f, 0.6f, 1), Vector3(0, 0, -1), 1, false), p0,
                                                     p1, p2, t, w1, w0));
}

TEST(CollisionUtilTest, BarycentricWeightsOfTheProjectedPoint) {
    const Vector3 x1(0, 0, 0);
    const Vector3 x2(1, 0, 0);
    const Vector3 x3(0, 1, 0);
    EXPECT_TRUE(Near(CollisionUtil::GetBarycentricCoordinates(x2, x1, x2, x3), Vector3(0, 1, 0)));
    EXPECT_TRUE(Near(CollisionUtil::GetBarycentricCoordinates(Vector3(0.25f, 0.25f, 7), x1, x2, x3),
                     Vector3(0.5f, 0.25f, 0.25f)));
    EXPECT_TRUE(Near(CollisionUtil::GetBarycentricCoordinates(Vector3(2, 0, 0), x1, x2, x3), Vector3(-1, 2, 0)));
}

TEST(CollisionUtilTest, ASphereMeetsTheWholeLineThroughTwoPoints) {
    Vector3 poi(9, 9, 9);
    EXPECT_TRUE(CollisionUtil::IntersectSphereLine(Sphere(Vector3(5, 1, 0), 2), Vector3(0, 0, 0), Vector3(1, 0, 0), poi));
    EXPECT_TRUE(Near(poi, Vector3(5, 0, 0)));
    // Touching counts.
    EXPECT_TRUE(CollisionUtil::IntersectSphereLine(Sphere(Vector3(5, 1, 0), 1), Vector3(0, 0, 0), Vector3(1, 0, 0), poi));
    poi = Vector3(9, 9, 9);
    EXPECT_FALSE(
        CollisionUtil::IntersectSphereLine(Sphere(Vector3(5, 1, 0), 0.5f), Vector3(0, 0, 0), Vector3(1, 0, 0), poi));
    EXPECT_EQ(poi, Vector3(9, 9, 9));
    // Two equal points make no line, however near the sphere.
    EXPECT_FALSE(CollisionUtil::IntersectSphereLine(Sphere(Vector3(1, 0, 0), 2), Vector3(1, 1, 0), Vector3(1, 1, 0), poi));
    EXPECT_EQ(poi, Vector3(9, 9, 9));
}

struct SphereCase {
    const char* name;
    Sphere sphere;
    bool hit;
    float enter;
    Vector3 position;
    Vector3 normal;
};

TEST(CollisionUtilTest, SpheresTouchTheFaceOrAnEdge) {
    const Vector3 v0(0, 0, 0);
    const Vector3 v1(4, 0, 0);
    const Vector3 v2(0, 4, 0);
    const SphereCase cases[] = {
        {"above the face", Sphere(Vector3(1, 1, 0.5f), 1), true, 0.5f, {1, 1, 0}, {0, 0, 1}},
        {"beside the first edge", Sphere(Vector3(2, -0.5f, 0.5f), 1), true, 1.0f - ROOT_HALF, {2, 0, 0},
         {0, -ROOT_HALF, ROOT_HALF}},
        // Rejected, but the face contact of the centre's foot stays written.
        {"far beside the triangle", Sphere(Vector3(20, 20, 0.5f), 1), false, 0.5f, {20, 20, 0}, {0, 0, 1}},
        // Beside a corner two or three edge lines are in reach: the nearest one is the contact,
        // wherever it comes in the order of the edges.
        {"nearest the first of two edges", Sphere(Vector3(-0.6f, -0.3f, 0.5f), 1), true, 1.0f - 0.58309519f,
         {-0.6f, 0, 0}, {0, -0.51449576f, 0.85749293f}},
        {"nearest the second of two edges", Sphere(Vector3(-0.3f, -0.6f, 0.5f), 1), true, 1.0f - 0.58309519f,
         {0, -0.6f, 0}, {-0.51449576f, 0, 0.85749293f}},
        {"nearest the third edge", Sphere(Vector3(4.3f, -0.2f, 0.5f), 1), true, 1.0f - 0.50497525f,
         {4.25f, -0.25f, 0}, {0.09901475f, 0.09901475f, 0.99014754f}},
        // A centre on an edge's line has no direction from it: the contact keeps the face's.
        {"centred on an edge", Sphere(Vector3(2, 0, 0), 1), true, 1.0f, {2, 0, 0}, {0, 0, 1}},
        {"centred on a corner", Sphere(Vector3(0, 0, 0), 1), true, 1.0f, {0, 0, 0}, {0, 0, 1}},
        {"centred on an edge's line beyond the corner", Sphere(Vector3(4.5f, 0, 0), 1), true, 1.0f, {4.5f, 0, 0},
         {0, 0, 1}},
    };
    for (const SphereCase& c : cases) {
        SCOPED_TRACE(c.name);
        float enter = -1.0f;
        Vector3 position, normal;
        EXPECT_EQ(CollisionUtil::IntersectSphereTriangle(c.sphere, v0, v1, v2, enter, position, normal), c.hit);
        EXPECT_NEAR(enter, c.enter, TOLERANCE);
        EXPECT_TRUE(Near(position, c.position));
        EXPECT_TRUE(Near(normal, c.normal));
    }
}

TEST(CollisionUtilTest, ASphereBehindOrAboveTheRadiusWritesNothing) {
    for (const float height : {-0.5f, 2.0f}) {
        float enter = -1.0f;
        Vector3 position(9, 9, 9), normal(9, 9, 9);
        EXPECT_FALSE(CollisionUtil::IntersectSphereTriangle(Sphere(Vector3(1, 1, height), 1), Vector3(0, 0, 0),
                                                            Vector3(4, 0, 0), Vector3(0, 4, 0), enter, position,
                                                            normal));
        EXPECT_EQ(enter, -1.0f);
        EXPECT_EQ(position, Vector3(9, 9, 9));
        EXPECT_EQ(normal, Vector3(9, 9, 9));
    }
}

TEST(CollisionUtilTest, ATriangleWithoutAreaIsNeverTouched) {
    // Corners on top of each other, or all on one line, leave no face and no front side.
    const Vector3 corners[][3] = {
        {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}},
        {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}},
        {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}},
        {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}},
    };
    const Sphere spheres[] = {Sphere(Vector3(1, 0.5f, 0), 1), Sphere(Vector3(1, 0, 0), 1), Sphere(Vector3(1, 1, 0), 1)};
    for (const auto& triangle : corners) {
        for (const Sphere& sphere : spheres) {
            SCOPED_TRACE(testing::Message() << triangle[0] << triangle[1] << triangle[2] << " " << sphere.position);
            float enter = -1.0f;
            Vector3 position(9, 9, 9), normal(9, 9, 9);
            EXPECT_FALSE(CollisionUtil::IntersectSphereTriangle(sphere, triangle[0], triangle[1], triangle[2], enter,
                                                                position, normal));
            EXPECT_EQ(enter, -1.0f);
            EXPECT_EQ(position, Vector3(9, 9, 9));
            EXPECT_EQ(normal, Vector3(9, 9, 9));
        }
    }
}

TEST(CollisionUtilTest, SpheresNearEveryCornerTouch) {
    // The first corner lies nearest the centroid: a quick reject sized by it alone would let
    // spheres at the other two corners pass through.
    const Vector3 v0(0, 0, 0);
    const Vector3 v1(10, 0, 0);
    const Vector3 v2(0, 10, 0);
    const Vector3 centres[] = {{0.5f, 0.5f, 0.5f}, {9.0f, 0.5f, 0.5f}, {0.5f, 9.0f, 0.5f}};
    for (const Vector3& centre : centres) {
        SCOPED_TRACE(testing::Message() << centre);
        float enter = 0.0f;
        Vector3 position, normal;
        EXPECT_TRUE(CollisionUtil::IntersectSphereTriangle(Sphere(centre, 1), v0, v1, v2, enter, position, normal));
        EXPECT_NEAR(enter, 0.5f, TOLERANCE);
        EXPECT_TRUE(Near(position, Vector3(centre.x, centre.y, 0)));
    }
}

}  // namespace
