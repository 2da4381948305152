#pragma once
#include "Console/os/OSTypes.h"

#include <zlib.h>

class File;
class IAsyncFile;

// Inflates a zlib stream (RFC 1950) stored in a range of another file, front to back. The
// stored bytes come through a 128 KiB input buffer; from a source with asynchronous reads the
// next 64 KiB are read while the previous 64 KiB are inflated.
//
// The stream never delivers more than the uncompressed length it was given, and stops for
// good at the end of the zlib stream, at the end of the stored bytes, or at the first inflate
// error (reported). It cannot seek back: Restart starts over.
class BufferedDecompressStream {
public:
    BufferedDecompressStream(File* file, u32 fileOffset, u32 compressedLength,
                             u32 uncompressedLength);
    ~BufferedDecompressStream();
    BufferedDecompressStream(const BufferedDecompressStream&) = delete;
    BufferedDecompressStream& operator=(const BufferedDecompressStream&) = delete;

    // The bytes delivered: fewer than asked at the end or after an error.
    u32 Read(void* buffer, u32 length);
    // Reads and discards n bytes.
    bool Skip(u32 n);
    void Restart();

    // Bytes delivered since the start; a byte put back counts as not delivered.
    u32 GetUncompressed() const { return uncompressed; }
    // Nothing more can be delivered.
    bool IsAtEnd() const;
    // Gives the byte last delivered back: the next Read delivers it first. One byte at most.
    void PutBack(u8 byte);

private:
    // The stored bytes, read from the source in halves (asynchronous source) or whole
    // buffers (synchronous source).
    class CompressedBuffer {
    public:
        CompressedBuffer(File* file, u32 fileOffset, u32 compressedLength);
        ~CompressedBuffer();
        CompressedBuffer(const CompressedBuffer&) = delete;
        CompressedBuffer& operator=(const CompressedBuffer&) = delete;

        void Reset();
        // Refills the current half when it is empty.
        void Update();
        void ConsumeAvailableData(u32 n);

        const u8* Available() const { return availableBuffer[currentReadBuffer]; }
        u32 AvailableSize() const { return availableSize[currentReadBuffer]; }
        // Every stored byte has been read and consumed.
        bool IsEOF() const { return isEOF; }

        static constexpr u32 ALLOC_SIZE = 0x20000;
        static constexpr u32 READ_ALIGNMENT = 32;

    private:
        void UpdateAsync();
        void UpdateSync();
        void FinishRequest();
        void CheckEOF();
        u32 Remaining() const { return compressedLength - consumedFileSize - lastRequestSize; }

        File* file;
        IAsyncFile* asyncFile;
        u32 fileOffset;
        u32 compressedLength;
        u8* allocPtr;
        u32 allocSize = ALLOC_SIZE;
        bool isEOF = false;
        u32 consumedFileSize = 0;  // stored bytes arrived so far
        u32 lastRequestSize = 0;   // the running asynchronous request; 0 when none
        u32 currentReadBuffer = 0;
        u8* availableBuffer[2] = {};
        u32 availableSize[2] = {};
    };

    void InitStream();
    // Runs inflate into the stream's output until it is full or nothing more comes.
    // verifying: the output is a probe past the record's length, not wanted bytes.
    void Inflate(bool verifying);
    void VerifyEnd();
    bool TakeInput();

    CompressedBuffer* compressedBuffer;
    u32 uncompressed = 0;
    u32 uncompressedLength;
    z_stream zStrm;
    bool streamEnded = false;  // the zlib stream ended, the source ran dry, or inflate failed
    bool hasHeldByte = false;
    u8 heldByte = 0;
};
