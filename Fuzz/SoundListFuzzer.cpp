// Feeds arbitrary bytes to the readers of the disc's sound lists, as a file on the disc: as a
// sound group's event list ("common/Sound/<group>.txt") through the audio registry, which
// makes the group's events and its cast, and as the stream list ("common/Sound/streams.txt")
// through the music player, whose mapping is then asked for every name read. A group holds
// no more events than its list's room, and every stream read must be found again: anything
// else, like any out-of-bounds access, undefined behaviour or hang, is a finding.

#include "Console/os/HostAllocScope.h"
#include "Fuzz/FuzzDisc.h"
#include "Library/File/FileSystem.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/CastManager.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/SoundList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

constexpr const char* GROUP_ON_DISC = "common/Sound/Fuzz.txt";
constexpr const char* STREAMS_ON_DISC = "common/Sound/streams.txt";
constexpr const char* STREAMS_PATH = "<CP>\\Sound\\streams.txt";

void LoadGroup() {
    AudioRegistry* const registry = AudioRegistry::Instance();
    registry->Create("Fuzz", "<CP>\\Settings\\FuzzSfx.txt", Cast::GROUP_GAMESTATE);
    const AudioEventList* const list = SoundEngine::Instance()->GetTopList();
    if (list != nullptr && (list->GetCount() < 0 || list->GetCount() > AudioEventList::CAPACITY)) {
        std::abort();
    }
    registry->Exit();
    CastManager::Instance()->DestroyGroup(Cast::GROUP_GAMESTATE);
}

void LoadStreams() {
    std::vector<std::string> names;
    SoundList::Read(STREAMS_PATH, [&names](const std::string& name) { names.push_back(name); });
    MusicPlayer* const music = MusicPlayer::Instance();
    music->LoadMapping(STREAMS_PATH);
    for (const std::string& name : names) {
        if (!music->Contains(name.c_str()) || music->FindStream(name.c_str()) == nullptr) {
            std::abort();
        }
    }
    music->Exit();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzDisc::Mount("common/Sound");
    FileSystem::Instance()->Init();
    FileSystem::Instance()->SetShortcut("<CP>", "common", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzDisc::Write(GROUP_ON_DISC, data, size);
    FuzzDisc::Write(STREAMS_ON_DISC, data, size);
    LoadGroup();
    LoadStreams();
    return 0;
}
