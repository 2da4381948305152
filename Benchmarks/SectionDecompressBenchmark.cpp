// The two section decompressors of the model files against zlib: 8 MiB of a typical section
// (vertices, curve knots, triangle indices, bone bytes, as the writer lays them out) compressed
// once by each, then decoded from memory in the same run. MiB/s is of the decoded bytes; the
// counters give each stored size as a fraction of the section.

#include "Console/os/HostAllocScope.h"
#include "Library/Gr2Reader/Oodle0Decompress.h"
#include "Library/Gr2Reader/Oodle1Decompress.h"
#include "Tests/Support/SampleSectionData.h"
#include "Tools/SectionCompression/Oodle0Compressor.h"
#include "Tools/SectionCompression/Oodle1Compressor.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t SECTION_SIZE = 8u << 20;
// The console's files are big-endian: on this host the decoders swap the header words.
constexpr bool BIG_ENDIAN_FILE = true;
constexpr bool REVERSED = BIG_ENDIAN_FILE != (std::endian::native == std::endian::big);

struct CompressedSections {
    SampleSectionData section;
    Bytes oodle0;
    Bytes oodle1;
    Bytes zlib;
    bool made = false;

    static const CompressedSections& Get() {
        static const CompressedSections sections = Make();
        return sections;
    }

private:
    static CompressedSections Make() {
        CompressedSections made;
        made.section = SampleSectionData::Make(SECTION_SIZE);
        const Bytes& bytes = made.section.bytes;
        uLongf zlibSize = compressBound(bytes.size());
        made.zlib.resize(zlibSize);
        made.made = Oodle0Compressor().Compress(bytes, made.section.stop0, made.section.stop1, BIG_ENDIAN_FILE,
                                                made.oodle0) &&
                    Oodle1Compressor().Compress(bytes, made.section.stop0, made.section.stop1, BIG_ENDIAN_FILE,
                                                made.oodle1) &&
                    compress2(made.zlib.data(), &zlibSize, bytes.data(), bytes.size(), Z_BEST_COMPRESSION) == Z_OK;
        made.zlib.resize(zlibSize);
        return made;
    }
};

void Report(benchmark::State& state, const CompressedSections& sections, const Bytes& stored) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sections.section.bytes.size()));
    state.counters["stored_fraction"] = static_cast<double>(stored.size()) / sections.section.bytes.size();
    state.counters["section_MiB"] = static_cast<double>(sections.section.bytes.size()) / (1 << 20);
}

using SectionDecompress = bool (*)(bool, int, void*, int, int, int, void*);

void BM_SectionDecompress(benchmark::State& state, SectionDecompress decompress,
                          const Bytes CompressedSections::*which) {
    const HostAllocScope host;
    const CompressedSections& sections = CompressedSections::Get();
    Bytes stored = sections.*which;
    stored.resize(stored.size() + 4);  // the reserve behind the stored bytes, as the reader allocates it
    Bytes output(sections.section.bytes.size());
    if (!sections.made) {
        state.SkipWithError("a compressor refused the section");
        return;
    }
    for (auto _ : state) {
        if (!decompress(REVERSED, static_cast<int>(stored.size() - 4), stored.data(),
                        static_cast<int>(sections.section.stop0), static_cast<int>(sections.section.stop1),
                        static_cast<int>(output.size()), output.data())) {
            state.SkipWithError("the decoder refused the section");
            return;
        }
        benchmark::ClobberMemory();
    }
    if (output != sections.section.bytes) {
        state.SkipWithError("the decoded section differs");
    }
    Report(state, sections, sections.*which);
}
BENCHMARK_CAPTURE(BM_SectionDecompress, Oodle0, SectionDecompress{&Oodle0Decompress}, &CompressedSections::oodle0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SectionDecompress, Oodle1, SectionDecompress{&Oodle1Decompress}, &CompressedSections::oodle1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The yardstick: zlib inflating the same section, compressed at its best, from memory.
void BM_SectionZlibInflate(benchmark::State& state) {
    const HostAllocScope host;
    const CompressedSections& sections = CompressedSections::Get();
    Bytes output(sections.section.bytes.size());
    for (auto _ : state) {
        uLongf length = output.size();
        if (uncompress(output.data(), &length, sections.zlib.data(), sections.zlib.size()) != Z_OK) {
            state.SkipWithError("zlib refused the section");
            return;
        }
        benchmark::ClobberMemory();
    }
    Report(state, sections, sections.zlib);
}
BENCHMARK(BM_SectionZlibInflate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
