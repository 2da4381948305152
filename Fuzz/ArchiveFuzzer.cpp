// Feeds arbitrary bytes to the archive reader as an archive held in a memory file: mounts
// them left on that file and read whole, and opens and reads every entry that a mount lets
// through (ArchiveExercise.h). Nothing touches the disc, so each input costs only the reader's
// own work; the disc road, with the background read, is ArchiveDiscFuzzer's. Any
// out-of-bounds access, undefined behaviour or hang is a finding.

#include "Console/os/HostAllocScope.h"
#include "Fuzz/ArchiveExercise.h"
#include "Library/File/MemFile.h"

#include <cstdint>
#include <vector>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

constexpr const char* ARCHIVE_PATH = "data/Fuzz.dat";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's length: a read past its end is an overrun.
    std::vector<unsigned char> bytes(data, data + size);
    DataFileSystem& archives = *DataFileSystem::Instance();
    // A memory file has no background reads: a mount asked for one reads the archive whole,
    // as the read-whole mode does, so that mode is not asked for again here.
    for (DataFileSystem::OpenMode mode : {DataFileSystem::OM_LEAVE, DataFileSystem::OM_SYNC}) {
        MemFile* const file = new MemFile();
        file->OpenMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr);
        if (archives.Mount(file, ARCHIVE_PATH, mode, DataFileSystem::MH_DEFAULT)) {
            ArchiveExercise::OpenEntries(archives);
            archives.Close(ARCHIVE_PATH, false);
        }
    }
    return 0;
}
