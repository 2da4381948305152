#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include "Tests/Support/TempFolder.h"
#include "Tools/Archive/ArchiveReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(SampleDiscBuilder, WritesTheProbeFileAndTheCommonArchive) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(SampleDiscBuilder().Build(disc.Path(), error)) << error;

    EXPECT_GE(std::filesystem::file_size(disc.Path() / SampleDiscBuilder::PROBE_FILE), 32u);

    ArchiveReader archive;
    ASSERT_TRUE(archive.LoadFile(disc.Path() / SampleDiscBuilder::COMMON_ARCHIVE, error)) << error;
    const auto about = archive.Find("common/about.txt");
    ASSERT_TRUE(about.has_value());
    std::vector<std::uint8_t> text;
    ASSERT_TRUE(archive.ReadEntry(*about, text, error)) << error;
    EXPECT_FALSE(text.empty());
}

TEST(SampleDiscBuilder, BuildsAgainOverAnEarlierDisc) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(SampleDiscBuilder().Build(disc.Path(), error)) << error;
    EXPECT_TRUE(SampleDiscBuilder().Build(disc.Path(), error)) << error;
}

TEST(SampleDiscBuilder, ReportsAFolderThatCannotBeMade) {
    TempFolder disc;
    TempFolder::WriteFile(disc.Path() / "data", "a file where a folder must go");
    std::string error;
    EXPECT_FALSE(SampleDiscBuilder().Build(disc.Path(), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
