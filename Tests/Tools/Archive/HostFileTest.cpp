/*
 * Checks HostFile's helpers for making a file's parent folders and for writing and reading whole
 * files. It includes the reason given when a plain file stands where a folder is needed.
 */
#include "Tools/Archive/HostFile.h"

#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(HostFile, MakeParentCreatesTheMissingFolders) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "a" / "b" / "c.bin";
    std::string error;
    ASSERT_TRUE(HostFile::MakeParent(file, error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "a" / "b"));
    // MakeParent makes only the folders and leaves the file itself for WriteAll.
    EXPECT_FALSE(std::filesystem::exists(file));
    // Folders already there are no failure.
    EXPECT_TRUE(HostFile::MakeParent(file, error)) << error;

    const std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(HostFile::WriteAll(file, bytes, error)) << error;
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(HostFile::ReadAll(file, read, error)) << error;
    EXPECT_EQ(read, bytes);
}

TEST(HostFile, MakeParentFailsWithAReasonWhereAFileStandsInTheWay) {
    TempFolder folder;
    TempFolder::WriteFile(folder.Path() / "plain", "not a folder");
    std::string error;
    EXPECT_FALSE(HostFile::MakeParent(folder.Path() / "plain" / "inner" / "x.bin", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST(HostFile, WriteTextMakesTheFoldersAndKeepsTheTextAsItStands) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "x" / "y" / "notes.txt";
    // The explicit length of 32 keeps the zero byte and the text after it, and the CRLF checks
    // that no line endings are converted.
    const std::string text("line one\r\nline two\n\0after a zero", 32);
    std::string error;
    ASSERT_TRUE(HostFile::WriteText(file, text, error)) << error;
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(HostFile::ReadAll(file, read, error)) << error;
    EXPECT_EQ(std::string(read.begin(), read.end()), text);

    // A path under an existing file makes the folder step fail, so WriteText reports the same
    // reason MakeParent does.
    EXPECT_FALSE(HostFile::WriteText(file / "under-a-file.txt", text, error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
