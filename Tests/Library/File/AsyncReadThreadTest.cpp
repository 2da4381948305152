#include "FileTestDisc.h"

#include "Library/File/StdFile.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// Off the main thread nobody shows the error screen while a read is polled, so the poll
// meets the drive's error states themselves: none of them is a finished read.
TEST(AsyncReadOnAnotherThread, ADiscErrorPolledThereIsNoFinishedRead) {
    FileTestDisc disc;
    const std::string content = FileTestDisc::Pattern(4096);
    disc.Write("async.bin", content);
    StdFile file;
    ASSERT_TRUE(file.Open("async.bin", "rb"));
    alignas(32) static unsigned char buffer[4096];
    DVDSimulateStallAfter(0);
    ASSERT_TRUE(file.BeginRead(buffer, sizeof(buffer)));
    const s32 errors[] = {DVD_STATE_NO_DISK, DVD_STATE_WRONG_DISK, DVD_STATE_RETRY, DVD_STATE_FATAL_ERROR};
    for (s32 error : errors) {
        DVDSimulateDriveStatus(error);
        bool finished = true;
        std::thread([&] { finished = file.IsFinished(); }).join();
        EXPECT_FALSE(finished) << error;
    }
    DVDSimulateDriveStatus(DVD_STATE_END);
    DVDSimulateStallAfter(-1);
    EXPECT_EQ(file.EndRead(), 4096u);
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(buffer), 4096) == content);
}

}  // namespace
