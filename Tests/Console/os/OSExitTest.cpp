#include "Console/os/HostCrashReport.h"
#include "Console/os/OSError.h"
#include "Console/os/OSFatal.h"
#include "Tests/Support/SanitizerCrash.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Each case ends the process; the death tests run it in a fresh copy of this program, which
// is safe although other tests have started threads.
class OSExit : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

constexpr GXColor WHITE{255, 255, 255, 0};
constexpr GXColor BLUE{0, 0, 255, 0};

TEST_F(OSExit, FatalShowsTheMessageOnStandardError) {
    EXPECT_EXIT(OSFatal(WHITE, BLUE, "Disc read error"), testing::ExitedWithCode(OS_EXIT_FATAL),
                "Disc read error");
}

TEST_F(OSExit, EachWayOfLeavingHasItsOwnCode) {
    struct Case {
        const char* name;
        void (*leave)();
        OSExitCode code;
    };
    const Case cases[] = {
        {"restart", [] { OSRestart(0); }, OS_EXIT_RESTART},
        {"shutdown", [] { OSShutdownSystem(); }, OS_EXIT_SHUTDOWN},
        {"menu", [] { OSReturnToMenu(); }, OS_EXIT_RETURN_TO_MENU},
        {"data manager", [] { OSReturnToDataManager(); }, OS_EXIT_DATA_MANAGER},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(c.leave(), testing::ExitedWithCode(c.code), "") << c.name;
    }
}

void ShowDataAccessError(OSError error, OSContext* context, u32 /*dsisr*/, u32 /*dar*/) {
    OSReport("error %u, stack pointer %u\n", error, context->gpr[1]);
    OSFatal(WHITE, BLUE, "data access");
}

void IgnoreError(OSError, OSContext*, u32, u32) {}

// The sanitizer builds leave a fault to the sanitizer: its report, and no handler of the
// game's.
void ExpectTheSanitizersReport(OSErrorHandler handler) {
    EXPECT_EXIT(
        {
            OSSetErrorHandler(OS_ERROR_DSI, handler);
            std::raise(SIGSEGV);
        },
        SanitizerCrash::Ended, SanitizerCrash::FAULT_REPORT);
}

// The handler's fatal text follows a line naming the crash's signal, and the process ends as
// the signal ends it: a script tells the crash from a refused file (OS_EXIT_FATAL).
TEST_F(OSExit, ASegmentationFaultReachesTheDataAccessHandler) {
    if (!HostCrashReport::Reports()) {
        ExpectTheSanitizersReport(ShowDataAccessError);
        return;
    }
    EXPECT_EXIT(
        {
            OSSetErrorHandler(OS_ERROR_DSI, ShowDataAccessError);
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV),
        "error 2, stack pointer 0\nCrashed: segmentation fault \\(SIGSEGV\\)\ndata access\n$");
}

TEST_F(OSExit, AHandlerThatReturnsStillEndsTheProgram) {
    if (!HostCrashReport::Reports()) {
        ExpectTheSanitizersReport(IgnoreError);
        return;
    }
    EXPECT_EXIT(
        {
            OSSetErrorHandler(OS_ERROR_DSI, IgnoreError);
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "");
}

// A crash tells what it was and where, whatever the program's handler shows: a line naming the
// signal and where it came from (raised here, it has no faulting address), then the frames of
// the call stack (each ends with its address in brackets).
TEST_F(OSExit, ASegmentationFaultPrintsItsSignalAndABacktrace) {
    if (!HostCrashReport::Reports()) {
        ExpectTheSanitizersReport(IgnoreError);
        return;
    }
    EXPECT_EXIT(
        {
            OSSetErrorHandler(OS_ERROR_DSI, IgnoreError);
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV),
        "segmentation fault \\(SIGSEGV\\) raised by this process\nBacktrace:\n[^\n]*\\[0x[0-9a-f]+\\]\n");
}

TEST(OSError, OnlyTheDataAccessErrorTakesAHandler) {
    EXPECT_EQ(OSSetErrorHandler(OS_ERROR_DSI + 1, IgnoreError), nullptr);
    EXPECT_EQ(OSSetErrorHandler(OS_ERROR_DSI + 1, nullptr), nullptr);
    EXPECT_EQ(OSSetErrorHandler(OS_ERROR_DSI, IgnoreError), nullptr);
    EXPECT_EQ(OSSetErrorHandler(OS_ERROR_DSI, nullptr), IgnoreError);
}

}  // namespace
