/*
 * Checks NandFile against the simulated storage of NandTestStorage: which open modes allow reading
 * and writing, and how seeks and failures set the position and the last result. It also checks
 * that closing writes the file and which results bring up the fatal error screen. MakeFile creates
 * and writes a file through NandFile for each test that needs one. The death tests run in child
 * processes whose draw hook exits with 10 plus the error type, so the exit code tells which screen
 * was held.
 */
#include "NandTestStorage.h"

#include "Console/os/OSFatal.h"
#include "Library/File/NandFile.h"
#include "Library/Platform/ResetRequests.h"

#include <cstring>

namespace {

using NandFileTest = NandTestStorage;

// Writes text into a new file of the home directory.
void MakeFile(const char* name, const std::string& text) {
    // The file is created and then opened with "w", and the NandFile is closed by its destructor
    // when MakeFile returns. An ASSERT failure here ends only this helper, not the calling test.
    NANDCreate(name, NAND_PERM_OWNER_READ | NAND_PERM_OWNER_WRITE, 0);
    NandFile file;
    ASSERT_TRUE(file.Open(name, "w"));
    ASSERT_EQ(file.Write(text.data(), static_cast<unsigned int>(text.size())), text.size());
}

struct ModeCase {
    const char* mode;
    bool opens;
    bool reads;
    bool writes;
};

class NandFileModes : public NandTestStorage, public testing::WithParamInterface<ModeCase> {};

TEST_P(NandFileModes, TheModeChoosesTheAccess) {
    MakeFile("save.dat", "abc");
    // A failure the storage would answer shows whether it was asked at all.
    NandFile file;
    const ModeCase& mode = GetParam();
    ASSERT_EQ(file.Open("save.dat", mode.mode), mode.opens);
    EXPECT_EQ(file.IsValid(), mode.opens);
    if (!mode.opens) {
        EXPECT_EQ(file.GetLastResult(), NAND_RESULT_OK) << "the storage was not asked";
        return;
    }
    // Write-only modes read 0 bytes with NAND_RESULT_ACCESS, and read-only modes refuse writes the
    // same way.
    char buffer[3];
    EXPECT_EQ(file.Read(buffer, 3), mode.reads ? 3u : 0u);
    EXPECT_EQ(file.GetLastResult(), mode.reads ? NAND_RESULT_OK : NAND_RESULT_ACCESS);
    // Back to the start so every mode writes at the same place.
    file.Seek(0, File::SEEK_ORIGIN_START);
    EXPECT_EQ(file.Write("xyz", 3), mode.writes ? 3u : 0u);
    EXPECT_EQ(file.GetLastResult(), mode.writes ? NAND_RESULT_OK : NAND_RESULT_ACCESS);
}

INSTANTIATE_TEST_SUITE_P(Modes, NandFileModes,
                         testing::Values(ModeCase{"r", true, true, false}, ModeCase{"rb", true, true, false},
                                         ModeCase{"w", true, false, true}, ModeCase{"wb", true, false, true},
                                         ModeCase{"rw", true, true, true}, ModeCase{"r+w", true, true, true},
                                         ModeCase{"a", false, false, false}, ModeCase{"", false, false, false}));

TEST_F(NandFileTest, AnEmptyNameFailsWithoutAskingTheStorage) {
    // Any call that reaches the storage now answers NAND_RESULT_ACCESS, so an OK result shows the
    // empty name and mode "a" were turned away before it.
    NANDSimulateResult(NAND_RESULT_ACCESS);
    NandFile file;
    EXPECT_FALSE(file.Open("", "r"));
    EXPECT_FALSE(file.Open("save.dat", "a"));
    EXPECT_EQ(file.GetLastResult(), NAND_RESULT_OK);
    EXPECT_FALSE(file.Open("save.dat", "r"));
    EXPECT_EQ(file.GetLastResult(), NAND_RESULT_ACCESS);
}

TEST_F(NandFileTest, AMissingFileAnswersNoSuchFile) {
    NandFile file;
    EXPECT_FALSE(file.Open("none.dat", "r"));
    EXPECT_FALSE(file.IsValid());
    EXPECT_EQ(file.GetLastResult(), NAND_RESULT_NOEXISTS);
}

TEST_F(NandFileTest, SeekTellLengthAndEofFollowThePosition) {
    MakeFile("save.dat", "0123456789");
    NandFile file;
    ASSERT_TRUE(file.Open("save.dat", "r"));
    EXPECT_EQ(file.Length(), 10u);
    file.Seek(4, File::SEEK_ORIGIN_START);
    EXPECT_EQ(file.Tell(), 4u);
    file.Seek(2, File::SEEK_ORIGIN_CURRENT);
    EXPECT_EQ(file.Tell(), 6u);
    // From 6, origin 7 moves 1 forward, to 7.
    file.Seek(1, 7);  // any other origin counts from the current position
    EXPECT_EQ(file.Tell(), 7u);
    file.Seek(static_cast<unsigned int>(-3), File::SEEK_ORIGIN_END);
    EXPECT_EQ(file.Tell(), 7u);
    EXPECT_FALSE(file.Eof());
    char rest[8];
    EXPECT_EQ(file.Read(rest, 8), 3u);
    EXPECT_EQ(std::string(rest, 3), "789");
    EXPECT_TRUE(file.Eof());
    // 10 + 5 lies past the end, so the seek is refused with NAND_RESULT_INVALID and the position
    // stays at 10, where the read left it.
    file.Seek(5, File::SEEK_ORIGIN_END);
    EXPECT_EQ(file.GetLastResult(), NAND_RESULT_INVALID);
    EXPECT_EQ(file.Tell(), 10u);
}

TEST_F(NandFileTest, AFailingReadAnswersNothingAndKeepsTheError) {
    MakeFile("save.dat", "abc");
    NandFile file;
    ASSERT_TRUE(file.Open("save.dat", "r"));
    // The simulated failure hits the next read. Once it is reset, a 3-byte read still succeeds, so
    // the failed read did not move the position.
    NANDSimulateResult(NAND_RESULT_ECC_CRIT);
    char buffer[3];
    EXPECT_EQ(file.Read(buffer, 3), 0u);
    EXPECT_EQ(file.GetLastResult(), NAND_RESULT_ECC_CRIT);
    NANDSimulateResult(NAND_RESULT_OK);
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_EQ(file.GetLastResult(), NAND_RESULT_OK);
}

TEST_F(NandFileTest, TheDestructorClosesAndSoWritesTheFile) {
    MakeFile("save.dat", "written");
    // MakeFile's file was closed when it went out of scope, so the host already holds the text.
    EXPECT_EQ(TempFolder::ReadFile(HomeFile("save.dat")), "written");
    {
        NandFile file;
        ASSERT_TRUE(file.Open("save.dat", "rw"));
        // Overwrites the first byte; the destructor at the block's end then runs on an already
        // closed file.
        file.Write("W", 1);
        ASSERT_TRUE(file.Close());
        EXPECT_FALSE(file.IsValid());
    }
    EXPECT_EQ(TempFolder::ReadFile(HomeFile("save.dat")), "Written");
}

TEST_F(NandFileTest, OrdinaryResultsReturnAtOnce) {
    const u32 before = FatalErrorScreen::Instance()->GetRenderCount();
    // None of these results brings up the error screen, so the render count is unchanged.
    for (const long result : {0L, -1L, -6L, -12L, -128L}) {
        NandFile::CheckResult(result);
    }
    EXPECT_EQ(FatalErrorScreen::Instance()->GetRenderCount(), before);
}

struct HeldError {
    s32 result;
    FatalErrorScreen::ErrorType type;
};

class NandFileHeldError : public NandTestStorage, public testing::WithParamInterface<HeldError> {};

// A damaged or failing storage holds the error screen of its kind for good, whichever call met
// it.
TEST_P(NandFileHeldError, HoldsTheErrorScreenForGood) {
    MakeFile("save.dat", "abc");
    const int code = 10 + GetParam().type;
    // The failure is met first by a read on an open file, then below by Open itself; _exit(0) is
    // reached only if the call returned.
    EXPECT_EXIT(
        {
            FatalErrorScreen::Instance()->SetDrawHook(ExitAfterSomeRenders);
            NandFile file;
            file.Open("save.dat", "r");
            NANDSimulateResult(GetParam().result);
            char buffer[3];
            file.Read(buffer, 3);
            _exit(0);
        },
        testing::ExitedWithCode(code), "");
    EXPECT_EXIT(
        {
            FatalErrorScreen::Instance()->SetDrawHook(ExitAfterSomeRenders);
            NANDSimulateResult(GetParam().result);
            NandFile file;
            file.Open("save.dat", "r");
            _exit(0);
        },
        testing::ExitedWithCode(code), "");
}

// The host's quit is the power button held down: it ends the held screen at once, with the
// power-off's exit code; a reset press leaves it held.
TEST_P(NandFileHeldError, OnlyThePowerButtonEndsTheHeldScreen) {
    MakeFile("save.dat", "abc");
    const struct {
        void (*press)();
        int code;
    } cases[] = {{PowerCallback, OS_EXIT_SHUTDOWN}, {ResetCallback, 10 + GetParam().type}};
    for (const auto& c : cases) {
        // press is static so that the captureless hook lambda below can call it.
        static void (*press)();
        press = c.press;
        EXPECT_EXIT(
            {
                FatalErrorScreen::Instance()->SetDrawHook([](FatalErrorScreen::ErrorType type) {
                    // From the second render on, each render presses the chosen button before
                    // ExitAfterSomeRenders runs.
                    if (RendersInThisTest() >= 2) {
                        press();
                    }
                    ExitAfterSomeRenders(type);
                });
                NANDSimulateResult(GetParam().result);
                NandFile file;
                file.Open("save.dat", "r");
                _exit(1);
            },
            testing::ExitedWithCode(c.code), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NandFileHeldError,
                         testing::Values(HeldError{NAND_RESULT_CORRUPT, FatalErrorScreen::ERROR_NAND_CORRUPT},
                                         HeldError{NAND_RESULT_UNKNOWN, FatalErrorScreen::ERROR_NAND_UNKNOWN}),
                         [](const testing::TestParamInfo<HeldError>& info) {
                             // Names the instances Corrupt and Unknown instead of by index.
                             return info.param.result == NAND_RESULT_CORRUPT ? "Corrupt" : "Unknown";
                         });

}  // namespace
