/*
 * Checks RayBoxIntersects, which takes a segment from one point to another, a box's half extents
 * and its transform, and on a hit writes the world-space entry normal and the entry's fraction
 * along the segment. A table drives the first test case by case, and a miss must leave both
 * outputs as they were. The second test aims rays from all six sides of a turned box at its centre
 * and maps each entry point back into the box's frame, to check that it lies on the face the
 * normal names.
 */
#include "Game/Physics/RayBoxIntersects.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Shared bound for the fraction, normal and surface checks, leaving room for float rounding
// through the matrix and its inverse.
constexpr float RAY_TOLERANCE = 1e-5f;

// A rigid transform from its rows: right, up, dir and the translation.
Matrix4 Placed(const Vector3& right, const Vector3& up, const Vector3& dir, const Vector3& translation) {
    Matrix4 m;
    m.SetRight(right);
    m.SetUp(up);
    m.SetDir(dir);
    m.SetTranslation(translation.x, translation.y, translation.z);
    return m;
}

// The box turned a quarter about Y (its right axis along world -z, its dir along world +x) and
// moved to (10, 0, 0); its extents differ per axis so that a wrong frame shows.
const Matrix4 TURNED = Placed(Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f),
                              Vector3(10.0f, 0.0f, 0.0f));

struct RayBoxCase {
    const char* name;
    Vector3 from;
    Vector3 to;
    Vector3 halfExtents;
    Matrix4 box;
    bool hit;
    // Expected t of the entry point from + t·(to − from), not clamped to 0..1: from x = 5 to x =
    // −5 the +x face at x = 1 gives (5 − 1) / 10 = 0.4, and from −13 to 7 along z the face at −3
    // gives 10 / 20 = 0.5.
    float fraction;
    Vector3 normal;
};

const Vector3 EXTENTS(1.0f, 2.0f, 3.0f);
const Vector3 UNIT(1.0f, 1.0f, 1.0f);
const Vector3 NONE;

// The turned box's dir face lies at world x = 10 + 3 = 13, so from 20 to 0 gives (20 − 13) / 20 =
// 0.35; its right face sits at world z = −1, giving 9 / 20 = 0.45; at z = 2.5 the local x is −2.5,
// outside half extent 1, so that ray misses. The scale stretches the unit box to x = ±2, giving (5
// − 2) / 10 = 0.3.
const RayBoxCase RAY_BOX_CASES[] = {
    {"along -x enters through +x", Vector3(5, 0, 0), Vector3(-5, 0, 0), EXTENTS, Matrix4(), true, 0.4f,
     Vector3(1, 0, 0)},
    {"along +x enters through -x", Vector3(-5, 0, 0), Vector3(5, 0, 0), EXTENTS, Matrix4(), true, 0.4f,
     Vector3(-1, 0, 0)},
    {"along -y enters through +y", Vector3(0, 10, 0), Vector3(0, -10, 0), EXTENTS, Matrix4(), true, 0.4f,
     Vector3(0, 1, 0)},
    {"along +z enters through -z", Vector3(0, 0, -13), Vector3(0, 0, 7), EXTENTS, Matrix4(), true, 0.5f,
     Vector3(0, 0, -1)},
    {"a start inside gives the entry behind it", Vector3(0, 0, 0), Vector3(10, 0, 0), EXTENTS, Matrix4(), true,
     -0.1f, Vector3(-1, 0, 0)},
    {"a box behind the start is missed", Vector3(5, 0, 0), Vector3(10, 0, 0), EXTENTS, Matrix4(), false, 0.0f,
     NONE},
    {"a box beyond the end is met past 1", Vector3(5, 0, 0), Vector3(4, 0, 0), EXTENTS, Matrix4(), true, 4.0f,
     Vector3(1, 0, 0)},
    {"parallel above the y slab is missed", Vector3(-5, 3, 0), Vector3(5, 3, 0), EXTENTS, Matrix4(), false, 0.0f,
     NONE},
    {"parallel beside the z slab is missed", Vector3(-5, 0, 4), Vector3(5, 0, 4), EXTENTS, Matrix4(), false, 0.0f,
     NONE},
    {"a slanted line passing over is missed", Vector3(-5, 0, 0), Vector3(5, 10, 0), EXTENTS, Matrix4(), false,
     0.0f, NONE},
    {"grazing an edge is a hit", Vector3(0, 2, 0), Vector3(2, 0, 0), UNIT, Matrix4(), true, 0.5f,
     Vector3(0, 1, 0)},
    {"a corner entry keeps the first axis's face", Vector3(-2, -2, 0), Vector3(0, 0, 0), UNIT, Matrix4(), true,
     0.5f, Vector3(-1, 0, 0)},
    {"a turned box is entered through its dir face", Vector3(20, 0, 0), Vector3(0, 0, 0), EXTENTS, TURNED, true,
     0.35f, Vector3(1, 0, 0)},
    {"a turned box is entered through its right face", Vector3(10, 0, -10), Vector3(10, 0, 10), EXTENTS, TURNED,
     true, 0.45f, Vector3(0, 0, -1)},
    {"a turned box is missed where the unturned one would be hit", Vector3(10, 0, 2.5f), Vector3(20, 0, 2.5f),
     EXTENTS, TURNED, false, 0.0f, NONE},
    {"a scaled transform still gives a unit normal", Vector3(5, 0, 0), Vector3(-5, 0, 0), UNIT,
     Matrix4::CreateScale(2.0f, 1.0f, 1.0f), true, 0.3f, Vector3(1, 0, 0)},
    {"a segment of no length inside has no entry face", Vector3(0, 0, 0), Vector3(0, 0, 0), EXTENTS, Matrix4(),
     false, 0.0f, NONE},
    {"a transform without inverse meets nothing", Vector3(5, 0, 0), Vector3(-5, 0, 0), EXTENTS, Matrix4::ZERO,
     false, 0.0f, NONE},
};

TEST(RayBoxIntersectsTest, TableOfRaysAgainstBoxes) {
    for (const RayBoxCase& c : RAY_BOX_CASES) {
        SCOPED_TRACE(c.name);
        // Marks that show whether a miss wrote its outputs.
        const Vector3 unwrittenNormal(7.0f, 7.0f, 7.0f);
        const float unwrittenFraction = 77.0f;
        Vector3 normal = unwrittenNormal;
        float fraction = unwrittenFraction;
        // An ASSERT inside the loop ends the whole test at the first case with a wrong hit flag,
        // so the cases after it are not run.
        ASSERT_EQ(RayBoxIntersects(c.from, c.to, c.halfExtents, c.box, normal, fraction), c.hit);
        if (c.hit) {
            EXPECT_NEAR(fraction, c.fraction, RAY_TOLERANCE);
            EXPECT_TRUE(Near(normal, c.normal, RAY_TOLERANCE));
        } else {
            // Exact comparison, since on a miss nothing should have touched the marks.
            EXPECT_EQ(normal, unwrittenNormal);
            EXPECT_EQ(fraction, unwrittenFraction);
        }
    }
}

// The entry point the fraction names lies on the box's surface, on the face the normal names,
// for rays from every side of a turned box.
TEST(RayBoxIntersectsTest, TheEntryPointLiesOnTheReportedFace) {
    const Vector3 centre = TURNED.GetTranslation();
    // One start beyond each face, off the axes so entries are not face centres; (10.2, 0.3, 9)
    // enters through the face at local x = −1, since the box's right axis points along world −z.
    const Vector3 starts[] = {Vector3(20, 1, 0.5f), Vector3(0, -1, -0.5f), Vector3(10.5f, 9, 0.2f),
                              Vector3(9.5f, -9, 0.1f), Vector3(10.2f, 0.3f, 9), Vector3(9.8f, -0.3f, -9)};
    for (const Vector3& from : starts) {
        SCOPED_TRACE(testing::Message() << "from " << from);
        Vector3 normal;
        float fraction = 0.0f;
        ASSERT_TRUE(RayBoxIntersects(from, centre, EXTENTS, TURNED, normal, fraction));
        // Rebuilds the world entry point with the same from + (to − from)·t form the fraction is
        // defined on.
        const Vector3 entry = from + (centre - from) * fraction;
        // In the box frame the faces sit at ± the half extents, so the surface test below can
        // compare coordinates directly.
        const Vector3 local = TURNED.Inverse() * entry;
        // A face normal shows here as one component near ±1 and the others near 0.
        const Vector3 localNormal(normal.DotProduct(TURNED.GetRight()), normal.DotProduct(TURNED.GetUp()),
                                  normal.DotProduct(TURNED.GetDir()));
        for (int axis = 0; axis < 3; ++axis) {
            // The 0.5 threshold picks the face axis, where the coordinate must equal the extent
            // with the normal's sign; on the other axes the point only has to lie within the face.
            if (std::fabs(localNormal.tuple[axis]) > 0.5f) {
                EXPECT_NEAR(local.tuple[axis], localNormal.tuple[axis] * EXTENTS.tuple[axis], RAY_TOLERANCE);
            } else {
                EXPECT_LE(std::fabs(local.tuple[axis]), EXTENTS.tuple[axis] + RAY_TOLERANCE);
            }
        }
        EXPECT_NEAR(normal.Length(), 1.0f, RAY_TOLERANCE);
        // A negative dot with the ray's direction means the face reported is the one the ray
        // enters through rather than leaves by.
        EXPECT_LT(normal.DotProduct(centre - from), 0.0f) << "the entry face faces the ray";
    }
}

}  // namespace
