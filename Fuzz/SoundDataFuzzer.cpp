// Feeds arbitrary bytes to the sound layer as the disc's sound archive, started as the game
// starts it: every group the archive names is loaded (its samples' wave data read into the
// sound heap), every sample it names is played from its wave data and every stream from its
// stream data, and the mix runs for a while into the loopback output, the stream thread
// reading the streams' blocks from the archive as it goes. Then everything stops and the layer
// shuts down. Any out-of-bounds access, undefined behaviour, leak or hang is a finding.

#include "Console/ax/AX.h"
#include "Console/os/HostAllocScope.h"
#include "Console/snd/SoundArchiveFormat.h"
#include "Fuzz/FuzzDisc.h"
#include "Fuzz/LoopbackMix.h"
#include "Fuzz/SoundArchiveChunks.h"
#include "Library/File/FileSystem.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/Sample.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/wii/VelmoraDvdSoundArchive.h"
#include "Library/Sound/wii/WiiSound.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

constexpr const char* ARCHIVE_ON_DISC = "wii/Sound/SoundArchive.brsar";
// Bounds of the ids asked for: the fuzzed archives are small.
constexpr u32 SOUND_IDS = 64;
constexpr u32 GROUP_IDS = 16;

// Every group the archive names, loaded by its label as the game loads its groups.
void LoadGroups(const std::uint8_t* data, std::size_t size) {
    snd::SoundArchiveFileReader reader;
    SoundArchiveChunks chunks;
    if (!chunks.Read(data, size, reader, true)) {
        return;
    }
    for (u32 index = 0; index < reader.GetGroupCount() && index < GROUP_IDS; ++index) {
        snd::GroupInfo group;
        const char* const label = reader.ReadGroupInfo(index, &group) ? reader.GetLabel(group.labelIndex) : nullptr;
        if (label != nullptr) {
            SampleManager::Instance()->LoadGroup(label);
        }
    }
}

struct Playing {
    std::vector<Sample*> samples;
    std::vector<AudioStream*> streams;
};

void PlayEverything(const snd::SoundArchive& archive, Playing& playing) {
    SampleManager* const samples = SampleManager::Instance();
    for (u32 id = 0; id < SOUND_IDS; ++id) {
        snd::SoundInfo info;
        const char* const label = archive.GetSoundLabel(id);
        if (label == nullptr || !archive.ReadSoundInfo(id, &info)) {
            continue;
        }
        if (info.kind == snd::SOUND_KIND_STREAM) {
            if (AudioStream* const stream = samples->CreateAudioStream(label)) {
                stream->Play(info.loop);
                playing.streams.push_back(stream);
            }
        } else if (samples->CreateSample(label, label, 0)) {
            if (Sample* const sample = samples->FindFreeSample(label)) {
                sample->Play(info.loop);
                playing.samples.push_back(sample);
            }
        }
    }
}

void StopEverything(const snd::SoundArchive& archive, Playing& playing) {
    SampleManager* const samples = SampleManager::Instance();
    for (Sample* const sample : playing.samples) {
        sample->Stop();
    }
    for (AudioStream* const stream : playing.streams) {
        samples->DestroyAudioStream(stream);
    }
    for (u32 id = 0; id < SOUND_IDS; ++id) {
        if (const char* const label = archive.GetSoundLabel(id)) {
            samples->UnloadSample(label);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzDisc::Mount("wii/Sound");
    AXSetOutputRequest(AX_OUTPUT_LOOPBACK, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzDisc::Write(ARCHIVE_ON_DISC, data, size);
    FileSystem::Instance()->Init();
    SampleManager* const samples = SampleManager::Instance();
    samples->Init(nullptr);
    if (const snd::SoundArchive* const archive = WiiSound::Instance()->GetArchive(0)) {
        if (archive->IsAvailable()) {
            LoadGroups(data, size);
            Playing playing;
            PlayEverything(*archive, playing);
            MixIntoLoopback();
            StopEverything(*archive, playing);
        }
    }
    samples->Exit();
    return 0;
}
