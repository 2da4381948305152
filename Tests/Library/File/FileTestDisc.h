#pragma once
#include "Console/dvd/DVD.h"
#include "Tests/Support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A disc for one test: a fresh host directory set as the disc root, beside a folder that
// lies outside it. Everything goes when the test ends, and the drive works again.
class FileTestDisc {
public:
    FileTestDisc() {
        std::filesystem::create_directories(Root());
        std::filesystem::create_directories(Outside());
        DVDSetRoot(Root().c_str());
    }
    ~FileTestDisc() {
        DVDSimulateDriveStatus(DVD_STATE_END);
        DVDSimulateStallAfter(-1);
        DVDSetRoot(nullptr);
    }
    FileTestDisc(const FileTestDisc&) = delete;
    FileTestDisc& operator=(const FileTestDisc&) = delete;

    std::filesystem::path Root() const { return base.Path() / "disc"; }
    std::filesystem::path Outside() const { return base.Path() / "outside"; }

    // A file of the disc with the given bytes; path is relative to the root.
    void Write(const std::string& path, const std::string& bytes) const {
        WriteHost(Root() / path, bytes);
    }
    static void WriteHost(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Bytes that differ from their neighbours and do not repeat every 256 bytes, so that a
    // read from a wrong offset shows.
    static unsigned char PatternByte(std::size_t index) {
        return static_cast<unsigned char>(index % 251);
    }
    static std::string Pattern(std::size_t length, std::size_t start = 0) {
        std::string bytes(length, '\0');
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] = static_cast<char>(PatternByte(start + i));
        }
        return bytes;
    }

private:
    TempFolder base;
};
