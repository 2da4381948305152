#pragma once
#include "Library/Platform/wii/MainWii.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <string>

// The whole program headless on a copy of the sample disc, started in a state of the test's
// own, its remotes played from a scripted input file. The run ends the process, so the tests
// are death tests that run in a fresh copy of their program.
class ScriptedGameRun : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        std::string error;
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
    }

    // Runs at most the frames in the start state with the script; does not come back.
    void Run(const char* startState, const std::string& script, int frames) {
        std::string path = (disc.Outside() / "scripted-input.txt").string();
        FileTestDisc::WriteHost(path, script);
        std::string root = disc.Root().string();
        std::string storage = (disc.Outside() / "storage").string();
        std::string count = std::to_string(frames);
        char program[] = "winter-games";
        char headless[] = "--headless";
        char framesOption[] = "--frames";
        char inputOption[] = "--input";
        char storageOption[] = "--storage";
        char unterminated[] = "not the end of the list";
        char* arguments[] = {program,     root.data(), headless,      framesOption,   count.data(),
                             inputOption, path.data(), storageOption, storage.data(), unterminated};
        RunMain(9, arguments, startState);
    }

    FileTestDisc disc;
};
