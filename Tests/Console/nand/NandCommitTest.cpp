/*
 * Tests that a whole-file write is committed in stages, with a partial file that is created,
 * written, flushed and renamed over the target. The write is interrupted at each stage, and
 * afterwards either the old content or the new one must be whole. A commit hook receives each
 * stage the write reaches. At the stage held in stopAt it either returns an error or exits the
 * process. After an exit, NANDInit must clear the leftover partial file.
 */
#include "NandTestStorage.h"

#include <unistd.h>

namespace {

const std::string OLD_CONTENT(5000, 'o');
const std::string NEW_CONTENT(7000, 'n');

// The stage the hooks below act at.
NANDCommitStep stopAt = NAND_COMMIT_PARTIAL_CREATED;

// WriteWhole must pass this MAXBLOCKS on to its caller, and the failing test checks for exactly
// that.
s32 FailAtTheStage(NANDCommitStep step) {
    return step == stopAt ? NAND_RESULT_MAXBLOCKS : NAND_RESULT_OK;
}

s32 DieAtTheStage(NANDCommitStep step) {
    if (step == stopAt) {
        _exit(3);  // as a crash would: nothing is cleaned up
    }
    return NAND_RESULT_OK;
}

class NandInterruptedWrite : public NandStorage, public testing::WithParamInterface<NANDCommitStep> {
protected:
    void SetUp() override {
        NandStorage::SetUp();
        ASSERT_EQ(WriteWhole("save.dat", OLD_CONTENT), NAND_RESULT_OK);
        stopAt = GetParam();
    }

    // Whatever is left of the interrupted write besides the file itself.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        // HomeFile("") is the home folder. Any name in it other than save.dat, such as a partial
        // file, counts as a leftover.
        for (const auto& entry : std::filesystem::directory_iterator(HomeFile(""))) {
            if (entry.path().filename() != "save.dat") {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    // Before the rename the old content stands, from it on the new one.
    std::string Expected() const { return GetParam() >= NAND_COMMIT_RENAMED ? NEW_CONTENT : OLD_CONTENT; }
};

TEST_P(NandInterruptedWrite, AFailureLeavesOneWholeFileAndNoPartialFile) {
    NANDSetCommitHook(FailAtTheStage);
    EXPECT_EQ(WriteWhole("save.dat", NEW_CONTENT), NAND_RESULT_MAXBLOCKS);
    EXPECT_TRUE(ReadWhole("save.dat") == Expected());
    EXPECT_TRUE(Leftovers().empty());
}

TEST_P(NandInterruptedWrite, AKillLeavesOneWholeFileAndInitClearsThePartialFile) {
    // The block runs in a child process, and exit code 3 shows the hook fired. The parent then
    // finds the files exactly as the child left them.
    EXPECT_EXIT(
        {
            NANDSetCommitHook(DieAtTheStage);
            WriteWhole("save.dat", NEW_CONTENT);
            _exit(0);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_TRUE(ReadWhole("save.dat") == Expected());
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);  // the next start of the program
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_TRUE(ReadWhole("save.dat") == Expected());
    EXPECT_EQ(WriteWhole("save.dat", NEW_CONTENT), NAND_RESULT_OK);
    EXPECT_TRUE(ReadWhole("save.dat") == NEW_CONTENT) << "the storage writes again";
}

// RENAMED is the only stage at which the new content must already be in place.
INSTANTIATE_TEST_SUITE_P(EveryStage, NandInterruptedWrite,
                         testing::Values(NAND_COMMIT_PARTIAL_CREATED, NAND_COMMIT_HALF_WRITTEN,
                                         NAND_COMMIT_WRITTEN, NAND_COMMIT_FLUSHED, NAND_COMMIT_RENAMED));

using NandWriteBack = NandStorage;

// An RW open followed by a close with no write must not start a commit: the hook would fail at the
// first stage, yet the close answers OK.
TEST_F(NandWriteBack, AFileOpenedButNotWrittenIsLeftAlone) {
    ASSERT_EQ(WriteWhole("save.dat", OLD_CONTENT), NAND_RESULT_OK);
    NANDSetCommitHook(FailAtTheStage);
    stopAt = NAND_COMMIT_PARTIAL_CREATED;
    NANDFileInfo info;
    ASSERT_EQ(NANDOpen("save.dat", &info, NAND_ACCESS_RW), NAND_RESULT_OK);
    EXPECT_EQ(NANDClose(&info), NAND_RESULT_OK);
}

// Partial files are removed outside the home folder as well, here under title, while ordinary
// files are kept.
TEST_F(NandWriteBack, InitKeepsFilesAndRemovesOnlyPartialOnes) {
    TempFolder::WriteFile(HomeFile("a.dat"), "a");
    TempFolder::WriteFile(HomeFile(".a.dat.partial"), "half");
    TempFolder::WriteFile(root / "title" / ".other.partial", "half");
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
    EXPECT_EQ(TempFolder::ReadFile(HomeFile("a.dat")), "a");
    EXPECT_FALSE(std::filesystem::exists(HomeFile(".a.dat.partial")));
    EXPECT_FALSE(std::filesystem::exists(root / "title" / ".other.partial"));
}

}  // namespace
