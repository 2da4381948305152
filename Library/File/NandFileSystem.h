#pragma once
#include "Console/nand/NANDBanner.h"
#include "Library/Util/Singleton.h"

// The console's internal storage beyond single files: directories, the free-space check and
// the save banner (the picture, title, comment and icons the console's data management shows
// next to the save). Every storage result is kept for GetLastResult and passes through
// NandFile::CheckResult, so a damaged or failing storage stops the game on the fatal error
// screen; the operations answer whether the result was success.
//
// A banner is built in the order InitBanner, SetBannerTexture, SetBannerIcons, SaveBanner;
// its record stays until Exit and is reused by the next InitBanner.
class NandFileSystem : public Singleton<NandFileSystem> {
public:
    enum Permissions : unsigned char {
        PERMISSION_OTHER_READ = 0x1,
        PERMISSION_OTHER_WRITE = 0x2,
        PERMISSION_GROUP_READ = 0x4,
        PERMISSION_GROUP_WRITE = 0x8,
        PERMISSION_OWNER_READ = 0x10,
        PERMISSION_OWNER_WRITE = 0x20,
        PERMISSION_OWNER_RW = 0x30,
        PERMISSION_GROUP_RW = 0xC,
        PERMISSION_OTHER_RW = 0x3,
        PERMISSION_ALL_RW = 0x3F,
    };
    enum BannerFlags : unsigned int {
        BANNER_FLAG_NOTCOPY = 0x1,
        BANNER_FLAG_ANIM_LOOP = 0,
        BANNER_FLAG_ANIM_BOUNCE = 0x10,
        BANNER_FLAG_ANIM_MASK = 0x10,
    };
    enum BannerIconSpeed : int {
        BANNER_ICON_SPEED_FAST = 1,
        BANNER_ICON_SPEED_NORMAL = 2,
        BANNER_ICON_SPEED_SLOW = 3,
    };

    // The name of the banner file in the home directory.
    static constexpr const char* BANNER_FILE_NAME = "/banner.bin";

    ~NandFileSystem() override;

    void Init();
    // Frees the banner record.
    void Exit();
    bool IsInitialised() const { return isInitialised; }

    bool CreateFile(const char* path, Permissions permissions, unsigned char attributes);
    bool ChangeDirectory(const char* path);
    // Both fill NAND_MAX_PATH bytes.
    bool GetCurrentDirectory(char* path);
    bool GetHomeDirectory(char* path);
    bool Delete(const char* path);
    // answer holds the storage's verdict bits (NAND_CHECK_...): 0 when it all fits.
    bool CheckFreeBlocks(unsigned long blocks, unsigned long inodes, unsigned long& answer);
    // The 16 KiB blocks that bytes take.
    int CalcBlocksNeeded(int bytes) const;
    long GetLastResult() const { return lastResult; }

    // Starts a banner: title and comment (at most 32 characters each) with no picture and no
    // icons.
    void InitBanner(BannerFlags flags, const char* title, const char* comment);
    // The picture: NAND_BANNER_TEXTURE_SIZE bytes.
    void SetBannerTexture(const unsigned char* texture);
    // iconCount icons (at most NAND_BANNER_ICON_MAX) of NAND_BANNER_ICON_SIZE bytes each, and
    // their speeds; the animation stops after the last.
    void SetBannerIcons(int iconCount, const unsigned char* const* iconTextures,
                        const BannerIconSpeed* iconSpeeds);
    // The bytes of a banner file with iconCount icons.
    int GetBannerSize(int iconCount) const;
    // Writes the banner into the home directory, replacing one that is there.
    bool SaveBanner();
    // Whether the home directory holds a banner: false only when the storage says there is
    // no such file.
    bool HasBanner();
    // The banner file's path (NAND_MAX_PATH bytes); false when the home directory is not
    // available.
    bool GetBannerFileName(char* fileName);

    const NANDBanner* GetBanner() const { return banner; }
    int GetBannerIconCount() const { return bannerIconCount; }
    bool IsBannerTextureSet() const { return isBannerTextureSet; }

private:
    friend class Singleton<NandFileSystem>;
    NandFileSystem() = default;

    // Keeps the result and checks it; whether it was success.
    bool Keep(long result);
    void FreeBanner();

    bool isInitialised = false;
    long lastResult = 0;
    NANDBanner* banner = nullptr;
    int bannerIconCount = 0;
    bool isBannerTextureSet = false;
};
