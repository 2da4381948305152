/*
 * Drives the NandFileSystem singleton against the simulated storage of NandTestStorage. It covers
 * block counts, banner sizes, directory calls, the free-space check, and building and saving the
 * banner file. The fixture calls Init after the base set-up and Exit before the base tear-down.
 * BuildBanner fills the banner through InitBanner, SetBannerTexture and SetBannerIcons. The save
 * tests then read banner.bin back from the host and check its bytes at fixed offsets.
 */
#include "NandTestStorage.h"

#include "Console/os/ByteOrder.h"
#include "Library/File/NandFile.h"
#include "Library/File/NandFileSystem.h"

#include <filesystem>
#include <vector>

namespace {

class NandFileSystemTest : public NandTestStorage {
protected:
    void SetUp() override {
        NandTestStorage::SetUp();
        storage->Init();
    }
    void TearDown() override {
        storage->Exit();
        NandTestStorage::TearDown();
    }

    // A banner with a picture of 'P' and count icons of 'A', 'B', ...
    void BuildBanner(int count) {
        // The picture and icons are members, not locals, so the pointers passed below stay valid
        // until the fixture ends, past any later SaveBanner.
        picture.assign(NAND_BANNER_TEXTURE_SIZE, 'P');
        icons.clear();
        for (int i = 0; i < count; ++i) {
            icons.emplace_back(NAND_BANNER_ICON_SIZE, static_cast<unsigned char>('A' + i));
        }
        std::vector<const unsigned char*> textures;
        std::vector<NandFileSystem::BannerIconSpeed> speeds;
        for (const auto& icon : icons) {
            textures.push_back(icon.data());
            speeds.push_back(NandFileSystem::BANNER_ICON_SPEED_NORMAL);
        }
        // InitBanner comes first, then the picture and icons; the save tests read the two strings
        // back at offsets 32 and 96.
        storage->InitBanner(NandFileSystem::BANNER_FLAG_NOTCOPY, "Winter Games", "Profile");
        storage->SetBannerTexture(picture.data());
        storage->SetBannerIcons(count, textures.data(), speeds.data());
    }

    std::string BannerOnDisk() const { return TempFolder::ReadFile(HomeFile("banner.bin")); }

    NandFileSystem* const storage = NandFileSystem::Instance();
    std::vector<unsigned char> picture;
    std::vector<std::vector<unsigned char>> icons;
};

TEST_F(NandFileSystemTest, BlocksNeededRoundUpTo16KiB) {
    // Blocks are bytes divided by 16384, rounded up: 16385 bytes need 2, and 0 bytes need 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {16384, 1}, {16385, 2}, {3 * 16384, 3}};
    for (const auto& [bytes, blocks] : cases) {
        EXPECT_EQ(storage->CalcBlocksNeeded(bytes), blocks) << bytes;
    }
}

TEST_F(NandFileSystemTest, BannerSizesFollowTheIconCount) {
    // Each icon adds 4608 bytes: 24736, 29344, 33952.
    EXPECT_EQ(storage->GetBannerSize(0), 24736);
    EXPECT_EQ(storage->GetBannerSize(1), 29344);
    EXPECT_EQ(storage->GetBannerSize(2), 33952);
}

TEST_F(NandFileSystemTest, DirectoryOperationsKeepTheirResults) {
    char path[NAND_MAX_PATH];
    ASSERT_TRUE(storage->GetHomeDirectory(path));
    EXPECT_STREQ(path, NAND_HOME_DIR);
    // A second create of the same name fails and leaves NAND_RESULT_EXISTS as the last result.
    EXPECT_TRUE(storage->CreateFile("save.dat", NandFileSystem::PERMISSION_OWNER_RW, 0));
    EXPECT_FALSE(storage->CreateFile("save.dat", NandFileSystem::PERMISSION_OWNER_RW, 0));
    EXPECT_EQ(storage->GetLastResult(), NAND_RESULT_EXISTS);
    EXPECT_FALSE(storage->ChangeDirectory("nowhere"));
    EXPECT_EQ(storage->GetLastResult(), NAND_RESULT_NOEXISTS);
    EXPECT_TRUE(storage->ChangeDirectory("/title"));
    ASSERT_TRUE(storage->GetCurrentDirectory(path));
    EXPECT_STREQ(path, "/title");
    // Delete is given the full home path while the current directory is /title, and a second
    // delete finds nothing.
    EXPECT_TRUE(storage->Delete((std::string(NAND_HOME_DIR) + "/save.dat").c_str()));
    EXPECT_FALSE(std::filesystem::exists(HomeFile("save.dat")));
    EXPECT_FALSE(storage->Delete((std::string(NAND_HOME_DIR) + "/save.dat").c_str()));
    EXPECT_EQ(storage->GetLastResult(), NAND_RESULT_NOEXISTS);
}

TEST_F(NandFileSystemTest, TheFreeSpaceCheckPassesTheVerdictOn) {
    // answer starts at 99 so that a written 0 shows. The call still answers true when space is
    // short; the shortage shows only in the bits of answer.
    unsigned long answer = 99;
    EXPECT_TRUE(storage->CheckFreeBlocks(2, 1, answer));
    EXPECT_EQ(answer, 0u);
    NANDSimulateFreeSpace(1, 5);
    EXPECT_TRUE(storage->CheckFreeBlocks(2, 1, answer));
    EXPECT_EQ(answer, NAND_CHECK_HOME_INSSPACE | NAND_CHECK_SYS_INSSPACE);
    NANDSimulateFreeSpace(-1, -1);
}

TEST_F(NandFileSystemTest, IconSpeedsFillTwoBitsEachAndEndTheAnimation) {
    BuildBanner(0);
    NANDBanner* const banner = const_cast<NANDBanner*>(storage->GetBanner());
    NANDSetIconSpeeds(banner, 0xFFFF);  // whatever a previous banner left
    const unsigned char* textures[3] = {picture.data(), picture.data(), picture.data()};
    const NandFileSystem::BannerIconSpeed speeds[3] = {NandFileSystem::BANNER_ICON_SPEED_FAST,
                                                       NandFileSystem::BANNER_ICON_SPEED_NORMAL,
                                                       NandFileSystem::BANNER_ICON_SPEED_SLOW};
    storage->SetBannerIcons(3, textures, speeds);
    const u16 word = NANDGetIconSpeeds(banner);
    // FAST, NORMAL and SLOW are 1, 2 and 3 in bits 0-1, 2-3 and 4-5: 1 | 8 | 48 = 57.
    EXPECT_EQ(word & 0x3F, 1 | (2 << 2) | (3 << 4));
    EXPECT_EQ(word & 0xC0, 0) << "the field after the last icon is cleared";
    EXPECT_EQ(storage->GetBannerIconCount(), 3);
}

TEST_F(NandFileSystemTest, MoreIconsThanTheRecordHoldsAreCutToIt) {
    BuildBanner(0);
    std::vector<const unsigned char*> textures(12, picture.data());
    std::vector<NandFileSystem::BannerIconSpeed> speeds(12, NandFileSystem::BANNER_ICON_SPEED_FAST);
    storage->SetBannerIcons(12, textures.data(), speeds.data());
    EXPECT_EQ(storage->GetBannerIconCount(), static_cast<int>(NAND_BANNER_ICON_MAX));
}

struct BannerCase {
    int icons;
    int size;
};

// Runs the save test once per BannerCase, with the sizes GetBannerSize gives for one and two
// icons.
class NandBannerSave : public NandFileSystemTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(NandBannerSave, WritesTheHeaderThePictureAndTheIcons) {
    EXPECT_FALSE(storage->HasBanner());
    EXPECT_EQ(storage->GetLastResult(), NAND_RESULT_NOEXISTS);
    BuildBanner(GetParam().icons);
    ASSERT_TRUE(storage->SaveBanner());
    EXPECT_TRUE(storage->HasBanner());
    const std::string bytes = BannerOnDisk();
    ASSERT_EQ(static_cast<int>(bytes.size()), GetParam().size);
    const u8* data = reinterpret_cast<const u8*>(bytes.data());
    // Fields are big-endian: the signature at 0, the flags at 4, and the first 16-bit character of
    // each string at 32 and 96.
    EXPECT_EQ(ReadBig32(data), NAND_BANNER_SIGNATURE);
    EXPECT_EQ(ReadBig32(data + 4), NandFileSystem::BANNER_FLAG_NOTCOPY);
    EXPECT_EQ(ReadBig16(data + 32), u16{'W'});
    EXPECT_EQ(ReadBig16(data + 96), u16{'P'});
    EXPECT_EQ(bytes[NAND_BANNER_HEADER_SIZE], 'P');
    // Icon i fills the bytes from NANDBannerFileSize(i) up to NANDBannerFileSize(i + 1) - 1. Its
    // first and last bytes carry its letter, so an icon out of place or cut short shows.
    for (int i = 0; i < GetParam().icons; ++i) {
        EXPECT_EQ(bytes[NANDBannerFileSize(i)], 'A' + i);
        EXPECT_EQ(bytes[NANDBannerFileSize(i + 1) - 1], 'A' + i);
    }
}

INSTANTIATE_TEST_SUITE_P(Icons, NandBannerSave,
                         testing::Values(BannerCase{1, 29344}, BannerCase{2, 33952}));

TEST_F(NandFileSystemTest, SavingAgainOverwritesTheBanner) {
    BuildBanner(1);
    ASSERT_TRUE(storage->SaveBanner());
    storage->InitBanner(NandFileSystem::BANNER_FLAG_ANIM_BOUNCE, "Other", "Text");
    storage->SetBannerTexture(picture.data());
    const unsigned char* textures[1] = {picture.data()};
    const NandFileSystem::BannerIconSpeed speeds[1] = {NandFileSystem::BANNER_ICON_SPEED_SLOW};
    storage->SetBannerIcons(1, textures, speeds);
    ASSERT_TRUE(storage->SaveBanner());
    const std::string bytes = BannerOnDisk();
    EXPECT_EQ(ReadBig32(reinterpret_cast<const u8*>(bytes.data()) + 4), NandFileSystem::BANNER_FLAG_ANIM_BOUNCE);
    EXPECT_EQ(ReadBig16(reinterpret_cast<const u8*>(bytes.data()) + 32), u16{'O'});
    // The first icon slot now holds the picture's 'P' bytes instead of the earlier 'A'.
    EXPECT_EQ(bytes[NANDBannerFileSize(0)], 'P');
}

TEST_F(NandFileSystemTest, AFailingSaveAnswersFalseAndLeavesTheOldBanner) {
    BuildBanner(1);
    ASSERT_TRUE(storage->SaveBanner());
    const std::string before = BannerOnDisk();
    BuildBanner(2);
    // The hook fails only the NAND_COMMIT_WRITTEN step, with NAND_RESULT_MAXBLOCKS, and passes
    // every other step. It is removed straight after the save so no later call meets it.
    NANDSetCommitHook([](NANDCommitStep step) { return step == NAND_COMMIT_WRITTEN ? NAND_RESULT_MAXBLOCKS : 0; });
    EXPECT_FALSE(storage->SaveBanner());
    NANDSetCommitHook(nullptr);
    EXPECT_EQ(storage->GetLastResult(), NAND_RESULT_MAXBLOCKS);
    // The host file is byte for byte the one-icon banner saved first.
    EXPECT_TRUE(BannerOnDisk() == before);
}

TEST_F(NandFileSystemTest, NoBannerIsSavedBeforeOneIsBuilt) {
    storage->Exit();
    storage->Init();
    EXPECT_FALSE(storage->SaveBanner());
    EXPECT_FALSE(std::filesystem::exists(HomeFile("banner.bin")));
}

TEST_F(NandFileSystemTest, ADamagedStorageHoldsTheErrorScreenForGood) {
    // EXPECT_EXIT runs the block in a child process, and the draw hook ends it with 10 plus the
    // error type. _exit(0) is reached only if CheckFreeBlocks returns, which does not match the
    // expected code.
    EXPECT_EXIT(
        {
            FatalErrorScreen::Instance()->SetDrawHook(ExitAfterSomeRenders);
            NANDSimulateResult(NAND_RESULT_CORRUPT);
            unsigned long answer = 0;
            storage->CheckFreeBlocks(1, 1, answer);
            _exit(0);
        },
        testing::ExitedWithCode(10 + FatalErrorScreen::ERROR_NAND_CORRUPT), "");
}

// Only a banner that certainly is not there counts as missing: a save-game screen would
// otherwise offer to write over something it could not read.
TEST_F(NandFileSystemTest, OnlyAMissingFileIsNoBanner) {
    EXPECT_FALSE(storage->HasBanner());
    EXPECT_EQ(storage->GetLastResult(), NAND_RESULT_NOEXISTS);
    // A directory in the banner's place cannot be opened as a file, but something is there.
    std::filesystem::create_directories(HomeFile("banner.bin"));
    EXPECT_TRUE(storage->HasBanner());
    EXPECT_EQ(storage->GetLastResult(), NAND_RESULT_INVALID);
}

}  // namespace
