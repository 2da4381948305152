#include "NandTestStorage.h"

#include "Library/File/NandFileSystem.h"

#include <filesystem>

namespace {

class NandBannerPresence : public NandTestStorage {
protected:
    void SetUp() override {
        NandTestStorage::SetUp();
        storage->Init();
    }
    void TearDown() override {
        storage->Exit();
        NandTestStorage::TearDown();
    }

    NandFileSystem* const storage = NandFileSystem::Instance();
};

// Only a banner that certainly is not there counts as missing: a save-game screen would
// otherwise offer to write over something it could not read.
TEST_F(NandBannerPresence, OnlyAMissingFileIsNoBanner) {
    EXPECT_FALSE(storage->HasBanner());
    EXPECT_EQ(storage->GetLastResult(), NAND_RESULT_NOEXISTS);
    // A directory in the banner's place cannot be opened as a file, but something is there.
    std::filesystem::create_directories(HomeFile("banner.bin"));
    EXPECT_TRUE(storage->HasBanner());
    EXPECT_EQ(storage->GetLastResult(), NAND_RESULT_INVALID);
}

}  // namespace
