/*
 * Tests the NAND file calls against a host folder set up by the NandStorage fixture. They cover
 * create, open, read, write, seek, delete, directories, confinement of paths to the storage, the
 * free-space check and simulated results. Writes through an open file stay off the disk until
 * NANDClose. WriteWhole replaces a file's content, while an RW open writes in place. Each test
 * reaches the host files through HomeFile and root and compares them with what the calls answer.
 */
#include "NandTestStorage.h"

#include <cstring>

namespace {

constexpr u8 OWNER_RW = NAND_PERM_OWNER_READ | NAND_PERM_OWNER_WRITE;

using NandFiles = NandStorage;

TEST_F(NandFiles, CreateMakesAnEmptyFileAndRefusesAnExistingName) {
    // A second create with the same name, a missing parent directory and the permission value 0x40
    // each give their own error.
    EXPECT_EQ(NANDCreate("save.dat", OWNER_RW, 0), NAND_RESULT_OK);
    EXPECT_TRUE(std::filesystem::is_regular_file(HomeFile("save.dat")));
    EXPECT_EQ(std::filesystem::file_size(HomeFile("save.dat")), 0u);
    EXPECT_EQ(NANDCreate("save.dat", OWNER_RW, 0), NAND_RESULT_EXISTS);
    EXPECT_EQ(NANDCreate("missing/save.dat", OWNER_RW, 0), NAND_RESULT_NOEXISTS);
    EXPECT_EQ(NANDCreate("bad.dat", 0x40, 0), NAND_RESULT_INVALID);
}

TEST_F(NandFiles, OpenAnswersNoSuchFileAndKeepsThePositionAtTheStart) {
    NANDFileInfo info;
    EXPECT_EQ(NANDOpen("none.dat", &info, NAND_ACCESS_READ), NAND_RESULT_NOEXISTS);
    ASSERT_EQ(WriteWhole("save.dat", "0123456789"), NAND_RESULT_OK);
    ASSERT_EQ(NANDOpen("save.dat", &info, NAND_ACCESS_READ), NAND_RESULT_OK);
    u32 position = 99;
    u32 length = 0;
    EXPECT_EQ(NANDTell(&info, &position), NAND_RESULT_OK);
    EXPECT_EQ(NANDGetLength(&info, &length), NAND_RESULT_OK);
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(length, 10u);
    EXPECT_EQ(NANDClose(&info), NAND_RESULT_OK);
    // A second close of the same info is refused as invalid.
    EXPECT_EQ(NANDClose(&info), NAND_RESULT_INVALID);
}

TEST_F(NandFiles, ReadAndWriteMoveThePositionAndWritesReachTheFileOnClose) {
    ASSERT_EQ(WriteWhole("save.dat", "abcdef"), NAND_RESULT_OK);
    NANDFileInfo info;
    ASSERT_EQ(NANDOpen("save.dat", &info, NAND_ACCESS_RW), NAND_RESULT_OK);
    char two[2];
    // Worked sequence: the read leaves the position at 2, "XYZ" turns "abcdef" into "abXYZf" at
    // position 5, and "1234" runs past the end, giving "abXYZ1234" with length 9.
    EXPECT_EQ(NANDRead(&info, two, 2), 2);
    EXPECT_EQ(std::string(two, 2), "ab");
    EXPECT_EQ(NANDWrite(&info, "XYZ", 3), 3);  // over "cde"
    EXPECT_EQ(NANDWrite(&info, "1234", 4), 4);  // over "f" and beyond
    u32 length = 0;
    NANDGetLength(&info, &length);
    EXPECT_EQ(length, 9u);
    EXPECT_EQ(TempFolder::ReadFile(HomeFile("save.dat")), "abcdef") << "nothing reaches the disk before the close";
    EXPECT_EQ(NANDClose(&info), NAND_RESULT_OK);
    EXPECT_EQ(ReadWhole("save.dat"), "abXYZ1234");
}

TEST_F(NandFiles, ReadStopsAtTheEnd) {
    ASSERT_EQ(WriteWhole("save.dat", "abc"), NAND_RESULT_OK);
    NANDFileInfo info;
    ASSERT_EQ(NANDOpen("save.dat", &info, NAND_ACCESS_READ), NAND_RESULT_OK);
    char buffer[8];
    // Asking for 8 bytes of a 3-byte file gives 3. The next read, at the end, gives 0 rather than
    // an error.
    EXPECT_EQ(NANDRead(&info, buffer, 8), 3);
    EXPECT_EQ(NANDRead(&info, buffer, 8), 0);
    NANDClose(&info);
}

TEST_F(NandFiles, AccessModesAreKept) {
    ASSERT_EQ(WriteWhole("save.dat", "abc"), NAND_RESULT_OK);
    NANDFileInfo reader;
    NANDFileInfo writer;
    ASSERT_EQ(NANDOpen("save.dat", &reader, NAND_ACCESS_READ), NAND_RESULT_OK);
    ASSERT_EQ(NANDOpen("save.dat", &writer, NAND_ACCESS_WRITE), NAND_RESULT_OK);
    char buffer[3];
    // On the wrong access, read and write return the error in place of a count, and an access mode
    // of 0 is refused when opening.
    EXPECT_EQ(NANDWrite(&reader, "x", 1), NAND_RESULT_ACCESS);
    EXPECT_EQ(NANDRead(&writer, buffer, 3), NAND_RESULT_ACCESS);
    EXPECT_EQ(NANDOpen("save.dat", &reader, 0), NAND_RESULT_INVALID);
    NANDClose(&reader);
    NANDClose(&writer);
    EXPECT_EQ(ReadWhole("save.dat"), "abc");
}

TEST_F(NandFiles, AWriteOnlyOpenWritesTheFileAnewAndAReadWriteOneInPlace) {
    ASSERT_EQ(WriteWhole("save.dat", "0123456789"), NAND_RESULT_OK);
    // Writing whole replaces all 10 bytes with 3, giving "abc" and not "abc3456789". The RW write
    // of one byte then keeps the rest, giving "xbc".
    ASSERT_EQ(WriteWhole("save.dat", "abc"), NAND_RESULT_OK);
    EXPECT_EQ(ReadWhole("save.dat"), "abc");
    NANDFileInfo info;
    ASSERT_EQ(NANDOpen("save.dat", &info, NAND_ACCESS_RW), NAND_RESULT_OK);
    ASSERT_EQ(NANDWrite(&info, "x", 1), 1);
    ASSERT_EQ(NANDClose(&info), NAND_RESULT_OK);
    EXPECT_EQ(ReadWhole("save.dat"), "xbc");
}

struct SeekCase {
    const char* name;
    s32 offset;
    s32 origin;
    s32 answer;  // the new position, or the error
};

class NandSeek : public NandStorage, public testing::WithParamInterface<SeekCase> {};

TEST_P(NandSeek, AnswersTheNewPositionOrRefuses) {
    ASSERT_EQ(WriteWhole("save.dat", "0123456789"), NAND_RESULT_OK);
    NANDFileInfo info;
    ASSERT_EQ(NANDOpen("save.dat", &info, NAND_ACCESS_READ), NAND_RESULT_OK);
    // Every case starts from position 4.
    ASSERT_EQ(NANDSeek(&info, 4, NAND_SEEK_SET), 4);
    EXPECT_EQ(NANDSeek(&info, GetParam().offset, GetParam().origin), GetParam().answer);
    u32 position = 0;
    NANDTell(&info, &position);
    EXPECT_EQ(position, GetParam().answer >= 0 ? static_cast<u32>(GetParam().answer) : 4u)
        << "a refused seek leaves the position";
    NANDClose(&info);
}

// Worked from 4 in a 10-byte file: 4 + 3 = 7, 4 - 4 = 0, 10 - 2 = 8 and 10 + 0 = 10 are allowed. 4
// - 5 = -1 and 10 + 1 = 11 are refused, and origin 3 is none of the three.
INSTANTIATE_TEST_SUITE_P(
    Origins, NandSeek,
    testing::Values(SeekCase{"FromStart", 7, NAND_SEEK_SET, 7}, SeekCase{"FromCurrent", 3, NAND_SEEK_CUR, 7},
                    SeekCase{"BackFromCurrent", -4, NAND_SEEK_CUR, 0}, SeekCase{"FromEnd", -2, NAND_SEEK_END, 8},
                    SeekCase{"ToTheEnd", 0, NAND_SEEK_END, 10},
                    SeekCase{"BeforeTheStart", -5, NAND_SEEK_CUR, NAND_RESULT_INVALID},
                    SeekCase{"PastTheEnd", 1, NAND_SEEK_END, NAND_RESULT_INVALID},
                    SeekCase{"UnknownOrigin", 0, 3, NAND_RESULT_INVALID}),
    [](const testing::TestParamInfo<SeekCase>& info) { return info.param.name; });

TEST_F(NandFiles, DeleteRemovesFilesAndDirectoriesWithTheirContent) {
    ASSERT_EQ(WriteWhole("save.dat", "x"), NAND_RESULT_OK);
    ASSERT_EQ(NANDCreateDir("sub", OWNER_RW, 0), NAND_RESULT_OK);
    ASSERT_EQ(WriteWhole("sub/inner.dat", "y"), NAND_RESULT_OK);
    EXPECT_EQ(NANDDelete("save.dat"), NAND_RESULT_OK);
    // Deleting a directory removes it together with the file in it. Deleting the root is refused
    // with ACCESS, not with NOEXISTS or INVALID.
    EXPECT_EQ(NANDDelete("sub"), NAND_RESULT_OK);
    EXPECT_FALSE(std::filesystem::exists(HomeFile("save.dat")));
    EXPECT_FALSE(std::filesystem::exists(HomeFile("sub")));
    EXPECT_EQ(NANDDelete("save.dat"), NAND_RESULT_NOEXISTS);
    EXPECT_EQ(NANDDelete("/"), NAND_RESULT_ACCESS);
}

TEST_F(NandFiles, TheHomeDirectoryIsFixedAndCurrentAfterInit) {
    char home[NAND_MAX_PATH];
    char current[NAND_MAX_PATH];
    EXPECT_EQ(NANDGetHomeDir(home), NAND_RESULT_OK);
    EXPECT_EQ(NANDGetCurrentDir(current), NAND_RESULT_OK);
    EXPECT_STREQ(home, NAND_HOME_DIR);
    // After init the current directory is the home directory.
    EXPECT_STREQ(current, NAND_HOME_DIR);
}

// A run that stores nothing leaves nothing on the host.
TEST_F(NandFiles, TheFolderIsMadeByTheFirstCallThatStores) {
    NANDFileInfo info;
    u32 answer = 99;
    // Open, Check and Delete are called on an empty storage and create nothing, so the root folder
    // still does not exist. Create is the first call that makes it.
    EXPECT_EQ(NANDOpen("save.dat", &info, NAND_ACCESS_READ), NAND_RESULT_NOEXISTS);
    EXPECT_EQ(NANDCheck(1, 1, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer, 0u);
    EXPECT_EQ(NANDDelete("save.dat"), NAND_RESULT_NOEXISTS);
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_EQ(NANDCreate("save.dat", OWNER_RW, 0), NAND_RESULT_OK);
    EXPECT_TRUE(std::filesystem::is_regular_file(HomeFile("save.dat")));
}

TEST_F(NandFiles, ARootThatIsNoFolderIsRefused) {
    TempFolder::WriteFile(folder.Path() / "plain", "x");
    // A root that is a plain file is refused. After that, init and every later call answer
    // FATAL_ERROR.
    EXPECT_FALSE(NANDSetRoot((folder.Path() / "plain").c_str()));
    EXPECT_EQ(NANDInit(), NAND_RESULT_FATAL_ERROR);
    EXPECT_EQ(NANDCreate("save.dat", OWNER_RW, 0), NAND_RESULT_FATAL_ERROR);
}

TEST_F(NandFiles, ChangeDirMovesTheBaseOfRelativePaths) {
    ASSERT_EQ(NANDCreateDir("sub", OWNER_RW, 0), NAND_RESULT_OK);
    ASSERT_EQ(NANDChangeDir("sub"), NAND_RESULT_OK);
    char current[NAND_MAX_PATH];
    NANDGetCurrentDir(current);
    // Relative names now resolve under sub, so inner.dat lands in home/sub. Naming a file rather
    // than a directory is INVALID, while a missing name is NOEXISTS.
    EXPECT_EQ(std::string(current), std::string(NAND_HOME_DIR) + "/sub");
    ASSERT_EQ(WriteWhole("inner.dat", "in sub"), NAND_RESULT_OK);
    EXPECT_EQ(TempFolder::ReadFile(HomeFile("sub/inner.dat")), "in sub");
    EXPECT_EQ(NANDChangeDir("/"), NAND_RESULT_OK);
    NANDGetCurrentDir(current);
    EXPECT_STREQ(current, "/");
    EXPECT_EQ(NANDChangeDir("nowhere"), NAND_RESULT_NOEXISTS);
    EXPECT_EQ(NANDChangeDir((std::string(NAND_HOME_DIR) + "/sub/inner.dat").c_str()), NAND_RESULT_INVALID);
    NANDGetCurrentDir(current);
    EXPECT_STREQ(current, "/") << "a refused change keeps the directory";
}

struct RefusedPath {
    const char* name;
    const char* path;
    s32 answer;
};

class NandConfinement : public NandStorage, public testing::WithParamInterface<RefusedPath> {};

// No path reaches outside the storage folder, however it is written.
TEST_P(NandConfinement, RefusesPathsThatCouldLeaveTheStorage) {
    std::filesystem::create_directories(HomeFile(""));
    // The link inside the home folder points at the test folder's outside directory, whose
    // secret.bin must be unchanged at the end.
    std::filesystem::create_directory_symlink(folder.Path() / "outside", HomeFile("link"));
    NANDFileInfo info;
    // Open, create, delete and change-dir must each give the same answer for the path.
    EXPECT_EQ(NANDOpen(GetParam().path, &info, NAND_ACCESS_READ), GetParam().answer);
    EXPECT_EQ(NANDCreate(GetParam().path, OWNER_RW, 0), GetParam().answer);
    EXPECT_EQ(NANDDelete(GetParam().path), GetParam().answer);
    EXPECT_EQ(NANDChangeDir(GetParam().path), GetParam().answer);
    EXPECT_EQ(TempFolder::ReadFile(folder.Path() / "outside" / "secret.bin"), "secret");
}

// A ".." anywhere, a leading "." and a name starting with a dot (the form partial files take) are
// INVALID. A link, whether passed through or named itself, is ACCESS. The over-long path is
// INVALID.
INSTANTIATE_TEST_SUITE_P(
    Paths, NandConfinement,
    testing::Values(RefusedPath{"ParentName", "../../../../../outside/secret.bin", NAND_RESULT_INVALID},
                    RefusedPath{"ParentInside", "/title/../outside", NAND_RESULT_INVALID},
                    RefusedPath{"Dot", "./secret.bin", NAND_RESULT_INVALID},
                    RefusedPath{"HiddenName", ".save.dat.partial", NAND_RESULT_INVALID},
                    RefusedPath{"ThroughALink", "link/secret.bin", NAND_RESULT_ACCESS},
                    RefusedPath{"TheLinkItself", "link", NAND_RESULT_ACCESS},
                    RefusedPath{"TooLong", "/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                                NAND_RESULT_INVALID}),
    [](const testing::TestParamInfo<RefusedPath>& info) { return info.param.name; });

// A path that names a place on the host is read inside the storage all the same. The test's
// temporary folder may lie too deep for a storage path, so the host-like path is a fixed one:
// whether or not the host has a file there, only the storage's copy may be read.
TEST_F(NandFiles, AHostPathNamesAPlaceInsideTheStorage) {
    const std::string hostLike = "/tmp/outside/secret.bin";
    // Keeping the path under the length limit means any refusal could not come from its length.
    // The read must find the copy under root, not the host's.
    ASSERT_LT(hostLike.size(), NAND_MAX_PATH);
    TempFolder::WriteFile(root / hostLike.substr(1), "inside");
    EXPECT_EQ(ReadWhole(hostLike.c_str()), "inside");
}

TEST_F(NandFiles, CheckAnswersWhatARequestWouldExceed) {
    u32 answer = 99;
    EXPECT_EQ(NANDCheck(1, 1, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer, 0u);
    // These checks mask off the system bits, so they hold whatever the system's own space is. One
    // block or inode over the home limit sets only the matching home bit.
    EXPECT_EQ(NANDCheck(NAND_HOME_BLOCKS + 1, 1, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer & (NAND_CHECK_HOME_INSSPACE | NAND_CHECK_HOME_INSINODE), NAND_CHECK_HOME_INSSPACE);
    EXPECT_EQ(NANDCheck(1, NAND_HOME_INODES + 1, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer & (NAND_CHECK_HOME_INSSPACE | NAND_CHECK_HOME_INSINODE), NAND_CHECK_HOME_INSINODE);
}

TEST_F(NandFiles, CheckCountsWhatTheHomeDirectoryHolds) {
    // Two blocks and one inode taken: a request for all but one block no longer fits.
    ASSERT_EQ(WriteWhole("save.dat", std::string(NAND_BLOCK_SIZE + 1, 'x')), NAND_RESULT_OK);
    u32 answer = 0;
    // The file of NAND_BLOCK_SIZE + 1 bytes takes two blocks and one inode. A request for
    // HOME_BLOCKS - 2 blocks and HOME_INODES - 1 inodes fits exactly, while one more block, or all
    // inodes, does not.
    EXPECT_EQ(NANDCheck(NAND_HOME_BLOCKS - 2, NAND_HOME_INODES - 1, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer & NAND_CHECK_HOME_INSSPACE, 0u);
    EXPECT_EQ(NANDCheck(NAND_HOME_BLOCKS - 1, 1, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer & NAND_CHECK_HOME_INSSPACE, NAND_CHECK_HOME_INSSPACE);
    EXPECT_EQ(NANDCheck(1, NAND_HOME_INODES, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer & NAND_CHECK_HOME_INSINODE, NAND_CHECK_HOME_INSINODE);
}

TEST_F(NandFiles, ASimulatedFullStorageFailsTheCheck) {
    // With 3 free blocks and 2 free inodes, 3 and 2 fit exactly. A request for 4 and 3 sets both
    // the home bits and the system bits.
    NANDSimulateFreeSpace(3, 2);
    u32 answer = 0;
    EXPECT_EQ(NANDCheck(3, 2, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer, 0u);
    EXPECT_EQ(NANDCheck(4, 3, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer, NAND_CHECK_HOME_INSSPACE | NAND_CHECK_HOME_INSINODE | NAND_CHECK_SYS_INSSPACE |
                          NAND_CHECK_SYS_INSINODE);
}

TEST_F(NandFiles, ASimulatedFullSystemFailsOnlyTheSystemsBits) {
    NANDSimulateSystemFreeSpace(3, 2);
    u32 answer = 0;
    EXPECT_EQ(NANDCheck(4, 3, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer, NAND_CHECK_SYS_INSSPACE | NAND_CHECK_SYS_INSINODE);
    // Passing -1 for both lifts the simulated system limit, so the same request fits again.
    NANDSimulateSystemFreeSpace(-1, -1);
    EXPECT_EQ(NANDCheck(4, 3, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer, 0u);
}

// The injected results answer every call, which then does nothing.
TEST_F(NandFiles, ASimulatedResultAnswersEveryCallWithoutActing) {
    ASSERT_EQ(WriteWhole("save.dat", "old"), NAND_RESULT_OK);
    NANDFileInfo info;
    ASSERT_EQ(NANDOpen("save.dat", &info, NAND_ACCESS_RW), NAND_RESULT_OK);
    // Each call, including close, answers the injected result and does nothing. The file therefore
    // stays open, and the real close after the loop succeeds.
    for (const s32 result : {NAND_RESULT_CORRUPT, NAND_RESULT_UNKNOWN, NAND_RESULT_ACCESS}) {
        SCOPED_TRACE(result);
        NANDSimulateResult(result);
        char buffer[NAND_MAX_PATH];
        u32 value = 0;
        u32 answer = 0;
        EXPECT_EQ(NANDCreate("new.dat", OWNER_RW, 0), result);
        EXPECT_EQ(NANDRead(&info, buffer, 3), result);
        EXPECT_EQ(NANDWrite(&info, "new", 3), result);
        EXPECT_EQ(NANDSeek(&info, 0, NAND_SEEK_SET), result);
        EXPECT_EQ(NANDTell(&info, &value), result);
        EXPECT_EQ(NANDGetLength(&info, &value), result);
        EXPECT_EQ(NANDCheck(1, 1, &answer), result);
        EXPECT_EQ(NANDDelete("save.dat"), result);
        EXPECT_EQ(NANDChangeDir("/"), result);
        EXPECT_EQ(NANDGetHomeDir(buffer), result);
        EXPECT_EQ(NANDClose(&info), result);
    }
    NANDSimulateResult(NAND_RESULT_OK);
    EXPECT_EQ(NANDClose(&info), NAND_RESULT_OK);
    // None of the simulated calls touched the storage: save.dat still holds "old", and new.dat was
    // never made.
    EXPECT_EQ(ReadWhole("save.dat"), "old");
    EXPECT_FALSE(std::filesystem::exists(HomeFile("new.dat")));
}

}  // namespace
