#pragma once
#include "Library/File/File.h"

// A file over a block of memory: small files read whole, and archive entries held in memory.
// It can be written in place; it never grows.
class MemFile : public File {
public:
    MemFile() = default;
    ~MemFile() override;
    MemFile(const MemFile&) = delete;
    MemFile& operator=(const MemFile&) = delete;

    // Answers false: a memory file is opened with OpenMemory.
    bool Open(const char* filename, const char* mode) override;
    // Frees the owned block; the file then holds no data.
    bool Close() override;
    bool IsValid() override;
    unsigned int Read(void* buffer, unsigned int length) override;
    unsigned int Write(const void* buffer, unsigned int length) override;
    bool Eof() override;
    unsigned int Tell() override;
    void Seek(unsigned int offset, int origin) override;
    unsigned int Length() override;
    // Finds the line where it lies and copies only the line, not the whole buffer's worth.
    char* GetString(char* buffer, int bufLen) override;

    // The file reads the length bytes at data; ownedBuffer, when not null, is the array to
    // free on close (the data may lie anywhere inside it). A negative length counts as 0.
    virtual bool OpenMemory(unsigned char* data, int length, unsigned char* ownedBuffer);

    // A memory file with room for the file's data, at the file's alignment. The data is not
    // read: callers fill it (GetData) with up to the length rounded up to the alignment.
    static MemFile* CreateAligned(File* file);
    static MemFile* CreateAligned(File* file, unsigned long length);
    // An owned block of length bytes rounded up to the alignment, whose first byte is
    // aligned, taken under HEAPHINT_MEM1_TEMP. Null when the length is beyond what a file
    // can have.
    static MemFile* CreateAligned(unsigned long alignment, unsigned long length);

    unsigned char* GetData() const { return dataBuffer; }
    // Keeps only the first length bytes (when that is fewer): for a fill that came up short.
    void Truncate(unsigned int length);

private:
    unsigned char* dataBuffer = nullptr;
    unsigned char* ownedBuffer = nullptr;
    int dataLength = 0;
    unsigned int pos = 0;
};
