// Feeds arbitrary bytes to the archive reader as an archive on the disc: mounts them in each
// of the three modes and opens and reads every entry that a mount lets through, plain and
// left compressed, directly and through the file system. Any out-of-bounds access, undefined
// behaviour or hang is a finding.

#include "Console/os/HostAllocScope.h"
#include "Fuzz/FuzzDisc.h"
#include "Library/File/DataFile.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/FileSystem.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

constexpr const char* ARCHIVE_PATH = "data/Fuzz.dat";
// Entries may claim to inflate a thousandfold; reading stops here.
constexpr unsigned int READ_BUDGET = 1u << 20;
// Seeking back in a compressed entry inflates again from the start: only for small ones.
constexpr unsigned int SEEK_BACK_LIMIT = 1u << 16;
constexpr unsigned int MAX_ENTRIES = 64;

void ReadThrough(File& file, unsigned int budget) {
    alignas(32) static unsigned char buffer[4096];
    unsigned int total = 0;
    while (total < budget) {
        const unsigned int got = file.Read(buffer, sizeof(buffer));
        if (got == 0) {
            break;
        }
        total += got;
    }
}

void ReadLines(File& file) {
    char line[16];
    for (int i = 0; i < 8 && !file.Eof(); ++i) {
        file.GetString(line, static_cast<int>(sizeof(line)));
    }
}

void Exercise(DataFile& entry) {
    const unsigned int length = entry.Length();
    ReadThrough(entry, READ_BUDGET);
    entry.Eof();
    if (length <= SEEK_BACK_LIMIT || !entry.IsCompressed()) {
        entry.Seek(length / 2, File::SEEK_ORIGIN_START);
        ReadThrough(entry, 100);
        entry.Seek(static_cast<unsigned int>(-3), File::SEEK_ORIGIN_END);
        ReadThrough(entry, 100);
        entry.Seek(0, File::SEEK_ORIGIN_START);
        ReadLines(entry);
        entry.Seek(static_cast<unsigned int>(-1), File::SEEK_ORIGIN_CURRENT);
        entry.Tell();
    }
    entry.Seek(0, File::SEEK_ORIGIN_START);
    alignas(32) static unsigned char block[64];
    if (entry.BeginRead(block, sizeof(block))) {
        entry.IsFinished();
        entry.GetBytesRead();
        entry.EndRead();
    }
}

void OpenEntries(DataFileSystem& archives) {
    const DataFileSystem::DataFileInfo& info = archives.GetDataFileInfo(0);
    const unsigned int count = std::min(info.NumFiles(), MAX_ENTRIES);
    for (unsigned int index = 0; index < count; ++index) {
        const DataFileSystem::FileHeader record = info.GetFileHeader(index);
        const std::string path = std::string(info.pathDB + record.pathDBOffset) + record.name;
        for (const char* mode : {"rb", "rc"}) {
            DataFile* const entry = archives.OpenFromDataFile(path.c_str(), mode);
            if (entry != nullptr) {
                Exercise(*entry);
                entry->Close();
                delete entry;
            }
        }
        // The file system copies small entries to memory first.
        File* const file =
            FileSystem::Instance()->OpenRead(path.c_str(), FileSystem::OPEN_STANDARD);
        if (file != nullptr) {
            ReadThrough(*file, READ_BUDGET);
            FileSystem::Instance()->Close(file);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzDisc::Mount("data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzDisc::Write(ARCHIVE_PATH, data, size);
    DataFileSystem& archives = *DataFileSystem::Instance();
    for (DataFileSystem::OpenMode mode :
         {DataFileSystem::OM_LEAVE, DataFileSystem::OM_SYNC, DataFileSystem::OM_ASYNC}) {
        if (archives.Open(ARCHIVE_PATH, mode, DataFileSystem::MH_DEFAULT)) {
            OpenEntries(archives);
            archives.Close(ARCHIVE_PATH, false);
        }
    }
    return 0;
}
