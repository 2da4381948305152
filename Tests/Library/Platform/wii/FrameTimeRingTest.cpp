/*
 * Exercises FrameTimeRing::Measure, which takes a host frame duration in seconds and returns the
 * mean of the samples kept in a ring of fixed size. Samples above MAX_SAMPLE are not kept,
 * negative samples enter as 0, and once the ring is full the oldest sample is overwritten.
 * GetCount gives the number of samples kept and GetSize gives the ring size.
 */
#include "Library/Platform/wii/FrameTimeRing.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimeRing, BeforeAnySampleTheFrameTimeIsTheCap) {
    FrameTimeRing ring(10);
    // A stall is not taken in, and with nothing taken in the result is the cap.
    EXPECT_FLOAT_EQ(ring.Measure(0.5f), FrameTimeRing::MAX_SAMPLE);
    EXPECT_EQ(ring.GetCount(), 0);
}

TEST(FrameTimeRing, TheMeanCoversOnlyTheSamplesTakenIn) {
    FrameTimeRing ring(4);
    EXPECT_FLOAT_EQ(ring.Measure(0.01f), 0.01f);
    EXPECT_FLOAT_EQ(ring.Measure(0.03f), 0.02f);
    // The third sample gives (0.01 + 0.03 + 0.05) / 3 = 0.03, and the fourth fills the ring: 0.14
    // / 4 = 0.035.
    EXPECT_FLOAT_EQ(ring.Measure(0.05f), 0.03f);
    EXPECT_FLOAT_EQ(ring.Measure(0.05f), 0.035f);
    // The fifth sample overwrites the first.
    EXPECT_FLOAT_EQ(ring.Measure(0.09f), 0.055f);
    // After the overwrite the ring holds 0.03, 0.05, 0.05 and 0.09, so the mean is 0.22 / 4 =
    // 0.055, and the count stays at the ring size.
    EXPECT_EQ(ring.GetCount(), 4);
}

TEST(FrameTimeRing, ASampleOfExactlyTheCapIsTakenInAndALongerOneIsNot) {
    struct Case {
        float sample;
        int count;
    };
    // 0.1 is the cap: a sample of exactly 0.1 is kept, and the nearest float above it is not.
    const Case cases[] = {{0.1f, 1}, {0.1000001f, 0}, {2.0f, 0}};
    for (const Case& c : cases) {
        FrameTimeRing ring(10);
        ring.Measure(c.sample);
        EXPECT_EQ(ring.GetCount(), c.count) << c.sample;
    }
}

TEST(FrameTimeRing, ALongStallDoesNotEnterTheMean) {
    FrameTimeRing ring(10);
    ring.Measure(0.02f);
    ring.Measure(0.02f);
    // The 3-second stall is dropped, so the answer stays the mean of the two 0.02 samples.
    EXPECT_FLOAT_EQ(ring.Measure(3.0f), 0.02f);
}

TEST(FrameTimeRing, ATimeBeforeThePreviousTickCountsAsNoTime) {
    FrameTimeRing ring(2);
    // -0.5 is kept as a sample of 0, so the count rises to 1 and the mean is 0.
    EXPECT_FLOAT_EQ(ring.Measure(-0.5f), 0.0f);
    EXPECT_EQ(ring.GetCount(), 1);
}

TEST(FrameTimeRing, ARingOfOneAnswersTheLastSampleTakenIn) {
    FrameTimeRing ring(1);
    EXPECT_FLOAT_EQ(ring.Measure(0.5f), FrameTimeRing::START_SAMPLE);
    EXPECT_FLOAT_EQ(ring.Measure(0.05f), 0.05f);
    // 0.2 is above the cap and is dropped, so the one slot still holds 0.05.
    EXPECT_FLOAT_EQ(ring.Measure(0.2f), 0.05f);
    EXPECT_FLOAT_EQ(ring.Measure(0.01f), 0.01f);
}

TEST(FrameTimeRing, ASizeBelowOneCountsAsOne) {
    FrameTimeRing ring(0);
    // A size of 0 is raised to 1, so the first sample is kept and returned as the mean.
    EXPECT_EQ(ring.GetSize(), 1);
    EXPECT_FLOAT_EQ(ring.Measure(0.02f), 0.02f);
}

}  // namespace
