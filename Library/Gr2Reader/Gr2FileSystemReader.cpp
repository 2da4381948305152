/*
 * Adapts a file opened through the file system to the reader interface. It caches the length at
 * open and closes the file when the reader is destroyed.
 */
#include "Library/Gr2Reader/Gr2FileSystemReader.h"

#include "Library/File/File.h"
#include "Library/File/FileSystem.h"

Gr2FileSystemReader::Gr2FileSystemReader(const char* filename)
    : file(FileSystem::Instance()->OpenRead(filename, FileSystem::OPEN_STANDARD)) {
    if (file != nullptr) {
        length = file->Length();
    }
}

Gr2FileSystemReader::~Gr2FileSystemReader() {
    if (file != nullptr) {
        FileSystem::Instance()->Close(file);
    }
}

u32 Gr2FileSystemReader::ReadAtMost(u32 position, u32 count, void* buffer) {
    // A file that failed to open reads as empty: Length is 0 and every read returns 0.
    if (file == nullptr || position >= length) {
        return 0;
    }
    file->Seek(position, File::SEEK_ORIGIN_START);
    return file->Read(buffer, count);
}
