#include "Console/os/OSFatal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OSRestartTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

char* const* RestartArguments(bool terminated) {
    static std::string self = "restarted";
    static std::string filter = "--gtest_filter=NothingAtAll";
    static char* withEnd[] = {self.data(), filter.data(), nullptr};
    static char* withoutEnd[] = {self.data(), filter.data()};
    return terminated ? withEnd : withoutEnd;
}

void RestartWith(bool terminated) {
    OSSetRestartCommand(terminated ? 2 : 1, const_cast<char**>(RestartArguments(terminated)));
    OSRestart(0);
}

// With a command the restart runs the program again: here this test program, asked to run
// nothing, which ends with 0 instead of the restart's own code.
TEST_F(OSRestartTest, WithACommandTheProgramRunsAgain) {
    EXPECT_EXIT(RestartWith(true), testing::ExitedWithCode(0), "");
}

TEST_F(OSRestartTest, AnArgumentListWithoutItsEndIsNotTaken) {
    EXPECT_EXIT(RestartWith(false), testing::ExitedWithCode(OS_EXIT_RESTART), "");
}

}  // namespace
