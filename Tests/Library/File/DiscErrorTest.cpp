/*
 * Checks how StdFile reads and drive probes behave while the simulated drive reports an error
 * state. The error screen is rendered and counted, its type is recorded, and the read finishes
 * once the drive is back. DrivePlayer acts as the player on a second thread: it waits until the
 * screen's render count reaches a target, then clears the stall and restores the drive. The screen
 * is a process-wide singleton, so tests compare render counts with a base taken at their start and
 * put isEnabled back.
 */
#include "FileTestDisc.h"

#include "Library/File/StdFile.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Library/Threads/Thread.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

FatalErrorScreen* Screen() {
    return FatalErrorScreen::Instance();
}

// Brings the drive back once the error screen has been shown the given number of times in
// all, as a player would: the disc goes back in and the drive carries on. With inject, the
// thread first puts the drive into the error state.
class DrivePlayer {
public:
    // renders is an absolute render count, so callers pass base plus the number of screens they
    // expect. The default inject, DVD_STATE_END, means no state is injected.
    DrivePlayer(u32 renders, s32 inject = DVD_STATE_END)
        : thread([renders, inject] {
              if (inject != DVD_STATE_END) {
                  DVDSimulateDriveStatus(inject);
              }
              while (Screen()->GetRenderCount() < renders) {
                  std::this_thread::yield();
              }
              // The stall is cleared before the status is restored, so the waiting read can
              // complete once the drive reports no error.
              DVDSimulateStallAfter(-1);
              DVDSimulateDriveStatus(DVD_STATE_END);
          }) {}
    // Joining here means each scope holding a player ends only after the drive has been restored,
    // so later checks see it working.
    ~DrivePlayer() { thread.join(); }
    DrivePlayer(const DrivePlayer&) = delete;
    DrivePlayer& operator=(const DrivePlayer&) = delete;

private:
    std::thread thread;
};

struct ErrorCase {
    s32 status;
    FatalErrorScreen::ErrorType type;
};

// Each drive error state paired with the screen type it must produce.
const ErrorCase ERROR_CASES[] = {
    {DVD_STATE_NO_DISK, FatalErrorScreen::ERROR_DVD_NO_DISC},
    {DVD_STATE_WRONG_DISK, FatalErrorScreen::ERROR_DVD_WRONG_DISC},
    {DVD_STATE_RETRY, FatalErrorScreen::ERROR_DVD_RETRY},
    {DVD_STATE_FATAL_ERROR, FatalErrorScreen::ERROR_DVD_FATAL},
};

class DiscErrorTest : public testing::TestWithParam<ErrorCase> {
protected:
    void SetUp() override {
        content = FileTestDisc::Pattern(8192);
        disc.Write("level.bin", content);
        disc.Write("wii/Sound/SoundArchive.rsid", FileTestDisc::Pattern(64));
        ASSERT_TRUE(file.Open("level.bin", "rb"));
        // Taken after the fixture's own setup, so only renders caused by the test itself count.
        base = Screen()->GetRenderCount();
    }

    // The first length bytes of buffer as a string, for comparing with content.
    std::string Text(unsigned int length) const {
        return std::string(reinterpret_cast<const char*>(buffer), length);
    }

    FileTestDisc disc;
    std::string content;
    StdFile file;
    alignas(32) unsigned char buffer[8192] = {};
    u32 base = 0;
};

}  // namespace

// With the drive stalled and then put in the error state, EndRead must still return all 8192 bytes
// once the player restores the drive after at least three renders.
TEST_P(DiscErrorTest, ErrorDuringAnAsynchronousReadHoldsUntilTheDiscIsBack) {
    const ErrorCase& c = GetParam();
    DVDSimulateStallAfter(64);
    ASSERT_TRUE(file.BeginRead(buffer, 8192));
    DVDSimulateDriveStatus(c.status);
    {
        DrivePlayer player(base + 3);
        EXPECT_EQ(file.EndRead(), 8192u);
    }
    EXPECT_GE(Screen()->GetRenderCount(), base + 3);
    EXPECT_EQ(Screen()->GetLastErrorType(), c.type);
    EXPECT_TRUE(Screen()->wasError);
    EXPECT_TRUE(Text(8192) == content);
}

// Here the player thread injects the error itself and restores the drive after two renders. The
// destination buffer + 1 is not 32-byte aligned like buffer, yet the 5000 bytes must match the
// start of the file.
TEST_P(DiscErrorTest, ErrorAroundACachedReadHoldsUntilTheDiscIsBack) {
    const ErrorCase& c = GetParam();
    DVDSimulateStallAfter(0);
    {
        DrivePlayer player(base + 2, c.status);
        EXPECT_EQ(file.Read(buffer + 1, 5000), 5000u);
    }
    EXPECT_EQ(Screen()->GetLastErrorType(), c.type);
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(buffer) + 1, 5000) ==
                content.substr(0, 5000));
}

// A probe that had to wait through the error answers false. A probe after recovery answers true.
TEST_P(DiscErrorTest, ProbeReadsWhileTheDriveReportsAnError) {
    const ErrorCase& c = GetParam();
    DVDSimulateDriveStatus(c.status);
    {
        DrivePlayer player(base + 3);
        EXPECT_FALSE(StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, false));
    }
    EXPECT_EQ(Screen()->GetLastErrorType(), c.type);
    EXPECT_TRUE(StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, false));
}

// A single HandleDvdError call renders exactly one screen of the matching type.
TEST_P(DiscErrorTest, HandleDvdErrorShowsTheMatchingScreen) {
    const ErrorCase& c = GetParam();
    EXPECT_TRUE(StdFile::IsDvdError(c.status));
    EXPECT_TRUE(StdFile::HandleDvdError(c.status, false));
    EXPECT_EQ(Screen()->GetRenderCount(), base + 1);
    EXPECT_EQ(Screen()->GetLastErrorType(), c.type);
}

INSTANTIATE_TEST_SUITE_P(EveryError, DiscErrorTest, testing::ValuesIn(ERROR_CASES));

// Named non-error states and two plain numbers are neither errors nor handled, and nothing is
// rendered.
TEST(DiscStateTest, OtherStatesAreNoErrors) {
    const u32 base = Screen()->GetRenderCount();
    for (const s32 status : {DVD_STATE_END, DVD_STATE_BUSY, DVD_STATE_WAITING,
                             DVD_STATE_CANCELED, 3, 5}) {
        EXPECT_FALSE(StdFile::IsDvdError(status)) << status;
        EXPECT_FALSE(StdFile::HandleDvdError(status, true)) << status;
    }
    EXPECT_EQ(Screen()->GetRenderCount(), base);
    EXPECT_TRUE(StdFile::CheckDvdDrive(false));
}

// With a healthy drive, an unforced probe answers true. A forced read answers false, and so does a
// missing file. None of the three renders a screen.
TEST(DiscProbeTest, AnswersTrueOnlyWhenNoReadWasNeeded) {
    FileTestDisc disc;
    disc.Write("wii/Sound/SoundArchive.rsid", FileTestDisc::Pattern(64));
    const u32 base = Screen()->GetRenderCount();
    EXPECT_TRUE(StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, false));
    EXPECT_FALSE(StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, true));
    EXPECT_FALSE(StdFile::CheckDvdDriveWithDummyIO("wii/missing.rsid", true, true));
    EXPECT_EQ(Screen()->GetRenderCount(), base);
}

// With the screen disabled, the probe's second argument set to true still renders, which lets the
// player reach two renders and restore the drive.
TEST(DiscProbeTest, ForcedRenderingShowsWhileTheScreenIsDisabled) {
    FileTestDisc disc;
    disc.Write("wii/Sound/SoundArchive.rsid", FileTestDisc::Pattern(64));
    const u32 base = Screen()->GetRenderCount();
    Screen()->isEnabled = false;
    DVDSimulateDriveStatus(DVD_STATE_RETRY);
    {
        DrivePlayer player(base + 2);
        EXPECT_FALSE(StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, true, false));
    }
    Screen()->isEnabled = true;
    EXPECT_EQ(Screen()->GetLastErrorType(), FatalErrorScreen::ERROR_DVD_RETRY);
}

// A read on a non-test thread waits out the error without rendering and then delivers the whole
// file.
TEST(DiscErrorThreadTest, ReadOnAnotherThreadWaitsWithoutDrawing) {
    FileTestDisc disc;
    const std::string content = FileTestDisc::Pattern(4096);
    disc.Write("other.bin", content);
    StdFile file;
    ASSERT_TRUE(file.Open("other.bin", "rb"));
    alignas(32) static unsigned char buffer[4096];
    const u32 base = Screen()->GetRenderCount();

    DVDSimulateDriveStatus(DVD_STATE_NO_DISK);
    unsigned int got = 0;
    std::thread reader([&] { got = file.Read(buffer, sizeof(buffer)); });
    // Time for the reader to meet the error; the outcome does not depend on it.
    for (int i = 0; i < 20; ++i) {
        Thread::Sleep(1.0f);
    }
    DVDSimulateDriveStatus(DVD_STATE_END);
    reader.join();
    EXPECT_EQ(got, 4096u);
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(buffer), 4096) == content);
    EXPECT_EQ(Screen()->GetRenderCount(), base);
}

// A disabled screen renders, and sets wasError, only when forced. From a separate std::thread,
// only the forced call renders.
TEST(FatalErrorScreenTest, OnlyTheMainThreadOrAForcedCallShowsIt) {
    FatalErrorScreen* const screen = Screen();
    const u32 base = screen->GetRenderCount();
    screen->wasError = false;

    screen->isEnabled = false;
    screen->Render(FatalErrorScreen::ERROR_DVD_RETRY, false);
    EXPECT_EQ(screen->GetRenderCount(), base);
    EXPECT_FALSE(screen->wasError);
    screen->Render(FatalErrorScreen::ERROR_NAND_CORRUPT, true);
    EXPECT_EQ(screen->GetRenderCount(), base + 1);
    EXPECT_EQ(screen->GetLastErrorType(), FatalErrorScreen::ERROR_NAND_CORRUPT);
    EXPECT_TRUE(screen->wasError);
    screen->isEnabled = true;

    std::thread([screen] { screen->Render(FatalErrorScreen::ERROR_DVD_FATAL, false); }).join();
    EXPECT_EQ(screen->GetRenderCount(), base + 1);
    std::thread([screen] { screen->Render(FatalErrorScreen::ERROR_NAND_UNKNOWN, true); }).join();
    EXPECT_EQ(screen->GetRenderCount(), base + 2);
    EXPECT_EQ(screen->GetLastErrorType(), FatalErrorScreen::ERROR_NAND_UNKNOWN);
}

namespace {

// The hook is a plain function, so what it receives is kept in a static vector.
struct DrawnErrors {
    static inline std::vector<FatalErrorScreen::ErrorType> types;
    static void Draw(FatalErrorScreen::ErrorType type) { types.push_back(type); }
};

}  // namespace

// Only screens actually shown reach the hook. The disabled unforced call is skipped, and once the
// hook is set to nullptr, the final render is not recorded.
TEST(FatalErrorScreenTest, EveryShownScreenIsDrawnThroughTheHook) {
    FatalErrorScreen* const screen = Screen();
    DrawnErrors::types.clear();
    screen->SetDrawHook(DrawnErrors::Draw);
    screen->Render(FatalErrorScreen::ERROR_DVD_WRONG_DISC, false);
    screen->isEnabled = false;
    screen->Render(FatalErrorScreen::ERROR_DVD_RETRY, false);  // not shown: not drawn
    screen->Render(FatalErrorScreen::ERROR_NAND_CORRUPT, true);
    screen->isEnabled = true;
    screen->SetDrawHook(nullptr);
    screen->Render(FatalErrorScreen::ERROR_DVD_FATAL, false);
    EXPECT_EQ(DrawnErrors::types, (std::vector<FatalErrorScreen::ErrorType>{
                                      FatalErrorScreen::ERROR_DVD_WRONG_DISC,
                                      FatalErrorScreen::ERROR_NAND_CORRUPT}));
}
