#pragma once
#include "Console/dvd/DVD.h"
#include "Console/os/OSTypes.h"

struct AVIOContext;

// The byte stream FFmpeg's demuxer reads: one disc file, read in aligned blocks through the
// disc library. A read the drive refuses (no disc, wrong disc, retry, fatal error) is
// withdrawn and marks the input failed; from then on every read fails, so the demuxer stops
// where the disc stopped and the video keeps its last frame until it is reopened.
class BinkDiscInput {
public:
    BinkDiscInput() = default;
    ~BinkDiscInput();
    BinkDiscInput(const BinkDiscInput&) = delete;
    BinkDiscInput& operator=(const BinkDiscInput&) = delete;

    // False when the disc has no such file or the context cannot be made.
    bool Open(const char* path, u32 bufferBytes);
    AVIOContext* Context() const { return context; }
    bool HasFailed() const { return failed; }

private:
    static int ReadPacket(void* opaque, u8* buffer, int size);
    static s64 SeekTo(void* opaque, s64 offset, int whence);
    int Read(u8* buffer, int size);
    // Fills the block holding `position`; false after a drive error.
    bool FillBlock(u32 position);

    static constexpr u32 BLOCK_BYTES = 32 * 1024;

    DVDFileInfo file;
    bool isOpen = false;
    AVIOContext* context = nullptr;
    u8* block = nullptr;
    u32 blockStart = 0;
    u32 blockBytes = 0;
    u32 position = 0;
    bool failed = false;
};
