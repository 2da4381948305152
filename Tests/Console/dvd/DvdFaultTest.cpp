/*
 * Tests the disc's simulated drive errors through the DvdDisc fixture's helpers.
 * DVDSimulateDriveStatus sets or clears an error, and DVDSimulateStallAfter stops a read partway
 * through. The first test holds one read mid-transfer, queues another, raises an error and makes a
 * third read during it. It then checks that all three report the error, and that all three finish
 * with their bytes once the drive returns to DVD_STATE_END. The other tests check which states
 * count as errors, and that a canceled read stays canceled after the error clears.
 */
#include "Tests/Console/dvd/DvdTestDisc.h"

#include <array>

namespace {

using DvdFault = DvdDisc;

// Each drive error holds every pending read, the running one, the queued one and one made
// during the error, and they all complete with the right bytes once it clears.
TEST_F(DvdFault, EachDriveErrorHoldsReadsUntilItClears) {
    // Each error is run on fresh files and buffers, so one error's reads cannot affect the next.
    for (const s32 error :
         {DVD_STATE_FATAL_ERROR, DVD_STATE_NO_DISK, DVD_STATE_WRONG_DISK, DVD_STATE_RETRY}) {
        SCOPED_TRACE(error);
        std::array<DVDFileInfo, 3> files;
        std::array<DiscBuffer, 3> buffers;
        for (std::size_t i = 0; i < files.size(); ++i) {
            ASSERT_TRUE(DVDOpen("Data/Big.bin", &files[i]));
            buffers[i] = MakeBuffer(256);
        }
        // The first read stops after 64 bytes, so it is still running when the error is raised.
        DVDSimulateStallAfter(64);
        ASSERT_TRUE(DVDReadAsyncPrio(&files[0], buffers[0].get(), 256, 0, nullptr, 2));
        // The wait ensures the first read is under way before the second is queued behind it.
        ASSERT_TRUE(WaitUntil([&] { return files[0].cb.transferredSize == 64; }));
        ASSERT_TRUE(DVDReadAsyncPrio(&files[1], buffers[1].get(), 256, 256, nullptr, 2));

        ASSERT_TRUE(DVDSimulateDriveStatus(error));
        EXPECT_EQ(DVDGetDriveStatus(), error);
        // Made during the error at a different priority than the other two, and it is held all the
        // same.
        ASSERT_TRUE(DVDReadAsyncPrio(&files[2], buffers[2].get(), 256, 512, nullptr, 1));
        // The stall is lifted while the error holds, so only the error keeps the reads from
        // finishing.
        DVDSimulateStallAfter(-1);
        for (const DVDFileInfo& file : files) {
            EXPECT_EQ(DVDGetCommandBlockStatus(&file.cb), error);
        }

        ASSERT_TRUE(DVDSimulateDriveStatus(DVD_STATE_END));
        EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_END);
        for (std::size_t i = 0; i < files.size(); ++i) {
            ASSERT_TRUE(WaitForStatus(files[i], DVD_STATE_END));
            EXPECT_EQ(files[i].cb.transferredSize, 256u);
            // Read i starts at offset i * 256 of the file, so its buffer holds the pattern from
            // there.
            ExpectPattern(buffers[i].get(), i * 256, 256);
        }
    }
}

TEST_F(DvdFault, RefusesStatesThatAreNoDriveErrors) {
    // Each of these is refused and leaves the drive at DVD_STATE_END.
    for (const s32 status : {DVD_STATE_BUSY, DVD_STATE_WAITING, 5, DVD_STATE_CANCELED}) {
        EXPECT_FALSE(DVDSimulateDriveStatus(status));
        EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_END);
    }
}

TEST_F(DvdFault, CancelWithdrawsAReadHeldByAnError) {
    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("Data/VAZ.dat", &file));
    DiscBuffer buffer = MakeBuffer(32);
    // The error is raised before the read, so the read never starts and the buffer stays as
    // MakeBuffer left it.
    ASSERT_TRUE(DVDSimulateDriveStatus(DVD_STATE_NO_DISK));
    ASSERT_TRUE(DVDReadAsyncPrio(&file, buffer.get(), 32, 0, nullptr, 2));
    EXPECT_EQ(DVDCancel(&file.cb), 0);
    EXPECT_EQ(DVDGetCommandBlockStatus(&file.cb), DVD_STATE_CANCELED);
    ASSERT_TRUE(DVDSimulateDriveStatus(DVD_STATE_END));
    // Clearing the error does not bring the canceled read back.
    EXPECT_EQ(DVDGetCommandBlockStatus(&file.cb), DVD_STATE_CANCELED);
    ExpectUntouched(buffer.get(), 0, 32);
}

}  // namespace
