// Finding a sound by its label, as every sound played by name does (the sample manager, the
// streams): an archive of as many sounds as the sample disc's, the label asked for at the start,
// the middle and the end of the label table and one no sound has. heapAllocationsPerLookup counts
// the program heaps' allocations of a lookup (goal 0).

#include "Console/snd/SoundArchiveFileReader.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tools/SoundArchive/SoundArchiveWriter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int SOUNDS = 4000;

std::string Label(int index) { return "WSD_BENCH_" + std::to_string(index * 7919 % SOUNDS) + "_01"; }

const std::vector<uint8_t>& Archive() {
    static const std::vector<uint8_t> archive = [] {
        SoundArchiveSource source;
        for (int i = 0; i < SOUNDS; ++i) {
            SoundArchiveSource::Sound sound;
            sound.label = Label(i);
            sound.pcm.assign(16, 100);
            source.sounds.push_back(sound);
        }
        SoundArchiveWriter::Output output;
        std::string error;
        SoundArchiveWriter::Write(source, output, error);
        return output.archive;
    }();
    return archive;
}

void BM_SoundLabelLookup(benchmark::State& state) {
    const std::vector<uint8_t>& archive = Archive();
    snd::SoundArchiveFileReader reader;
    const bool accepted =
        reader.Init(archive.data(), static_cast<u32>(archive.size())) &&
        reader.SetInfoChunk(archive.data() + reader.GetInfoChunkOffset(), reader.GetInfoChunkSize()) &&
        reader.SetStringChunk(archive.data() + reader.GetLabelStringChunkOffset(), reader.GetLabelStringChunkSize());
    if (!accepted) {
        state.SkipWithError("the archive was refused");
        return;
    }
    const int position = static_cast<int>(state.range(0));
    const std::string label = position < SOUNDS ? Label(position) : std::string("WSD_NOT_THERE");
    u64 lookups = 0;
    const u64 before = GetHeapAllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.ConvertLabelStringToSoundId(label.c_str()));
        ++lookups;
    }
    state.counters["heapAllocationsPerLookup"] =
        lookups == 0 ? 0.0 : double(GetHeapAllocationCount() - before) / double(lookups);
}
// The first label, one in the middle, the last and a missing one.
BENCHMARK(BM_SoundLabelLookup)->Arg(0)->Arg(SOUNDS / 2)->Arg(SOUNDS - 1)->Arg(SOUNDS);

}  // namespace
