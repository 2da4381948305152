#pragma once
#include "Console/nand/NAND.h"
#include "Game/SaveGame/SaveGameStatus.h"

class File;

// The save manager's storage back end on the console: files in the game's home directory on
// internal storage, the free-space check and the save banner. Every operation keeps how it
// ended in GetStatus; one that needs the home directory and cannot reach it ends with
// STATUS_FILESYSTEM_CORRUPTED.
//
// A file opened for writing is written back whole, at one stroke, when it is closed: a save
// interrupted at any moment leaves the old file or the new one, never a mixture.
class SaveGameFileSystem {
public:
    // The banner's pictures on the game disc; %s is the language's short name.
    static constexpr const char* BANNER_PICTURE = "/wii/banner/bnr_%s.tpl";
    static constexpr const char* BANNER_ICON = "/wii/banner/icon.tpl";

    // Whether fileCount files of sizePerFile bytes fit, with a banner when there is none yet.
    // blocksNeeded is set to the storage blocks asked for; too little room ends with
    // STATUS_NOT_ENOUGH_SPACE or STATUS_NOT_ENOUGH_INODES.
    bool Prepare(int fileCount, int sizePerFile, int& blocksNeeded);
    // True when the banner exists or could be made; otherwise STATUS_FILESYSTEM_CORRUPTED.
    bool CreateBanner(const char* gameTitle, const char* gameComment);
    // Makes the banner: title, comment, the language's picture and one slow icon.
    bool CreateBannerFile(const char* gameTitle, const char* gameComment);

    // False only when the storage says there is no such file (or the home directory is out
    // of reach).
    bool FileExists(const char* fileName);
    // The file in the home directory, or null. A mode with "w" first creates the file (one
    // that exists is fine); with "w" and no "r" what is written replaces the whole file, so an
    // old file longer than the new content keeps nothing of its tail. The caller closes it
    // with CloseFile.
    File* OpenFile(const char* fileName, const char* mode);
    unsigned int WriteFile(File* file, const void* data, unsigned int length);
    unsigned int ReadFile(File* file, void* data, unsigned int length);
    // Closes and deletes the file object; false when the close failed (for a written file:
    // the new content did not replace the old).
    bool CloseFile(File* file);
    bool DeleteFile(const char* fileName);
    // Reads the home directory once, then makes it current when it is not.
    bool GotoHomeDirectory();

    SaveGameStatus GetStatus() const { return status; }

private:
    // The file's path in the home directory; false when the home directory is out of reach
    // or the path would not fit.
    bool HomePath(const char* fileName, char (&path)[NAND_MAX_PATH]);
    bool Fail(SaveGameStatus newStatus);

    bool wasHomeDirectoryRead = false;
    char homeDirectory[NAND_MAX_PATH] = {};
    SaveGameStatus status = STATUS_OK;
};
