#include "Console/pad/PadLiveMapping.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A player edits the mapping file by hand: a line that cannot be read must say which file it is
// in, or the player cannot tell which of the copies lying about was read.
TEST(PadLiveMappingTest, ABadLineIsReportedWithTheFileAndItsNumber) {
    const std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / "PadLiveMappingTest-input-mapping.txt";
    {
        std::ofstream file(path);
        file << "A Return\nB no-such-key-at-all\n";
    }
    PadLiveMapping mapping;
    testing::internal::CaptureStderr();
    const bool loaded = mapping.Load(path.c_str());
    const std::string report = testing::internal::GetCapturedStderr();
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded);
    EXPECT_NE(report.find(path.string()), std::string::npos) << report;
    EXPECT_NE(report.find("line 2"), std::string::npos) << report;
}

}  // namespace
