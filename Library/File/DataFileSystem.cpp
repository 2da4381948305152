/*
 * Mounts archive files and serves their entries. Mounting reads the big-endian header and the
 * tables of folder names and records, and checks them. It then either leaves the data on disc,
 * loads the whole data section into a 32-byte aligned buffer, or starts a background read of it; a
 * slot counts as mounted only once this succeeds. Lookup hashes the path, binary-searches each
 * slot's records by hash and compares name and folder. Opening an entry builds a DataFile over the
 * archive file or over a memory file on the buffer.
 */
#include "Library/File/DataFileSystem.h"

#include "Console/os/ByteOrder.h"
#include "Library/Debug/Debug.h"
#include "Library/File/DataFile.h"
#include "Library/File/FileSystem.h"
#include "Library/File/Filename.h"
#include "Library/File/IAsyncFile.h"
#include "Library/File/MemFile.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Threads/Thread.h"
#include "Library/Util/StringOps.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr u32 BUFFER_ALIGNMENT = 32;
// Headroom kept free in the heap that takes a data section.
constexpr u32 DATA_BUFFER_HEADROOM = 0x10000;
// zlib cannot expand one stored byte into more than this many (deflate's limit).
constexpr std::uint64_t MAX_INFLATE_RATIO = 1032;
// The time slept between polls of a background read in WaitForData.
constexpr float ASYNC_POLL_MS = 0.1f;

u32 RoundUp32(u32 value) {
    return File::RoundUpToAlignment(value, BUFFER_ALIGNMENT);
}

bool EqualsNoCase(const char* a, const char* b) {
    // Case is ignored. When one string is a prefix of the other, the loop ends early and the final
    // comparison fails, since only one side is at '\0'.
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (StringOps::ToLower(*a) != StringOps::ToLower(*b)) {
            return false;
        }
    }
    return *a == *b;
}

u8* AllocAligned(u32 size) {
    // Blocks come from the aligned form of new and must go back through FreeAligned, which uses
    // the matching aligned delete; releasing a null block does nothing, so empty slots can be
    // released.
    return new (std::align_val_t{BUFFER_ALIGNMENT}) u8[size];
}

void FreeAligned(u8* block) {
    ::operator delete[](block, std::align_val_t{BUFFER_ALIGNMENT});
}

DataFileSystem::DataFileHeader DecodeHeader(const u8* bytes) {
    DataFileSystem::DataFileHeader header;
    // The raw bytes are copied first, so fields not decoded below keep their stored bytes. The
    // named fields are then replaced by big-endian values read at fixed offsets.
    std::memcpy(&header, bytes, sizeof(header));
    header.magic = ReadBig32(bytes + 0);
    header.numFiles = ReadBig32(bytes + 36);
    header.flags = ReadBig32(bytes + 40);
    header.fileHeadersSize = ReadBig32(bytes + 44);
    header.fileHeaderSize = ReadBig32(bytes + 48);
    header.pathDBSize = ReadBig32(bytes + 52);
    return header;
}

void CloseFile(File* file) {
    if (file != nullptr) {
        FileSystem::Instance()->Close(file);
    }
}

}  // namespace

// ---- records

u32 DataFileSystem::DataFileInfo::Hash(u32 index) const {
    // Records lie fileHeaderSize bytes apart in the table, and each one starts with its hash
    // stored big-endian.
    return ReadBig32(files + index * header->fileHeaderSize);
}

DataFileSystem::FileHeader DataFileSystem::DataFileInfo::GetFileHeader(u32 index) const {
    const u8* const record = files + index * header->fileHeaderSize;
    FileHeader result;
    result.hash = ReadBig32(record + 0);
    result.pathDBOffset = ReadBig32(record + 4);
    result.dataOffset = ReadBig32(record + 8);
    result.dataLength = ReadBig32(record + 12);
    result.uncompressedLength = ReadBig32(record + 16);
    result.flags = ReadBig32(record + 20);
    // The name is not copied: it points into the table, just after the record's fixed part.
    // CheckRecords makes sure it ends inside the record.
    result.name = reinterpret_cast<const char*>(record + FILE_HEADER_FIXED_SIZE);
    return result;
}

const char* DataFileSystem::GetFilenameOnly(const char* path, u32& pathLength) {
    const char* name = path;
    for (const char* c = path; *c != '\0'; ++c) {
        if (Filename::IsDelimiter(*c)) {
            name = c + 1;
        }
    }
    // The folder part includes its last delimiter: for "data/x.bin" the name is "x.bin" and
    // pathLength is 5. A path without a delimiter gives 0.
    pathLength = static_cast<u32>(name - path);
    return name;
}

bool DataFileSystem::FileHeader::FilenameEquals(const char* fullPath, const FileHeader& header,
                                                const char* pathDB) {
    u32 folderLength = 0;
    const char* const name = GetFilenameOnly(fullPath, folderLength);
    if (!EqualsNoCase(name, header.name)) {
        return false;
    }
    // Mounting made sure the folder name is terminated inside the folder names, so the walk
    // stops there at the latest.
    const char* const folder = pathDB + header.pathDBOffset;
    for (u32 i = 0; i < folderLength; ++i) {
        const char a = fullPath[i];
        const char b = folder[i];
        // Any two delimiters count as the same character, so the folder may be written with either
        // kind.
        if (Filename::IsDelimiter(a) && Filename::IsDelimiter(b)) {
            continue;
        }
        if (b == '\0' || StringOps::ToLower(a) != StringOps::ToLower(b)) {
            return false;
        }
    }
    // The stored folder must end exactly here: "data/x.bin" fails against a stored folder
    // "data/sub/" because folder[5] is 's'.
    return folder[folderLength] == '\0';
}

// ---- memory of a slot

bool DataFileSystem::DataFileInfo::AllocDataFileBuffer(u32 size) {
    // The heap is MEM2 when the current hint is MEM2, otherwise MEM1. An explicit MEM1 or MEM2
    // hint on the slot overrides this and is pushed for the allocation.
    HeapHint heap = GetCurrentHint() == HEAPHINT_MEM2 ? HEAPHINT_MEM2 : HEAPHINT_MEM1;
    bool pushHint = false;
    if (memoryHint == MH_MEM1 || memoryHint == MH_MEM2) {
        heap = memoryHint == MH_MEM1 ? HEAPHINT_MEM1 : HEAPHINT_MEM2;
        pushHint = true;
    }
    u32 count = 0;
    u32 totalFree = 0;
    u32 biggestBlock = 0;
    GetMemoryStatistics(heap, count, totalFree, biggestBlock);
    // Refused unless the biggest free block holds the section plus 64 KiB to spare; the caller
    // then leaves the data on disc.
    if (biggestBlock < std::uint64_t{size} + DATA_BUFFER_HEADROOM) {
        return false;
    }
    // Away from the ordinary allocations, at the far end of the heap.
    PushHeapAllocDirection(HEAPALLOC_DIRECTION_RIGHT);
    PushHeapAlignment(HEAPALIGNMENT_32);
    if (pushHint) {
        PushHint(heap, false);
    }
    // The pushed settings are popped in reverse order right after this allocation.
    dataFileBuffer = AllocAligned(size);
    if (pushHint) {
        PopHint();
    }
    PopHeapAlignment();
    PopHeapAllocDirection();
    return true;
}

void DataFileSystem::DataFileInfo::FreeDataFileBuffer() {
    FreeAligned(dataFileBuffer);
    dataFileBuffer = nullptr;
}

void DataFileSystem::ReleaseSlot(DataFileInfo& info) {
    if (info.asyncDataFile != nullptr && !info.asyncReadDone) {
        // The disc must be done writing into the data buffer before it goes.
        info.asyncDataFile->EndRead();
    }
    FreeAligned(info.headerMemoryBuffer);
    info.FreeDataFileBuffer();
    // The slot returns to its default state. The file is not closed here, so callers take it out
    // of the slot first.
    info = DataFileInfo();
}

DataFileSystem::~DataFileSystem() {
    // The file system may be gone already at exit: the files are closed here directly.
    while (numDataFiles > 0) {
        // Slots are released from the last one down, and each file is closed after its slot has
        // let go of it.
        DataFileInfo& info = dataFiles[--numDataFiles];
        File* const file = info.dataFile;
        ReleaseSlot(info);
        if (file != nullptr) {
            file->Close();
            delete file;
        }
    }
}

// ---- mounting

bool DataFileSystem::Init() {
    return true;
}

bool DataFileSystem::Exit() {
    while (numDataFiles > 0) {
        // The name is copied because Close resets the slot it comes from. Each call removes the
        // last slot, so the loop ends.
        const String filename = dataFiles[numDataFiles - 1].filename;
        Close(filename.c_str(), false);
    }
    return true;
}

bool DataFileSystem::CheckHeader(const DataFileHeader& header, u32 fileLength) {
    if (header.magic != MAGIC) {
        Warning("DataFileSystem: not an archive (magic %08x)\n", header.magic);
        return false;
    }
    // The record must be larger than its fixed part, which leaves at least one byte for the name.
    if (header.fileHeaderSize <= FILE_HEADER_FIXED_SIZE) {
        Warning("DataFileSystem: record size %u too small\n", header.fileHeaderSize);
        return false;
    }
    // Products and sums are taken in 64 bits so large stored values cannot wrap past the checks:
    // 1000 records of 64 bytes need 64000 bytes, and a table of 60000 bytes is refused.
    if (std::uint64_t{header.numFiles} * header.fileHeaderSize > header.fileHeadersSize) {
        Warning("DataFileSystem: %u records of %u bytes exceed the table of %u bytes\n",
                header.numFiles, header.fileHeaderSize, header.fileHeadersSize);
        return false;
    }
    if (std::uint64_t{HEADER_SIZE} + header.pathDBSize + header.fileHeadersSize > fileLength) {
        Warning("DataFileSystem: tables of %u + %u bytes exceed the file of %u bytes\n",
                header.pathDBSize, header.fileHeadersSize, fileLength);
        return false;
    }
    return true;
}

bool DataFileSystem::CheckRecords(const DataFileInfo& info) {
    const u32 stride = info.header->fileHeaderSize;
    const u32 pathDBSize = info.header->pathDBSize;
    for (u32 i = 0; i < info.NumFiles(); ++i) {
        const FileHeader record = info.GetFileHeader(i);
        // Each record must meet four conditions. Its name ends inside the record, and its folder
        // offset lies inside the folder names with a terminator after it. Its data lies inside the
        // data section. Plain entries keep their length, while compressed ones stay within the
        // limit: 10 stored bytes allow at most 10320.
        const bool nameEnds =
            std::memchr(record.name, '\0', stride - FILE_HEADER_FIXED_SIZE) != nullptr;
        const bool folderEnds = record.pathDBOffset < pathDBSize &&
                                std::memchr(info.pathDB + record.pathDBOffset, '\0',
                                            pathDBSize - record.pathDBOffset) != nullptr;
        const bool dataInside =
            std::uint64_t{record.dataOffset} + record.dataLength <= info.dataSectionSize;
        const bool lengthFits =
            record.IsCompressed()
                ? std::uint64_t{record.uncompressedLength} <= record.dataLength * MAX_INFLATE_RATIO
                : record.uncompressedLength == record.dataLength;
        // The first damaged record refuses the whole archive.
        if (!nameEnds || !folderEnds || !dataInside || !lengthFits) {
            Warning(
                "DataFileSystem: record %u is damaged (name %s, folder %s, data %s, length %s)\n",
                i, nameEnds ? "ok" : "bad", folderEnds ? "ok" : "bad", dataInside ? "ok" : "bad",
                lengthFits ? "ok" : "bad");
            return false;
        }
    }
    return true;
}

bool DataFileSystem::ReadHeader(File* file, DataFileInfo& info) {
    alignas(BUFFER_ALIGNMENT) u8 scratch[HEADER_SIZE];
    file->Seek(0, File::SEEK_ORIGIN_START);
    if (file->Read(scratch, HEADER_SIZE) != HEADER_SIZE) {
        return false;
    }
    const DataFileHeader header = DecodeHeader(scratch);
    const u32 fileLength = file->Length();
    if (!CheckHeader(header, fileLength)) {
        return false;
    }
    // The checks keep this sum inside the file's length.
    const u32 tables = header.pathDBSize + header.fileHeadersSize;
    // Whole 32-byte blocks let the disc read straight into the block.
    const u32 readLength = RoundUp32(tables);
    info.headerMemoryBuffer = AllocAligned(HEADER_SIZE + readLength);
    // The decoded header is stored in front of the tables, so info.header holds host-order values.
    // The file already stands past the header, so the tables follow in one read.
    std::memcpy(info.headerMemoryBuffer, &header, HEADER_SIZE);
    // The rounded request may run past the file's end; only the tables' own bytes have to arrive.
    if (file->Read(info.headerMemoryBuffer + HEADER_SIZE, readLength) < tables) {
        return false;
    }
    info.header = reinterpret_cast<DataFileHeader*>(info.headerMemoryBuffer);
    info.pathDB = reinterpret_cast<char*>(info.headerMemoryBuffer + HEADER_SIZE);
    // Folder names come first, then the records. The data section follows the tables and runs to
    // the end of the file.
    info.files = info.headerMemoryBuffer + HEADER_SIZE + header.pathDBSize;
    info.dataSectionOffset = HEADER_SIZE + tables;
    info.dataSectionSize = fileLength - info.dataSectionOffset;
    // The records are checked last, because their data ranges are measured against the section
    // size set just above.
    return CheckRecords(info);
}

bool DataFileSystem::LoadDataSection(File* file, DataFileInfo& info) {
    const u32 readLength = RoundUp32(info.dataSectionSize);
    file->Seek(info.dataSectionOffset, File::SEEK_ORIGIN_START);
    // The buffer was allocated with the rounded length; success needs only the section's real
    // bytes.
    if (file->Read(info.dataFileBuffer, readLength) < info.dataSectionSize) {
        Error("Error while reading whole datafile: %s\n", info.filename.c_str());
        return false;
    }
    return true;
}

bool DataFileSystem::StartAsyncLoad(File* file, DataFileInfo& info) {
    info.dataFile = file;
    if (info.dataSectionSize == 0) {
        // An empty section has nothing to read and counts as arrived at once.
        info.asyncReadDone = true;
        return true;
    }
    file->Seek(info.dataSectionOffset, File::SEEK_ORIGIN_START);
    if (!info.asyncDataFile->BeginRead(info.dataFileBuffer, RoundUp32(info.dataSectionSize))) {
        // The pointers are cleared so ReleaseSlot neither waits for a read that never started nor
        // keeps the file; the caller closes the file.
        info.asyncDataFile = nullptr;
        info.dataFile = nullptr;
        Error("Error while starting async read of datafile: %s\n", info.filename.c_str());
        return false;
    }
    return true;
}

bool DataFileSystem::CanMount(const char* filename, OpenMode mode) const {
    if (filename == nullptr) {
        return false;
    }
    if (mode != OM_LEAVE && mode != OM_SYNC && mode != OM_ASYNC) {
        Error("DataFileSystem: unknown open mode %d for %s\n", static_cast<int>(mode), filename);
        return false;
    }
    // MountOpenFile fills the slot at numDataFiles, so a full table is refused before anything is
    // read.
    if (numDataFiles >= MAX_DATA_FILES) {
        Error("DataFileSystem: no free slot to mount %s\n", filename);
        return false;
    }
    return true;
}

bool DataFileSystem::Open(const char* filename, OpenMode mode, MemoryHint memHint) {
    if (!CanMount(filename, mode)) {
        return false;
    }
    File* const file = FileSystem::Instance()->OpenRead(filename, FileSystem::OPEN_DIRECT);
    return file != nullptr && MountOpenFile(file, filename, mode, memHint);
}

bool DataFileSystem::Mount(File* file, const char* filename, OpenMode mode, MemoryHint memHint) {
    if (file == nullptr) {
        return false;
    }
    if (!CanMount(filename, mode)) {
        // A refused file is closed here, as each failure path of MountOpenFile also does.
        CloseFile(file);
        return false;
    }
    return MountOpenFile(file, filename, mode, memHint);
}

bool DataFileSystem::MountOpenFile(File* file, const char* filename, OpenMode mode,
                                   MemoryHint memHint) {
    // The slot is filled in place but counted only by the increment at the end, so a failure
    // leaves the count as it was once ReleaseSlot has cleared the slot.
    DataFileInfo& info = dataFiles[numDataFiles];
    info.filename = filename;
    info.openMode = mode;
    info.memoryHint = memHint;
    if (!ReadHeader(file, info)) {
        Error("Error while reading datafile header: %s\n", filename);
        ReleaseSlot(info);
        CloseFile(file);
        return false;
    }
    if (info.openMode == OM_ASYNC) {
        info.asyncDataFile = dynamic_cast<IAsyncFile*>(file);
        // One direct disc request reads the section: it must start on a 4-byte boundary.
        if (info.asyncDataFile == nullptr || info.dataSectionOffset % 4 != 0) {
            Warning("File '%s' doesn't support async reading -> reading file sync\n", filename);
            info.asyncDataFile = nullptr;
            info.openMode = OM_SYNC;
        }
    }
    // Without room for the data section, the archive is left on disc and read on demand.
    if (info.openMode != OM_LEAVE && !info.AllocDataFileBuffer(RoundUp32(info.dataSectionSize))) {
        info.openMode = OM_LEAVE;
        info.asyncDataFile = nullptr;
    }
    bool loaded = true;
    if (info.openMode == OM_LEAVE) {
        info.dataFile = file;
    } else if (info.openMode == OM_SYNC) {
        loaded = LoadDataSection(file, info);
        // With the section in memory the file is no longer needed, so it is closed whether the
        // load worked or not.
        CloseFile(file);
    } else {
        // The file stays open as the slot's dataFile while the background read runs.
        loaded = StartAsyncLoad(file, info);
        if (!loaded) {
            CloseFile(file);
        }
    }
    if (!loaded) {
        ReleaseSlot(info);
        return false;
    }
    ++numDataFiles;
    return true;
}

bool DataFileSystem::Close(const char* filename, bool) {
    if (filename == nullptr) {
        return false;
    }
    for (u32 slot = 0; slot < numDataFiles; ++slot) {
        DataFileInfo& info = dataFiles[slot];
        // Names are compared exactly, case included, against the name given at mounting.
        if (std::strcmp(info.filename.c_str(), filename) != 0) {
            continue;
        }
        File* const file = info.dataFile;
        ReleaseSlot(info);
        CloseFile(file);
        // The last slot takes the freed one's place, and with it its place in the search.
        const u32 last = numDataFiles - 1;
        if (slot != last) {
            info = std::move(dataFiles[last]);
            dataFiles[last] = DataFileInfo();
        }
        --numDataFiles;
        return true;
    }
    return false;
}

// ---- lookup

int DataFileSystem::BinarySearch(const DataFileInfo& info, u32 hash) {
    // A lower bound over records sorted by hash. It returns the first record with the hash, and
    // DoFind scans the equal ones that follow. With hashes 3, 5, 5, 9 and hash 5, the search ends
    // at index 1.
    u32 low = 0;
    u32 high = info.NumFiles();
    while (low < high) {
        const u32 middle = low + (high - low) / 2;
        if (info.Hash(middle) < hash) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low < info.NumFiles() && info.Hash(low) == hash ? static_cast<int>(low) : -1;
}

int DataFileSystem::DoFind(const char* filename, u32& dataFileIndex, bool inMemory,
                           u32 hash) const {
    for (u32 slot = 0; slot < numDataFiles; ++slot) {
        const DataFileInfo& info = dataFiles[slot];
        if (info.IsInMemory() != inMemory) {
            continue;
        }
        const int first = BinarySearch(info, hash);
        if (first < 0) {
            continue;
        }
        // Records with the same hash are told apart by name and folder, and the first one that
        // matches wins.
        for (u32 index = static_cast<u32>(first);
             index < info.NumFiles() && info.Hash(index) == hash; ++index) {
            if (FileHeader::FilenameEquals(filename, info.GetFileHeader(index), info.pathDB)) {
                // The slot is written only on a hit.
                dataFileIndex = slot;
                return static_cast<int>(index);
            }
        }
    }
    return -1;
}

int DataFileSystem::Find(const char* filename, u32& dataFileIndex) const {
    if (numDataFiles == 0 || filename == nullptr) {
        return -1;
    }
    const u32 hash = Filename::CalcHash(filename);
    // Slots for which IsInMemory answers true are searched first, whatever their mount order, so
    // an entry there hides one of the same path in another slot.
    const int index = DoFind(filename, dataFileIndex, true, hash);
    return index >= 0 ? index : DoFind(filename, dataFileIndex, false, hash);
}

bool DataFileSystem::FileExists(const char* filename) const {
    u32 slot = 0;
    return Find(filename, slot) >= 0;
}

u32 DataFileSystem::FileLength(const char* filename, bool uncompressed) const {
    u32 slot = 0;
    const int index = Find(filename, slot);
    // An unknown path answers 0, the same as an empty entry.
    if (index < 0) {
        return 0;
    }
    const FileHeader record = dataFiles[slot].GetFileHeader(static_cast<u32>(index));
    return uncompressed ? record.uncompressedLength : record.dataLength;
}

// ---- entries

DataFile* DataFileSystem::OpenFromDataFile(const char* filename, const char* mode) {
    // Write and append modes are refused.
    if (filename == nullptr || mode == nullptr || std::strchr(mode, 'w') != nullptr ||
        std::strchr(mode, 'a') != nullptr) {
        return nullptr;
    }
    u32 slot = 0;
    const int index = Find(filename, slot);
    if (index < 0) {
        return nullptr;
    }
    DataFileInfo& info = dataFiles[slot];
    const FileHeader record = info.GetFileHeader(static_cast<u32>(index));
    // With 'c' in the mode, the stored bytes are delivered as they are, compressed or not, and the
    // entry's length is the stored length.
    const bool leaveCompressed = std::strchr(mode, 'c') != nullptr;
    switch (info.openMode) {
        case OM_LEAVE:
            return OpenFromDataFileLeave(info, record, leaveCompressed);
        case OM_SYNC:
            return OpenFromDataFileSync(info, record, leaveCompressed);
        case OM_ASYNC:
            return OpenFromDataFileASync(info, record, leaveCompressed);
    }
    // Only a slot whose open mode is outside the three handled above reaches this line.
    return nullptr;
}

DataFile* DataFileSystem::OpenFromDataFileLeave(const DataFileInfo& info, const FileHeader& record,
                                                bool leaveCompressed) {
    const bool compressed = record.IsCompressed() && !leaveCompressed;
    const u32 delivered = leaveCompressed ? record.dataLength : record.uncompressedLength;
    // The entry reads the archive file itself at its absolute position and does not own it, so
    // closing the entry leaves the archive open.
    return new DataFile(info.dataFile, false, false, info.dataSectionOffset + record.dataOffset,
                        record.dataLength, delivered, compressed);
}

DataFile* DataFileSystem::OpenFromDataFileSync(const DataFileInfo& info, const FileHeader& record,
                                               bool leaveCompressed) {
    const bool compressed = record.IsCompressed() && !leaveCompressed;
    const u32 delivered = leaveCompressed ? record.dataLength : record.uncompressedLength;
    MemFile* const view = new MemFile();
    // A memory file over the entry's bytes in the section buffer. The entry owns this view and
    // deletes it on Close.
    view->OpenMemory(info.dataFileBuffer + record.dataOffset, static_cast<int>(record.dataLength),
                     nullptr);
    return new DataFile(view, true, true, 0, record.dataLength, delivered, compressed);
}

DataFile* DataFileSystem::OpenFromDataFileASync(DataFileInfo& info, const FileHeader& record,
                                                bool leaveCompressed) {
    // Record offsets count from the data section's start, as the buffer does, so the entry ends at
    // its offset plus its stored length.
    if (!WaitForData(info, record.dataOffset + record.dataLength)) {
        Error("DataFileSystem: the data of %s ended early\n", info.filename.c_str());
        return nullptr;
    }
    return OpenFromDataFileSync(info, record, leaveCompressed);
}

bool DataFileSystem::WaitForData(DataFileInfo& info, u32 end) {
    while (!info.asyncReadDone) {
        // Returns as soon as the running read has covered the entry, before the whole section is
        // in.
        if (info.asyncDataFile->GetBytesRead() >= end) {
            return true;
        }
        if (info.asyncDataFile->IsFinished()) {
            // When the read ends, its final count is kept, and later calls compare against it
            // without polling. An entry ending at 5000 fails if the read stopped at 4096.
            info.asyncBytesRead = info.asyncDataFile->EndRead();
            info.asyncReadDone = true;
            break;
        }
        Thread::Sleep(ASYNC_POLL_MS);
    }
    return end <= info.asyncBytesRead;
}

u32 DataFileSystem::OpenToMemory(const char* filename, void* memory, u32 length) {
    DataFile* const entry = OpenFromDataFile(filename, "rb");
    if (entry == nullptr) {
        return 0;
    }
    // Delivers at most length bytes, uncompressed.
    const u32 read = entry->Read(memory, length);
    entry->Close();
    delete entry;
    return read;
}
