#pragma once
#include "Console/dvd/DVD.h"
#include "Console/os/ByteOrder.h"
#include "Library/Debug/Debug.h"
#include "Library/File/DataFile.h"
#include "Library/File/DataFileSystem.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/Archive/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Archives made by the tools' writer into a fresh disc root for each test; every archive is
// unmounted again after the test.
namespace DataFileTest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Text-like bytes that compress well, varied enough not to be trivial.
inline Bytes Compressible(std::size_t length, unsigned seed) {
    static const char* const words[] = {"snow ", "ice ", "sled\n", "curling ", "bob\r\n", "ski "};
    Bytes bytes;
    std::uint32_t state = seed * 2654435761u + 1;
    while (bytes.size() < length) {
        state = state * 1103515245u + 12345u;
        const std::string word = words[(state >> 16) % 6];
        bytes.insert(bytes.end(), word.begin(), word.end());
    }
    bytes.resize(length);
    return bytes;
}

// Bytes zlib cannot shrink.
inline Bytes Noise(std::size_t length, unsigned seed) {
    Bytes bytes(length);
    std::uint32_t state = seed + 7;
    for (std::uint8_t& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state);
    }
    return bytes;
}

struct Entry {
    std::string path;
    Bytes bytes;
    ArchiveWriter::Storage storage;
};

inline Bytes BuildArchive(const std::vector<Entry>& entries) {
    ArchiveWriter writer;
    std::string error;
    for (const Entry& entry : entries) {
        EXPECT_TRUE(writer.AddEntry(entry.path, entry.bytes, entry.storage, error)) << error;
    }
    Bytes archive;
    EXPECT_TRUE(writer.Build(archive, error)) << error;
    return archive;
}

// Big-endian numbers of an archive's bytes.
inline std::uint32_t U32At(const Bytes& bytes, std::size_t offset) {
    bytes.at(offset + 3);  // in range, or the test stops here
    return ReadBig32(&bytes[offset]);
}

inline void PutU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    bytes.at(offset + 3);  // in range, or the test stops here
    WriteBig32(&bytes[offset], value);
}

// Where record index starts in an archive's bytes.
inline std::size_t RecordAt(const Bytes& archive, std::uint32_t index) {
    return 64 + U32At(archive, 52) + std::size_t{index} * U32At(archive, 48);
}

inline std::size_t DataSectionAt(const Bytes& archive) {
    return 64 + U32At(archive, 52) + U32At(archive, 44);
}

class Disc : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        root = folder.Path();
        std::filesystem::create_directories(root / "data");
        ASSERT_TRUE(DVDSetRoot(root.c_str()));
    }

    void TearDown() override {
        DataFileSystem::Instance()->Exit();
        DVDSimulateStallAfter(-1);
    }

    // Writes the bytes as a file of the disc; answers its disc path.
    std::string Put(const std::string& path, const Bytes& bytes) const {
        std::ofstream out(root / path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    static DataFileSystem& Archives() { return *DataFileSystem::Instance(); }

    static int ErrorCount() { return Debug::Instance()->GetErrorCount(); }

    // The whole entry as read through its DataFile; empty when it does not open.
    static Bytes ReadEntry(const char* path, const char* mode = "rb") {
        DataFile* const file = Archives().OpenFromDataFile(path, mode);
        if (file == nullptr) {
            ADD_FAILURE() << "no entry " << path;
            return {};
        }
        Bytes bytes(file->Length());
        const unsigned int read = file->Read(bytes.data(), static_cast<unsigned int>(bytes.size()));
        EXPECT_EQ(read, bytes.size()) << path;
        EXPECT_EQ(file->Read(bytes.data(), 1), 0u) << path;
        EXPECT_TRUE(file->Eof()) << path;
        file->Close();
        delete file;
        return bytes;
    }

    TempFolder folder;
    std::filesystem::path root;
};

}  // namespace DataFileTest
