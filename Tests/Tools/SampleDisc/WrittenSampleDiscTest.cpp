#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The file's inode: every link of one file shares it, a file written anew has its own.
ino_t InodeOf(const std::filesystem::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The folder of the disc the starting program wrote, as the fresh copy learns it from the test
// itself rather than from the code under test.
constexpr const char* STARTER_DISC_VARIABLE = "WINTER_GAMES_TEST_STARTER_DISC";
constexpr int LINKED_THE_STARTERS_DISC = 5;

// A whole-program test runs in a fresh copy of its test program: that copy links the disc the
// test program already wrote instead of writing it again (seconds of work under the
// sanitizers, for every run).
TEST(WrittenSampleDiscHandDown, AFreshCopyOfTheTestProgramLinksTheDiscItsStarterWrote) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder ours;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(ours.Path(), error)) << error;
    const char* const written = std::getenv(WrittenSampleDisc::VARIABLE);
    ASSERT_NE(written, nullptr);
    // Set in the starting program only: the copy inherits the starter's folder.
    const bool starter = std::getenv(STARTER_DISC_VARIABLE) == nullptr;
    if (starter) {
        setenv(STARTER_DISC_VARIABLE, written, 1);
    }
    EXPECT_EXIT(
        {
            const std::filesystem::path archive = SampleDiscBuilder::COMMON_ARCHIVE;
            const ino_t linked = InodeOf(ours.Path() / archive);
            const ino_t starters = InodeOf(std::getenv(STARTER_DISC_VARIABLE) / archive);
            std::_Exit(linked != 0 && linked == starters ? LINKED_THE_STARTERS_DISC : 1);
        },
        testing::ExitedWithCode(LINKED_THE_STARTERS_DISC), "");
    if (starter) {
        unsetenv(STARTER_DISC_VARIABLE);
    }
}

}  // namespace
