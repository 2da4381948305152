#include "Console/vi/RetraceClock.h"

#include <gtest/gtest.h>

namespace {

constexpr u64 FIELD_NS = 16683333;

struct RetraceWaitCase {
    const char* name;
    u32 startCount;
    u32 count;       // the count the waiter read
    u64 elapsedNs;   // the time since the clock's start
    u64 expectedNs;  // how long it sleeps
};

class RetraceClockWaitTest : public testing::TestWithParam<RetraceWaitCase> {};

// The wait ends at the first retrace after the count the waiter read, and not at all when one
// came in between (a frame that took longer than a field shows at once).
TEST_P(RetraceClockWaitTest, SleepsToTheRetraceAfterTheCountRead) {
    const RetraceWaitCase& c = GetParam();
    const RetraceClock clock(c.startCount, FIELD_NS);
    EXPECT_EQ(clock.NsUntilPast(c.count, c.elapsedNs), c.expectedNs);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, RetraceClockWaitTest,
    testing::Values(RetraceWaitCase{"AtTheStart", 0, 0, 0, FIELD_NS},
                    RetraceWaitCase{"InsideTheField", 0, 2, 2 * FIELD_NS + 1000, FIELD_NS - 1000},
                    RetraceWaitCase{"JustBeforeTheRetrace", 0, 2, 3 * FIELD_NS - 1, 1},
                    RetraceWaitCase{"ARetraceCameSince", 0, 2, 3 * FIELD_NS, 0},
                    RetraceWaitCase{"SeveralCameSince", 0, 2, 7 * FIELD_NS + 5, 0},
                    RetraceWaitCase{"AfterARateChange", 40, 41, FIELD_NS + 10, FIELD_NS - 10},
                    RetraceWaitCase{"ACountFromBeforeTheChange", 40, 39, 10, 0}),
    [](const testing::TestParamInfo<RetraceWaitCase>& info) { return info.param.name; });

// The counter goes on from its start count, one a field.
TEST(RetraceClockCountTest, CountsFieldsFromTheStartCount) {
    const RetraceClock clock(7, FIELD_NS);
    EXPECT_EQ(clock.CountAt(0), 7u);
    EXPECT_EQ(clock.CountAt(FIELD_NS - 1), 7u);
    EXPECT_EQ(clock.CountAt(FIELD_NS), 8u);
    EXPECT_EQ(clock.CountAt(60 * FIELD_NS + 3), 67u);
}

}  // namespace
