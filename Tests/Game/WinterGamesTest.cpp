// The whole program on a small disc: start-up, the frame loop and the way the run ends when
// the console's buttons are pressed. Every run ends the process, so each one is a death test
// that runs in a fresh copy of this program.

#include "Console/os/OSFatal.h"
#include "Console/os/OSReset.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/File/StdFile.h"
#include "Library/Main/FactoryRegister.h"
#include "Library/Main/GameState.h"
#include "Library/Platform/wii/MainWii.h"
#include "Tests/Library/File/FileTestDisc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// A state that, in its third frame of play, presses the buttons the test chose, and
// optionally holds a save over the frames that follow.
class ButtonPressingState : public GameState {
public:
    static inline bool pressReset = false;
    static inline bool pressPower = false;
    // A signal the host sends in place of the buttons; 0: none.
    static inline int hostSignal = 0;
    // Frames the save lasts from the press on; 0: no save.
    static inline int saveFrames = 0;
    // After the press, a forced disc probe whose read the drive holds.
    static inline bool probeStalled = false;

    bool Init() override {
        isInitialized = true;
        return true;
    }
    bool Exit() override { return true; }
    bool Update(float deltaTime) override {
        if (deltaTime == 0.0f) {
            return true;  // the two settling updates of a switch
        }
        ++frames;
        if (frames == PRESS_FRAME) {
            Press();
        } else if (saveFrames > 0 && frames == PRESS_FRAME + saveFrames) {
            OSReport("save done after %d frames\n", saveFrames);
            SaveGameManager::Instance()->EndSaving();
        }
        return true;
    }
    bool Render() override { return true; }
    bool Render2d() override { return true; }
    const char* GetClassName() override { return "ButtonPressingState"; }
    bool SystemMessage(const char*, void*, void*) override { return false; }
    bool OnMessage(int, void*) override { return false; }

private:
    static constexpr int PRESS_FRAME = 3;

    void Press() {
        if (saveFrames > 0) {
            SaveGameManager::Instance()->BeginSaving();
        }
        if (pressReset) {
            OSRequestReset();
        }
        if (pressPower) {
            OSRequestPower();
        }
        if (hostSignal != 0) {
            std::raise(hostSignal);
        }
        if (probeStalled) {
            ProbeStalled();
        }
    }

    // Only the probe's own wait can carry the press out: the frame loop never sees it.
    static void ProbeStalled() {
        DVDSimulateStallAfter(0);
        // Lets a probe that does not answer the press end rather than hang the test.
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::seconds(10));
            DVDSimulateStallAfter(-1);
        }).detach();
        StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, true);
        OSReport("the probe came back\n");
        std::_Exit(3);
    }

    int frames = 0;
};

const FactoryRegister<GameState, ButtonPressingState> pressingRegister("ButtonPressingState");

class WinterGames : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        disc.Write("common/config.xml",
                   "<Config><Common><CommonPath name='common'/></Common>"
                   "<Wii><ProjectPath name='wii'/></Wii></Config>\n");
        disc.Write("wii/Sound/SoundArchive.rsid", "probe file of the test disc, 32 bytes or more");
    }

    // Starts the program headless on the disc in ButtonPressingState; does not come back.
    void Run(const char* frames = nullptr) {
        std::string root = disc.Root().string();
        char program[] = "winter-games";
        char headless[] = "--headless";
        char framesOption[] = "--frames";
        std::string count = frames != nullptr ? frames : "";
        // No null follows the last argument: the restart then has no command to run again
        // (this is a test program), and a restart ends the process with its exit code.
        char unterminated[] = "not the end of the list";
        char* arguments[] = {program, root.data(), headless, framesOption, count.data(),
                             unterminated};
        RunMain(frames != nullptr ? 5 : 3, arguments, "ButtonPressingState");
    }

    FileTestDisc disc;
};

TEST_F(WinterGames, AGivenNumberOfFramesEndsTheRunAsThePowerButtonDoes) {
    EXPECT_EXIT(Run("20"), testing::ExitedWithCode(OS_EXIT_SHUTDOWN), "PowerCallback\n");
}

TEST_F(WinterGames, HowTheRunEndsFollowsTheButtons) {
    struct Case {
        bool reset;
        bool power;
        int hostSignal;
        int exitCode;
        const char* report;
    };
    // With both pressed the console powers off; the host's signals press the same buttons.
    const Case cases[] = {
        {true, false, 0, OS_EXIT_RESTART, "ResetCallback\n"},
        {false, true, 0, OS_EXIT_SHUTDOWN, "PowerCallback\n"},
        {true, true, 0, OS_EXIT_SHUTDOWN, "ResetCallback\nPowerCallback\n"},
        {false, false, SIGHUP, OS_EXIT_RESTART, "ResetCallback\n"},
        {false, false, SIGINT, OS_EXIT_SHUTDOWN, "PowerCallback\n"},
        {false, false, SIGTERM, OS_EXIT_SHUTDOWN, "PowerCallback\n"},
    };
    for (const Case& c : cases) {
        ButtonPressingState::pressReset = c.reset;
        ButtonPressingState::pressPower = c.power;
        ButtonPressingState::hostSignal = c.hostSignal;
        ButtonPressingState::saveFrames = 0;
        ButtonPressingState::probeStalled = false;
        EXPECT_EXIT(Run(), testing::ExitedWithCode(c.exitCode), c.report)
            << c.reset << " " << c.power << " " << c.hostSignal;
    }
}

TEST_F(WinterGames, AResetDuringASaveWaitsForTheSaveToEnd) {
    ButtonPressingState::pressReset = true;
    ButtonPressingState::pressPower = false;
    ButtonPressingState::hostSignal = 0;
    ButtonPressingState::saveFrames = 10;
    ButtonPressingState::probeStalled = false;
    EXPECT_EXIT(Run(), testing::ExitedWithCode(OS_EXIT_RESTART),
                "ResetCallback\n.*save done after 10 frames");
}

}  // namespace

TEST_F(WinterGames, APressDuringAStalledDiscProbeEndsTheRun) {
    const struct {
        bool reset;
        int exitCode;
    } cases[] = {{false, OS_EXIT_SHUTDOWN}, {true, OS_EXIT_RESTART}};
    for (const auto& c : cases) {
        ButtonPressingState::pressReset = c.reset;
        ButtonPressingState::pressPower = !c.reset;
        ButtonPressingState::hostSignal = 0;
        ButtonPressingState::saveFrames = 0;
        ButtonPressingState::probeStalled = true;
        EXPECT_EXIT(Run(), testing::ExitedWithCode(c.exitCode),
                    c.reset ? "ResetCallback\n" : "PowerCallback\n")
            << c.reset;
    }
}
