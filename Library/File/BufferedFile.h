#pragma once
#include "Library/File/File.h"

// Reads another file through a window of aligned reads: every read of the wrapped file
// starts at a multiple of its alignment and asks for whole multiples of it, however the
// caller reads, so a disc file can read straight from the disc. Large disc files are handed
// out wrapped in one of these.
class BufferedFile : public File {
public:
    // Takes over the file: it is closed and deleted through FileSystem::Close with this one.
    // The alignment is the wrapped file's (a power of two; other values count as 1); the
    // window is bufferSize bytes rounded up to it.
    BufferedFile(File* file, unsigned int bufferSize, unsigned int alignment);
    ~BufferedFile() override;
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    // Answers false: the wrapped file is already open.
    bool Open(const char* filename, const char* mode) override;
    bool Close() override;
    bool IsValid() override;
    unsigned int Read(void* buffer, unsigned int length) override;
    // Forwarded to the wrapped file; answers 0.
    unsigned int Write(const void* buffer, unsigned int length) override;
    bool Eof() override;
    unsigned int Tell() override;
    void Seek(unsigned int offset, int origin) override;
    unsigned int Length() override;

private:
    void FillWindow();
    void EmptyWindow();

    File* file = nullptr;
    unsigned int fileLength = 0;
    unsigned int currentPos = 0;
    unsigned int bufferSize = 0;
    unsigned int alignment = 1;
    char* bufferMemory = nullptr;  // bufferSize + alignment bytes
    char* buffer = nullptr;        // bufferMemory rounded up to the alignment
    unsigned int bufferDataIndex = 0;   // next unread byte of the window
    unsigned int bufferDataLength = 0;  // valid bytes of the window
    unsigned int bufferFileStartPosition = 0;
};
