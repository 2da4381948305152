/*
 * C entry points for the console's NAND file calls, each passing its arguments straight to the
 * single store that NandStore::Get returns and giving back the store's result. Only SetRoot's bool
 * is turned into TRUE or FALSE; the others pass the store's s32 on unchanged, and the simulate and
 * hook calls return nothing.
 */
#include "Console/nand/NAND.h"

#include "Console/nand/NandStore.h"

using nand::NandStore;

BOOL NANDSetRoot(const char* hostPath) {
    return NandStore::Get().SetRoot(hostPath) ? TRUE : FALSE;
}

s32 NANDInit() {
    return NandStore::Get().Init();
}

// The attributes byte is dropped; false asks the store for a file rather than a directory.
s32 NANDCreate(const char* path, u8 permissions, u8 /*attributes*/) {
    return NandStore::Get().Create(path, permissions, false);
}

// The same store call as NANDCreate, with true asking for a directory.
s32 NANDCreateDir(const char* path, u8 permissions, u8 /*attributes*/) {
    return NandStore::Get().Create(path, permissions, true);
}

s32 NANDOpen(const char* path, NANDFileInfo* info, u8 access) {
    return NandStore::Get().Open(path, info, access);
}

s32 NANDClose(NANDFileInfo* info) {
    return NandStore::Get().Close(info);
}

s32 NANDRead(NANDFileInfo* info, void* buffer, u32 length) {
    return NandStore::Get().Read(info, buffer, length);
}

s32 NANDWrite(NANDFileInfo* info, const void* buffer, u32 length) {
    return NandStore::Get().Write(info, buffer, length);
}

s32 NANDSeek(NANDFileInfo* info, s32 offset, s32 origin) {
    return NandStore::Get().Seek(info, offset, origin);
}

s32 NANDTell(NANDFileInfo* info, u32* position) {
    return NandStore::Get().Tell(info, position);
}

s32 NANDGetLength(NANDFileInfo* info, u32* length) {
    return NandStore::Get().GetLength(info, length);
}

s32 NANDDelete(const char* path) {
    return NandStore::Get().Delete(path);
}

s32 NANDChangeDir(const char* path) {
    return NandStore::Get().ChangeDir(path);
}

s32 NANDGetCurrentDir(char* path) {
    return NandStore::Get().GetCurrentDir(path);
}

s32 NANDGetHomeDir(char* path) {
    return NandStore::Get().GetHomeDir(path);
}

s32 NANDCheck(u32 blocks, u32 inodes, u32* answer) {
    return NandStore::Get().Check(blocks, inodes, answer);
}

// Passes a result code on to the store.
void NANDSimulateResult(s32 result) {
    NandStore::Get().SimulateResult(result);
}

void NANDSimulateFreeSpace(s32 blocks, s32 inodes) {
    NandStore::Get().SimulateFreeSpace(blocks, inodes);
}

void NANDSimulateSystemFreeSpace(s32 blocks, s32 inodes) {
    NandStore::Get().SimulateSystemFreeSpace(blocks, inodes);
}

void NANDSetCommitHook(NANDCommitHook hook) {
    NandStore::Get().SetCommitHook(hook);
}
