// Feeds arbitrary bytes to the profile load as the content of a save file: the bytes, padded
// with zeros to the file's full length, are scrambled with the format's key, so that the
// fuzzer shapes what the reader sees after unscrambling (a scrambled input would only ever
// fail at the header). The load reads every field it can and takes nothing over unless the
// whole read succeeded. A profile that loaded must save and load again; anything else, an
// out-of-bounds access, undefined behaviour or a leak is a finding.
//
// Nearly every mutation breaks a section's checksum, its magic or end marker, or the total
// checksum, and a load that fails there never reaches the later sections, the take-over or the
// save that follows. The checksum's second half is added once per field, so only the section
// readers know where the sums must be cut: before the load, the input is read by the game's own
// reader into a record, the record is written by the game's own writer, and the writer's bytes
// up to where the read failed replace the input's. They are the input's bytes as the reader took
// them, with the sums, magics and markers the writer makes for them; this repeats until the read
// succeeds or fails no further on.

#include "Console/os/HostAllocScope.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/Disciplines/Profile/ProfileRecord.h"
#include "Game/SaveGame/SaveGame.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The host's allocator, so that the address sanitizer sees every block's bounds.
const HostAllocScope hostAllocations;

// A fix-up gets past at least one check (a magic, a marker or a sum) or stops: the header, two
// checks in each of the four sections and the trailer bound it.
constexpr int MAX_FIX_UPS = 10;

using Image = std::vector<u8>;

// Reads the unscrambled image into record as the load does; answers the bytes the read
// consumed, negative when it failed.
int ReadUnscrambled(const Image& plain, ProfileRecord& record) {
    Image image(plain);
    SaveGame::Obfuscate(SaveGame::MAGIC_KEY, image.data(), static_cast<int>(image.size()));
    SaveGame read;
    read.BeginRead(image.data(), static_cast<int>(image.size()));
    record.ProcessLoadSave(read);
    const int consumed = read.EndRead();
    return read.WasError() ? -consumed : consumed;
}

// Writes record as the save does into written, left unscrambled; false when it did not fit.
bool WriteUnscrambled(ProfileRecord& record, Image& written) {
    written.assign(SaveGame::BUFFER_LENGTH, 0);
    SaveGame write;
    write.BeginWrite(written.data(), static_cast<int>(written.size()));
    record.ProcessLoadSave(write);
    write.EndWrite();
    if (write.WasError()) {
        return false;
    }
    SaveGame::Obfuscate(SaveGame::MAGIC_KEY, written.data(), static_cast<int>(written.size()));
    return true;
}

void FixUpChecks(Image& plain) {
    const int tableCount = Profile::Instance()->GetHighscoreTableCount();
    int reached = 0;
    for (int pass = 0; pass < MAX_FIX_UPS; ++pass) {
        ProfileRecord record(tableCount);
        const int outcome = ReadUnscrambled(plain, record);
        const int failedAt = -outcome;
        if (outcome >= 0 || failedAt <= reached) {
            return;
        }
        reached = failedAt;
        Image written;
        if (!WriteUnscrambled(record, written)) {
            return;
        }
        std::copy_n(written.begin(), failedAt, plain.begin());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Image image(SaveGame::BUFFER_LENGTH, 0);
    std::copy_n(data, std::min(size, image.size()), image.begin());
    FixUpChecks(image);
    SaveGame::Obfuscate(SaveGame::MAGIC_KEY, image.data(), static_cast<int>(image.size()));
    Profile* const profile = Profile::Instance();
    SaveGame load;
    if (!profile->Load(load, image.data(), static_cast<int>(image.size()))) {
        return 0;
    }
    SaveGame save;
    if (!profile->Save(save, image.data(), static_cast<int>(image.size()))) {
        std::abort();
    }
    SaveGame again;
    if (!profile->Load(again, image.data(), static_cast<int>(image.size()))) {
        std::abort();
    }
    return 0;
}
