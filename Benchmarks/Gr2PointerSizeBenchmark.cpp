// The road of model files whose pointers are of the other size (the console's own files: 32-bit
// pointers, big-endian), which rebuilds every section in this host's layout.
//
// BM_Gr2PointerSizeConversion: loading a model file of about 2 MiB with 32-bit pointers from
// memory (reading, rebuilding, fixing up and asking for its tree), against loading its 64-bit
// little-endian twin the same way in the same run. Counters per load: convert_us, native_us and
// ratio (convert_us / native_us).
//
// BM_Gr2FixupLookup: the rebuild finds each stored pointer's fix-up record by the offset it is
// written at. Looking every record of a file up through the sorted index, against scanning the
// table from its start as a plain search would: index_us (building the index included) and
// scan_us per file, for the 2 MiB model (argument 0) and for a skeleton of 8192 named bones
// (argument 1), whose table is long.

#include "Benchmarks/Gr2BenchmarkModel.h"
#include "Console/os/HostAllocScope.h"
#include "Library/Gr2Reader/FixupIndex.h"
#include "Library/Gr2Reader/Gr2Format.h"
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr int VERTICES = 50000;
constexpr int BONES = 128;
constexpr int KNOTS = 60;
constexpr int MANY_BONES = 8192;

Gr2ObjectPtr TypicalModel() {
    return Gr2BenchmarkModel::Build({"body", VERTICES, 250, 150000, BONES, KNOTS});
}

Gr2ObjectPtr ManyBones() {
    Gr2ObjectPtr info = ModelBuilder::FileInfo("rig.max");
    info->Array("Skeletons", {ModelBuilder::Skeleton("rig", Gr2BenchmarkModel::Bones(MANY_BONES))});
    return info;
}

Bytes Write(const Gr2ObjectPtr& root, std::uint32_t pointerSize, bool littleEndian) {
    Gr2FileWriter::Options options;
    options.pointerSize = pointerSize;
    options.littleEndian = littleEndian;
    Bytes bytes;
    std::string error;
    if (!Gr2FileWriter(options).Write(root, bytes, error)) {
        std::abort();
    }
    return bytes;
}

// The files are made once, with the host's allocator (the objects they are written from are
// many): the console's own layout and this host's twin.
struct Files {
    Bytes console = Write(TypicalModel(), 32, false);
    Bytes host = Write(TypicalModel(), 64, true);
    Bytes rig = Write(ManyBones(), 32, false);

    static const Files& Get() {
        const HostAllocScope host;
        static const Files files;
        return files;
    }
};

double Load(const Bytes& bytes) {
    const Clock::time_point start = Clock::now();
    Gr2MemoryReader reader(bytes.data(), bytes.size());
    std::unique_ptr<Gr2File> file = Gr2Reader::ReadEntireFileFromReader(reader);
    if (file == nullptr || Gr2Reader::GetFileInfo(*file) == nullptr) {
        return -1.0;
    }
    benchmark::DoNotOptimize(file.get());
    file.reset();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Gr2PointerSizeConversion(benchmark::State& state) {
    const Files& files = Files::Get();
    double convertSeconds = 0.0;
    double nativeSeconds = 0.0;
    for (auto _ : state) {
        const double convert = Load(files.console);
        const double native = Load(files.host);
        if (convert < 0.0 || native < 0.0) {
            state.SkipWithError("a model file does not load");
            return;
        }
        convertSeconds += convert;
        nativeSeconds += native;
        state.SetIterationTime(convert);
    }
    const double perLoad = 1e6 / static_cast<double>(state.iterations());
    state.counters["file_bytes"] = static_cast<double>(files.console.size());
    state.counters["twin_bytes"] = static_cast<double>(files.host.size());
    state.counters["convert_us"] = convertSeconds * perLoad;
    state.counters["native_us"] = nativeSeconds * perLoad;
    state.counters["ratio"] = nativeSeconds > 0.0 ? convertSeconds / nativeSeconds : 0.0;
}
BENCHMARK(BM_Gr2PointerSizeConversion)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// Section 0's fix-up table of a big-endian file, in this host's order.
std::vector<u8> FixupTable(const Bytes& file) {
    auto word = [&file](std::size_t at) {
        return static_cast<u32>(file[at] << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3]);
    };
    const std::size_t record = Gr2Format::MAGIC_VALUE_SIZE + word(Gr2Format::MAGIC_VALUE_SIZE + 4 * Gr2Format::HEADER_SECTION_ARRAY_OFFSET);
    const u32 offset = word(record + 4 * Gr2Format::SECTION_FIXUP_OFFSET);
    const u32 count = word(record + 4 * Gr2Format::SECTION_FIXUP_COUNT);
    std::vector<u8> table(std::size_t{count} * Gr2Format::FIXUP_RECORD_SIZE);
    for (std::size_t i = 0; i < table.size(); i += 4) {
        const u32 value = word(offset + i);
        std::memcpy(table.data() + i, &value, 4);
    }
    return table;
}

void BM_Gr2FixupLookup(benchmark::State& state) {
    const Bytes& file = state.range(0) == 0 ? Files::Get().console : Files::Get().rig;
    const std::vector<u8> table = FixupTable(file);
    const std::size_t count = table.size() / Gr2Format::FIXUP_RECORD_SIZE;
    std::vector<u32> from(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(&from[i], table.data() + i * Gr2Format::FIXUP_RECORD_SIZE, 4);
    }
    double indexSeconds = 0.0;
    double scanSeconds = 0.0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        const FixupIndex index(table);
        for (const u32 offset : from) {
            benchmark::DoNotOptimize(index.Find(offset));
        }
        indexSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        for (const u32 offset : from) {
            std::size_t i = 0;
            while (i < count && std::memcmp(table.data() + i * Gr2Format::FIXUP_RECORD_SIZE, &offset, 4) != 0) {
                ++i;
            }
            benchmark::DoNotOptimize(i);
        }
        const double scan = std::chrono::duration<double>(Clock::now() - start).count();
        scanSeconds += scan;
        state.SetIterationTime(scan);
    }
    const double perFile = 1e6 / static_cast<double>(state.iterations());
    state.counters["fixups"] = static_cast<double>(count);
    state.counters["index_us"] = indexSeconds * perFile;
    state.counters["scan_us"] = scanSeconds * perFile;
}
BENCHMARK(BM_Gr2FixupLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

}  // namespace
