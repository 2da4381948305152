/*
 * Runs the console storage's file-system calls and builds the save banner. Every storage result
 * passes through Keep, which stores it in lastResult and hands it to NandFile::CheckResult, so a
 * damaged or failing storage stops the game there. The banner record is one 32-byte-aligned block
 * made by InitBanner; SetBannerTexture, SetBannerIcons and SaveBanner do nothing or answer false
 * until it exists. SaveBanner writes the record, sized by the icons set, to BANNER_FILE_NAME in
 * the home directory.
 */
#include "Library/File/NandFileSystem.h"

#include "Console/nand/NAND.h"
#include "Library/File/NandFile.h"
#include "Library/Platform/AllocScope.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Title and comment as the banner keeps them: 16-bit characters, zero-filled. The game's
// texts are in the Western 8-bit encoding, whose codes are the characters' own.
void Widen(const char* text, u16 (&wide)[NAND_BANNER_COMMENT_LENGTH]) {
    // The slots are cleared first, so a short text ends in a zero; a text of
    // NAND_BANNER_COMMENT_LENGTH characters or more fills every slot and is cut. A null text
    // leaves all slots zero.
    std::fill(std::begin(wide), std::end(wide), u16{0});
    for (u32 i = 0; text != nullptr && i < NAND_BANNER_COMMENT_LENGTH && text[i] != '\0'; ++i) {
        wide[i] = static_cast<unsigned char>(text[i]);
    }
}

}  // namespace

NandFileSystem::~NandFileSystem() {
    FreeBanner();
}

void NandFileSystem::Init() {
    lastResult = NAND_RESULT_OK;
    bannerIconCount = 0;
    isBannerTextureSet = false;
    isInitialised = true;
}

void NandFileSystem::Exit() {
    isInitialised = false;
    FreeBanner();
}

void NandFileSystem::FreeBanner() {
    ::operator delete(banner);
    banner = nullptr;
}

bool NandFileSystem::Keep(long result) {
    lastResult = result;
    NandFile::CheckResult(result);
    // True only for NAND_RESULT_OK; other codes, such as NAND_RESULT_EXISTS, stay in lastResult
    // for the caller to test.
    return result == NAND_RESULT_OK;
}

bool NandFileSystem::CreateFile(const char* path, Permissions permissions, unsigned char attributes) {
    return Keep(NANDCreate(path, permissions, attributes));
}

bool NandFileSystem::ChangeDirectory(const char* path) {
    return Keep(NANDChangeDir(path));
}

bool NandFileSystem::GetCurrentDirectory(char* path) {
    return Keep(NANDGetCurrentDir(path));
}

bool NandFileSystem::GetHomeDirectory(char* path) {
    return Keep(NANDGetHomeDir(path));
}

bool NandFileSystem::Delete(const char* path) {
    return Keep(NANDDelete(path));
}

bool NandFileSystem::CheckFreeBlocks(unsigned long blocks, unsigned long inodes, unsigned long& answer) {
    u32 verdict = 0;
    // The counts are clamped to the 32-bit range the storage takes; the verdict starts at 0 and is
    // copied to answer whether or not the check succeeded.
    const bool checked = Keep(NANDCheck(static_cast<u32>(std::min<unsigned long>(blocks, UINT32_MAX)),
                                        static_cast<u32>(std::min<unsigned long>(inodes, UINT32_MAX)),
                                        &verdict));
    answer = verdict;
    return checked;
}

int NandFileSystem::CalcBlocksNeeded(int bytes) const {
    // Rounds up: 0 bytes need 0 blocks, 1 to NAND_BLOCK_SIZE bytes need 1, and one byte more needs
    // 2.
    return (bytes + static_cast<int>(NAND_BLOCK_SIZE) - 1) / static_cast<int>(NAND_BLOCK_SIZE);
}

void NandFileSystem::InitBanner(BannerFlags flags, const char* title, const char* comment) {
    // The block is made once and reused until Exit or destruction frees it.
    if (banner == nullptr) {
        const AllocScope scope({.alignment = HEAPALIGNMENT_32});
        banner = static_cast<NANDBanner*>(::operator new(sizeof(NANDBanner)));
    }
    u16 wideTitle[NAND_BANNER_COMMENT_LENGTH];
    u16 wideComment[NAND_BANNER_COMMENT_LENGTH];
    Widen(title, wideTitle);
    Widen(comment, wideComment);
    NANDInitBanner(banner, flags, wideTitle, wideComment);
    // The icon count restarts at 0, so a banner saved before SetBannerIcons is written with no
    // icons.
    bannerIconCount = 0;
    isBannerTextureSet = false;
}

void NandFileSystem::SetBannerTexture(const unsigned char* texture) {
    if (banner == nullptr || texture == nullptr) {
        return;
    }
    std::memcpy(banner->bannerTexture, texture, NAND_BANNER_TEXTURE_SIZE);
    isBannerTextureSet = true;
}

void NandFileSystem::SetBannerIcons(int iconCount, const unsigned char* const* iconTextures,
                                    const BannerIconSpeed* iconSpeeds) {
    if (banner == nullptr || iconTextures == nullptr || iconSpeeds == nullptr) {
        return;
    }
    // The record has room for so many icons and no more.
    const int count = std::clamp(iconCount, 0, static_cast<int>(NAND_BANNER_ICON_MAX));
    // Speeds are read from the record, so fields past the end keep their values; icon i owns bits
    // 2i and 2i+1.
    u16 speeds = NANDGetIconSpeeds(banner);
    for (int i = 0; i < count; ++i) {
        std::memcpy(banner->iconTexture[i], iconTextures[i], NAND_BANNER_ICON_SIZE);
        // For icon 2 with speed 1: bits 4 and 5 are cleared and 0x10 is set; only the low two bits
        // of a speed count.
        speeds = static_cast<u16>((speeds & ~(3u << (2 * i))) | ((iconSpeeds[i] & 3u) << (2 * i)));
    }
    // A 0 speed ends the animation after the last icon.
    if (count < 7) {
        // With 3 icons, bits 6 and 7 are cleared.
        speeds = static_cast<u16>(speeds & ~(3u << (2 * count)));
    }
    NANDSetIconSpeeds(banner, speeds);
    bannerIconCount = count;
}

int NandFileSystem::GetBannerSize(int iconCount) const {
    // Two icons give NANDBannerFileSize(0) plus twice NAND_BANNER_ICON_SIZE.
    return static_cast<int>(NANDBannerFileSize(0)) + static_cast<int>(NAND_BANNER_ICON_SIZE) * iconCount;
}

bool NandFileSystem::GetBannerFileName(char* fileName) {
    if (fileName == nullptr || !GetHomeDirectory(fileName)) {
        return false;
    }
    const std::size_t length = std::strlen(fileName);
    // fileName must hold NAND_MAX_PATH characters; the home path and the name together must leave
    // a byte for the terminator.
    if (length + std::strlen(BANNER_FILE_NAME) >= NAND_MAX_PATH) {
        return false;
    }
    std::strcpy(fileName + length, BANNER_FILE_NAME);
    return true;
}

bool NandFileSystem::SaveBanner() {
    char fileName[NAND_MAX_PATH];
    if (banner == nullptr || !GetBannerFileName(fileName)) {
        return false;
    }
    // A banner file that already exists is opened and overwritten from its start.
    if (!CreateFile(fileName, PERMISSION_OWNER_RW, 0) && lastResult != NAND_RESULT_EXISTS) {
        return false;
    }
    NandFile file;
    if (!file.Open(fileName, "rw")) {
        lastResult = file.GetLastResult();
        return false;
    }
    const unsigned int size = static_cast<unsigned int>(GetBannerSize(bannerIconCount));
    const bool written = file.Write(banner, size) == size;
    // Close runs even after a short write, and lastResult ends as its code.
    const bool closed = file.Close();
    lastResult = file.GetLastResult();
    return written && closed;
}

bool NandFileSystem::HasBanner() {
    char fileName[NAND_MAX_PATH];
    if (!GetBannerFileName(fileName)) {
        return false;
    }
    NandFile file;
    // Only the open's result decides; any code but NAND_RESULT_NOEXISTS counts as a banner
    // present, and NandFile's destructor closes an opened file.
    file.Open(fileName, "r");
    lastResult = file.GetLastResult();
    return lastResult != NAND_RESULT_NOEXISTS;
}
