#pragma once
#include "Console/dvd/DVD.h"
#include "Library/File/DiscWaitHooks.h"
#include "Library/File/File.h"
#include "Library/File/IAsyncFile.h"

// A file of the game disc; read-only. Reads with an aligned buffer and length go straight
// from the disc into the caller's memory; others go through a 16 KiB read cache whose disc
// requests cover whole 32-byte blocks.
//
// Disc errors never reach the caller: every wait for the drive holds on the fatal error
// screen of the matching kind until the drive recovers (on the main thread; other threads
// only wait), then the read carries on.
class StdFile : public File, public IAsyncFile {
public:
    enum AsyncStatus {
        ASYNCSTATUS_FINISHED = 0,  // no read runs
        ASYNCSTATUS_BUSY = 1,
        ASYNCSTATUS_ERROR = 2,
    };

    // The file the disc probe reads.
    static constexpr const char* DUMMY_IO_FILENAME = "/wii/Sound/SoundArchive.rsid";
    static constexpr unsigned int READ_BUFFER_SIZE_MAX = 16384;
    static constexpr unsigned int ALIGNMENT = 32;

    StdFile() = default;
    ~StdFile() override;
    StdFile(const StdFile&) = delete;
    StdFile& operator=(const StdFile&) = delete;

    // Fails at once for an empty name or a mode without "r"; otherwise waits for a working
    // drive, then opens.
    bool Open(const char* filename, const char* mode) override;
    bool Close() override;
    bool IsValid() override;
    // Fewer bytes than asked at the end of the file; none at or past it.
    unsigned int Read(void* buffer, unsigned int length) override;
    // Disc files are read-only: answers 0.
    unsigned int Write(const void* buffer, unsigned int length) override;
    bool Eof() override;
    unsigned int Tell() override;
    void Seek(unsigned int offset, int origin) override;
    unsigned int Length() override;
    unsigned long GetAlignment() const override { return ALIGNMENT; }

    // The buffer and the length must be multiples of 32, the position of 4. EndRead answers
    // the bytes the disc delivered (fewer than asked at the end of the file).
    bool BeginRead(void* buffer, unsigned int length) override;
    unsigned int EndRead() override;
    bool IsFinished() override;
    unsigned int GetBytesRead() override;

    // The disc has a file under the path.
    static bool Exists(const char* filename);

    // A drive state that means no disc, the wrong disc, a retry or a fatal error.
    static bool IsDvdError(long status);
    // Shows the error screen for such a state and answers true; false for any other state.
    static bool HandleDvdError(long status, bool forceRendering);
    // Holds on the error screen while the drive reports an error; true when it reported none.
    static bool CheckDvdDrive(bool forceRendering);
    // The disc probe: when forceIO is set or the drive reports an error, reads 32 bytes of the
    // file, holding on the error screen until that works. True only when no read was needed.
    // While its read waits without a disc error, the probe carries out a pending reset or
    // power-off and, for a forced read outside the loading screen that has waited more than a
    // second, draws the loading wheel; both through the hooks the entry point installs.
    static bool CheckDvdDriveWithDummyIO(const char* fileName, bool forceRendering, bool forceIO);
    // Installed once at start-up, before any other thread reads the disc.
    static void SetWaitHooks(const DiscWaitHooks& hooks);
    static const DiscWaitHooks& GetWaitHooks();

private:
    unsigned int ReadSync(void* buffer, unsigned int length);
    bool CanReadAsync(void* buffer, unsigned int length) const;
    void WaitForAccess();
    // Waits until the running disc request of the file has ended.
    void WaitForRequest();
    bool CacheHolds(unsigned int position) const;
    // Fills the cache around the current position; false when nothing of it can be read.
    bool FillReadBuffer();
    static bool ProbeRead(const char* fileName, bool forceRendering, bool renderWheel,
                          OSTime& errorFreeSince);
    static void WaitWithoutError(bool renderWheel, OSTime errorFreeSince);

    AsyncStatus asyncStatus = ASYNCSTATUS_FINISHED;
    unsigned int asyncBytesToRead = 0;
    DVDFileInfo fp;
    unsigned int currentSeek = 0;
    unsigned int fileLength = 0;
    bool isOpen = false;
    unsigned int readBufferSizeMax = READ_BUFFER_SIZE_MAX;
    unsigned int readBufferSize = 0;  // valid bytes of the cache
    unsigned char* readBuffer = nullptr;
    unsigned int readBufferSeek = 0;  // file position of the cache's first byte
};
