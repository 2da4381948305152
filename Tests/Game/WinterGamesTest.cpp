// The whole program on a small disc: start-up, the frame loop and the way the run ends when
// the console's buttons are pressed. Every run ends the process, so each one is a death test
// that runs in a fresh copy of this program.

#include "Console/os/OSFatal.h"
#include "Console/os/OSReset.h"
#include "Game/GameStates/StrapReminderState.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/File/StdFile.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Main/GameState.h"
#include "Library/Main/MainProgram.h"
#include "Library/Platform/wii/MainWii.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/QuickReminderClock.h"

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
    // The state appears at once, without the fade-in (which counts real time, and so lasts
    // however many frames a fast headless run draws in a second).
    static inline bool appearAtOnce = false;

    bool Init() override {
        if (appearAtOnce) {
            MainProgram::Instance()->fadeTime = 0.0f;
        }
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
        StrapReminderState::SetClock(&QuickReminderClock);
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

    // Starts the program as Run does, with the remotes played from the script.
    void RunWithInput(const std::string& script, const char* frames) {
        const std::string path = (disc.Outside() / "input.txt").string();
        FileTestDisc::WriteHost(path, script);
        std::string root = disc.Root().string();
        std::string input = path;
        std::string count = frames;
        char program[] = "winter-games";
        char headless[] = "--headless";
        char framesOption[] = "--frames";
        char inputOption[] = "--input";
        char unterminated[] = "not the end of the list";
        char* arguments[] = {program,      root.data(),     headless,     framesOption,
                             count.data(), inputOption,     input.data(), unterminated};
        RunMain(7, arguments, "ButtonPressingState");
    }

    void TearDown() override { StrapReminderState::SetClock(nullptr); }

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

// The remote presses HOME and then chooses with A, again every 40 frames: how many frames the
// loading screen's thread reads while the state loads (when the menu cannot open) depends on
// the machine, and the first press after it opens the menu.
// The pointer stays where pointer says (the menu's units on a 16:9 picture: its buttons stand
// 82 units apart below y = 60 of 228).
std::string HomeThenChoose(const char* choice, const char* pointer) {
    std::string script = std::string("0 0 type=core pos=") + pointer + "\n";
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int frame = 40 * attempt + 20;
        script += std::to_string(frame) + " 0 buttons=HOME\n" + std::to_string(frame + 1) + " 0 buttons=-\n";
        script += std::to_string(frame + 10) + " 0 buttons=" + choice + "\n";
        script += std::to_string(frame + 11) + " 0 buttons=-\n";
    }
    return script;
}

constexpr const char* SECOND_BUTTON = "0,0.0965";
constexpr const char* THIRD_BUTTON = "0,0.456";

// HOME opens the menu over the running game; its buttons end the run as the console would, or
// let it go on until the frames run out.
TEST_F(WinterGames, TheHomeMenusChoicesEndTheRunWithTheirExitCodes) {
    ButtonPressingState::pressReset = false;
    ButtonPressingState::pressPower = false;
    ButtonPressingState::hostSignal = 0;
    ButtonPressingState::saveFrames = 0;
    ButtonPressingState::probeStalled = false;
    ButtonPressingState::appearAtOnce = true;
    const struct {
        const char* name;
        std::string script;
        int exitCode;
    } cases[] = {
        {"the console's menu", HomeThenChoose("A", SECOND_BUTTON), OS_EXIT_RETURN_TO_MENU},
        {"reset", HomeThenChoose("A", THIRD_BUTTON), OS_EXIT_RESTART},
        {"back to the game", HomeThenChoose("HOME", SECOND_BUTTON), OS_EXIT_SHUTDOWN},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(RunWithInput(c.script, "600"), testing::ExitedWithCode(c.exitCode), "") << c.name;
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
