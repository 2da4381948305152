/*
 * Checks that FixedStepLoop::Run splits a frame into whole STEP_TIME steps plus at most one
 * shorter rest step. Each step is handed to the callback, and the count returned equals the number
 * of steps run. A rest step runs only when it is long enough, and physicsTime ends at zero, so
 * nothing is carried into the next frame.
 */
#include "Game/Disciplines/Skiing/FixedStepLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FrameCase {
    float frameTime;
    int wholeSteps;
    // 0 when the frame has no rest step.
    float restStep;
};

class FixedStepLoopTest : public testing::TestWithParam<FrameCase> {};

TEST_P(FixedStepLoopTest, RunsWholeStepsAndOneRestStepOfAtLeastAMicrosecond) {
    const FrameCase frame = GetParam();
    std::vector<float> steps;
    float physicsTime = 0.0f;
    // The callback records each step length in order for the checks below.
    const int count = FixedStepLoop::Run(physicsTime, frame.frameTime, [&steps](float step) { steps.push_back(step); });

    // Whole steps plus one when the case has a rest step.
    const int expectedCount = frame.wholeSteps + (frame.restStep > 0.0f ? 1 : 0);
    EXPECT_EQ(count, expectedCount);
    ASSERT_EQ(static_cast<int>(steps.size()), expectedCount);
    for (int i = 0; i < frame.wholeSteps; ++i) {
        EXPECT_EQ(steps[static_cast<size_t>(i)], FixedStepLoop::STEP_TIME);
    }
    if (frame.restStep > 0.0f) {
        EXPECT_NEAR(steps.back(), frame.restStep, 1e-6f);
    }
    // Nothing is carried into the next frame.
    EXPECT_EQ(physicsTime, 0.0f);
}

// With 0.01 s giving four whole steps, each step is 0.0025 s. For 1/60 s, six steps make 0.015 s
// and leave a rest of 0.0016667 s. A 0.001 s frame is a lone rest step, and a zero frame runs
// nothing.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepLoopTest,
                         testing::Values(FrameCase{0.01f, 4, 0.0f}, FrameCase{1.0f / 60.0f, 6, 0.0016667f},
                                         // Float crumbs of 2e-9 s and 2.6e-8 s run no extra step.
                                         FrameCase{0.02f, 8, 0.0f}, FrameCase{0.1f, 40, 0.0f},
                                         FrameCase{0.0025f, 1, 0.0f}, FrameCase{0.001f, 0, 0.001f},
                                         FrameCase{0.0f, 0, 0.0f}));

}  // namespace
