// Writes the seed archives of the sound-archive fuzzer into the folder given as the argument,
// with the tools' writer: samples and streams, looping ones with a loop start, a stream in an
// external file, groups sharing a sample, an empty group, and an archive of nothing.
//
//   SoundArchiveSeeds Fuzz/corpus/soundarchive

#include "Tools/SoundArchive/SoundArchiveWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

SoundArchiveSource::Sound Sound(const char* label, bool stream, uint32_t channels, uint32_t frames) {
    SoundArchiveSource::Sound sound;
    sound.label = label;
    sound.stream = stream;
    sound.channels = channels;
    for (uint32_t i = 0; i < frames * channels; ++i)
        sound.pcm.push_back(static_cast<int16_t>(i * 977));
    return sound;
}

bool Write(const std::filesystem::path& folder, const char* name, const SoundArchiveSource& source) {
    SoundArchiveWriter::Output output;
    std::string error;
    if (!SoundArchiveWriter::Write(source, output, error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return false;
    }
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(output.archive.data()), static_cast<std::streamsize>(output.archive.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: SoundArchiveSeeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    SoundArchiveSource full;
    full.sounds.push_back(Sound("SFX_A", false, 1, 40));
    SoundArchiveSource::Sound loop = Sound("SFX_LOOP", false, 2, 24);
    loop.loop = true;
    loop.loopStart = 5;
    full.sounds.push_back(loop);
    SoundArchiveSource::Sound stream = Sound("STRM_IN", true, 2, 64);
    stream.loop = true;
    full.sounds.push_back(stream);
    SoundArchiveSource::Sound external = Sound("STRM_OUT", true, 1, 32);
    external.externalFile = "Streams/out.pcm";
    full.sounds.push_back(external);
    full.groups.push_back({"Shared", {"SFX_A", "SFX_LOOP"}});
    full.groups.push_back({"MainMenuState", {"SFX_LOOP"}});
    full.groups.push_back({"LogoState", {}});

    SoundArchiveSource single;
    single.sounds.push_back(Sound("SFX_A", false, 1, 3));
    single.groups.push_back({"Shared", {"SFX_A"}});

    const bool written = Write(folder, "full.brsar", full) && Write(folder, "single.brsar", single) &&
                         Write(folder, "empty.brsar", SoundArchiveSource{});
    return written ? 0 : 1;
}
