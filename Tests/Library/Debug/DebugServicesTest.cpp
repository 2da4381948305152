/*
 * Checks the small debug services one at a time: cheats, FPSHistory's frame ring, the tick-based
 * PerformanceTimer, the Version strings and StackWalker. The FPSHistory tests share one instance
 * and measure from the index and entries they find.
 */
#include "Console/os/OSTime.h"
#include "Library/Debug/Cheats.h"
#include "Library/Debug/FPSHistory.h"
#include "Library/Debug/PerformanceTimer.h"
#include "Library/Debug/StackWalker.h"
#include "Library/Debug/Version.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Cheats, EveryCheatIsOff) {
    Cheats* const cheats = Cheats::Instance();
    // Setting a cheat does not turn it on: every cheat reads off, as do the out-of-range numbers
    // -1 and 1000.
    cheats->SetCheat(3, true);
    for (int cheat : {0, 1, 3, -1, 1000}) {
        EXPECT_FALSE(cheats->CheckCheat(cheat)) << cheat;
    }
}

TEST(FPSHistory, KeepsTheLastEightyFrames) {
    FPSHistory* const history = FPSHistory::Instance();
    const u32 start = history->GetCurrentIndex();
    for (int i = 0; i < 85; ++i) {
        history->Update(1.0f / 60.0f);
    }
    // The ring holds 80 frames: 85 updates move the index 85 places modulo 80, and the count stops
    // at 80.
    EXPECT_EQ(history->GetCurrentIndex(), (start + 85) % 80);
    EXPECT_EQ(history->GetCurrentCount(), 80u);
}

// Each update records the polygons the registered source reports for the frame; without a
// source a frame records none.
TEST(FPSHistory, RecordsThePolygonsOfEachFrame) {
    FPSHistory* const history = FPSHistory::Instance();
    // Static, so that the captureless lambda can read it and the test can change it between
    // updates.
    static u32 drawn = 0;
    history->SetPolyCountSource([] { return drawn; });
    drawn = 1234;
    history->Update(0.0f);
    drawn = 99;
    history->Update(0.0f);
    // Index 0 is the newest frame, 1 the one before it.
    EXPECT_EQ(history->GetPolyCount(0), 99u);
    EXPECT_EQ(history->GetPolyCount(1), 1234u);
    history->SetPolyCountSource(nullptr);
    history->Update(0.0f);
    EXPECT_EQ(history->GetPolyCount(0), 0u);
    EXPECT_EQ(history->GetPolyCount(1), 99u);
}

TEST(FPSHistory, MeasuresTheRealTimeBetweenUpdates) {
    FPSHistory* const history = FPSHistory::Instance();
    // Update gets 0 both times, so the 2 ms recorded comes from the clock, not from the argument.
    history->Update(0.0f);
    OSSleepTicks(OSMillisecondsToTicks(2));
    history->Update(0.0f);
    EXPECT_GE(history->GetLastFrameTime(), 0.002f);
}

TEST(PerformanceTimer, CountsTimerTicksFromItsStart) {
    PerformanceTimer timer;
    EXPECT_EQ(timer.GetFrequency(), static_cast<s64>(OS_TIMER_CLOCK));
    timer.Start();
    OSSleepTicks(OSMillisecondsToTicks(2));
    EXPECT_GE(timer.GetElapsedTicks(), OSMillisecondsToTicks(2));

    // After Stop the delta stays fixed through a later sleep, while the elapsed time keeps
    // counting.
    timer.Stop();
    const s64 delta = timer.GetDeltaTicks();
    EXPECT_GE(delta, OSMillisecondsToTicks(2));
    OSSleepTicks(OSMillisecondsToTicks(1));
    EXPECT_EQ(timer.GetDeltaTicks(), delta);
    EXPECT_GE(timer.GetElapsedSeconds(), timer.GetDeltaSeconds());
}

TEST(Version, NamesTheBuildItsSourceAndItsDate) {
    EXPECT_STRNE(Version::buildVersion, "");
    EXPECT_STREQ(Version::sourceVersion, Version::buildVersion);
    EXPECT_STRNE(Version::dataVersion, "");
    EXPECT_THAT(Version::buildDateTime,
                testing::MatchesRegex("[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}"));
}

TEST(StackWalker, AddsNothingToAReport) {
    char report[32] = "report";
    // The pointer is the terminating NUL, and the report comes back unchanged, so Print writes
    // nothing there.
    StackWalker::Print(report + std::strlen(report), "", 2);
    EXPECT_STREQ(report, "report");
}

}  // namespace
