/*
 * Reads GR2 files through Gr2FileSystemReader from a temporary folder set as the DVD root,
 * checking open state, length, full parsing and short reads at the file's end.
 */
#include "Console/dvd/DVD.h"
#include "Library/Gr2Reader/Gr2FileSystemReader.h"
#include "Tests/Library/Gr2Reader/Gr2TestFiles.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Gr2TestFiles;

namespace {

// A disc folder for one test; the drive reads from nowhere again afterwards.
class Gr2Disc {
public:
    Gr2Disc() { DVDSetRoot(folder.Path().c_str()); }
    // Resetting the root on destruction keeps later tests from reading a deleted folder; copying
    // is deleted because a copy would reset it twice.
    ~Gr2Disc() { DVDSetRoot(nullptr); }
    Gr2Disc(const Gr2Disc&) = delete;
    Gr2Disc& operator=(const Gr2Disc&) = delete;

    void Write(const char* path, const Bytes& bytes) const {
        const std::filesystem::path file = folder.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    TempFolder folder;
};

TEST(Gr2FileSystemReader, ReadsAModelFileFromTheDisc) {
    Gr2Disc disc;
    const Bytes bytes = Write(SampleTree());
    disc.Write("common/Models/strip.gr2", bytes);
    Gr2FileSystemReader reader("common/Models/strip.gr2");
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.Length(), bytes.size());
    std::unique_ptr<Gr2File> file = Gr2Reader::ReadEntireFileFromReader(reader);
    ASSERT_NE(file, nullptr);
    Gr2FileInfo* info = Gr2Reader::GetFileInfo(*file);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->FromFileName, "strip.max");
    std::uint8_t tail[8];
    // A read of 8 bytes starting 4 before the end returns the 4 that exist, and a read at the end
    // returns 0.
    EXPECT_EQ(reader.ReadAtMost(static_cast<u32>(bytes.size()) - 4, 8, tail), 4u);
    EXPECT_EQ(reader.ReadAtMost(static_cast<u32>(bytes.size()), 8, tail), 0u);
}

TEST(Gr2FileSystemReader, MissingFileReadsNothing) {
    Gr2Disc disc;
    Gr2FileSystemReader reader("common/Models/none.gr2");
    EXPECT_FALSE(reader.IsOpen());
    // A missing file reads as closed and empty, and parsing it gives null.
    EXPECT_EQ(reader.Length(), 0u);
    EXPECT_EQ(Gr2Reader::ReadEntireFileFromReader(reader), nullptr);
}

}  // namespace
