/*
 * Implements the save storage back end on the console's internal storage. Each file operation
 * builds its path with HomePath, which first makes the home directory current through
 * GotoHomeDirectory. Failures are recorded in status through Fail. The home directory is read from
 * the storage once and cached in homeDirectory, with wasHomeDirectoryRead guarding that read. Only
 * Prepare resets status to STATUS_OK, so a status can remain from an earlier failure. Files are
 * handed out as heap NandFile objects that CloseFile closes and deletes.
 */
#include "Game/SaveGame/wii/SaveGameFileSystem.h"

#include "Game/SaveGame/wii/BannerPicture.h"
#include "Library/CommonSettings.h"
#include "Library/File/NandFile.h"
#include "Library/File/NandFileSystem.h"
#include "Library/Util/String.h"

#include <cstdio>
#include <cstring>

namespace {

// One icon: the banner size counted in Prepare and the icon arrays in CreateBannerFile both depend
// on this count.
constexpr int BANNER_ICONS = 1;

}  // namespace

// Records the status and returns false, so callers can write "return Fail(...)" or "ok ||
// Fail(...)".
bool SaveGameFileSystem::Fail(SaveGameStatus newStatus) {
    status = newStatus;
    return false;
}

bool SaveGameFileSystem::GotoHomeDirectory() {
    NandFileSystem* const storage = NandFileSystem::Instance();
    // A failed read leaves the flag false, so the next call asks the storage again.
    if (!wasHomeDirectoryRead) {
        if (!storage->GetHomeDirectory(homeDirectory)) {
            return Fail(STATUS_FILESYSTEM_CORRUPTED);
        }
        wasHomeDirectoryRead = true;
    }
    char current[NAND_MAX_PATH] = {};
    // Skips ChangeDirectory when the home directory is already current; if the current directory
    // cannot be read, it falls through to ChangeDirectory.
    if (storage->GetCurrentDirectory(current) && std::strcmp(current, homeDirectory) == 0) {
        return true;
    }
    return storage->ChangeDirectory(homeDirectory) || Fail(STATUS_FILESYSTEM_CORRUPTED);
}

bool SaveGameFileSystem::HomePath(const char* fileName, char (&path)[NAND_MAX_PATH]) {
    // A null name is reported like an unreachable home directory; GotoHomeDirectory has already
    // set the same status on its own failure.
    if (fileName == nullptr || !GotoHomeDirectory()) {
        return Fail(STATUS_FILESYSTEM_CORRUPTED);
    }
    const int written = std::snprintf(path, sizeof path, "%s/%s", homeDirectory, fileName);
    // snprintf returns the length it wanted to write. If sizeof path were 64, a 64-character
    // result would be refused because its terminator would not fit.
    return (written > 0 && written < static_cast<int>(sizeof path)) || Fail(STATUS_FILESYSTEM_CORRUPTED);
}

bool SaveGameFileSystem::Prepare(int fileCount, int sizePerFile, int& blocksNeeded) {
    status = STATUS_OK;
    if (!GotoHomeDirectory()) {
        return false;
    }
    NandFileSystem* const storage = NandFileSystem::Instance();
    // For example, 2 files of 3 blocks each ask for 6 blocks and 2 inodes; with no banner yet, one
    // more inode and the banner's blocks are added below.
    int blocks = fileCount * storage->CalcBlocksNeeded(sizePerFile);
    int inodes = fileCount;
    if (!storage->HasBanner()) {
        inodes += 1;
        blocks += storage->CalcBlocksNeeded(storage->GetBannerSize(BANNER_ICONS));
    }
    // Set before the check, so the caller gets the count even when the answer is "not enough
    // room".
    blocksNeeded = blocks;
    unsigned long answer = 0;
    // A negative total is refused before the cast to unsigned long.
    if (blocks < 0 || inodes < 0 ||
        !storage->CheckFreeBlocks(static_cast<unsigned long>(blocks), static_cast<unsigned long>(inodes), answer)) {
        return Fail(STATUS_FILESYSTEM_CORRUPTED);
    }
    // Space is tested before inodes, so a shortage of both reports STATUS_NOT_ENOUGH_SPACE. Both
    // home and system limits count.
    if ((answer & (NAND_CHECK_HOME_INSSPACE | NAND_CHECK_SYS_INSSPACE)) != 0) {
        return Fail(STATUS_NOT_ENOUGH_SPACE);
    }
    if ((answer & (NAND_CHECK_HOME_INSINODE | NAND_CHECK_SYS_INSINODE)) != 0) {
        return Fail(STATUS_NOT_ENOUGH_INODES);
    }
    return true;
}

bool SaveGameFileSystem::CreateBanner(const char* gameTitle, const char* gameComment) {
    // An existing banner is never rewritten; HasBanner short-circuits the write.
    if (NandFileSystem::Instance()->HasBanner() || CreateBannerFile(gameTitle, gameComment)) {
        return true;
    }
    return Fail(STATUS_FILESYSTEM_CORRUPTED);
}

bool SaveGameFileSystem::CreateBannerFile(const char* gameTitle, const char* gameComment) {
    NandFileSystem* const storage = NandFileSystem::Instance();
    storage->InitBanner(NandFileSystem::BANNER_FLAG_ANIM_LOOP, gameTitle, gameComment);
    const String picturePath = String::Create(
        BANNER_PICTURE, CommonSettings::GetLanguageShortString(CommonSettings::Instance()->language));
    BannerPicture picture;
    // The result is ignored: a missing picture leaves zeroed texels of the full size, so the
    // banner is still saved.
    picture.Load(picturePath.c_str(), NAND_BANNER_TEXTURE_SIZE);
    storage->SetBannerTexture(picture.GetTexels());
    BannerPicture icon;
    icon.Load(BANNER_ICON, NAND_BANNER_ICON_SIZE);
    const unsigned char* const icons[BANNER_ICONS] = {icon.GetTexels()};
    const NandFileSystem::BannerIconSpeed speeds[BANNER_ICONS] = {NandFileSystem::BANNER_ICON_SPEED_SLOW};
    storage->SetBannerIcons(BANNER_ICONS, icons, speeds);
    return storage->SaveBanner();
}

bool SaveGameFileSystem::FileExists(const char* fileName) {
    char path[NAND_MAX_PATH];
    if (!HomePath(fileName, path)) {
        return false;
    }
    NandFile file;
    // The open's own result is ignored. Only a "no such file" answer counts as absent, so any
    // other error still reports the file as existing.
    file.Open(path, "r");
    return file.GetLastResult() != NAND_RESULT_NOEXISTS;
}

File* SaveGameFileSystem::OpenFile(const char* fileName, const char* mode) {
    char path[NAND_MAX_PATH];
    // A null mode returns null without setting a status.
    if (mode == nullptr || !HomePath(fileName, path)) {
        return nullptr;
    }
    NandFileSystem* const storage = NandFileSystem::Instance();
    // An existing file is accepted. Any other create failure returns null and leaves status
    // unchanged, as does a failed Open below.
    if (std::strchr(mode, 'w') != nullptr &&
        !storage->CreateFile(path, NandFileSystem::PERMISSION_OWNER_RW, 0) &&
        storage->GetLastResult() != NAND_RESULT_EXISTS) {
        return nullptr;
    }
    NandFile* const file = new NandFile;
    if (!file->Open(path, mode)) {
        delete file;
        return nullptr;
    }
    return file;
}

unsigned int SaveGameFileSystem::WriteFile(File* file, const void* data, unsigned int length) {
    return file != nullptr ? file->Write(data, length) : 0;
}

unsigned int SaveGameFileSystem::ReadFile(File* file, void* data, unsigned int length) {
    return file != nullptr ? file->Read(data, length) : 0;
}

bool SaveGameFileSystem::CloseFile(File* file) {
    if (file == nullptr) {
        return false;
    }
    // The close result is kept so the object is deleted even when the close fails.
    const bool closed = file->Close();
    delete file;
    return closed;
}

bool SaveGameFileSystem::DeleteFile(const char* fileName) {
    char path[NAND_MAX_PATH];
    // Delete runs only with a valid path; a failed delete returns false without setting a status.
    return HomePath(fileName, path) && NandFileSystem::Instance()->Delete(path);
}
