#pragma once
#include "Console/dvd/DVD.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

// The bytes of the pattern files.
inline unsigned char Pattern(std::size_t i) {
    return static_cast<unsigned char>(i * 7 + 3);
}

// A disc root made for each test in a fresh temporary directory, with a sibling directory
// outside it that nothing may reach:
//
//   disc/Data/VAZ.dat                 100 bytes of Pattern
//   disc/Data/Big.bin                 100,000 bytes of Pattern
//   disc/wii/Sound/SoundArchive.rsid  64 bytes
//   disc/Mixed/a.txt, A.TXT, B.txt    names differing only in case
//   disc/Data/Inside      -> ../wii                  a link staying inside the root
//   disc/Data/Escape      -> ../../outside           links leading out
//   disc/Data/EscapeFile  -> ../../outside/secret.bin
//   outside/secret.bin
class DvdDisc : public testing::Test {
protected:
    static constexpr std::size_t kVazLength = 100;
    static constexpr std::size_t kBigLength = 100000;

    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        base = folder.Path();
        root = base / "disc";
        namespace fs = std::filesystem;
        fs::create_directories(root / "Data");
        fs::create_directories(root / "wii" / "Sound");
        fs::create_directories(root / "Mixed");
        fs::create_directories(base / "outside");
        WritePattern(root / "Data" / "VAZ.dat", kVazLength);
        WritePattern(root / "Data" / "Big.bin", kBigLength);
        WritePattern(root / "wii" / "Sound" / "SoundArchive.rsid", 64);
        WriteText(root / "Mixed" / "a.txt", "lower");
        WriteText(root / "Mixed" / "A.TXT", "UPPER!");
        WriteText(root / "Mixed" / "B.txt", "b");
        WriteText(base / "outside" / "secret.bin", "secret");
        fs::create_directory_symlink("../wii", root / "Data" / "Inside");
        fs::create_directory_symlink("../../outside", root / "Data" / "Escape");
        fs::create_symlink("../../outside/secret.bin", root / "Data" / "EscapeFile");
        ASSERT_TRUE(DVDSetRoot(root.c_str()));
    }

    void TearDown() override {
        DVDSimulateDriveStatus(DVD_STATE_END);
        DVDSimulateStallAfter(-1);
    }

    static void WritePattern(const std::filesystem::path& path, std::size_t length) {
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < length; ++i) {
            out.put(static_cast<char>(Pattern(i)));
        }
    }

    static void WriteText(const std::filesystem::path& path, const char* text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    TempFolder folder;
    std::filesystem::path base;
    std::filesystem::path root;
};

// Buffers aligned as the drive requires, kept off the program heaps.
struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};
using DiscBuffer = std::unique_ptr<unsigned char[], FreeDeleter>;

constexpr unsigned char kUntouched = 0xEE;

inline void ExpectPattern(const unsigned char* bytes, std::size_t from, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ(bytes[i], Pattern(from + i)) << "at byte " << i;
    }
}

inline void ExpectUntouched(const unsigned char* bytes, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        ASSERT_EQ(bytes[i], kUntouched) << "at byte " << i;
    }
}

inline DiscBuffer MakeBuffer(std::size_t size) {
    auto* memory = static_cast<unsigned char*>(std::aligned_alloc(DVD_BUFFER_ALIGNMENT, size));
    std::fill(memory, memory + size, kUntouched);
    return DiscBuffer(memory);
}

// Polls until the condition holds; the bound only keeps a broken drive from hanging the run.
template <class Condition>
bool WaitUntil(Condition condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

inline bool WaitForStatus(const DVDFileInfo& file, s32 status) {
    return WaitUntil([&] { return DVDGetCommandBlockStatus(&file.cb) == status; });
}
