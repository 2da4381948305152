#pragma once
#include "Console/nand/NAND.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace nand {

// The state behind the storage calls: the root, the current directory, the open files and
// what the tests simulate. Every call holds the lock and keeps its memory on the host's
// allocator (the program heaps are not the library's).
class NandStore {
public:
    static NandStore& Get();

    bool SetRoot(const char* hostPath);
    s32 Init();

    s32 Create(const char* path, u8 permissions, bool directory);
    s32 Open(const char* path, NANDFileInfo* info, u8 access);
    s32 Close(NANDFileInfo* info);
    s32 Read(NANDFileInfo* info, void* buffer, u32 length);
    s32 Write(NANDFileInfo* info, const void* buffer, u32 length);
    s32 Seek(NANDFileInfo* info, s32 offset, s32 origin);
    s32 Tell(NANDFileInfo* info, u32* position);
    s32 GetLength(NANDFileInfo* info, u32* length);
    s32 Delete(const char* path);
    s32 ChangeDir(const char* path);
    s32 GetCurrentDir(char* path);
    s32 GetHomeDir(char* path);
    s32 Check(u32 blocks, u32 inodes, u32* answer);

    void SimulateResult(s32 result);
    void SimulateFreeSpace(s32 blocks, s32 inodes);
    void SimulateSystemFreeSpace(s32 blocks, s32 inodes);
    void SetCommitHook(NANDCommitHook hook);

private:
    struct OpenFile {
        std::string hostPath;
        std::vector<u8> content;
        u32 position = 0;
        u8 access = 0;
        bool written = false;
    };
    struct Usage {
        u64 blocks = 0;
        u64 inodes = 0;
    };

    NandStore() = default;

    // The simulated result, or the lack of a root, that answers a call before it acts.
    s32 Refusal() const;
    // The host path of a storage path.
    s32 Resolve(const char* path, std::string& hostPath, std::string* canonical = nullptr) const;
    // The open file of the record, after the refusal; NAND_RESULT_INVALID when it is not open.
    s32 Find(const NANDFileInfo* info, OpenFile*& file);
    // A path into the caller's NAND_MAX_PATH bytes, after the refusal.
    s32 CopyPath(const std::string& from, char* to) const;
    // The home directory and the folders above it, as the console's system makes them; before
    // the first call that stores something they need not exist.
    s32 MakeHome() const;
    // Blocks and inodes the home directory holds, and what the host has free.
    Usage HomeUsage() const;
    Usage HostFree() const;

    mutable std::mutex lock;
    std::string root;  // canonical host path; empty while none is set
    std::string currentDir = NAND_HOME_DIR;
    std::map<u32, OpenFile> files;
    u32 nextHandle = 1;
    s32 simulatedResult = NAND_RESULT_OK;
    s32 simulatedFreeBlocks = -1;
    s32 simulatedFreeInodes = -1;
    s32 simulatedSystemFreeBlocks = -1;
    s32 simulatedSystemFreeInodes = -1;
    NANDCommitHook commitHook = nullptr;
};

}  // namespace nand
