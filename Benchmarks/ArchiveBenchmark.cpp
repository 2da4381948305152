// Archive reads against their bounds: reading and inflating every entry of an archive of
// 64 MiB of mixed entries through the file system, next to zlib inflating the same stored
// bytes from memory in the same run (the goal is at least 0.9 of zlib's throughput); and the
// lookup time in archives of 10 and 10,000 entries (the goal is within a factor of 2).
//
// The archive's file is smaller than its 64 MiB of entries (text compresses well), small
// enough to be read whole into MEM2 as well.

#include "Console/dvd/DVD.h"
#include "Console/os/HostAllocScope.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/Archive/ArchiveReader.h"
#include "Tools/Archive/ArchiveWriter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Storage = ArchiveWriter::Storage;

constexpr std::size_t MIXED_CONTENT = 64u << 20;
constexpr const char* MIXED_ARCHIVE = "data/Mixed.dat";

// Text that compresses about as well as the game's settings and scripts.
void AppendText(Bytes& bytes, std::size_t length, std::uint32_t& state) {
    static const char* const words[] = {"snow ",      "<Param name=\"speed\" value=\"",
                                        "0.25\"/>\n", "sled ",
                                        "curling ",   "bobsled\r\n",
                                        "biathlon ",  "1024 "};
    while (length > 0) {
        state = state * 1103515245u + 12345u;
        const char* word = words[(state >> 16) % 8];
        const std::size_t n = std::min(length, std::strlen(word));
        bytes.insert(bytes.end(), word, word + n);
        length -= n;
    }
}

// Bytes that do not compress, like packed textures and sound.
void AppendNoise(Bytes& bytes, std::size_t length, std::uint32_t& state) {
    for (std::size_t i = 0; i < length; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes.push_back(static_cast<std::uint8_t>(state));
    }
}

// Model-like data: runs of small numbers with noise between them, compressing about 2:1.
void AppendBinary(Bytes& bytes, std::size_t length, std::uint32_t& state) {
    while (length > 0) {
        const std::size_t run = std::min<std::size_t>(length, 64);
        if ((state & 1) != 0) {
            bytes.insert(bytes.end(), run, static_cast<std::uint8_t>(state >> 8 & 3));
        } else {
            AppendNoise(bytes, run, state);
        }
        state = state * 1103515245u + 12345u;
        length -= run;
    }
}

// A folder of the disc that goes when the program ends.
class BenchDisc {
public:
    BenchDisc() {
        if (folder.Path().empty()) {
            std::abort();
        }
        std::filesystem::create_directories(folder.Path() / "data");
        DVDSetRoot(folder.Path().c_str());
    }

    static BenchDisc& Get() {
        static BenchDisc disc;
        return disc;
    }

    void Write(const std::string& path, const ArchiveWriter& writer) const {
        std::string error;
        if (!writer.WriteFile(folder.Path() / path, error)) {
            std::abort();
        }
    }

private:
    TempFolder folder;
};

// The mixed archive, mounted on the disc, and its stored bytes kept in memory for zlib.
struct MixedArchive {
    struct Entry {
        std::string path;
        Bytes stored;
        std::size_t length = 0;
        bool compressed = false;
    };

    std::vector<Entry> entries;
    std::size_t contentBytes = 0;
    std::size_t archiveBytes = 0;
    std::size_t largest = 0;

    static MixedArchive& Get() {
        static MixedArchive archive;
        return archive;
    }

private:
    MixedArchive() {
        const HostAllocScope host;
        static const std::size_t sizes[] = {4u << 10, 64u << 10, 300u << 10,
                                            2u << 20, 24u << 10, 1u << 20};
        ArchiveWriter writer;
        std::uint32_t state = 1;
        std::string error;
        for (std::size_t i = 0; contentBytes < MIXED_CONTENT; ++i) {
            const std::size_t size = std::min(sizes[i % 6], MIXED_CONTENT - contentBytes);
            Bytes bytes;
            bytes.reserve(size);
            Storage storage = Storage::Compressed;
            switch (i % 3) {
                case 0:
                    AppendText(bytes, size, state);
                    break;
                case 1:
                    AppendNoise(bytes, size, state);
                    storage = Storage::Smallest;
                    break;
                default:
                    AppendBinary(bytes, size, state);
                    break;
            }
            const std::string path =
                "data/f" + std::to_string(i % 7) + "/entry" + std::to_string(i) + ".bin";
            if (!writer.AddEntry(path, bytes, storage, error)) {
                std::abort();
            }
            contentBytes += size;
            largest = std::max(largest, size);
        }
        Bytes archive;
        if (!writer.Build(archive, error)) {
            std::abort();
        }
        archiveBytes = archive.size();
        ArchiveReader reader;
        if (!reader.Load(archive, error)) {
            std::abort();
        }
        for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
            const ArchiveEntry& record = reader.Entries()[i];
            const auto stored = reader.StoredBytes(i);
            entries.push_back({record.Path(), Bytes(stored.begin(), stored.end()),
                               record.uncompressedLength, record.IsCompressed()});
        }
        BenchDisc::Get().Write(MIXED_ARCHIVE, writer);
    }
};

using HostBuffer = std::unique_ptr<std::uint8_t[]>;

HostBuffer MakeOutput(std::size_t size) {
    const HostAllocScope host;
    return HostBuffer(new (std::align_val_t{32}) std::uint8_t[size]);
}

void ReportThroughput(benchmark::State& state, const MixedArchive& archive) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * archive.contentBytes));
    state.counters["archive_MiB"] = static_cast<double>(archive.archiveBytes) / (1 << 20);
    state.counters["entries"] = static_cast<double>(archive.entries.size());
}

// Every entry opened by path, read whole and closed, as the game loads its files: from the
// archive left on the disc, and from the archive read whole into memory. On the disc every
// entry waits once for the drive (the host drive's thread and the disc file's polling); in
// memory only the work of the file system and the inflater is left.
void BM_ArchiveReadAllThroughFileSystem(benchmark::State& state, DataFileSystem::OpenMode mode) {
    const MixedArchive& archive = MixedArchive::Get();
    DataFileSystem& archives = *DataFileSystem::Instance();
    if (!archives.Open(MIXED_ARCHIVE, mode, DataFileSystem::MH_MEM2) ||
        archives.GetOpenMode(0) != mode) {
        state.SkipWithError("the archive does not mount");
        return;
    }
    const HostBuffer output = MakeOutput(archive.largest + 32);
    FileSystem& files = *FileSystem::Instance();
    for (auto _ : state) {
        for (const MixedArchive::Entry& entry : archive.entries) {
            File* const file = files.OpenRead(entry.path.c_str(), FileSystem::OPEN_STANDARD);
            benchmark::DoNotOptimize(
                file->Read(output.get(), static_cast<unsigned int>(entry.length)));
            files.Close(file);
        }
        benchmark::ClobberMemory();
    }
    archives.Close(MIXED_ARCHIVE, false);
    ReportThroughput(state, archive);
}
BENCHMARK_CAPTURE(BM_ArchiveReadAllThroughFileSystem, OnDisc, DataFileSystem::OM_LEAVE)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ArchiveReadAllThroughFileSystem, InMemory, DataFileSystem::OM_SYNC)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: zlib inflating the same stored bytes straight from memory (plain entries are
// copied), with nothing between.
void BM_ZlibInflateFromMemory(benchmark::State& state) {
    const MixedArchive& archive = MixedArchive::Get();
    const HostBuffer output = MakeOutput(archive.largest + 32);
    const HostAllocScope host;
    for (auto _ : state) {
        for (const MixedArchive::Entry& entry : archive.entries) {
            if (!entry.compressed) {
                std::memcpy(output.get(), entry.stored.data(), entry.length);
                continue;
            }
            uLongf length = entry.length;
            if (uncompress(output.get(), &length, entry.stored.data(), entry.stored.size()) !=
                Z_OK) {
                state.SkipWithError("zlib refused the entry");
                return;
            }
        }
        benchmark::ClobberMemory();
    }
    ReportThroughput(state, archive);
}
BENCHMARK(BM_ZlibInflateFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// An archive of count small entries held in memory, and every path of it.
struct LookupArchive {
    std::string name;
    std::vector<std::string> paths;

    static LookupArchive& Get(int count) {
        static std::map<int, LookupArchive> archives;
        LookupArchive& archive = archives[count];
        if (archive.paths.empty()) {
            archive.Make(count);
        }
        return archive;
    }

private:
    void Make(int count) {
        const HostAllocScope host;
        name = "data/Lookup" + std::to_string(count) + ".dat";
        ArchiveWriter writer;
        std::string error;
        const std::uint8_t bytes[] = {1, 2, 3, 4};
        for (int i = 0; i < count; ++i) {
            paths.push_back("Data/Folder" + std::to_string(i % 37) + "/Entry" + std::to_string(i) +
                            ".txt");
            if (!writer.AddEntry(paths.back(), bytes, Storage::Plain, error)) {
                std::abort();
            }
        }
        BenchDisc::Get().Write(name, writer);
    }
};

void BM_ArchiveLookup(benchmark::State& state) {
    const LookupArchive& archive = LookupArchive::Get(static_cast<int>(state.range(0)));
    DataFileSystem& archives = *DataFileSystem::Instance();
    if (!archives.Open(archive.name.c_str(), DataFileSystem::OM_SYNC, DataFileSystem::MH_DEFAULT)) {
        state.SkipWithError("the archive does not mount");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        unsigned int slot = 0;
        benchmark::DoNotOptimize(archives.Find(archive.paths[next].c_str(), slot));
        next = next + 1 == archive.paths.size() ? 0 : next + 1;
    }
    archives.Close(archive.name.c_str(), false);
}
BENCHMARK(BM_ArchiveLookup)->Arg(10)->Arg(10000);

}  // namespace
