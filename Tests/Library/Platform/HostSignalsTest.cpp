/*
 * Tests that host signals act as the console's buttons: interrupt and terminate stand for power,
 * hangup for reset, and any other signal for nothing. The fixture clears the request flags,
 * installs the console callbacks and then the signal handlers, so a raised signal reaches the same
 * flags that the console's own reset and power requests set.
 */
#include "Library/Platform/HostSignals.h"

#include "Console/os/OSReset.h"
#include "Library/Platform/ResetRequests.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(HostSignals, InterruptAndTerminatePressPowerAndHangupPressesReset) {
    // RequestOf is a pure mapping, checked here without installing any handler.
    EXPECT_EQ(HostSignals::RequestOf(SIGINT), HostSignals::REQUEST_POWER);
    EXPECT_EQ(HostSignals::RequestOf(SIGTERM), HostSignals::REQUEST_POWER);
    EXPECT_EQ(HostSignals::RequestOf(SIGHUP), HostSignals::REQUEST_RESET);
    // A signal outside the three maps to no request.
    EXPECT_EQ(HostSignals::RequestOf(SIGUSR1), HostSignals::REQUEST_NONE);
}

class HostSignalRequests : public testing::Test {
protected:
    void SetUp() override {
        // Flags left by an earlier test would make the checks below pass or fail wrongly.
        ClearResetAndPowerRequests();
        OSSetResetCallback(ResetCallback);
        OSSetPowerCallback(PowerCallback);
        // The handlers go in after the callbacks, so a request they make finds the callbacks set.
        HostSignals::Install();
    }
    void TearDown() override {
        ClearResetAndPowerRequests();
        // Removing the callbacks leaves later tests with no handler of this fixture still
        // attached.
        OSSetResetCallback(nullptr);
        OSSetPowerCallback(nullptr);
    }
};

TEST_F(HostSignalRequests, ASignalOnlySetsTheFlagOfItsButton) {
    struct Case {
        int signalNumber;
        bool reset;
        bool power;
    };
    // Each signal with the reset and power flags it must leave set.
    const Case cases[] = {{SIGHUP, true, false}, {SIGINT, false, true}, {SIGTERM, false, true}};
    for (const Case& c : cases) {
        ClearResetAndPowerRequests();
        // std::raise returns 0 on success and does not return until the handler has run, so the
        // flags can be read right after.
        ASSERT_EQ(std::raise(c.signalNumber), 0);
        EXPECT_EQ(IsResetRequested(), c.reset) << c.signalNumber;
        EXPECT_EQ(IsShutDownRequested(), c.power) << c.signalNumber;
    }
}

TEST_F(HostSignalRequests, TheButtonsOfTheConsoleSetTheSameFlags) {
    // The console's reset request sets only the reset flag.
    OSRequestReset();
    EXPECT_TRUE(IsResetRequested());
    EXPECT_FALSE(IsShutDownRequested());
    // A power request after it sets the shutdown flag as well.
    OSRequestPower();
    EXPECT_TRUE(IsShutDownRequested());
}

}  // namespace
