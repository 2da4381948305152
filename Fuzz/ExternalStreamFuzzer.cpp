// Feeds arbitrary bytes to the sound layer as an external stream file (the disc's
// wii/Sound/Streams/*.pcm): the sound archive beside it, written once with the tools' writer,
// names streams of several lengths, channel counts and loops in that one file. Each input
// becomes the file; the layer starts as the game starts it, plays every stream, the stream
// thread reading the file's blocks through its disc stream as the mix runs into the loopback
// output, then stops them and shuts down. A file shorter than a stream's window is refused for
// that stream; any out-of-bounds access, undefined behaviour, leak or hang is a finding.

#include "Console/ax/AX.h"
#include "Console/os/HostAllocScope.h"
#include "Fuzz/FuzzDisc.h"
#include "Fuzz/LoopbackMix.h"
#include "Library/File/FileSystem.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/wii/WiiSound.h"
#include "Tools/SoundArchive/SoundArchiveWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

constexpr const char* ARCHIVE_ON_DISC = "wii/Sound/SoundArchive.brsar";
// Named relative to the archive's folder, as the disc's archive names its external files.
constexpr const char* STREAM_FILE = "Streams/Fuzz.pcm";
constexpr const char* STREAM_ON_DISC = "wii/Sound/Streams/Fuzz.pcm";

struct StreamShape {
    const char* label;
    std::uint32_t channels;
    std::uint32_t frames;
    bool loop;
    std::uint32_t loopStart;
};

// Windows shorter than a read block, of several blocks, and looping from the start and from the
// middle, so that a file of any length is refused for some and read to its end by others.
constexpr StreamShape STREAMS[] = {
    {"STRM_SHORT", 1, 200, false, 0},
    {"STRM_BLOCKS", 2, 9000, false, 0},
    {"STRM_LOOP", 1, 20000, true, 0},
    {"STRM_LOOP_MIDDLE", 2, 6000, true, 2500},
};

// The archive of the streams, every one in the external file; aborts when it cannot be written.
void WriteArchive() {
    SoundArchiveSource source;
    for (const StreamShape& shape : STREAMS) {
        SoundArchiveSource::Sound sound;
        sound.label = shape.label;
        sound.stream = true;
        sound.channels = shape.channels;
        sound.loop = shape.loop;
        sound.loopStart = shape.loopStart;
        sound.pcm.assign(std::size_t(shape.frames) * shape.channels, 0);
        sound.externalFile = STREAM_FILE;
        source.sounds.push_back(sound);
    }
    SoundArchiveWriter::Output output;
    std::string error;
    if (!SoundArchiveWriter::Write(source, output, error)) {
        std::abort();
    }
    FuzzDisc::Write(ARCHIVE_ON_DISC, output.archive.data(), output.archive.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzDisc::Mount("wii/Sound/Streams");
    WriteArchive();
    AXSetOutputRequest(AX_OUTPUT_LOOPBACK, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzDisc::Write(STREAM_ON_DISC, data, size);
    FileSystem::Instance()->Init();
    SampleManager* const samples = SampleManager::Instance();
    samples->Init(nullptr);
    std::vector<AudioStream*> playing;
    for (const StreamShape& shape : STREAMS) {
        if (AudioStream* const stream = samples->CreateAudioStream(shape.label)) {
            stream->Play(shape.loop);
            playing.push_back(stream);
        }
    }
    MixIntoLoopback();
    for (AudioStream* const stream : playing) {
        samples->DestroyAudioStream(stream);
    }
    samples->Exit();
    return 0;
}
