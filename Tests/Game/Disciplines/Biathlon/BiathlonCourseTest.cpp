#include "Game/Disciplines/Biathlon/BiathlonCourse.h"

#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"

#include <gtest/gtest.h>

namespace {

// A straight course of the given nodes, spacing apart towards -Z from the origin.
void LayStraight(BiathlonCourse& course, int nodes, float spacing) {
    EditableSpline* const line = course.GetSplineElement()->GetSpline();
    line->AddPoints(nodes);
    for (int i = 0; i < nodes; ++i) {
        line->SetPoint(static_cast<unsigned int>(i), Vector3(0.0f, 0.0f, -spacing * static_cast<float>(i)));
    }
}

}  // namespace

TEST(BiathlonCourseTest, TravelMovesByTheShareOfTheArcLength) {
    BiathlonCourse course;
    LayStraight(course, 6, 10.0f);
    ASSERT_TRUE(course.IsUsable());
    EXPECT_NEAR(course.TravelOnSpline(0.25f, 5.0f), 0.25f + 5.0f / 50.0f, 1e-3f);
    // Not clamped: the caller decides.
    EXPECT_GT(course.TravelOnSpline(0.99f, 5.0f), 1.0f);
    Vector3 dir;
    const Vector3 middle = course.GetSplinePosition(0.5f, dir);
    EXPECT_NEAR(middle.z, -25.0f, 0.5f);
    EXPECT_NEAR(dir.z, -1.0f, 1e-3f);
    // Beyond the ends the course's ends.
    EXPECT_NEAR(course.GetSplinePosition(2.0f, dir).z, -50.0f, 1e-3f);
}

// Too few nodes or no length: nothing to divide by, the skier stays where he is.
TEST(BiathlonCourseTest, ACourseTooShortOrWithoutLengthDoesNotMoveTheSkier) {
    struct Case {
        int nodes;
        float spacing;
    };
    for (const Case c : {Case{2, 10.0f}, Case{4, 10.0f}, Case{6, 0.0f}}) {
        SCOPED_TRACE(c.nodes);
        BiathlonCourse course;
        LayStraight(course, c.nodes, c.spacing);
        EXPECT_FLOAT_EQ(course.TravelOnSpline(0.3f, 5.0f), 0.3f);
    }
    BiathlonCourse course;
    LayStraight(course, 4, 10.0f);
    EXPECT_FALSE(course.CheckUsable());
    const Vector3 kept(0.6f, 0.0f, 0.8f);
    Vector3 dir = kept;
    const Vector3 at = course.GetSplinePosition(0.5f, dir);
    EXPECT_EQ(at, course.GetSplineElement()->GetPosition());
    EXPECT_EQ(dir, kept);
}
