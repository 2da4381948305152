#include "Tests/Console/dvd/DvdTestDisc.h"

#include <climits>
#include <functional>
#include <thread>

namespace {

using DvdWait = DvdDisc;

// No time limit a test could reach: a wait the drive does not wake hangs the test, which then
// fails by its own time limit.
constexpr u32 kForever = UINT_MAX;

struct WakeCase {
    const char* what;
    // What another thread does to a read held busy by a stall.
    std::function<void(DVDFileInfo&)> act;
    s32 expected;
};

// A thread waiting on a busy read is woken by each way the read's state moves on, without
// polling: the read ending, a cancel, and a drive error and its clearing.
TEST_F(DvdWait, AWaitIsWokenByEveryChangeOfState) {
    const WakeCase cases[] = {
        {"the read ends", [](DVDFileInfo&) { DVDSimulateStallAfter(-1); }, DVD_STATE_END},
        {"a cancel", [](DVDFileInfo& file) { DVDCancel(&file.cb); }, DVD_STATE_CANCELED},
        {"a drive error", [](DVDFileInfo&) { DVDSimulateDriveStatus(DVD_STATE_NO_DISK); }, DVD_STATE_NO_DISK},
    };
    DVDInit();
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        DVDFileInfo file;
        ASSERT_TRUE(DVDOpen("Data/Big.bin", &file));
        DiscBuffer buffer = MakeBuffer(256);
        DVDSimulateStallAfter(64);
        ASSERT_TRUE(DVDReadAsyncPrio(&file, buffer.get(), 256, 0, nullptr, 2));
        ASSERT_TRUE(WaitUntil([&] { return file.cb.transferredSize == 64; }));
        ASSERT_EQ(DVDGetCommandBlockStatus(&file.cb), DVD_STATE_BUSY);

        std::thread other([&] { c.act(file); });
        EXPECT_EQ(DVDWaitForStatusChange(&file.cb, DVD_STATE_BUSY, kForever), c.expected);
        other.join();

        // The error clears: the held read goes on and ends, which wakes a waiter too.
        if (c.expected == DVD_STATE_NO_DISK) {
            std::thread clear([] {
                DVDSimulateStallAfter(-1);
                DVDSimulateDriveStatus(DVD_STATE_END);
            });
            s32 state = DVD_STATE_NO_DISK;
            while (state != DVD_STATE_END) {
                state = DVDWaitForStatusChange(&file.cb, state, kForever);
            }
            clear.join();
        }
        DVDSimulateStallAfter(-1);
        ASSERT_TRUE(WaitUntil([&] { return DVDGetCommandBlockStatus(&file.cb) != DVD_STATE_BUSY; }));
        DVDClose(&file);
    }
}

// A state other than the one seen answers at once, and a wait that nothing wakes ends at its
// limit with the state unchanged.
TEST_F(DvdWait, AnswersAtOnceOrAtTheLimit) {
    DVDInit();
    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("Data/VAZ.dat", &file));
    EXPECT_EQ(DVDWaitForStatusChange(&file.cb, DVD_STATE_BUSY, kForever), DVD_STATE_END);
    EXPECT_EQ(DVDWaitForStatusChange(&file.cb, DVD_STATE_END, 1), DVD_STATE_END);
    EXPECT_EQ(DVDWaitForStatusChange(nullptr, DVD_STATE_END, 1), DVD_STATE_FATAL_ERROR);
    DVDClose(&file);
}

}  // namespace
