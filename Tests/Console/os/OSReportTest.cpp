#include "Console/os/OSReport.h"

#include "Console/os/OSFatal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <iterator>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Received {
    OSReportKind kind;
    std::string text;
};

// What the hook received. The channel hands reports on one at a time, so the hook itself
// takes no lock; it counts the calls that overlap, which must stay 0.
std::vector<Received> received;
std::atomic<int> inside{0};
std::atomic<int> overlaps{0};

void Record(OSReportKind kind, const char* text) {
    if (inside.fetch_add(1) != 0) {
        ++overlaps;
    }
    received.push_back({kind, text});
    // Widens the window in which an unserialised channel would let another report in.
    std::this_thread::yield();
    inside.fetch_sub(1);
}

// Each test starts without a hook (the program's own, if it has one, is put back after).
class OSReportTest : public testing::Test {
protected:
    void SetUp() override {
        previous = OSSetReportHook(nullptr);
        received.clear();
        overlaps = 0;
    }
    void TearDown() override { OSSetReportHook(previous); }

    OSReportHook previous = nullptr;
};

// Warnings and errors, the console's and the program's own, keep their kinds, so that the
// program's hook can apply its own rules.
TEST_F(OSReportTest, WarningsAndErrorsGoToTheHookWithTheirKind) {
    OSSetReportHook(Record);
    OSReportWarning("texture %d", 3);
    OSReportError("shader %s", "broken");
    OSReportProgramWarning("string %d", 1);
    OSReportProgramError("token %s", "missing");
    const Received expected[] = {{OS_REPORT_WARNING, "texture 3"},
                                 {OS_REPORT_ERROR, "shader broken"},
                                 {OS_REPORT_PROGRAM_WARNING, "string 1"},
                                 {OS_REPORT_PROGRAM_ERROR, "token missing"}};
    ASSERT_EQ(received.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(received[i].kind, expected[i].kind) << i;
        EXPECT_EQ(received[i].text, expected[i].text) << i;
    }
}

TEST_F(OSReportTest, PlainReportsStayDebugOutput) {
    OSSetReportHook(Record);
    testing::internal::CaptureStderr();
    OSReport("trace %d\n", 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "trace 1\n");
    EXPECT_TRUE(received.empty());
}

TEST_F(OSReportTest, WithoutAHookEverythingIsDebugOutputOnALine) {
    testing::internal::CaptureStderr();
    OSReportWarning("low %s", "memory");
    OSReportError("code %d", 7);
    OSReport("plain\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: low memory\nError: code 7\nplain\n");
}

TEST_F(OSReportTest, WithoutAHookTheProgramsOwnReportsAreDebugOutputOnALine) {
    testing::internal::CaptureStderr();
    OSReportProgramWarning("cut to %d", 5);
    OSReportProgramError("bad %s", "block");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: cut to 5\nError: bad block\n");
}

// A fatal report stops the process whether or not the hook does: the hook hears it first.
void ReturningHook(OSReportKind kind, const char* text) {
    std::fprintf(stderr, "hook %u %s|", static_cast<unsigned>(kind), text);
}

class OSReportFatalTest : public OSReportTest {
protected:
    void SetUp() override {
        OSReportTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(OSReportFatalTest, WithoutAHookTheTextStopsTheProcess) {
    EXPECT_EXIT(OSReportFatal("table %d full", 3), testing::ExitedWithCode(OS_EXIT_FATAL),
                "^table 3 full\n$");
}

TEST_F(OSReportFatalTest, AHookThatReturnsDoesNotKeepTheProcessGoing) {
    OSSetReportHook(ReturningHook);
    EXPECT_EXIT(OSReportFatal("no %s", "target"), testing::ExitedWithCode(OS_EXIT_FATAL),
                "^hook 5 no target\\|no target\n$");
}

TEST_F(OSReportTest, SettingAHookAnswersThePreviousOne) {
    EXPECT_EQ(OSSetReportHook(Record), nullptr);
    EXPECT_EQ(OSSetReportHook(nullptr), &Record);
    testing::internal::CaptureStderr();
    OSReportError("after");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: after\n");
    EXPECT_TRUE(received.empty());
}

TEST_F(OSReportTest, AnOverlongReportIsCutToTheBuffer) {
    OSSetReportHook(Record);
    OSReportError("%s", std::string(OS_REPORT_SIZE + 100, 'a').c_str());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].text, std::string(OS_REPORT_SIZE - 1, 'a'));
}

// Reports from several threads at once reach the hook whole, one at a time.
TEST_F(OSReportTest, ReportsFromManyThreadsReachTheHookOneAtATime) {
    OSSetReportHook(Record);
    constexpr int kThreads = 4;
    constexpr int kReports = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kReports; ++i) {
                OSReportWarning("thread %d report %d", t, i);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(overlaps.load(), 0);
    ASSERT_EQ(received.size(), size_t(kThreads * kReports));
    std::vector<int> next(kThreads, 0);
    for (const Received& report : received) {
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(report.text.c_str(), "thread %d report %d", &t, &i), 2) << report.text;
        ASSERT_TRUE(t >= 0 && t < kThreads);
        // Each thread's reports arrive in its own order, none lost or garbled.
        EXPECT_EQ(i, next[t]++);
    }
}

}  // namespace
