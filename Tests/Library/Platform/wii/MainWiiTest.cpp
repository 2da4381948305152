/*
 * Checks how the program leaves: reset and power-off requests, the return to the data manager,
 * panics, CPU error handling and command-line failures in RunMain. Cases that end the process are
 * googletest death tests in threadsafe style, which runs the test binary again in a child process;
 * the child's exit code and standard error are then matched. ResetAndPower registers the game's
 * services, selects a headless display and installs the reset and power callbacks, and TearDown
 * removes them again.
 */
#include "Library/Platform/wii/MainWii.h"

#include "Console/gx/GXDevice.h"
#include "Console/os/OSFatal.h"
#include "Console/os/OSReset.h"
#include "Game/GameServices.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/MainProgram.h"
#include "Library/Platform/HostSignals.h"
#include "Library/Sound/SoundEngine.h"
#include "Console/vi/VI.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case ends the process; the death tests run it in a fresh copy of this program.
class ResetAndPower : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The save-game manager is asked through the game's hooks.
        GameServices::Register(MainProgram::Instance()->GetSteps(), *GameHooks::Instance());
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        // Requests left over from another test are cleared before the callbacks are installed.
        ClearResetAndPowerRequests();
        OSSetResetCallback(ResetCallback);
        OSSetPowerCallback(PowerCallback);
    }
    void TearDown() override {
        ClearResetAndPowerRequests();
        OSSetResetCallback(nullptr);
        OSSetPowerCallback(nullptr);
    }
};

// Presses the buttons, holds a save while the loop first looks, then lets the save end.
void PressDuringASave(bool reset, bool power) {
    SaveGameManager* const saves = SaveGameManager::Instance();
    // Init followed by BeginSaving marks a save as in progress.
    saves->Init();
    saves->BeginSaving();
    if (reset) {
        OSRequestReset();
    }
    if (power) {
        OSRequestPower();
    }
    // While the save runs this call returns, so "still running" reaches standard error. After
    // EndSaving, the second call carries out the request and ends the process.
    DoResetOrShutdown();
    OSReport("still running\n");
    saves->EndSaving();
    DoResetOrShutdown();
}

TEST_F(ResetAndPower, NothingPendingLeavesTheBlockingLoopsRunning) {
    // With nothing pending, Forward returns false and DoResetOrShutdown returns, so the test
    // reaches SUCCEED.
    EXPECT_FALSE(HostSignals::Forward());
    DoResetOrShutdown();
    SUCCEED();
}

TEST_F(ResetAndPower, AResetWaitsForTheSaveThenRestarts) {
    // The expected output shows the callback printing its name before the loop's line; the exit
    // code distinguishes a restart from a shutdown.
    EXPECT_EXIT(PressDuringASave(true, false), testing::ExitedWithCode(OS_EXIT_RESTART),
                "ResetCallback\nstill running");
}

TEST_F(ResetAndPower, APowerOffWaitsForTheSaveThenPowersOff) {
    EXPECT_EXIT(PressDuringASave(false, true), testing::ExitedWithCode(OS_EXIT_SHUTDOWN),
                "PowerCallback\nstill running");
}

TEST_F(ResetAndPower, TheDataManagerIsReachedWhateverTheSaves) {
    // ReturnToDataManager exits with OS_EXIT_DATA_MANAGER even while a save is marked as running.
    EXPECT_EXIT(
        {
            SaveGameManager::Instance()->BeginSaving();
            ReturnToDataManager();
        },
        testing::ExitedWithCode(OS_EXIT_DATA_MANAGER), "");
}

TEST(LeavingTheProgram, TheSoundGoesSilentFirst) {
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    VIInit();
    SoundEngine* const sound = SoundEngine::Instance();
    sound->Init();
    sound->SetMasterVolume(1.0f);
    // PrepareToLeave must bring a master volume of 1 down to 0.
    PrepareToLeave();
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 0.0f);
    sound->Exit();
}

TEST_F(ResetAndPower, WithoutARequestTheBlockingLoopsGoOn) {
    DoResetOrShutdown();
    EXPECT_FALSE(IsResetRequested());
    EXPECT_FALSE(IsShutDownRequested());
}

TEST(MainWiiPanic, ThePanicTextNamesTheMessageTheSourceLineAndTheVersion) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The text holds the formatted message, the quoted file name and the line number, then a
    // version line, a blank line and the header of the back-chain table.
    EXPECT_EXIT(OSPanic("Heap.cpp", 42, "block %d is broken", 7),
                testing::ExitedWithCode(OS_EXIT_FATAL),
                "block 7 is broken in \"Heap.cpp\" on line 42\\.\n Version: .* \\(S.* D.*\\) @ .*\n"
                "\nAddress:    Back Chain LR Save\n");
}

TEST(MainWiiPanic, AMessageLongerThanTheTextIsCutShort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string longMessage(10000, 'x');
    // A 10000-character message is cut to 4095 characters plus a newline, and the anchors require
    // that nothing else is printed.
    EXPECT_EXIT(OSPanic("Heap.cpp", 1, "%s", longMessage.c_str()),
                testing::ExitedWithCode(OS_EXIT_FATAL), "^x{4095}\n$");
}

TEST(MainWiiPanic, ADataAccessErrorStopsTheConsole) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    OSContext context = {};
    // A data storage error with an all-zero context ends with the fatal exit code.
    EXPECT_EXIT(ErrorHandler(OS_ERROR_DSI, &context, 0, 0), testing::ExitedWithCode(OS_EXIT_FATAL),
                "");
}

TEST(MainWiiCommandLine, HelpAndBadArgumentsEndBeforeAnythingStarts) {
    char program[] = "winter-games";
    char help[] = "--help";
    char bogus[] = "--bogus";
    char* helpArguments[] = {program, help, nullptr};
    char* badArguments[] = {program, bogus, nullptr};
    // RunMain returns 0 for help and 2 for a bad argument without starting the program; each
    // argument array ends in a null pointer, as argv does.
    EXPECT_EQ(RunMain(2, helpArguments, nullptr), 0);
    EXPECT_EQ(RunMain(2, badArguments, nullptr), 2);
}

}  // namespace
