#pragma once
#include "Console/os/OSTypes.h"

#include <atomic>

// The console's disc library over a directory of the host: the disc root.
//
// Paths name files relative to the disc root. A leading "/" means the root, "\" counts as
// "/", "." is skipped and ".." steps back one name (never above the root). Names match
// without regard to ASCII case, because the game's data paths mix case; when several
// entries of a directory differ only in case, the exactly matching one is taken, and
// without one the path is refused rather than guessed. Nothing outside the root can be
// opened: symbolic links are followed only while they stay inside the root, and a host path
// is never taken as such ("/home/x" names "home/x" under the root). Refused paths are
// reported through OSReport; missing ones are not, since the game probes for optional files.
//
// Reads run on one reader thread of the host in the order of their priority (0 first, 3
// last; first come, first served within a priority), each in blocks, so the command block's
// transferred size grows while the read runs. The directory listings behind the case-blind
// lookup are cached, and read again when a directory changes.
//
// The library keeps its own memory outside the program heaps, as the console's library
// does, so it never counts against them.

// Command block states, also the values of DVDGetDriveStatus.
constexpr s32 DVD_STATE_FATAL_ERROR = -1;
constexpr s32 DVD_STATE_END = 0;  // done, or never used
constexpr s32 DVD_STATE_BUSY = 1;
constexpr s32 DVD_STATE_WAITING = 2;
constexpr s32 DVD_STATE_NO_DISK = 4;
constexpr s32 DVD_STATE_WRONG_DISK = 6;
constexpr s32 DVD_STATE_CANCELED = 10;
constexpr s32 DVD_STATE_RETRY = 11;

// The callback's result when a read failed on the host (the block's state is then
// DVD_STATE_FATAL_ERROR); otherwise the result is the number of bytes transferred.
constexpr s32 DVD_RESULT_FATAL_ERROR = -1;

constexpr s32 DVD_PRIO_HIGHEST = 0;
constexpr s32 DVD_PRIO_LOWEST = 3;

// Requests must keep the buffer address and the length multiples of this, and the offset a
// multiple of DVD_OFFSET_ALIGNMENT; the drive refuses other requests, as they are bugs.
constexpr u32 DVD_BUFFER_ALIGNMENT = 32;
constexpr u32 DVD_OFFSET_ALIGNMENT = 4;

struct DVDFileInfo;
// Runs on the reader thread once a read has ended, after its state was set.
typedef void (*DVDCallback)(s32 result, DVDFileInfo* fileInfo);

struct DVDCommandBlock {
    DVDCommandBlock() = default;
    // A copy is a block of its own: it starts idle and does not follow the original's read.
    DVDCommandBlock(const DVDCommandBlock& other) : userData(other.userData) {}
    DVDCommandBlock& operator=(const DVDCommandBlock& other) {
        userData = other.userData;
        return *this;
    }

    // Written by the reader thread while the game polls them, hence atomic.
    std::atomic<s32> state{DVD_STATE_END};
    std::atomic<u32> transferredSize{0};
    // The last request made with this block.
    void* addr = nullptr;
    u32 length = 0;
    u32 offset = 0;
    void* userData = nullptr;  // the caller's
};

struct DVDFileInfo {
    DVDFileInfo() = default;
    // A copy names the same open file, so either may read it; closing one closes both.
    DVDFileInfo(const DVDFileInfo&) = default;
    DVDFileInfo& operator=(const DVDFileInfo&) = default;
    // Cancels a read still pending on this record, so the reader never writes into a record
    // that is gone.
    ~DVDFileInfo();

    DVDCommandBlock cb;
    u32 length = 0;     // the file's length, filled in by the open
    s32 entrynum = -1;  // the file's entry number while open
    u32 handle = 0;     // the library's open file; 0 while not open
};

// Host only: the disc root, a directory of the host, canonicalised here. It may be set again
// at any time; files already open stay readable, entry numbers of the previous root stop
// working. When hostPath is not a readable directory the root is cleared (nothing opens)
// and the answer is FALSE.
BOOL DVDSetRoot(const char* hostPath);

// Starts the reader thread. Reports when no disc root was set.
void DVDInit();

// Opens a file by path, or by the entry number DVDConvertPathToEntrynum gave; fills in the
// length. FALSE for a missing, refused or unreadable path, or a directory.
BOOL DVDOpen(const char* fileName, DVDFileInfo* fileInfo);
BOOL DVDFastOpen(s32 entrynum, DVDFileInfo* fileInfo);
// Cancels a read still pending on the record, then closes it. FALSE when it was not open.
BOOL DVDClose(DVDFileInfo* fileInfo);

// The entry number of a file, -1 when the path names no file (or is refused).
s32 DVDConvertPathToEntrynum(const char* fileName);

// Queues a read of length bytes at offset into addr. The part of the range past the end of
// the file is not transferred: the block's transferred size says how much was. FALSE, with
// nothing queued, for a null buffer, a record not open, a read already pending on the
// record, a misaligned request or a priority out of range.
BOOL DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* addr, s32 length, s32 offset,
                      DVDCallback callback, s32 prio);

// DVD_STATE_END, _BUSY (transferring), _WAITING (queued), _CANCELED, or the drive's error
// state while one is simulated and the read is pending.
s32 DVDGetCommandBlockStatus(const DVDCommandBlock* block);

// Host only: blocks until the block's state is other than seen, or for at most timeoutMs
// milliseconds; answers the state then. A thread that needs a read done waits here instead of
// polling the state, which kept a core busy for nothing.
s32 DVDWaitForStatusChange(const DVDCommandBlock* block, s32 seen, u32 timeoutMs);

// Withdraws the block's pending read; once it returns, the reader no longer touches the block
// nor its buffer. The state becomes DVD_STATE_CANCELED; the callback is not called. Answers 0.
s32 DVDCancel(DVDCommandBlock* block);

// DVD_STATE_END normally, the simulated error state otherwise.
s32 DVDGetDriveStatus();

// Host only, for tests: makes the drive report status (DVD_STATE_FATAL_ERROR, _NO_DISK,
// _WRONG_DISK or _RETRY) until it is called with DVD_STATE_END. Meanwhile pending reads
// stop, their blocks report the status, and they complete once it is cleared. FALSE for
// any other status.
BOOL DVDSimulateDriveStatus(s32 status);

// Host only, for tests: the drive transfers at most bytes more bytes, then holds the running
// read busy; a negative value lifts the limit.
void DVDSimulateStallAfter(s32 bytes);
