#pragma once
#include "Console/nand/NAND.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

// An initialised storage in a fresh temporary folder for each test; nothing simulated.
class NandTestStorage : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        ASSERT_TRUE(NANDSetRoot(folder.Path().c_str()));
        ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
        rendersBefore = FatalErrorScreen::Instance()->GetRenderCount();
    }
    void TearDown() override {
        NANDSimulateResult(NAND_RESULT_OK);
        FatalErrorScreen::Instance()->SetDrawHook(nullptr);
    }

    // The host file behind a name of the home directory.
    std::filesystem::path HomeFile(const std::string& name) const {
        return folder.Path() / std::string(NAND_HOME_DIR).substr(1) / name;
    }

    // How often the error screen was shown since this test began (the count never goes back,
    // and earlier tests of the program showed it too).
    static u32 RendersInThisTest() { return FatalErrorScreen::Instance()->GetRenderCount() - rendersBefore; }

    // A draw hook that ends the process once the error screen has been shown a few times,
    // with 10 + the error type as its exit code: what holds the screen for good never ends
    // by itself.
    static void ExitAfterSomeRenders(FatalErrorScreen::ErrorType type) {
        if (RendersInThisTest() >= 5) {
            _exit(10 + type);
        }
    }

    TempFolder folder;
    static inline u32 rendersBefore = 0;
};
