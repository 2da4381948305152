#pragma once
#include "Game/GameStates/StrapReminderState.h"
#include "Game/Main.h"
#include "Library/Platform/wii/MainWii.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/QuickReminderClock.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The whole program headless on a copy of the sample disc, its remotes played from a scripted
// input file: what the tests of whole runs (a discipline round, a race, the demo, an end of
// curling) stand up. The run ends the process, so the tests are death tests that run in a fresh
// copy of their program. The strap reminder, which stands 20.5 s for a press before anything
// loads, runs on the quick clock: it is over in a few passes.
class ScriptedGameRun : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        StrapReminderState::SetClock(&QuickReminderClock);
        std::string error;
        ASSERT_TRUE(Prepare(Start(), error)) << error;
    }

    void TearDown() override { StrapReminderState::SetClock(nullptr); }

    // The state the disc's configuration starts; empty keeps the sample disc's own.
    virtual SampleDiscBuilder::StartState Start() const { return {}; }

public:
    // A script line that holds the script after frame 0 until the state of that class name
    // runs: the frames of the lines after it count from the state's arrival, not from the
    // program's start (its loading and fade-in take their own time).
    static std::string WaitFor(const char* state) { return std::string("0 wait=") + state + "\n"; }

    // A script of remote 0, of the type line given (its kind and how it is held), pressing A
    // for one frame every few frames once the state runs: whatever waits for the skip, the
    // continue or the confirm takes the next press.
    static std::string PressingA(const char* remote, const char* state, int frames, int every) {
        std::string script = std::string("0 0 ") + remote + "\n" + WaitFor(state);
        for (int frame = every; frame < frames; frame += every) {
            script += std::to_string(frame) + " 0 buttons=A\n" + std::to_string(frame + 1) + " 0 buttons=-\n";
        }
        return script;
    }

protected:
    // Runs the program for at most that many frames; startState, when not null, replaces the
    // configuration's; a frameTime above 0 makes every frame that long in game time, so the run
    // plays the same however slowly the host draws it. Comes back only when the program refuses
    // its command line.
    void Run(const char* startState, const std::string& script, int frames, float frameTime = 0.0f) {
        std::string path = (disc.Outside() / "scripted-input.txt").string();
        FileTestDisc::WriteHost(path, script);
        RunWithInput(startState, path.data(), frames, frameTime);
    }

    // As Run, with the remotes of a player at a PC in place of a script: the live source the
    // test has set in the console's pad host before (a headless run sets none of its own).
    void RunLive(const char* startState, int frames, float frameTime) {
        RunWithInput(startState, nullptr, frames, frameTime);
    }

    // The console's storage folder of the run; the test's own by default. A test that reads what
    // the run left there names a folder that the fresh copy of its program shares with it.
    virtual std::filesystem::path Storage() const { return disc.Outside() / "storage"; }

    FileTestDisc disc;

private:
    // The program's command line, with the scripted input file when one is given.
    void RunWithInput(const char* startState, char* inputPath, int frames, float frameTime) {
        // The game's hooks (its input mapper among them) register from the object file of Main,
        // which a test program links only when something names it.
        static decltype(&Main::MainFlagTextId) volatile namesMain = &Main::MainFlagTextId;
        static_cast<void>(namesMain);
        std::string root = disc.Root().string();
        std::string storage = Storage().string();
        std::string count = std::to_string(frames);
        // Written to round back to the same float: six decimals would make 1/60 s 0.016667 s.
        char seconds[32];
        std::snprintf(seconds, sizeof(seconds), "%.9g", static_cast<double>(frameTime));
        char program[] = "winter-games";
        char headless[] = "--headless";
        char framesOption[] = "--frames";
        char inputOption[] = "--input";
        char storageOption[] = "--storage";
        char frameTimeOption[] = "--frame-time";
        std::vector<char*> arguments = {program, root.data(), headless, framesOption, count.data(), storageOption,
                                        storage.data()};
        if (inputPath != nullptr) {
            arguments.insert(arguments.end(), {inputOption, inputPath});
        }
        if (frameTime > 0.0f) {
            arguments.insert(arguments.end(), {frameTimeOption, seconds});
        }
        const int argumentCount = static_cast<int>(arguments.size());
        char unterminated[] = "not the end of the list";
        arguments.push_back(unterminated);
        RunMain(argumentCount, arguments.data(), startState);
    }

    // The sample disc into the test's folder; with a start state, its configuration replaced
    // by one that starts that state. The disc's files are links to the one written disc, so
    // the archive is removed and written anew rather than written into.
    bool Prepare(const SampleDiscBuilder::StartState& start, std::string& error) const {
        if (!WrittenSampleDisc::CopyTo(disc.Root(), error)) {
            return false;
        }
        if (start.empty()) {
            return true;
        }
        std::filesystem::remove(disc.Root() / SampleDiscBuilder::COMMON_ARCHIVE);
        return SampleDiscBuilder::WriteCommonArchive(disc.Root(), start, error);
    }
};
