// Loading a model file of about 5 MiB (one uncompressed section: a mesh of 160,000 vertices,
// its triangles, a skeleton of 64 bones and an animation of 64 tracks) from an archive through
// the model-file reader, against reading the same entry's bytes alone in the same run.
// Counters per load: read_us (the bytes alone), load_us (reading the file and asking for its
// tree) and reader_us (their difference: fix-ups, checks and the tree), and reader_share, the
// reader's own work as a share of the read (the goal is below 0.5).

#include "Benchmarks/Gr2BenchmarkModel.h"
#include "Console/dvd/DVD.h"
#include "Console/os/HostAllocScope.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/Gr2Reader/Gr2FileSystemReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Tools/Archive/ArchiveWriter.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* ARCHIVE = "data/Models.dat";
constexpr const char* ENTRY = "common/bench/large.gr2";
constexpr int VERTICES = 160000;
constexpr int BONES = 64;
constexpr int KNOTS = 60;

Gr2ObjectPtr LargeModel() {
    return Gr2BenchmarkModel::Build({"large", VERTICES, 400, 180000, BONES, KNOTS});
}

// The archive with the model file on a disc folder that goes when the program ends.
class ModelDisc {
public:
    static ModelDisc& Get() {
        static ModelDisc disc;
        return disc;
    }

    bool Mount() const {
        return DataFileSystem::Instance()->Open(ARCHIVE, DataFileSystem::OM_LEAVE, DataFileSystem::MH_MEM2);
    }
    void Unmount() const { DataFileSystem::Instance()->Close(ARCHIVE, false); }
    std::size_t Size() const { return size; }

    ~ModelDisc() {
        std::error_code ignored;
        std::filesystem::remove_all(root.parent_path(), ignored);
    }
    ModelDisc(const ModelDisc&) = delete;
    ModelDisc& operator=(const ModelDisc&) = delete;

private:
    ModelDisc() {
        const HostAllocScope host;
        std::string pattern = (std::filesystem::temp_directory_path() / "wg-bench-models-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root = std::filesystem::path(pattern) / "disc";
        std::filesystem::create_directories(root / "data");
        std::vector<std::uint8_t> bytes;
        std::string error;
        ArchiveWriter writer;
        if (!Gr2FileWriter(Gr2FileWriter::Options{}).Write(LargeModel(), bytes, error) ||
            !writer.AddEntry(ENTRY, bytes, ArchiveWriter::Storage::Plain, error) || !writer.WriteFile(root / ARCHIVE, error)) {
            std::abort();
        }
        size = bytes.size();
        DVDSetRoot(root.c_str());
    }

    std::filesystem::path root;
    std::size_t size = 0;
};

double ReadBytes(std::uint8_t* buffer, std::size_t size) {
    const Clock::time_point start = Clock::now();
    File* file = FileSystem::Instance()->OpenRead(ENTRY, FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        return -1.0;
    }
    benchmark::DoNotOptimize(file->Read(buffer, static_cast<unsigned int>(size)));
    FileSystem::Instance()->Close(file);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double LoadModel() {
    const Clock::time_point start = Clock::now();
    Gr2FileSystemReader reader(ENTRY);
    std::unique_ptr<Gr2File> file = Gr2Reader::ReadEntireFileFromReader(reader);
    if (file == nullptr || Gr2Reader::GetFileInfo(*file) == nullptr) {
        return -1.0;
    }
    benchmark::DoNotOptimize(file.get());
    file.reset();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Gr2LoadFromArchive(benchmark::State& state) {
    const ModelDisc& disc = ModelDisc::Get();
    if (!disc.Mount()) {
        state.SkipWithError("the archive does not mount");
        return;
    }
    std::unique_ptr<std::uint8_t[]> buffer;
    {
        const HostAllocScope host;
        buffer.reset(new std::uint8_t[disc.Size() + 32]);
    }
    double readSeconds = 0.0;
    double loadSeconds = 0.0;
    for (auto _ : state) {
        const double read = ReadBytes(buffer.get(), disc.Size());
        const double load = LoadModel();
        if (read < 0.0 || load < 0.0) {
            state.SkipWithError("the model file does not load");
            break;
        }
        readSeconds += read;
        loadSeconds += load;
        state.SetIterationTime(load);
    }
    disc.Unmount();
    const double perLoad = 1e6 / static_cast<double>(state.iterations());
    state.counters["file_bytes"] = static_cast<double>(disc.Size());
    state.counters["read_us"] = readSeconds * perLoad;
    state.counters["load_us"] = loadSeconds * perLoad;
    state.counters["reader_us"] = (loadSeconds - readSeconds) * perLoad;
    state.counters["reader_share"] = readSeconds > 0.0 ? (loadSeconds - readSeconds) / readSeconds : 0.0;
}
BENCHMARK(BM_Gr2LoadFromArchive)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
