// Feeds arbitrary bytes to the archive reader as an archive on the disc: mounts them in each
// of the three modes through the file system and the disc stand-in, and opens and reads every
// entry that a mount lets through (ArchiveExercise.h). This is the disc road, the mount's
// background read included; ArchiveFuzzer runs the same archives in memory, many times
// faster. Any out-of-bounds access, undefined behaviour or hang is a finding.

#include "Console/os/HostAllocScope.h"
#include "Fuzz/ArchiveExercise.h"
#include "Fuzz/FuzzDisc.h"

#include <cstdint>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

constexpr const char* ARCHIVE_PATH = "data/Fuzz.dat";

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
            ArchiveExercise::OpenEntries(archives);
            archives.Close(ARCHIVE_PATH, false);
        }
    }
    return 0;
}
