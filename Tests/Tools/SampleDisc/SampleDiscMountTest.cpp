#include "Library/File/DataFileSystem.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/File/StdFile.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The game reads the sample disc as it reads its own: the probe file answers the drive
// check and the common archive mounts, in every mode, with its texts readable.
class SampleDiscMountTest : public testing::TestWithParam<DataFileSystem::OpenMode> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
        FileSystem::Instance()->Init();
    }
    void TearDown() override {
        DataFileSystem::Instance()->Close(SampleDiscBuilder::COMMON_ARCHIVE, false);
    }

    FileTestDisc disc;
};

TEST_P(SampleDiscMountTest, MountsTheCommonArchiveAndReadsItsText) {
    ASSERT_TRUE(DataFileSystem::Instance()->Open(SampleDiscBuilder::COMMON_ARCHIVE, GetParam(),
                                                 DataFileSystem::MH_DEFAULT));
    File* const about = FileSystem::Instance()->OpenRead("common/about.txt", FileSystem::OPEN_STANDARD);
    ASSERT_NE(about, nullptr);
    char line[128];
    EXPECT_NE(std::string(about->GetString(line, sizeof(line))), "");
    FileSystem::Instance()->Close(about);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, SampleDiscMountTest,
                         testing::Values(DataFileSystem::OM_LEAVE, DataFileSystem::OM_SYNC,
                                         DataFileSystem::OM_ASYNC));

TEST(SampleDiscProbe, TheProbeFileAnswersTheDriveCheck) {
    FileTestDisc disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
    // A forced probe reads the file and so answers false; without one the drive is fine.
    EXPECT_FALSE(StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, true));
    EXPECT_TRUE(StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, false));
}

}  // namespace
