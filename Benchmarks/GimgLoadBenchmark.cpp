// Loading a streamed level model of about 10 MiB (the sample slope at 5 x 5 tiles of 64 x 64
// squares, with its objects and triangle trees) from an archive through the model manager,
// against reading the same entry's bytes alone in the same run. Counters: file_mib, read_ms
// (the bytes alone), load_ms (the whole load: read, check, build), import_pct, the load's
// time on top of the read in percent of the read (goal: under 50), and import_ms, the
// importer alone over the bytes just read (checking and building, no file access), for a
// figure that the file system's noise on a shared machine does not blur. failed_loads must
// be 0.

#include "Console/gx/GXDevice.h"
#include "Console/os/HostAllocScope.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Console/dvd/DVD.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Graphics/ModelStreaming/StreamingModelManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Tools/Archive/ArchiveWriter.h"
#include "Tools/SampleDisc/SampleLevelModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* ARCHIVE = "data/Level.dat";
constexpr const char* ENTRY = "common/Levels/Bench/level.gimg";

// The archive with the level on a disc folder that goes when the program ends, the renderer
// brought up headless.
class LevelDisc {
public:
    static LevelDisc& Get() {
        static LevelDisc disc;
        return disc;
    }

    bool Mount() const {
        return DataFileSystem::Instance()->Open(ARCHIVE, DataFileSystem::OM_LEAVE, DataFileSystem::MH_MEM2);
    }
    void Unmount() const { DataFileSystem::Instance()->Close(ARCHIVE, false); }
    std::size_t Size() const { return size; }

    ~LevelDisc() {
        std::error_code ignored;
        std::filesystem::remove_all(root.parent_path(), ignored);
    }
    LevelDisc(const LevelDisc&) = delete;
    LevelDisc& operator=(const LevelDisc&) = delete;

private:
    LevelDisc() {
        const HostAllocScope host;
        std::string pattern = (std::filesystem::temp_directory_path() / "wg-bench-level-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root = std::filesystem::path(pattern) / "disc";
        std::filesystem::create_directories(root / "data");
        std::vector<u8> level;
        ArchiveWriter writer;
        std::string error;
        if (!SampleLevelModel::Encode(SampleLevelModel::Shape{5, 64}, 2, level) ||
            !writer.AddEntry(ENTRY, level, ArchiveWriter::Storage::Plain, error) ||
            !writer.WriteFile(root / ARCHIVE, error)) {
            std::abort();
        }
        size = level.size();
        DVDSetRoot(root.c_str());
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        GraphicsManager::Instance()->Init();
        TextureManager::Instance()->Init();
    }

    std::filesystem::path root;
    std::size_t size = 0;
};

double ReadAlone(std::uint8_t* buffer, std::size_t size) {
    FileSystem& files = *FileSystem::Instance();
    const Clock::time_point start = Clock::now();
    File* file = files.OpenRead(ENTRY, FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        return -1.0;
    }
    benchmark::DoNotOptimize(file->Read(buffer, unsigned(size)));
    files.Close(file);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The importer over an image already in memory, into a model of its own.
double ImportAlone(std::uint8_t* image, std::size_t size, int& failures) {
    StreamingModel* model = new StreamingModel("bench", 0, "", true);
    const Clock::time_point start = Clock::now();
    const bool read = model->LoadImage(image, u32(size));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!read) {
        ++failures;
    }
    model->RemoveReference();
    return seconds;
}

// Loaded and released again, so that every iteration reads the file.
double Load(int& failures) {
    const Clock::time_point start = Clock::now();
    StreamingModel* model = StreamingModelManager::Instance()->Load(ENTRY, "");
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (model == nullptr || model->GetChildren().size() != 2) {
        ++failures;
    }
    if (model != nullptr) {
        model->RemoveReference();
    }
    return seconds;
}

void BM_GimgLoadFromArchive(benchmark::State& state) {
    const LevelDisc& disc = LevelDisc::Get();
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
    double importSeconds = 0.0;
    int failures = 0;
    for (auto _ : state) {
        const double read = ReadAlone(buffer.get(), disc.Size());
        const double load = Load(failures);
        if (read < 0.0) {
            state.SkipWithError("the entry does not open");
            break;
        }
        importSeconds += ImportAlone(buffer.get(), disc.Size(), failures);
        readSeconds += read;
        loadSeconds += load;
        state.SetIterationTime(load);
    }
    disc.Unmount();
    const double iterations = double(state.iterations());
    state.counters["file_mib"] = double(disc.Size()) / (1024.0 * 1024.0);
    state.counters["read_ms"] = readSeconds * 1e3 / iterations;
    state.counters["load_ms"] = loadSeconds * 1e3 / iterations;
    state.counters["import_ms"] = importSeconds * 1e3 / iterations;
    state.counters["import_pct"] = readSeconds > 0.0 ? (loadSeconds - readSeconds) / readSeconds * 100.0 : 0.0;
    state.counters["failed_loads"] = failures;
}
BENCHMARK(BM_GimgLoadFromArchive)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
