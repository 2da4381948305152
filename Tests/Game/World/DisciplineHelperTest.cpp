/*
 * Table-driven checks of DisciplineHelper's numeric helpers and trigger-area lookups. Stretch
 * remaps a value from one range to another with clamping, GetTimeString splits seconds into
 * minutes, seconds and hundredths, and Blend interpolates scalars and vectors linearly. The
 * trigger tests build real CrashTriggerArea and JumpTriggerArea objects with Place and check that
 * the first area in the vector's order holding a point is reported, and that the out pointer is
 * reset to null on a miss.
 */
#include "Game/World/DisciplineHelper.h"

#include "Game/GameElements/CrashTriggerArea.h"
#include "Game/GameElements/JumpTriggerArea.h"

#include <gtest/gtest.h>

namespace {

// Absolute tolerance for the float comparisons, so results that differ only in their last bits
// still pass.
constexpr float HELPER_TOLERANCE = 1e-4f;

struct StretchCase {
    const char* name;
    float value, inMin, inMax, outMin, outMax;
    float expected;
};

// Worked example for the offset row: (15 - 10) / (20 - 10) = 0.5 of the way, so 2 + 0.5 × (4 - 2)
// = 3. An empty input range acts as a step: below inMin gives outMin, at or above it gives outMax.
const StretchCase STRETCH_CASES[] = {
    {"inside the range maps linearly", 5.0f, 0.0f, 10.0f, 0.0f, 100.0f, 50.0f},
    {"above the range is clamped to the upper end", 20.0f, 0.0f, 10.0f, 0.0f, 100.0f, 100.0f},
    {"below the range is clamped to the lower end", -5.0f, 0.0f, 10.0f, 0.0f, 100.0f, 0.0f},
    {"an offset input range is measured from its minimum", 15.0f, 10.0f, 20.0f, 2.0f, 4.0f, 3.0f},
    {"a reversed output range ends at its maximum", 5.0f, 0.0f, 10.0f, 100.0f, 0.0f, 0.0f},
    {"an empty input range below its bound gives the lower end", 4.0f, 5.0f, 5.0f, 1.0f, 3.0f, 1.0f},
    {"an empty input range at its bound gives the upper end", 5.0f, 5.0f, 5.0f, 1.0f, 3.0f, 3.0f},
    {"an empty input range above its bound gives the upper end", 9.0f, 5.0f, 5.0f, 1.0f, 3.0f, 3.0f},
};

TEST(DisciplineHelperTest, StretchMapsAndClampsAndStepsOverAnEmptyRange) {
    for (const StretchCase& c : STRETCH_CASES) {
        // Labels any failure with the case's name, since all cases share one EXPECT.
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DisciplineHelper::Stretch(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.expected,
                    HELPER_TOLERANCE);
    }
}

// Expected parts of a time in seconds: 83.456 gives 1 minute, 23 seconds and 45 hundredths, and
// 59.999 gives 99, so the last digit is dropped, not rounded.
struct TimeCase {
    float time;
    int minutes, seconds, hundredths;
};

// The last output carries hundredths, not thousandths; whole minutes are taken off first.
const TimeCase TIME_CASES[] = {
    {83.456f, 1, 23, 45},
    {59.999f, 0, 59, 99},
    {0.0f, 0, 0, 0},
    {125.5f, 2, 5, 50},
};

TEST(DisciplineHelperTest, GetTimeStringSplitsMinutesSecondsAndHundredths) {
    for (const TimeCase& c : TIME_CASES) {
        SCOPED_TRACE(c.time);
        // Outputs start at -1 so a case expecting 0 fails if GetTimeString leaves that output
        // unwritten.
        int minutes = -1;
        int seconds = -1;
        int hundredths = -1;
        DisciplineHelper::GetTimeString(c.time, minutes, seconds, hundredths);
        EXPECT_EQ(minutes, c.minutes);
        EXPECT_EQ(seconds, c.seconds);
        EXPECT_EQ(hundredths, c.hundredths);
    }
}

TEST(DisciplineHelperTest, BlendWeighsTheSecondValueByTAndExtrapolatesOutsideTheUnitRange) {
    // Blend(a, b, t) = a + t × (b - a): 2 + 0.25 × 4 = 3, and t = 1.5 goes past b to 2 + 1.5 × 4 =
    // 8.
    EXPECT_NEAR(DisciplineHelper::Blend(2.0f, 6.0f, 0.25f), 3.0f, HELPER_TOLERANCE);
    EXPECT_NEAR(DisciplineHelper::Blend(2.0f, 6.0f, 1.5f), 8.0f, HELPER_TOLERANCE);

    float scalar = 0.0f;
    DisciplineHelper::Blend(2.0f, 6.0f, 0.75f, scalar);
    EXPECT_NEAR(scalar, 5.0f, HELPER_TOLERANCE);

    Vector3 blended;
    // Each component blends alone: x from 0 to 4 gives 1, y from 10 to 20 gives 12.5, z from -4 to
    // 4 gives -2.
    DisciplineHelper::Blend(Vector3(0.0f, 10.0f, -4.0f), Vector3(4.0f, 20.0f, 4.0f), 0.25f, blended);
    EXPECT_NEAR(blended.x, 1.0f, HELPER_TOLERANCE);
    EXPECT_NEAR(blended.y, 12.5f, HELPER_TOLERANCE);
    EXPECT_NEAR(blended.z, -2.0f, HELPER_TOLERANCE);
}

// A unit area (x and z from -0.5 to 0.5 around its place, 0 to 1 up) placed at x.
template <typename AreaType>
void Place(AreaType& area, float x) {
    // Bounds are given relative to the area's position; Create is called last, after bounds and
    // position are both in place.
    area.collisionMinVertex = Vector3(-0.5f, 0.0f, -0.5f);
    area.collisionMaxVertex = Vector3(0.5f, 1.0f, 0.5f);
    area.SetPosition(Vector3(x, 0.0f, 0.0f));
    area.Create();
}

TEST(DisciplineHelperTest, TheFirstCrashAreaInOrderThatHoldsThePointAnswers) {
    CrashTriggerArea first, overlapping, apart;
    Place(first, 0.0f);
    Place(overlapping, 0.2f);
    Place(apart, 10.0f);
    const std::vector<CrashTriggerArea*> areas = {&first, &overlapping, &apart};
    CrashTriggerArea* element = nullptr;
    // x = 0.3 lies in first (-0.5 to 0.5) and in overlapping (-0.3 to 0.7); the one listed first
    // is returned.
    EXPECT_TRUE(DisciplineHelper::IsInCrashTrigger(Vector3(0.3f, 0.5f, 0.0f), areas, element));
    EXPECT_EQ(element, &first);
    EXPECT_TRUE(DisciplineHelper::IsInCrashTrigger(Vector3(10.0f, 0.5f, 0.0f), areas, element));
    EXPECT_EQ(element, &apart);
    // x = 5 is in no area, and element is reset to nullptr instead of keeping &apart from the
    // previous call.
    EXPECT_FALSE(DisciplineHelper::IsInCrashTrigger(Vector3(5.0f, 0.5f, 0.0f), areas, element));
    EXPECT_EQ(element, nullptr);
}

TEST(DisciplineHelperTest, JumpAreasAnswerOnlyForTheirOwnKind) {
    JumpTriggerArea active, passive;
    // Only this area is made active; passive keeps its default.
    active.isActive = true;
    Place(active, 0.0f);
    Place(passive, 0.2f);
    const std::vector<JumpTriggerArea*> areas = {&active, &passive};
    const Vector3 inBoth(0.3f, 0.5f, 0.0f);
    // x = -0.4 lies in active (-0.5 to 0.5) but not in passive (-0.3 to 0.7).
    const Vector3 inActiveOnly(-0.4f, 0.5f, 0.0f);
    JumpTriggerArea* element = nullptr;
    // The last argument picks the kind searched: true matches only active areas, false only the
    // others.
    EXPECT_TRUE(DisciplineHelper::IsInJumpTrigger(inBoth, areas, element, true));
    EXPECT_EQ(element, &active);
    EXPECT_TRUE(DisciplineHelper::IsInJumpTrigger(inBoth, areas, element, false));
    EXPECT_EQ(element, &passive) << "the active area first in order is passed over";
    EXPECT_FALSE(DisciplineHelper::IsInJumpTrigger(inActiveOnly, areas, element, false));
    EXPECT_EQ(element, nullptr);
}

}  // namespace
