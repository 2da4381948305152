#include "Game/SaveGame/SaveGameManager.h"

#include "Game/Disciplines/Profile/Profile.h"
#include "Game/SaveGame/SaveGame.h"
#include "Game/SaveGame/SaveGameSettings.h"
#include "Console/dvd/DVD.h"
#include "Console/tpl/TPL.h"
#include "Library/Debug/Debug.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/File/FileSystem.h"
#include "Library/File/NandFileSystem.h"
#include "Library/Platform/ResetRequests.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Console/nand/NandTestStorage.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(SaveGameManager, SavesNestAndInitStartsWithNone) {
    SaveGameManager* const saves = SaveGameManager::Instance();
    saves->BeginSaving();
    saves->Init();
    EXPECT_FALSE(saves->IsSaving());
    EXPECT_EQ(saves->GetProfileCount(), 1u);
    saves->BeginSaving();
    saves->BeginSaving();
    saves->EndSaving();
    EXPECT_TRUE(saves->IsSaving());
    saves->EndSaving();
    EXPECT_FALSE(saves->IsSaving());
    // An unmatched end is not counted below zero.
    saves->EndSaving();
    saves->BeginSaving();
    EXPECT_TRUE(saves->IsSaving());
    saves->EndSaving();
    saves->Exit();
    EXPECT_EQ(saves->GetProfileCount(), 0u);
    EXPECT_FALSE(saves->IsInitialized());
}

constexpr const char* PROFILE_PATH = "pf_bt1_1.sav";

// The manager over a fresh storage folder, with a new profile.
class SaveGameManagerStorage : public NandStorage {
protected:
    void SetUp() override {
        NandStorage::SetUp();
        NandFileSystem::Instance()->Init();
        saves->Init();
        Profile::Instance()->Reset();
    }
    void TearDown() override {
        saves->Exit();
        NandFileSystem::Instance()->Exit();
        Profile::Instance()->Reset();
        SaveGameSettings::Instance()->scrambleKey = SaveGame::MAGIC_KEY;
        ClearResetAndPowerRequests();
        NandStorage::TearDown();
    }

    std::string ProfileFile() const { return TempFolder::ReadFile(HomeFile(PROFILE_PATH)); }
    void PutProfileFile(const std::string& bytes) const { TempFolder::WriteFile(HomeFile(PROFILE_PATH), bytes); }
    bool HasProfileFile() const { return std::filesystem::exists(HomeFile(PROFILE_PATH)); }
    bool HasBanner() const { return std::filesystem::exists(HomeFile("banner.bin")); }

    // The user blocks and the message text of the popup for the current failure.
    std::pair<int, int> Popup() const {
        int title = 0;
        int message = 0;
        int blocks = 0;
        saves->GetErrorTextIDs(title, message, blocks);
        EXPECT_EQ(title, 40);
        return {message, blocks};
    }

    // What a call writes to standard error with the game's echo of reports on.
    template <typename Call>
    static std::string StandardErrorOf(Call call) {
        ReportEcho::SetStandardError(true);
        testing::internal::CaptureStderr();
        call();
        const std::string written = testing::internal::GetCapturedStderr();
        ReportEcho::SetStandardError(false);
        return written;
    }

    // A profile file that is in use, named name.
    void SaveNamed(const char* name) {
        Profile::Instance()->SetInUse(true);
        Profile::Instance()->SetProfileName(name);
        ASSERT_TRUE(saves->SaveProfile(0));
    }

    SaveGameManager* const saves = SaveGameManager::Instance();
};

TEST_F(SaveGameManagerStorage, AFirstStartMakesAResetProfileAndTheBanner) {
    Profile::Instance()->SetProfileName("Not saved");
    ASSERT_TRUE(saves->PrepareProfiles());
    EXPECT_EQ(saves->GetStatus(), STATUS_OK);
    EXPECT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_UNUSED);
    EXPECT_EQ(saves->GetBlocksNeeded(), 7);
    // Without a failure the popup would name the corrupted storage.
    EXPECT_EQ(Popup(), std::make_pair(35, 1));
    EXPECT_EQ(ProfileFile().size(), 66560u);
    EXPECT_TRUE(HasBanner());
    EXPECT_FALSE(saves->IsSaving());
    // The file holds the reset profile, in the format's scrambling.
    const std::string file = ProfileFile();
    std::vector<std::uint8_t> image(file.begin(), file.end());
    SaveGame::Obfuscate(SaveGame::MAGIC_KEY, image.data(), static_cast<int>(image.size()));
    EXPECT_EQ(image[0], 0xDE);
    EXPECT_EQ(image[3], 0xEF);
    EXPECT_STREQ(Profile::Instance()->GetProfileName().c_str(), Profile::DEFAULT_NAME);
}

TEST_F(SaveGameManagerStorage, AStoredProfileLoadsAtStartUpWithItsName) {
    SaveNamed("Ada");
    EXPECT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_OK);
    EXPECT_STREQ(saves->GetProfileName(0)->c_str(), "Ada");
    Profile::Instance()->Reset();
    ASSERT_TRUE(saves->PrepareProfiles());
    EXPECT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_OK);
    EXPECT_STREQ(Profile::Instance()->GetProfileName().c_str(), "Ada");
    EXPECT_STREQ(saves->GetProfileName(0)->c_str(), "Ada");
}

TEST_F(SaveGameManagerStorage, ADamagedFileIsCorruptedAndLeavesTheProfileAlone) {
    SaveNamed("Ada");
    const std::string good = ProfileFile();
    std::string flipped = good;
    flipped[20] = static_cast<char>(flipped[20] ^ 0x10);
    const std::string cases[] = {good.substr(0, 66559), good + "x", "", flipped};
    for (const std::string& bytes : cases) {
        PutProfileFile(bytes);
        Profile::Instance()->SetProfileName("Live");
        // The player sees the popup; standard error tells which file.
        const std::string report = StandardErrorOf([&] { EXPECT_FALSE(saves->LoadProfile(0)) << bytes.size(); });
        EXPECT_NE(report.find("***ERROR: "), std::string::npos) << report;
        EXPECT_NE(report.find(PROFILE_PATH), std::string::npos) << report;
        EXPECT_EQ(saves->GetStatus(), STATUS_READ_ERROR);
        EXPECT_EQ(Popup().first, 36);
        EXPECT_STREQ(Profile::Instance()->GetProfileName().c_str(), "Live");
        // At start-up the failure shows only in the profile's status, for the menu to offer
        // replacing it.
        EXPECT_TRUE(saves->PrepareProfiles());
        EXPECT_EQ(saves->GetStatus(), STATUS_OK);
        EXPECT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_CORRUPTED);
        EXPECT_STREQ(saves->GetProfileName(0)->c_str(), "");
    }
}

// A file whose checksums hold but whose values no game writes loads with those values replaced,
// and a report names the file; a sound file loads without one.
TEST_F(SaveGameManagerStorage, ValuesOutOfRangeInASoundFileAreReportedNamingIt) {
    for (const float volume : {0.5f, 7.0f}) {
        SoundEngine::Instance()->ApplySavedVolumes(volume, 0.5f, 0.5f);
        SaveNamed("Ada");
        const std::string report = StandardErrorOf([&] { EXPECT_TRUE(saves->LoadProfile(0)) << volume; });
        EXPECT_EQ(report.find(PROFILE_PATH) != std::string::npos, volume > 1.0f) << report;
        EXPECT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_OK);
        EXPECT_LE(SoundEngine::Instance()->GetGroupSettings(SoundEngine::SG_SFX).volume, 1.0f);
    }
}

TEST_F(SaveGameManagerStorage, ReplacingACorruptedProfileDeletesItAndWritesAResetOne) {
    SaveNamed("Ada");
    PutProfileFile("broken");
    ASSERT_TRUE(saves->PrepareProfiles());
    ASSERT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_CORRUPTED);
    ASSERT_TRUE(saves->DeleteProfile(0));
    EXPECT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_UNUSED);
    EXPECT_EQ(ProfileFile().size(), 66560u);
    EXPECT_TRUE(saves->LoadProfile(0));
    EXPECT_FALSE(Profile::Instance()->IsInUse());
    EXPECT_FALSE(saves->IsSaving());
}

// A damaged storage may leave the profile file longer than the format: a save over it must
// leave a file that loads, or every later save is lost while reported done.
TEST_F(SaveGameManagerStorage, ASaveOverAFileOneByteTooLongWritesItAnew) {
    SaveNamed("Ada");
    PutProfileFile(ProfileFile() + "x");
    SaveNamed("Bea");
    EXPECT_EQ(ProfileFile().size(), 66560u);
    Profile::Instance()->Reset();
    ASSERT_TRUE(saves->LoadProfile(0));
    EXPECT_STREQ(Profile::Instance()->GetProfileName().c_str(), "Bea");
}

// With the home directory's files all taken, only deleting the damaged file first leaves room
// for the space check of its replacement.
TEST_F(SaveGameManagerStorage, ReplacingAFileOneByteTooLongInAFullHomeDirectoryDeletesItFirst) {
    ASSERT_TRUE(saves->PrepareProfiles());
    SaveNamed("Ada");
    PutProfileFile(ProfileFile() + "x");
    // The profile and the banner take two of the home directory's files.
    for (u32 filler = 2; filler < NAND_HOME_INODES; ++filler) {
        TempFolder::WriteFile(HomeFile("filler" + std::to_string(filler)), "");
    }
    ASSERT_TRUE(saves->PrepareProfiles());
    ASSERT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_CORRUPTED);
    ASSERT_TRUE(saves->DeleteProfile(0));
    EXPECT_EQ(saves->GetStatus(), STATUS_OK);
    EXPECT_EQ(ProfileFile().size(), 66560u);
    EXPECT_TRUE(saves->LoadProfile(0));
    EXPECT_FALSE(Profile::Instance()->IsInUse());
}

TEST_F(SaveGameManagerStorage, TooLittleRoomAsksForWholeUserBlocks) {
    struct Case {
        bool systemOnly;  // the home directory has room, the system as a whole does not
        int blocks;
        int inodes;
        SaveGameStatus status;
        int message;
    };
    const Case cases[] = {
        {false, 6, 10, STATUS_NOT_ENOUGH_SPACE, 33},
        {false, 100, 1, STATUS_NOT_ENOUGH_INODES, 34},
        {true, 6, 10, STATUS_NOT_ENOUGH_SPACE, 33},
        {true, 100, 1, STATUS_NOT_ENOUGH_INODES, 34},
    };
    for (const Case& c : cases) {
        NANDSimulateFreeSpace(c.systemOnly ? -1 : c.blocks, c.systemOnly ? -1 : c.inodes);
        NANDSimulateSystemFreeSpace(c.systemOnly ? c.blocks : -1, c.systemOnly ? c.inodes : -1);
        EXPECT_FALSE(saves->PrepareProfiles());
        EXPECT_EQ(saves->GetStatus(), c.status) << c.systemOnly;
        // Profile (5 blocks) and banner (2): (7 + 7) / 8 user blocks.
        EXPECT_EQ(saves->GetBlocksNeeded(), 7);
        EXPECT_EQ(Popup(), std::make_pair(c.message, 1));
        EXPECT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_UNUSED);
        EXPECT_FALSE(HasProfileFile());
        EXPECT_FALSE(saves->IsSaving());
    }
    // With the banner there, only the profile's 5 blocks are asked for.
    NANDSimulateFreeSpace(-1, -1);
    NANDSimulateSystemFreeSpace(-1, -1);
    ASSERT_TRUE(saves->PrepareProfiles());
    ASSERT_TRUE(saves->DeleteProfile(0));
    std::filesystem::remove(HomeFile(PROFILE_PATH));
    NANDSimulateFreeSpace(4, 10);
    EXPECT_FALSE(saves->PrepareProfiles());
    EXPECT_EQ(saves->GetBlocksNeeded(), 5);
    EXPECT_EQ(Popup(), std::make_pair(33, 1));
}

TEST_F(SaveGameManagerStorage, ASecondStartKeepsTheBanner) {
    ASSERT_TRUE(saves->PrepareProfiles());
    TempFolder::WriteFile(HomeFile("banner.bin"), "kept");
    ASSERT_TRUE(saves->PrepareProfiles());
    EXPECT_EQ(TempFolder::ReadFile(HomeFile("banner.bin")), "kept");
}

TEST_F(SaveGameManagerStorage, APendingResetStopsTheStartUpBeforeTheStorageIsTouched) {
    ResetCallback();
    EXPECT_FALSE(saves->PrepareProfiles());
    EXPECT_FALSE(HasProfileFile());
    EXPECT_FALSE(HasBanner());
    EXPECT_FALSE(saves->IsSaving());
}

TEST_F(SaveGameManagerStorage, SavedChangesLoadBack) {
    Profile* const profile = Profile::Instance();
    profile->GetHighscoreTable(4, true)->Merge(HighscoreEntry{"Ida", 0, 7.5f, 2}, true);
    SaveNamed("Ada");
    profile->Reset();
    ASSERT_TRUE(saves->LoadProfile(0));
    EXPECT_STREQ(profile->GetHighscoreTable(4, true)->GetEntry(0)->playerName.c_str(), "Ida");
    EXPECT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_OK);
}

// The save counter as the storage sees it while a file is written back.
bool savingDuringCommit = false;
s32 RecordSaving(NANDCommitStep) {
    savingDuringCommit = SaveGameManager::Instance()->IsSaving();
    return NAND_RESULT_OK;
}
s32 FailBeforeRename(NANDCommitStep step) {
    return step == NAND_COMMIT_FLUSHED ? NAND_RESULT_ECC_CRIT : NAND_RESULT_OK;
}

TEST_F(SaveGameManagerStorage, AWriteCountsAsSavingAndAFailedOneLeavesTheOldFile) {
    savingDuringCommit = false;
    NANDSetCommitHook(RecordSaving);
    SaveNamed("Old");
    EXPECT_TRUE(savingDuringCommit);
    EXPECT_FALSE(saves->IsSaving());

    const std::string old = ProfileFile();
    NANDSetCommitHook(FailBeforeRename);
    Profile::Instance()->SetProfileName("New");
    const std::string report = StandardErrorOf([&] { EXPECT_FALSE(saves->SaveProfile(0)); });
    EXPECT_NE(report.find(PROFILE_PATH), std::string::npos) << report;
    EXPECT_EQ(saves->GetStatus(), STATUS_WRITE_ERROR);
    EXPECT_EQ(Popup().first, 37);
    EXPECT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_UNUSED);
    EXPECT_EQ(ProfileFile(), old);
    NANDSetCommitHook(nullptr);
    ASSERT_TRUE(saves->LoadProfile(0));
    EXPECT_STREQ(Profile::Instance()->GetProfileName().c_str(), "Old");
}

constexpr int CRASH_EXIT_CODE = 7;
s32 CrashHalfWay(NANDCommitStep step) {
    if (step == NAND_COMMIT_HALF_WRITTEN) {
        std::_Exit(CRASH_EXIT_CODE);
    }
    return NAND_RESULT_OK;
}

TEST_F(SaveGameManagerStorage, ACrashHalfWayThroughASaveLeavesTheOldProfile) {
    SaveNamed("Old");
    const std::string old = ProfileFile();
    // The save runs in a child process that dies while the file is being written back.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            NANDSetCommitHook(CrashHalfWay);
            Profile::Instance()->SetProfileName("New");
            saves->SaveProfile(0);
        },
        testing::ExitedWithCode(CRASH_EXIT_CODE), "");
    EXPECT_EQ(ProfileFile(), old);
    // The next start-up of the storage clears what the crash left, and the old profile loads.
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
    ASSERT_TRUE(saves->PrepareProfiles());
    EXPECT_EQ(saves->GetProfileStatus(0), SaveGameManager::PROFILE_OK);
    EXPECT_STREQ(Profile::Instance()->GetProfileName().c_str(), "Old");
}

TEST_F(SaveGameManagerStorage, AFailedReplacementIsADeleteError) {
    ASSERT_TRUE(saves->PrepareProfiles());
    NANDSetCommitHook(FailBeforeRename);
    EXPECT_FALSE(saves->DeleteProfile(0));
    EXPECT_EQ(saves->GetStatus(), STATUS_DELETE_ERROR);
    EXPECT_EQ(Popup().first, 38);
    EXPECT_FALSE(saves->IsSaving());
}

TEST_F(SaveGameManagerStorage, AnUnreachableStorageIsCorrupted) {
    NANDSimulateResult(NAND_RESULT_ACCESS);
    EXPECT_FALSE(saves->PrepareProfiles());
    NANDSimulateResult(NAND_RESULT_OK);
    EXPECT_EQ(saves->GetStatus(), STATUS_FILESYSTEM_CORRUPTED);
    EXPECT_EQ(Popup().first, 35);
    // The manager started again has no failure pending.
    saves->Exit();
    saves->Init();
    EXPECT_EQ(saves->GetStatus(), STATUS_OK);
}

TEST_F(SaveGameManagerStorage, TheScramblingKeyComesFromTheSettings) {
    SaveGameSettings::Instance()->scrambleKey = "Other";
    SaveNamed("Ada");
    const std::string file = ProfileFile();
    std::vector<std::uint8_t> image(file.begin(), file.end());
    SaveGame::Obfuscate("Other", image.data(), static_cast<int>(image.size()));
    EXPECT_EQ(image[0], 0xDE);
    // A file of the other key does not read under the format's own.
    SaveGameSettings::Instance()->scrambleKey = "";
    EXPECT_FALSE(saves->LoadProfile(0));
    SaveGameSettings::Instance()->scrambleKey = "Other";
    EXPECT_TRUE(saves->LoadProfile(0));
}

// The sample disc in the drive, "<CP>" on its common folder.
class SaveGameManagerOnSampleDisc : public SaveGameManagerStorage {
protected:
    void SetUp() override {
        SaveGameManagerStorage::SetUp();
        std::string error;
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
        ASSERT_TRUE(DVDSetRoot(disc.Path().c_str()));
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
    }
    void TearDown() override {
        FileSystem::Instance()->RemoveShortcut("<CP>");
        DVDSetRoot(nullptr);
        SaveGameManagerStorage::TearDown();
    }

    std::string FirstTexture(const char* file) const {
        const std::string bytes = TempFolder::ReadFile(disc.Path() / file);
        TPLPalette palette;
        TPLDescriptor texture;
        if (!TPLBind(&palette, bytes.data(), static_cast<u32>(bytes.size())) ||
            !TPLGet(&palette, 0, &texture)) {
            return "";
        }
        return std::string(reinterpret_cast<const char*>(texture.textureHeader.data), texture.textureHeader.dataSize);
    }

    TempFolder disc;
};

TEST_F(SaveGameManagerOnSampleDisc, TheProfileSettingsNameTheFormatsKey) {
    SaveGameSettings::Instance()->scrambleKey = "Other";
    Profile::Instance()->Reset();
    EXPECT_STREQ(SaveGameSettings::Instance()->GetScrambleKey(), SaveGame::MAGIC_KEY);
}

TEST_F(SaveGameManagerOnSampleDisc, TheBannerShowsTheDiscsPictures) {
    ASSERT_TRUE(saves->PrepareProfiles());
    const std::string banner = TempFolder::ReadFile(HomeFile("banner.bin"));
    ASSERT_EQ(banner.size(), 24736u + 4608u);
    const std::string picture = FirstTexture("wii/banner/bnr_eng.tpl");
    const std::string icon = FirstTexture("wii/banner/icon.tpl");
    ASSERT_GE(picture.size(), 24576u);
    ASSERT_GE(icon.size(), 4608u);
    EXPECT_EQ(banner.substr(160, 24576), picture.substr(0, 24576));
    EXPECT_EQ(banner.substr(24736, 4608), icon.substr(0, 4608));
    // The title and comment are texts 20 and 21, one 16-bit character each.
    EXPECT_EQ(banner[32], 0);
    EXPECT_NE(banner[33], 0);
}

// The banner's pictures are read straight from the disc, in whole blocks into memory the drive
// can write to: no read of them has to go the slow way round the file's cache, which is
// reported every time it happens.
TEST_F(SaveGameManagerOnSampleDisc, TheBannersPicturesAreReadStraightFromTheDisc) {
    const int warnings = Debug::Instance()->GetWarningCount();
    ASSERT_TRUE(saves->PrepareProfiles());
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
}

TEST_F(SaveGameManagerOnSampleDisc, AMissingPictureLeavesTheBannerBlank) {
    std::filesystem::remove(disc.Path() / "wii/banner/bnr_eng.tpl");
    ASSERT_TRUE(saves->PrepareProfiles());
    const std::string banner = TempFolder::ReadFile(HomeFile("banner.bin"));
    EXPECT_EQ(banner.substr(160, 24576), std::string(24576, '\0'));
    EXPECT_NE(banner.substr(24736, 4608), std::string(4608, '\0'));
}

}  // namespace
