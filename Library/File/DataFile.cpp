#include "Library/File/DataFile.h"

#include "Library/Debug/Debug.h"
#include "Library/File/BufferedDecompressStream.h"

#include <algorithm>
#include <cstdint>

namespace {

// What a direct disc request needs: buffer and length in whole 32-byte blocks, the position
// on a 4-byte boundary. Other reads are not even offered to the disc.
bool IsDirectRequest(const void* buffer, unsigned int length, unsigned int position) {
    return reinterpret_cast<std::uintptr_t>(buffer) % DataFile::ALIGNMENT == 0 &&
           length % DataFile::ALIGNMENT == 0 && position % 4 == 0;
}

}  // namespace

DataFile::DataFile(File* file, bool ownsFile, bool isInMem, unsigned int offset,
                   unsigned int compressedFileLength, unsigned int uncompressedFileLength,
                   bool compressed)
    : file(file),
      asyncFile(dynamic_cast<IAsyncFile*>(file)),
      ownsFile(ownsFile),
      isInMem(isInMem),
      offset(offset),
      compressedFileLength(compressedFileLength),
      uncompressedFileLength(uncompressedFileLength) {
    if (compressed) {
        decompStream = new BufferedDecompressStream(file, offset, compressedFileLength,
                                                    uncompressedFileLength);
    }
}

DataFile::~DataFile() {
    Close();
}

bool DataFile::Open(const char*, const char*) {
    return true;
}

bool DataFile::IsValid() {
    return true;
}

bool DataFile::Close() {
    if (asyncRunning) {
        EndRead();
    }
    syncCompleted = false;
    // The stream reads from file: it goes first.
    delete decompStream;
    decompStream = nullptr;
    if (ownsFile && file != nullptr) {
        file->Close();
        delete file;
    }
    file = nullptr;
    asyncFile = nullptr;
    return true;
}

unsigned int DataFile::Remaining() const {
    return currentPos >= uncompressedFileLength ? 0 : uncompressedFileLength - currentPos;
}

unsigned int DataFile::Read(void* buffer, unsigned int length) {
    if (decompStream != nullptr) {
        return decompStream->Read(buffer, length);
    }
    const unsigned int remaining = Remaining();
    if (remaining == 0 || length == 0 || file == nullptr) {
        return 0;
    }
    // Up to whole 32-byte blocks past the entry's end, inside the caller's buffer, so that
    // the disc can read straight into it; what lies beyond the entry is not counted.
    const std::uint64_t blocks =
        (std::uint64_t{remaining} + ALIGNMENT - 1) & ~std::uint64_t{ALIGNMENT - 1};
    const unsigned int request = static_cast<unsigned int>(std::min<std::uint64_t>(length, blocks));
    file->Seek(offset + currentPos, SEEK_ORIGIN_START);
    const unsigned int delivered = std::min({file->Read(buffer, request), remaining, length});
    currentPos += delivered;
    return delivered;
}

unsigned int DataFile::Write(const void*, unsigned int) {
    return 0;
}

bool DataFile::Eof() {
    if (decompStream != nullptr) {
        return decompStream->IsAtEnd();
    }
    return currentPos >= compressedFileLength;
}

unsigned int DataFile::Tell() {
    return decompStream != nullptr ? decompStream->GetUncompressed() : currentPos;
}

unsigned int DataFile::Length() {
    return uncompressedFileLength;
}

void DataFile::Seek(unsigned int seekOffset, int origin) {
    unsigned int target = 0;
    if (!SeekTarget(Tell(), Length(), seekOffset, origin, target)) {
        return;
    }
    if (decompStream != nullptr) {
        SeekCompressed(target);
    } else {
        currentPos = target;
    }
}

void DataFile::SeekCompressed(unsigned int target) {
    // Inflating cannot go past the entry's end.
    target = std::min(target, uncompressedFileLength);
    const unsigned int current = decompStream->GetUncompressed();
    if (target >= current) {
        decompStream->Skip(target - current);
        return;
    }
    Warning("Seeking backwards in compressed file: slow\n");
    decompStream->Restart();
    decompStream->Skip(target);
}

char* DataFile::GetString(char* buffer, int bufLen) {
    if (decompStream == nullptr) {
        return File::GetString(buffer, bufLen);
    }
    return GetStringCompressed(buffer, bufLen);
}

// The stream cannot seek back, so the line is read byte by byte; a byte read after a line
// end that belongs to the next line is put back into the stream.
char* DataFile::GetStringCompressed(char* buffer, int bufLen) {
    if (buffer == nullptr || bufLen <= 0) {
        return buffer;
    }
    int n = 0;
    while (n < bufLen - 1) {
        char c = 0;
        if (decompStream->Read(&c, 1) == 0) {
            break;
        }
        if (IsLineEnd(c)) {
            char next = 0;
            if (decompStream->Read(&next, 1) == 1 && !(IsLineEnd(next) && next != c)) {
                decompStream->PutBack(static_cast<u8>(next));
            }
            break;
        }
        buffer[n++] = c;
    }
    buffer[n] = '\0';
    return buffer;
}

bool DataFile::BeginRead(void* buffer, unsigned int length) {
    if (asyncRunning || syncCompleted) {
        return false;
    }
    if (decompStream == nullptr && asyncFile != nullptr && Remaining() != 0 &&
        IsDirectRequest(buffer, length, offset + currentPos)) {
        file->Seek(offset + currentPos, SEEK_ORIGIN_START);
        asyncRunning = asyncFile->BeginRead(buffer, length);
        if (asyncRunning) {
            asyncLength = length;
            return true;
        }
    }
    // Entries in memory, compressed entries, reads the disc refuses (unaligned) and reads
    // past the end complete at once.
    asyncLength = Read(buffer, length);
    syncCompleted = true;
    return true;
}

unsigned int DataFile::EndRead() {
    if (syncCompleted) {
        syncCompleted = false;
        return asyncLength;
    }
    if (!asyncRunning) {
        return 0;
    }
    asyncRunning = false;
    const unsigned int delivered = std::min({asyncFile->EndRead(), asyncLength, Remaining()});
    currentPos += delivered;
    return delivered;
}

bool DataFile::IsFinished() {
    return !asyncRunning || asyncFile->IsFinished();
}

unsigned int DataFile::GetBytesRead() {
    if (syncCompleted) {
        return asyncLength;
    }
    return asyncRunning ? std::min(asyncFile->GetBytesRead(), Remaining()) : 0;
}
