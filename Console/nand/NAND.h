#pragma once
#include "Console/os/OSTypes.h"

// The console's internal storage (its NAND library) over a folder of the host: the storage
// root, set with NANDSetRoot. The storage's "/" is that folder.
//
// Paths are absolute ("/title/...") or relative to the current directory, at most
// NAND_MAX_PATH - 1 characters. Every path stays inside the root: a name that starts with "."
// (so also "." and "..") is refused, and so is any path through a symbolic link, whatever it
// points at; a host path is never taken as such ("/home/x" names "home/x" under the root).
// Refused paths answer NAND_RESULT_INVALID or NAND_RESULT_ACCESS and are reported.
//
// Writes are atomic per file: an open file keeps its content in memory; its close writes the
// whole content into a hidden partial file next to the file, flushes it to the disk and
// renames it over the file. A crash, a kill or a power cut at any moment therefore leaves the
// old content or the new one, never a mixture. Partial files left by such an interruption
// are removed by NANDInit. The names of the hidden files are the stand-in's own, which is why
// names starting with "." are not the game's.
//
// The library keeps its own memory outside the program heaps, as the console's library
// does, so it never counts against them.

// Results.
constexpr s32 NAND_RESULT_OK = 0;
constexpr s32 NAND_RESULT_ACCESS = -1;
constexpr s32 NAND_RESULT_ALLOC_FAILED = -2;
constexpr s32 NAND_RESULT_BUSY = -3;
constexpr s32 NAND_RESULT_CORRUPT = -4;
constexpr s32 NAND_RESULT_ECC_CRIT = -5;
constexpr s32 NAND_RESULT_EXISTS = -6;
constexpr s32 NAND_RESULT_INVALID = -8;
constexpr s32 NAND_RESULT_MAXBLOCKS = -9;
constexpr s32 NAND_RESULT_MAXFD = -10;
constexpr s32 NAND_RESULT_MAXFILES = -11;
constexpr s32 NAND_RESULT_NOEXISTS = -12;
constexpr s32 NAND_RESULT_NOTEMPTY = -13;
constexpr s32 NAND_RESULT_UNKNOWN = -64;
constexpr s32 NAND_RESULT_FATAL_ERROR = -128;

// Access modes of NANDOpen.
constexpr u8 NAND_ACCESS_READ = 1;
constexpr u8 NAND_ACCESS_WRITE = 2;
constexpr u8 NAND_ACCESS_RW = 3;

// Seek origins.
constexpr s32 NAND_SEEK_SET = 0;
constexpr s32 NAND_SEEK_CUR = 1;
constexpr s32 NAND_SEEK_END = 2;

// Permission bits of NANDCreate.
constexpr u8 NAND_PERM_OTHER_READ = 0x01;
constexpr u8 NAND_PERM_OTHER_WRITE = 0x02;
constexpr u8 NAND_PERM_GROUP_READ = 0x04;
constexpr u8 NAND_PERM_GROUP_WRITE = 0x08;
constexpr u8 NAND_PERM_OWNER_READ = 0x10;
constexpr u8 NAND_PERM_OWNER_WRITE = 0x20;

// Verdict bits of NANDCheck: what the request would exceed.
constexpr u32 NAND_CHECK_HOME_INSSPACE = 0x1;
constexpr u32 NAND_CHECK_HOME_INSINODE = 0x2;
constexpr u32 NAND_CHECK_SYS_INSSPACE = 0x4;
constexpr u32 NAND_CHECK_SYS_INSINODE = 0x8;

// The storage's allocation unit, and what the program's home directory may hold.
constexpr u32 NAND_BLOCK_SIZE = 16384;
constexpr u32 NAND_HOME_BLOCKS = 1024;
constexpr u32 NAND_HOME_INODES = 33;

// Room for a path with its terminating zero.
constexpr u32 NAND_MAX_PATH = 64;

// The program's home directory: a fixed directory of the storage.
constexpr const char* NAND_HOME_DIR = "/title/00010000/57474d45/data";

// The library's record for asynchronous calls; the synchronous calls do not use it.
struct NANDCommandBlock {
    void* userData = nullptr;
};

// One open file; handle 0 while none is open.
struct NANDFileInfo {
    u32 handle = 0;
};

// Makes the folder the storage root. It is made, with the home directory, by the first call
// that creates a file or a directory or changes the directory, so that a run that stores
// nothing leaves no trace. FALSE (with no root) when the path names something else than a
// folder.
BOOL NANDSetRoot(const char* hostPath);
// Removes the partial files an interrupted write left and makes the home directory current.
// NAND_RESULT_FATAL_ERROR without a root.
s32 NANDInit();

// A new empty file; NAND_RESULT_EXISTS when the name is taken, NAND_RESULT_NOEXISTS when its
// directory is missing. The permissions and attributes are checked, not kept.
s32 NANDCreate(const char* path, u8 permissions, u8 attributes);
// A new directory, with the same answers.
s32 NANDCreateDir(const char* path, u8 permissions, u8 attributes);
// Opens an existing file with NAND_ACCESS_READ, _WRITE or _RW; the position starts at 0.
// With NAND_ACCESS_WRITE alone the file starts empty: its close replaces the whole file by
// what was written (a close with nothing written leaves the file as it was). With
// NAND_ACCESS_RW the writes change the old content in place. NAND_RESULT_NOEXISTS when there
// is no such file.
s32 NANDOpen(const char* path, NANDFileInfo* info, u8 access);
// Writes back what was written (atomically, see above) and closes.
s32 NANDClose(NANDFileInfo* info);
// The bytes read or written at the position, which moves past them; or a negative result
// (NAND_RESULT_ACCESS without that access).
s32 NANDRead(NANDFileInfo* info, void* buffer, u32 length);
s32 NANDWrite(NANDFileInfo* info, const void* buffer, u32 length);
// The new position; or NAND_RESULT_INVALID for a position before the start or past the end.
s32 NANDSeek(NANDFileInfo* info, s32 offset, s32 origin);
s32 NANDTell(NANDFileInfo* info, u32* position);
s32 NANDGetLength(NANDFileInfo* info, u32* length);
// Removes a file, or a directory with all it holds.
s32 NANDDelete(const char* path);

s32 NANDChangeDir(const char* path);
// Both fill NAND_MAX_PATH bytes.
s32 NANDGetCurrentDir(char* path);
s32 NANDGetHomeDir(char* path);

// Whether blocks more blocks and inodes more files or directories fit: the answer holds the
// NAND_CHECK_ bits of what they would exceed, 0 when they fit.
s32 NANDCheck(u32 blocks, u32 inodes, u32* answer);

// Host only, for tests: every later call but the host-only ones answers result without
// acting, until this is called with NAND_RESULT_OK.
void NANDSimulateResult(s32 result);
// Host only, for tests: the storage has only this many blocks and inodes free (home and
// system alike); negative values go back to the real free space.
void NANDSimulateFreeSpace(s32 blocks, s32 inodes);
// Host only, for tests: the system as a whole has only this many blocks and inodes free, while
// the home directory keeps its own room (real or simulated above); negative values go back to
// that.
void NANDSimulateSystemFreeSpace(s32 blocks, s32 inodes);

// The stages of writing a file back on close, in order.
enum NANDCommitStep : s32 {
    NAND_COMMIT_PARTIAL_CREATED = 0,  // the hidden partial file exists, empty
    NAND_COMMIT_HALF_WRITTEN = 1,     // the first half of the content is in it
    NAND_COMMIT_WRITTEN = 2,          // all of it
    NAND_COMMIT_FLUSHED = 3,          // and it is on the disk
    NAND_COMMIT_RENAMED = 4,          // it replaced the file
    NAND_COMMIT_STEP_COUNT = 5,
};
// Host only, for tests: called after every stage of a write-back. NAND_RESULT_OK goes on;
// another result stops the write-back there as a failing disk would (the partial file is
// removed; before NAND_COMMIT_RENAMED the file keeps what it held, from it on the new content
// stands) and NANDClose answers that result. A hook may also end
// the process, as a crash would. Null removes it.
typedef s32 (*NANDCommitHook)(NANDCommitStep step);
void NANDSetCommitHook(NANDCommitHook hook);
