// Feeds arbitrary bytes to the video player as a clip on the disc, played as the game plays its
// videos: opened through the player, decoded frame by frame on a clock that runs a tenth of a
// second a frame (so that late frames are skipped too), its sound queued to an output that
// drops it, and released. Any out-of-bounds access, undefined behaviour, leak or hang in the
// player's glue is a finding.

#include "Console/bink/Bink.h"
#include "Console/bink/BinkSoundOutput.h"
#include "Console/dvd/DVD.h"
#include "Console/os/HostAllocScope.h"
#include "Console/os/OSTime.h"
#include "Fuzz/FuzzDisc.h"
#include "Game/Bink/BinkHandle.h"
#include "Game/Bink/BinkPlayer.h"
#include "Library/File/FileSystem.h"

#include <cstddef>
#include <cstdint>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

constexpr const char* CLIP_ON_DISC = "wii/Videos/Fuzz.bik";
constexpr const char* CLIP_PATH = "<PP>/Videos/Fuzz.bik";
constexpr int VIDEO_FRAMES = 12;

class DroppedTrack : public BinkSoundTrack {
public:
    void Queue(const s16*, u32) override {}
    void SetVolume(s32) override {}
    void Pause(bool) override {}
    void Flush() override {}
};

// The video's sound goes nowhere: only the player's handling of it is under test.
class DroppedSound : public BinkSoundOutput {
public:
    u32 GetSampleRate() const override { return 32000; }
    BinkSoundTrack* OpenTrack() override { return &track; }
    void CloseTrack(BinkSoundTrack*) override {}

private:
    DroppedTrack track;
};

DroppedSound droppedSound;
OSTime videoNow = 0;

OSTime VideoNow() {
    return videoNow;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzDisc::Mount("wii/Videos");
    // The drive's probe file: the player checks that the drive works before it opens a clip.
    static const std::uint8_t probe[64] = {};
    FuzzDisc::Write("wii/Sound/SoundArchive.rsid", probe, sizeof probe);
    DVDInit();
    FileSystem::Instance()->SetShortcut("<PP>", "wii", false);
    BinkSetClock(&VideoNow);
    BinkPlayer* const player = BinkPlayer::Instance();
    player->SetSoundOutput(&droppedSound);
    player->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzDisc::Write(CLIP_ON_DISC, data, size);
    videoNow = 0;
    BinkPlayer* const player = BinkPlayer::Instance();
    BinkHandle* handle = player->OpenBinkFile(CLIP_PATH);
    if (handle == nullptr) {
        return 0;
    }
    for (int frame = 0; frame < VIDEO_FRAMES && !handle->HasEnded(); ++frame) {
        player->Update(0.1f);
        videoNow += OS_TIMER_CLOCK / 10;
    }
    player->ReleaseBinkFile(handle);
    return 0;
}
