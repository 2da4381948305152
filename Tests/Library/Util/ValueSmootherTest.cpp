/*
 * Tests ValueSmoother, whose average is taken over the ring slots written so far, and is the start
 * value before any value is written.
 */
#include "Library/Util/ValueSmoother.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ValueSmoother, AveragesTheValuesWrittenIntoItsRing) {
    struct Case {
        const char* name;
        u32 count;
        float startValue;
        std::vector<float> values;
        float average;
    };
    // Trace of the third case: three slots take 1, 2 and 3, then 4 overwrites the 1, so the
    // average is (2 + 3 + 4) / 3 = 3. A count of 0 acts as one slot.
    const Case cases[] = {
        {"nothing written: the start value", 4, 100.0f, {}, 100.0f},
        {"only written slots count", 4, 100.0f, {1.0f, 2.0f}, 1.5f},
        {"the oldest value is overwritten", 3, 0.0f, {1.0f, 2.0f, 3.0f, 4.0f}, 3.0f},
        {"one slot holds the last value", 1, 7.0f, {1.0f, 2.0f}, 2.0f},
        {"one slot before any value", 1, 7.0f, {}, 7.0f},
        {"no slots are taken as one", 0, 0.0f, {5.0f}, 5.0f},
    };
    for (const Case& c : cases) {
        ValueSmoother smoother(c.count, c.startValue);
        for (float value : c.values) {
            smoother.AddValue(value);
        }
        EXPECT_FLOAT_EQ(smoother.GetAverage(), c.average) << c.name;
    }
}

TEST(ValueSmoother, AFilledRingAveragesOverEverySlot) {
    ValueSmoother smoother(3, 100.0f);
    smoother.AddValue(9.0f);
    // Fill marks all 3 slots as written with 0, so the 9 and the start value are gone. Adding 6
    // then gives (6 + 0 + 0) / 3 = 2.
    smoother.Fill(0.0f);
    EXPECT_EQ(smoother.GetCurrentItemCount(), 3u);
    smoother.AddValue(6.0f);
    EXPECT_FLOAT_EQ(smoother.GetAverage(), 2.0f);
}

}  // namespace
