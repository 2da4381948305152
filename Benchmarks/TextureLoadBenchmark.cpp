// Loading 200 textures of 256 x 256 from an archive through the texture manager, TIMG (packed
// RGBA8, copied to the device) and TGA (32-bit, decoded, tiled and copied), against reading
// the same entries' bytes alone in the same run. Counters per texture: read_us (the bytes
// alone), load_us (the whole load) and decode_upload_us (their difference), split into
// decode_us (reading and decoding the images as the load does, less read_us) and upload_us
// (the rest: tiling, device memory and the copy).
//
// The cached benchmark loads every texture once, then takes the archive and the disc away:
// a second load of the same name must answer the texture it loaded before without touching a
// file. Counters: uncached (loads that did not answer the cached texture, must be 0) and
// file_warnings (reports of file access made by those loads, must be 0).

#include "Console/dvd/DVD.h"
#include "Console/gx/GXDevice.h"
#include "Console/os/HostAllocScope.h"
#include "Library/Debug/Debug.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/ImageReader.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Tools/Archive/ArchiveWriter.h"
#include "Tools/Texture/TexelFormat.h"
#include "Tools/Texture/TgaWriter.h"
#include "Tools/Texture/TimgWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr int TEXTURE_COUNT = 200;
constexpr std::uint32_t SIDE = 256;
constexpr const char* ARCHIVE = "data/Textures.dat";

// A picture that differs per texture, so no two files are alike.
Bytes Picture(int index) {
    Bytes rgba(SIDE * SIDE * 4);
    std::uint32_t state = std::uint32_t(index) * 2654435761u + 1;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        state = state * 1103515245u + 12345u;
        rgba[i] = std::uint8_t(state >> 16);
        rgba[i + 1] = std::uint8_t(i >> 10);
        rgba[i + 2] = std::uint8_t(index);
        rgba[i + 3] = 0xFF;
    }
    return rgba;
}

std::string EntryName(const char* kind, int index) {
    return "common/bench/t" + std::to_string(index) + "." + kind;
}

// The archive of both kinds of file on a disc folder that goes when the program ends, the
// renderer brought up headless.
class TextureDisc {
public:
    static TextureDisc& Get() {
        static TextureDisc disc;
        return disc;
    }

    bool Mount() const {
        return DataFileSystem::Instance()->Open(ARCHIVE, DataFileSystem::OM_LEAVE, DataFileSystem::MH_MEM2);
    }
    void Unmount() const { DataFileSystem::Instance()->Close(ARCHIVE, false); }
    // An empty disc: nothing can be read from it.
    void Hide() const { DVDSetRoot(emptyRoot.c_str()); }
    void Show() const { DVDSetRoot(root.c_str()); }
    std::size_t LargestEntry() const { return largest; }

    ~TextureDisc() {
        std::error_code ignored;
        std::filesystem::remove_all(root.parent_path(), ignored);
    }
    TextureDisc(const TextureDisc&) = delete;
    TextureDisc& operator=(const TextureDisc&) = delete;

private:
    TextureDisc() {
        const HostAllocScope host;
        std::string pattern = (std::filesystem::temp_directory_path() / "wg-bench-textures-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root = std::filesystem::path(pattern) / "disc";
        emptyRoot = std::filesystem::path(pattern) / "empty";
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(emptyRoot);
        ArchiveWriter writer;
        std::string error;
        for (int i = 0; i < TEXTURE_COUNT; ++i) {
            const Bytes rgba = Picture(i);
            TimgWriter::Image image;
            Bytes timg;
            if (!TimgWriter::Packed(rgba, SIDE, SIDE, TexelFormat::RGBA8, TlutFormat::RGB565, image, error) ||
                !TimgWriter::Write({{image}}, 2, timg, error)) {
                std::abort();
            }
            Bytes tga;
            if (!TgaWriter::Write(rgba, SIDE, SIDE, TgaWriter::Options{}, tga, error) ||
                !writer.AddEntry(EntryName("timg", i), timg, ArchiveWriter::Storage::Plain, error) ||
                !writer.AddEntry(EntryName("tga", i), tga, ArchiveWriter::Storage::Plain, error)) {
                std::abort();
            }
            largest = std::max({largest, timg.size(), tga.size()});
        }
        if (!writer.WriteFile(root / ARCHIVE, error)) {
            std::abort();
        }
        Show();
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        GraphicsManager::Instance()->Init();
        TextureManager::Instance()->Init();
    }

    std::filesystem::path root;
    std::filesystem::path emptyRoot;
    std::size_t largest = 0;
};

double ReadAll(const char* kind, std::uint8_t* buffer, std::size_t size) {
    FileSystem& files = *FileSystem::Instance();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < TEXTURE_COUNT; ++i) {
        File* file = files.OpenRead(EntryName(kind, i).c_str(), FileSystem::OPEN_STANDARD);
        if (file == nullptr) {
            return -1.0;
        }
        benchmark::DoNotOptimize(file->Read(buffer, unsigned(size)));
        files.Close(file);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each file decoded into images as the texture manager reads it (TIMG: read whole, then
// interpreted in place; others: through the image reader's own file reads), the images then
// dropped: the load without the device's part.
double DecodeAll(const char* kind, std::uint8_t* buffer, std::size_t size) {
    FileSystem& files = *FileSystem::Instance();
    ImageReader& reader = *ImageReader::Instance();
    const bool timg = std::string(kind) == "timg";
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < TEXTURE_COUNT; ++i) {
        const std::string name = EntryName(kind, i);
        std::vector<Image*> images;
        if (timg) {
            File* file = files.OpenRead(name.c_str(), FileSystem::OPEN_STANDARD);
            if (file == nullptr) {
                return -1.0;
            }
            const unsigned int length = file->Read(buffer, unsigned(size));
            files.Close(file);
            u8 groups = 0;
            reader.InterpretImages(buffer, length, images, groups);
        } else {
            images.push_back(reader.ReadImage(name.c_str()));
        }
        for (Image* image : images) {
            delete image;
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each texture loaded and released again, so that every iteration loads from the file.
double LoadAll(const char* kind, int& failures) {
    TextureManager& manager = *TextureManager::Instance();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < TEXTURE_COUNT; ++i) {
        Texture* texture = manager.Load(EntryName(kind, i).c_str(), 1, false, false);
        if (texture == nullptr || texture->GetWidth() != int(SIDE)) {
            ++failures;
        }
        if (texture != nullptr) {
            texture->RemoveReference();
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_TextureLoadFromArchive(benchmark::State& state, const char* kind) {
    const TextureDisc& disc = TextureDisc::Get();
    if (!disc.Mount()) {
        state.SkipWithError("the archive does not mount");
        return;
    }
    std::unique_ptr<std::uint8_t[]> buffer;
    {
        const HostAllocScope host;
        buffer.reset(new std::uint8_t[disc.LargestEntry() + 32]);
    }
    double readSeconds = 0.0;
    double decodeSeconds = 0.0;
    double loadSeconds = 0.0;
    int failures = 0;
    for (auto _ : state) {
        const double read = ReadAll(kind, buffer.get(), disc.LargestEntry());
        const double decoded = DecodeAll(kind, buffer.get(), disc.LargestEntry());
        const double load = LoadAll(kind, failures);
        if (read < 0.0 || decoded < 0.0) {
            state.SkipWithError("an entry does not open");
            break;
        }
        readSeconds += read;
        decodeSeconds += decoded;
        loadSeconds += load;
        state.SetIterationTime(load);
    }
    disc.Unmount();
    const double perTexture = 1e6 / double(state.iterations() * TEXTURE_COUNT);
    state.counters["read_us"] = readSeconds * perTexture;
    state.counters["load_us"] = loadSeconds * perTexture;
    state.counters["decode_upload_us"] = (loadSeconds - readSeconds) * perTexture;
    state.counters["decode_us"] = (decodeSeconds - readSeconds) * perTexture;
    state.counters["upload_us"] = (loadSeconds - decodeSeconds) * perTexture;
    state.counters["failed_loads"] = failures;
}
BENCHMARK_CAPTURE(BM_TextureLoadFromArchive, Timg, "timg")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_TextureLoadFromArchive, Tga, "tga")->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_TextureCachedLoad(benchmark::State& state, const char* kind) {
    const TextureDisc& disc = TextureDisc::Get();
    TextureManager& manager = *TextureManager::Instance();
    if (!disc.Mount()) {
        state.SkipWithError("the archive does not mount");
        return;
    }
    std::vector<Texture*> loaded;
    for (int i = 0; i < TEXTURE_COUNT; ++i) {
        loaded.push_back(manager.Load(EntryName(kind, i).c_str(), 1, false, false));
    }
    // From here on any file access would fail.
    disc.Unmount();
    disc.Hide();
    const int warnings = Debug::Instance()->GetWarningCount() + Debug::Instance()->GetErrorCount();
    int uncached = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        for (int i = 0; i < TEXTURE_COUNT; ++i) {
            Texture* texture = manager.Load(EntryName(kind, i).c_str(), 1, false, false);
            if (texture == nullptr || texture != loaded[std::size_t(i)]) {
                ++uncached;
            }
            if (texture != nullptr) {
                texture->RemoveReference();
            }
        }
    }
    state.counters["uncached"] = uncached;
    state.counters["file_warnings"] =
        Debug::Instance()->GetWarningCount() + Debug::Instance()->GetErrorCount() - warnings;
    state.counters["cached_load_us"] = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                                       double(state.iterations() * TEXTURE_COUNT);
    disc.Show();
    for (Texture* texture : loaded) {
        if (texture != nullptr) {
            texture->RemoveReference();
        }
    }
}
BENCHMARK_CAPTURE(BM_TextureCachedLoad, Timg, "timg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextureCachedLoad, Tga, "tga")->Unit(benchmark::kMicrosecond);

}  // namespace
