/*
 * Implements the disc library's C entry points by forwarding to two singletons. The disc tree maps
 * disc paths to entry numbers and host paths, and the drive opens host files and runs queued
 * reads. Opening goes from path to entry number to host path to a drive handle stored in the
 * record. Reads, status queries, waits and cancels act on the record's command block through the
 * drive. Most entry points answer a null pointer with FALSE, -1 or the fatal-error state instead
 * of passing it on.
 */
#include "Console/dvd/DVD.h"

#include "Console/dvd/DvdPath.h"
#include "Console/dvd/DvdReader.h"
#include "Console/os/OSFatal.h"

using dvd::DiscTree;
using dvd::Drive;

DVDFileInfo::~DVDFileInfo() {
    Drive::Get().Cancel(&cb);
}

BOOL DVDSetRoot(const char* hostPath) {
    return DiscTree::Get().SetRoot(hostPath) ? TRUE : FALSE;
}

void DVDInit() {
    Drive::Get().Start();
    if (!DiscTree::Get().HasRoot()) {
        OSReport("DVDInit: no disc root is set; no file will open\n");
    }
}

BOOL DVDOpen(const char* fileName, DVDFileInfo* fileInfo) {
    if (fileName == nullptr || fileInfo == nullptr) {
        return FALSE;
    }
    // -1 covers both missing and refused paths. Opening by path goes through DVDFastOpen, so both
    // ways share the check that the entry belongs to the current root.
    const s32 entrynum = DiscTree::Get().Entrynum(fileName);
    return entrynum >= 0 ? DVDFastOpen(entrynum, fileInfo) : FALSE;
}

BOOL DVDFastOpen(s32 entrynum, DVDFileInfo* fileInfo) {
    dvd::HostString hostPath;
    // EntryPath fails for a negative or unknown number, for an entry of an earlier root, and while
    // no root is set.
    if (fileInfo == nullptr || !DiscTree::Get().EntryPath(entrynum, hostPath)) {
        return FALSE;
    }
    Drive& drive = Drive::Get();
    u32 length = 0;
    const u32 handle = drive.OpenFile(hostPath, length);
    // Handle 0 is the drive's failure; the record is then left exactly as it was.
    if (handle == 0) {
        return FALSE;
    }
    if (drive.IsOpen(fileInfo->handle)) {
        // Its copies may still use that file, so it stays open; closing first is the caller's.
        OSReport("DVDOpen: the file record was still open\n");
    }
    // A read still pending on the reused block is withdrawn first. The state and size are then
    // reset, so polling sees an idle block rather than the old read's result.
    drive.Cancel(&fileInfo->cb);
    fileInfo->cb.state = DVD_STATE_END;
    fileInfo->cb.transferredSize = 0;
    fileInfo->length = length;
    fileInfo->entrynum = entrynum;
    fileInfo->handle = handle;
    return TRUE;
}

BOOL DVDClose(DVDFileInfo* fileInfo) {
    return fileInfo != nullptr && Drive::Get().CloseFile(fileInfo) ? TRUE : FALSE;
}

s32 DVDConvertPathToEntrynum(const char* fileName) {
    return fileName != nullptr ? DiscTree::Get().Entrynum(fileName) : -1;
}

BOOL DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* addr, s32 length, s32 offset,
                      DVDCallback callback, s32 prio) {
    return Drive::Get().Submit(fileInfo, addr, length, offset, callback, prio) ? TRUE : FALSE;
}

s32 DVDGetCommandBlockStatus(const DVDCommandBlock* block) {
    // A null block reads as a fatal error, so a polling loop ends instead of spinning.
    return block != nullptr ? block->state.load() : DVD_STATE_FATAL_ERROR;
}

s32 DVDWaitForStatusChange(const DVDCommandBlock* block, s32 seen, u32 timeoutMs) {
    return block != nullptr ? Drive::Get().WaitForChange(block, seen, timeoutMs) : DVD_STATE_FATAL_ERROR;
}

s32 DVDCancel(DVDCommandBlock* block) {
    if (block != nullptr) {
        Drive::Get().Cancel(block);
    }
    return 0;
}

s32 DVDGetDriveStatus() {
    return Drive::Get().DriveStatus();
}

BOOL DVDSimulateDriveStatus(s32 status) {
    return Drive::Get().SimulateStatus(status) ? TRUE : FALSE;
}

void DVDSimulateStallAfter(s32 bytes) {
    Drive::Get().SimulateStallAfter(bytes);
}
