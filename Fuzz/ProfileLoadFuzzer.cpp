// Feeds arbitrary bytes to the profile load as the content of a save file: the bytes, padded
// with zeros to the file's full length, are scrambled with the format's key, so that the
// fuzzer shapes what the reader sees after unscrambling (a scrambled input would only ever
// fail at the header). The load reads every field it can and takes nothing over unless the
// whole read succeeded. A profile that loaded must save and load again; anything else, an
// out-of-bounds access, undefined behaviour or a leak is a finding.

#include "Console/os/HostAllocScope.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/SaveGame/SaveGame.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The host's allocator, so that the address sanitizer sees every block's bounds.
const HostAllocScope hostAllocations;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<u8> image(SaveGame::BUFFER_LENGTH, 0);
    std::copy_n(data, std::min(size, image.size()), image.begin());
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
