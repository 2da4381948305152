#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

class DataFile;
class File;
class IAsyncFile;

// The mounted data archives (.dat files of the disc folder data): up to 16 at once. The file
// system asks them for a path before it looks on the disc.
//
// An archive is a 64-byte header, the folder names, a table of records sorted by the hash of
// each entry's path (Filename::CalcHash), and the data section with each entry's bytes plain
// or as a zlib stream. All numbers of the header and the records are big-endian.
//
// An archive is mounted in one of three modes: left on the disc (entries are read from the
// archive file on demand), read whole into memory at once, or read whole into memory by one
// background disc read, in which case an entry opens as soon as its bytes have arrived.
//
// Nothing of an archive is trusted: at mount the header and every record are checked (record
// stride, names terminated inside their record, folder offsets inside the folder names, data
// ranges inside the data section, no sum that overflows); an archive that fails is refused
// with an Error report and never mounted, so no later lookup or read can leave its bounds.
//
// Lookups and opens come from the main thread, under the file system's lock.
class DataFileSystem : public Singleton<DataFileSystem> {
public:
    enum OpenMode {
        OM_LEAVE = 0,  // on disc; entries are read from the archive file
        OM_SYNC = 1,   // the data section read whole at mount
        OM_ASYNC = 2,  // the data section read whole by one background read
    };

    // Where the data section of an OM_SYNC or OM_ASYNC archive goes.
    enum MemoryHint {
        MH_DEFAULT = 0,  // MEM2 when the caller's heap hint is HEAPHINT_MEM2, else MEM1
        MH_MEM1 = 1,
        MH_MEM2 = 2,
    };

    static constexpr u32 MAX_DATA_FILES = 16;
    static constexpr u32 MAGIC = 0xD2F17E00u;
    static constexpr u32 HEADER_SIZE = 64;
    // The six numbers of a record before its name.
    static constexpr u32 FILE_HEADER_FIXED_SIZE = 24;
    static constexpr u32 FLAG_COMPRESSED = 1u;

    // The first 64 bytes of an archive, in host order once mounted.
    struct DataFileHeader {
        u32 magic;
        char title[32];
        u32 numFiles;
        u32 flags;
        u32 fileHeadersSize;  // bytes of the record table
        u32 fileHeaderSize;   // bytes of one record, the table's stride
        u32 pathDBSize;       // bytes of the folder names
        u8 paddingTo32[8];
    };
    static_assert(sizeof(DataFileHeader) == HEADER_SIZE);

    // One record, decoded to host order. The records stay as stored (big-endian, at the
    // archive's own stride, so not necessarily aligned); this is a copy of one of them.
    struct FileHeader {
        u32 hash = 0;
        u32 pathDBOffset = 0;        // the folder name in the folder names
        u32 dataOffset = 0;          // from the start of the data section
        u32 dataLength = 0;          // stored bytes
        u32 uncompressedLength = 0;  // bytes after inflating
        u32 flags = 0;               // bit 0: the stored bytes are a zlib stream
        const char* name = nullptr;  // inside the record, terminated there

        bool IsCompressed() const { return (flags & FLAG_COMPRESSED) != 0; }

        // The path names this record: the file name equal ignoring ASCII case, the folder
        // name as long as the path's folder part and equal character by character, where
        // any delimiter equals any delimiter and ASCII letters compare lowered.
        static bool FilenameEquals(const char* fullPath, const FileHeader& header,
                                   const char* pathDB);
    };

    // One mount slot.
    struct DataFileInfo {
        String filename;  // as mounted; the key of Close
        DataFileHeader* header = nullptr;
        char* pathDB = nullptr;            // the folder names, after the header
        u8* files = nullptr;               // the record table, after the folder names
        u8* headerMemoryBuffer = nullptr;  // 32-byte aligned: header, folder names, records
        OpenMode openMode = OM_LEAVE;
        MemoryHint memoryHint = MH_DEFAULT;
        File* dataFile = nullptr;             // OM_LEAVE; OM_ASYNC until unmounted
        u8* dataFileBuffer = nullptr;         // OM_SYNC, OM_ASYNC
        IAsyncFile* asyncDataFile = nullptr;  // OM_ASYNC
        u32 dataSectionSize = 0;
        u32 dataSectionOffset = 0;  // 64 + pathDBSize + fileHeadersSize
        // OM_ASYNC: whether the background read has ended, and how much it delivered then.
        bool asyncReadDone = false;
        u32 asyncBytesRead = 0;

        u32 NumFiles() const { return header->numFiles; }
        u32 Hash(u32 index) const;
        FileHeader GetFileHeader(u32 index) const;
        bool IsInMemory() const { return openMode != OM_LEAVE; }

        // The data buffer of size bytes with 64 KiB of headroom kept free in its heap; false
        // (nothing allocated) when the heap's largest free block is smaller than that.
        bool AllocDataFileBuffer(u32 size);
        void FreeDataFileBuffer();
    };

    // Mounts an archive in the next slot. False, with the slot left free, when it does not
    // open, fails the checks, cannot be read, or all 16 slots are taken. An archive that does
    // not fit into memory is mounted as OM_LEAVE; one that cannot be read in the background
    // as OM_SYNC.
    bool Open(const char* filename, OpenMode mode, MemoryHint memHint);
    // Mounts an archive that is already open, as Open does once it has opened the file: the
    // slot takes the file, and a refused archive's file is closed through the file system.
    // For archive bytes that do not come from the disc, such as a memory file; a file without
    // background reads is read whole at once instead of in the background.
    bool Mount(File* file, const char* filename, OpenMode mode, MemoryHint memHint);
    // Unmounts the archive mounted under exactly this name (case-sensitive); the last slot
    // moves into the freed one. False when no slot has the name. The flag is not used.
    bool Close(const char* filename, bool unused);

    bool Init();
    // Unmounts every archive, from the last slot to the first.
    bool Exit();

    // The record index of the path in the archive of slot dataFileIndex, or -1. Archives in
    // memory are searched before those on disc, each kind from slot 0 upwards. The path is
    // the file system's expanded path, taken as it is.
    int Find(const char* filename, u32& dataFileIndex) const;
    bool FileExists(const char* filename) const;
    // The uncompressed or the stored length; 0 when missing.
    u32 FileLength(const char* filename, bool uncompressed) const;

    // The entry, opened; null when missing, refused, or mode has "w" or "a". "c" in mode
    // leaves a compressed entry compressed: it delivers its stored bytes. The caller closes
    // it through FileSystem::Close.
    DataFile* OpenFromDataFile(const char* filename, const char* mode);
    // Reads up to length bytes of the entry into memory; the bytes read (0 when missing).
    u32 OpenToMemory(const char* filename, void* memory, u32 length);

    u32 GetNumDataFiles() const { return numDataFiles; }
    // The slot's mode, name and tables, for listings; for slots in use.
    OpenMode GetOpenMode(u32 slot) const { return dataFiles[slot].openMode; }
    const char* GetDataFileName(u32 slot) const { return dataFiles[slot].filename.c_str(); }
    const DataFileInfo& GetDataFileInfo(u32 slot) const { return dataFiles[slot]; }

    // The text after the last delimiter ("/" or backslash); pathLength becomes the length of
    // the folder part before it, delimiter included.
    static const char* GetFilenameOnly(const char* path, u32& pathLength);

protected:
    friend class Singleton<DataFileSystem>;
    DataFileSystem() = default;
    ~DataFileSystem() override;

private:
    // The name is given, the mode known and a slot free; reports otherwise.
    bool CanMount(const char* filename, OpenMode mode) const;
    // The mount into the next slot of an archive open as file, which the slot takes.
    bool MountOpenFile(File* file, const char* filename, OpenMode mode, MemoryHint memHint);
    // Header, folder names and records into info; checks all of them.
    static bool ReadHeader(File* file, DataFileInfo& info);
    static bool CheckHeader(const DataFileHeader& header, u32 fileLength);
    static bool CheckRecords(const DataFileInfo& info);
    static bool LoadDataSection(File* file, DataFileInfo& info);
    static bool StartAsyncLoad(File* file, DataFileInfo& info);
    static void ReleaseSlot(DataFileInfo& info);

    int DoFind(const char* filename, u32& dataFileIndex, bool inMemory, u32 hash) const;
    static int BinarySearch(const DataFileInfo& info, u32 hash);

    DataFile* OpenFromDataFileLeave(const DataFileInfo& info, const FileHeader& record,
                                    bool leaveCompressed);
    DataFile* OpenFromDataFileSync(const DataFileInfo& info, const FileHeader& record,
                                   bool leaveCompressed);
    DataFile* OpenFromDataFileASync(DataFileInfo& info, const FileHeader& record,
                                    bool leaveCompressed);
    // OM_ASYNC: waits until the background read has delivered end bytes of the data section,
    // or has ended short of them (false).
    static bool WaitForData(DataFileInfo& info, u32 end);

    u32 numDataFiles = 0;
    DataFileInfo dataFiles[MAX_DATA_FILES];
};
