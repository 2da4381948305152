#pragma once
#include "Library/File/File.h"
#include "Library/File/IAsyncFile.h"

class BufferedDecompressStream;

// One open entry of a data archive (DataFileSystem::OpenFromDataFile). Its stored bytes lie
// in another file, at an offset: the archive file itself for archives left on disc, or a
// memory file over the entry's bytes for archives held in memory. A compressed entry inflates
// as it is read; it can only seek back by inflating again from the start.
//
// Reads stay inside the entry: at or past its end they deliver nothing.
class DataFile : public File, public IAsyncFile {
public:
    // ownsFile: file is closed and deleted with the entry. compressed: the stored bytes are a
    // zlib stream to inflate into uncompressedFileLength bytes; otherwise the entry delivers
    // its stored bytes and the two lengths are equal.
    DataFile(File* file, bool ownsFile, bool isInMem, unsigned int offset,
             unsigned int compressedFileLength, unsigned int uncompressedFileLength,
             bool compressed);
    ~DataFile() override;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // An entry is open from its construction: these answer true.
    bool Open(const char* filename, const char* mode) override;
    bool IsValid() override;
    bool Close() override;
    unsigned int Read(void* buffer, unsigned int length) override;
    // Archives are read-only: answers 0.
    unsigned int Write(const void* buffer, unsigned int length) override;
    bool Eof() override;
    unsigned int Tell() override;
    // Origin 0 from the start, 1 from the current position, 2 from the end (length + offset,
    // wrapping like any unsigned number). A compressed entry stops at its end.
    void Seek(unsigned int offset, int origin) override;
    unsigned int Length() override;
    char* GetString(char* buffer, int bufLen) override;
    unsigned long GetAlignment() const override { return ALIGNMENT; }

    // Plain entries of archives on disc are read in the background; every other read
    // (entries in memory, compressed entries, reads the disc refuses) is done at once and
    // only its count waits for EndRead. False only while a read is pending.
    bool BeginRead(void* buffer, unsigned int length) override;
    unsigned int EndRead() override;
    bool IsFinished() override;
    unsigned int GetBytesRead() override;

    bool IsInMem() const { return isInMem; }
    bool IsCompressed() const { return decompStream != nullptr; }

    static constexpr unsigned long ALIGNMENT = 32;

private:
    unsigned int Remaining() const;
    char* GetStringCompressed(char* buffer, int bufLen);
    void SeekCompressed(unsigned int target);

    File* file;
    IAsyncFile* asyncFile;
    bool ownsFile;
    bool isInMem;
    unsigned int offset;
    unsigned int compressedFileLength;
    unsigned int uncompressedFileLength;
    unsigned int currentPos = 0;
    BufferedDecompressStream* decompStream = nullptr;
    // The length of the running read, or the bytes of a read done at once; which of the two
    // is pending.
    unsigned int asyncLength = 0;
    bool asyncRunning = false;
    bool syncCompleted = false;
};
