// The disc probe's wait for its read: the reset and power handling and the loading wheel it
// runs through the hooks of the layers above, on a clock the test drives. Time passes only in
// the probe's pauses between polls, so every case is exact and none waits for real.

#include "FileTestDisc.h"

#include "Library/File/StdFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr OSTime WHEEL_DELAY = OSSecondsToTicks(1.0);
constexpr OSTime POLL = OSMillisecondsToTicks(10);

// The clock, the hooks' records and the script of what happens on the drive at which time.
struct ProbeWorld {
    static inline OSTime time = 0;
    static inline bool loadingScreenActive = false;
    static inline std::vector<OSTime> resetChecks;
    static inline std::vector<OSTime> wheels;
    // Runs after each pause with the new time.
    static inline std::function<void(OSTime)> script;

    static OSTime Now() { return time; }
    static void Sleep(OSTime ticks) {
        time += ticks;
        if (script) {
            script(time);
        }
        // Lets the drive's reader thread take what the script changed.
        std::this_thread::yield();
    }
    static void DoResetOrShutdown() { resetChecks.push_back(time); }
    static bool IsLoadingScreenActive() { return loadingScreenActive; }
    static void RenderLoadingWheel() { wheels.push_back(time); }
};

class DiscProbeWaitTest : public testing::Test {
protected:
    void SetUp() override {
        disc.Write("wii/Sound/SoundArchive.rsid", FileTestDisc::Pattern(64));
        previous = StdFile::GetWaitHooks();
        ProbeWorld::time = 0;
        ProbeWorld::loadingScreenActive = false;
        ProbeWorld::resetChecks.clear();
        ProbeWorld::wheels.clear();
        ProbeWorld::script = nullptr;
        StdFile::SetWaitHooks({.doResetOrShutdown = ProbeWorld::DoResetOrShutdown,
                               .isLoadingScreenActive = ProbeWorld::IsLoadingScreenActive,
                               .renderLoadingWheel = ProbeWorld::RenderLoadingWheel,
                               .now = ProbeWorld::Now,
                               .sleep = ProbeWorld::Sleep});
    }
    void TearDown() override {
        StdFile::SetWaitHooks(previous);
        ProbeWorld::script = nullptr;
    }

    // The probe's read stalls on the drive until the clock reaches the given time.
    static void StallUntil(OSTime end, std::function<void(OSTime)> more = nullptr) {
        DVDSimulateStallAfter(0);
        ProbeWorld::script = [end, more](OSTime now) {
            if (more) {
                more(now);
            }
            if (now >= end) {
                DVDSimulateStallAfter(-1);
            }
        };
    }

    static bool Probe(bool forceIO) {
        return StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, forceIO);
    }

    FileTestDisc disc;
    DiscWaitHooks previous;
};

}  // namespace

TEST_F(DiscProbeWaitTest, AForcedReadShowsTheWheelOnceItHasWaitedASecond) {
    StallUntil(OSSecondsToTicks(1.5));
    EXPECT_FALSE(Probe(true));
    ASSERT_FALSE(ProbeWorld::wheels.empty());
    // Not before the second: the first poll past it draws, and every poll after it.
    EXPECT_GT(ProbeWorld::wheels.front(), WHEEL_DELAY);
    EXPECT_LE(ProbeWorld::wheels.front(), WHEEL_DELAY + POLL);
    EXPECT_GE(ProbeWorld::wheels.back(), OSSecondsToTicks(1.5) - POLL);
    EXPECT_GE(ProbeWorld::wheels.size(), 49u);
}

TEST_F(DiscProbeWaitTest, TheLoadingScreenShowsItsOwnPicture) {
    ProbeWorld::loadingScreenActive = true;
    StallUntil(OSSecondsToTicks(2.0));
    EXPECT_FALSE(Probe(true));
    EXPECT_TRUE(ProbeWorld::wheels.empty());
    EXPECT_FALSE(ProbeWorld::resetChecks.empty());
}

TEST_F(DiscProbeWaitTest, AReadOnlyTheDriveErrorAskedForShowsNoWheel) {
    // The drive reports no disc until 0.5 s; the read then stalls until 2 s.
    DVDSimulateDriveStatus(DVD_STATE_NO_DISK);
    StallUntil(OSSecondsToTicks(2.0), [](OSTime now) {
        if (now >= OSSecondsToTicks(0.5)) {
            DVDSimulateDriveStatus(DVD_STATE_END);
        }
    });
    EXPECT_FALSE(Probe(false));
    EXPECT_TRUE(ProbeWorld::wheels.empty());
}

TEST_F(DiscProbeWaitTest, AnErrorRestartsTheTimerAndHoldsTheButtons) {
    const OSTime errorFrom = OSSecondsToTicks(0.5);
    const OSTime errorUntil = OSSecondsToTicks(0.9);
    StallUntil(OSSecondsToTicks(2.5), [errorFrom, errorUntil](OSTime now) {
        if (now == errorFrom) {
            DVDSimulateDriveStatus(DVD_STATE_RETRY);
        } else if (now == errorUntil) {
            DVDSimulateDriveStatus(DVD_STATE_END);
        }
    });
    EXPECT_FALSE(Probe(true));
    ASSERT_FALSE(ProbeWorld::wheels.empty());
    // The last poll that saw the error was the one before the drive recovered.
    EXPECT_GT(ProbeWorld::wheels.front(), errorUntil - POLL + WHEEL_DELAY);
    EXPECT_LE(ProbeWorld::wheels.front(), errorUntil + WHEEL_DELAY);
    // The buttons are answered before and after the error, never while it shows.
    EXPECT_TRUE(std::any_of(ProbeWorld::resetChecks.begin(), ProbeWorld::resetChecks.end(),
                            [errorFrom](OSTime t) { return t < errorFrom; }));
    EXPECT_TRUE(std::any_of(ProbeWorld::resetChecks.begin(), ProbeWorld::resetChecks.end(),
                            [errorUntil](OSTime t) { return t >= errorUntil; }));
    for (const OSTime checked : ProbeWorld::resetChecks) {
        EXPECT_FALSE(checked >= errorFrom && checked < errorUntil) << checked;
    }
}

TEST_F(DiscProbeWaitTest, WithoutHooksTheProbeOnlyWaits) {
    StdFile::SetWaitHooks({.now = ProbeWorld::Now, .sleep = ProbeWorld::Sleep});
    StallUntil(OSSecondsToTicks(1.5));
    EXPECT_FALSE(Probe(true));
    EXPECT_TRUE(ProbeWorld::wheels.empty());
    EXPECT_TRUE(ProbeWorld::resetChecks.empty());
}
