#pragma once
#include "Library/File/DataFile.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/FileSystem.h"

#include <algorithm>
#include <string>

// What the archive fuzz targets do with a mounted archive: open and read every entry that the
// mount let through, plain and left compressed, directly and through the file system.
namespace ArchiveExercise {

// Entries may claim to inflate a thousandfold; reading stops here.
constexpr unsigned int READ_BUDGET = 1u << 20;
// Seeking back in a compressed entry inflates again from the start: only for small ones.
constexpr unsigned int SEEK_BACK_LIMIT = 1u << 16;
constexpr unsigned int MAX_ENTRIES = 64;

inline void ReadThrough(File& file, unsigned int budget) {
    alignas(32) static unsigned char buffer[4096];
    unsigned int total = 0;
    while (total < budget) {
        const unsigned int got = file.Read(buffer, sizeof(buffer));
        if (got == 0) {
            break;
        }
        total += got;
    }
}

inline void ReadLines(File& file) {
    char line[16];
    for (int i = 0; i < 8 && !file.Eof(); ++i) {
        file.GetString(line, static_cast<int>(sizeof(line)));
    }
}

inline void Exercise(DataFile& entry) {
    const unsigned int length = entry.Length();
    ReadThrough(entry, READ_BUDGET);
    entry.Eof();
    if (length <= SEEK_BACK_LIMIT || !entry.IsCompressed()) {
        entry.Seek(length / 2, File::SEEK_ORIGIN_START);
        ReadThrough(entry, 100);
        entry.Seek(static_cast<unsigned int>(-3), File::SEEK_ORIGIN_END);
        ReadThrough(entry, 100);
        entry.Seek(0, File::SEEK_ORIGIN_START);
        ReadLines(entry);
        entry.Seek(static_cast<unsigned int>(-1), File::SEEK_ORIGIN_CURRENT);
        entry.Tell();
    }
    entry.Seek(0, File::SEEK_ORIGIN_START);
    alignas(32) static unsigned char block[64];
    if (entry.BeginRead(block, sizeof(block))) {
        entry.IsFinished();
        entry.GetBytesRead();
        entry.EndRead();
    }
}

inline void OpenEntries(DataFileSystem& archives) {
    const DataFileSystem::DataFileInfo& info = archives.GetDataFileInfo(0);
    const unsigned int count = std::min(info.NumFiles(), MAX_ENTRIES);
    for (unsigned int index = 0; index < count; ++index) {
        const DataFileSystem::FileHeader record = info.GetFileHeader(index);
        const std::string path = std::string(info.pathDB + record.pathDBOffset) + record.name;
        for (const char* mode : {"rb", "rc"}) {
            DataFile* const entry = archives.OpenFromDataFile(path.c_str(), mode);
            if (entry != nullptr) {
                Exercise(*entry);
                entry->Close();
                delete entry;
            }
        }
        // The file system copies small entries to memory first.
        File* const file =
            FileSystem::Instance()->OpenRead(path.c_str(), FileSystem::OPEN_STANDARD);
        if (file != nullptr) {
            ReadThrough(*file, READ_BUDGET);
            FileSystem::Instance()->Close(file);
        }
    }
}

}  // namespace ArchiveExercise
