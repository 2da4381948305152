#include "Library/File/StdFile.h"

#include "Console/os/OSThread.h"
#include "Console/os/OSTime.h"
#include "Library/Debug/Debug.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Threads/Thread.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr s32 READ_PRIORITY = 2;
constexpr s32 PROBE_PRIORITY = 1;
constexpr unsigned int PROBE_LENGTH = 32;
constexpr float REQUEST_POLL_MS = 0.1f;
constexpr OSTime DRIVE_POLL_TICKS = OSMillisecondsToTicks(10);
// How long a probe may wait without an error before the loading wheel shows.
constexpr OSTime WHEEL_DELAY = OSSecondsToTicks(1.0);

DiscWaitHooks waitHooks;

// The request has not ended yet: it is queued, transferring, or held by a disc error.
bool IsPending(s32 status) {
    return status == DVD_STATE_BUSY || status == DVD_STATE_WAITING || StdFile::IsDvdError(status);
}

bool FitsRequest(unsigned int value) {
    return value <= static_cast<unsigned int>(INT_MAX);
}

}  // namespace

StdFile::~StdFile() {
    if (isOpen) {
        Close();
    }
    delete[] readBuffer;
}

bool StdFile::Open(const char* filename, const char* mode) {
    if (filename == nullptr || filename[0] == '\0' || mode == nullptr ||
        std::strchr(mode, 'r') == nullptr) {
        return false;
    }
    if (isOpen) {
        Close();
    }
    // A missing disc is shown before the open rather than taken for a missing file.
    CheckDvdDrive(false);
    isOpen = DVDOpen(filename, &fp) == TRUE;
    currentSeek = 0;
    readBufferSeek = 0;
    readBufferSize = 0;
    fileLength = isOpen ? fp.length : 0;
    return isOpen;
}

bool StdFile::Close() {
    // Closing withdraws a running request: the drive no longer writes into its buffer.
    asyncStatus = ASYNCSTATUS_FINISHED;
    asyncBytesToRead = 0;
    isOpen = false;
    currentSeek = 0;
    readBufferSeek = 0;
    readBufferSize = 0;
    return DVDClose(&fp) == TRUE;
}

bool StdFile::IsValid() {
    return isOpen;
}

unsigned int StdFile::Read(void* buffer, unsigned int length) {
    if (!isOpen || buffer == nullptr) {
        return 0;
    }
    CheckDvdDrive(false);
    if (CanReadAsync(buffer, length)) {
        return BeginRead(buffer, length) ? EndRead() : 0;
    }
    Warning("Slow Path: %p %u %u\n", buffer, length, readBufferSeek);
    return ReadSync(buffer, length);
}

bool StdFile::CanReadAsync(void* buffer, unsigned int length) const {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(buffer);
    return address % DVD_BUFFER_ALIGNMENT == 0 && length % DVD_BUFFER_ALIGNMENT == 0 &&
           currentSeek % DVD_OFFSET_ALIGNMENT == 0;
}

unsigned int StdFile::ReadSync(void* buffer, unsigned int length) {
    WaitForAccess();
    asyncStatus = ASYNCSTATUS_BUSY;
    if (readBuffer == nullptr) {
        // The drive writes into it: 32-byte aligned.
        PushHint(HEAPHINT_MEM1_TEMP, false);
        PushHeapAlignment(HEAPALIGNMENT_32);
        readBuffer = new unsigned char[readBufferSizeMax];
        PopHeapAlignment();
        PopHint();
    }
    unsigned char* const out = static_cast<unsigned char*>(buffer);
    unsigned int copied = 0;
    while (copied < length) {
        if (!CacheHolds(currentSeek) && !FillReadBuffer()) {
            break;
        }
        const unsigned int available = readBufferSeek + readBufferSize - currentSeek;
        const unsigned int step = std::min(available, length - copied);
        std::memcpy(out + copied, readBuffer + (currentSeek - readBufferSeek), step);
        currentSeek += step;
        copied += step;
    }
    asyncStatus = ASYNCSTATUS_FINISHED;
    return copied;
}

bool StdFile::CacheHolds(unsigned int position) const {
    return position >= readBufferSeek && position - readBufferSeek < readBufferSize;
}

bool StdFile::FillReadBuffer() {
    readBufferSize = 0;
    if (currentSeek >= fileLength) {
        return false;
    }
    readBufferSeek = currentSeek & ~31u;
    const unsigned int size = std::min(readBufferSizeMax, fileLength - readBufferSeek);
    const unsigned int request = RoundUpToAlignment(size, DVD_BUFFER_ALIGNMENT);
    if (DVDReadAsyncPrio(&fp, readBuffer, static_cast<s32>(request), static_cast<s32>(readBufferSeek),
                         nullptr, READ_PRIORITY) != TRUE) {
        return false;
    }
    WaitForRequest();
    // Only what the drive delivered counts, should the file have become shorter.
    readBufferSize = std::min(size, fp.cb.transferredSize.load());
    return CacheHolds(currentSeek);
}

void StdFile::WaitForRequest() {
    for (s32 status = DVDGetCommandBlockStatus(&fp.cb); IsPending(status);
         status = DVDGetCommandBlockStatus(&fp.cb)) {
        Thread::Sleep(REQUEST_POLL_MS);
        if (!IsMainThread()) {
            continue;
        }
        // A drive that reports no error while the request failed (a read error of the host)
        // still holds on the error screen of the request.
        if (CheckDvdDrive(false) && IsDvdError(status)) {
            HandleDvdError(status, false);
        }
    }
}

void StdFile::WaitForAccess() {
    if (asyncStatus == ASYNCSTATUS_BUSY) {
        EndRead();
        return;
    }
    // A read counted finished by its bytes may still be closing on the drive, which takes no
    // new request of the record until it has.
    for (s32 status = DVDGetCommandBlockStatus(&fp.cb);
         status == DVD_STATE_BUSY || status == DVD_STATE_WAITING;
         status = DVDGetCommandBlockStatus(&fp.cb)) {
        OSYieldThread();
    }
}

unsigned int StdFile::Write(const void*, unsigned int) {
    return 0;
}

bool StdFile::Eof() {
    return currentSeek >= fileLength;
}

unsigned int StdFile::Tell() {
    return currentSeek;
}

void StdFile::Seek(unsigned int offset, int origin) {
    WaitForAccess();
    SeekTarget(currentSeek, fileLength, offset, origin, currentSeek);
}

unsigned int StdFile::Length() {
    return fileLength;
}

bool StdFile::BeginRead(void* buffer, unsigned int length) {
    WaitForAccess();
    if (!isOpen || !FitsRequest(length) || !FitsRequest(currentSeek)) {
        return false;
    }
    if (DVDReadAsyncPrio(&fp, buffer, static_cast<s32>(length), static_cast<s32>(currentSeek),
                         nullptr, READ_PRIORITY) != TRUE) {
        return false;
    }
    asyncStatus = ASYNCSTATUS_BUSY;
    asyncBytesToRead = length;
    return true;
}

unsigned int StdFile::EndRead() {
    WaitForRequest();
    asyncStatus = ASYNCSTATUS_FINISHED;
    // The drive transfers nothing past the end of the file.
    const unsigned int delivered = std::min(asyncBytesToRead, fp.cb.transferredSize.load());
    asyncBytesToRead = 0;
    currentSeek += delivered;
    return delivered;
}

bool StdFile::IsFinished() {
    if (asyncStatus != ASYNCSTATUS_BUSY) {
        return true;
    }
    s32 status = DVDGetCommandBlockStatus(&fp.cb);
    if (IsMainThread()) {
        while (HandleDvdError(status, false)) {
            OSYieldThread();
            status = DVDGetCommandBlockStatus(&fp.cb);
        }
    }
    // Only a read that ended with its bytes is finished; a withdrawn one is not.
    if (status != DVD_STATE_END) {
        return false;
    }
    asyncStatus = ASYNCSTATUS_FINISHED;
    return true;
}

unsigned int StdFile::GetBytesRead() {
    s32 status = DVDGetCommandBlockStatus(&fp.cb);
    while (IsDvdError(status)) {
        Thread::Sleep(REQUEST_POLL_MS);
        if (IsMainThread()) {
            CheckDvdDrive(false);
        }
        status = DVDGetCommandBlockStatus(&fp.cb);
    }
    const unsigned int transferred = fp.cb.transferredSize.load();
    if (asyncStatus == ASYNCSTATUS_BUSY && transferred >= asyncBytesToRead) {
        asyncStatus = ASYNCSTATUS_FINISHED;
    }
    return transferred;
}

bool StdFile::Exists(const char* filename) {
    return filename != nullptr && DVDConvertPathToEntrynum(filename) != -1;
}

bool StdFile::IsDvdError(long status) {
    return status == DVD_STATE_FATAL_ERROR || status == DVD_STATE_NO_DISK ||
           status == DVD_STATE_WRONG_DISK || status == DVD_STATE_RETRY;
}

bool StdFile::HandleDvdError(long status, bool forceRendering) {
    FatalErrorScreen::ErrorType type = FatalErrorScreen::ERROR_DVD_FATAL;
    switch (status) {
        case DVD_STATE_FATAL_ERROR:
            type = FatalErrorScreen::ERROR_DVD_FATAL;
            break;
        case DVD_STATE_NO_DISK:
            type = FatalErrorScreen::ERROR_DVD_NO_DISC;
            break;
        case DVD_STATE_WRONG_DISK:
            type = FatalErrorScreen::ERROR_DVD_WRONG_DISC;
            break;
        case DVD_STATE_RETRY:
            type = FatalErrorScreen::ERROR_DVD_RETRY;
            break;
        default:
            return false;
    }
    FatalErrorScreen::Instance()->Render(type, forceRendering);
    return true;
}

bool StdFile::CheckDvdDrive(bool forceRendering) {
    bool noError = true;
    while (HandleDvdError(DVDGetDriveStatus(), forceRendering)) {
        noError = false;
        OSSleepTicks(DRIVE_POLL_TICKS);
    }
    return noError;
}

void StdFile::SetWaitHooks(const DiscWaitHooks& hooks) {
    waitHooks = hooks;
}

const DiscWaitHooks& StdFile::GetWaitHooks() {
    return waitHooks;
}

bool StdFile::CheckDvdDriveWithDummyIO(const char* fileName, bool forceRendering, bool forceIO) {
    // A read the caller forced outside the loading screen may take long enough to need a sign
    // of life; the loading screen shows its own.
    const bool renderWheel = forceIO && !(waitHooks.isLoadingScreenActive != nullptr &&
                                          waitHooks.isLoadingScreenActive());
    OSTime errorFreeSince = waitHooks.now();
    bool noError = true;
    while (forceIO || HandleDvdError(DVDGetDriveStatus(), forceRendering)) {
        forceIO = false;
        noError = false;
        if (!ProbeRead(fileName, forceRendering, renderWheel, errorFreeSince)) {
            // Nothing to wait for: pace the drive checks of the loop instead.
            waitHooks.sleep(DRIVE_POLL_TICKS);
        }
    }
    return noError;
}

// Reads the first 32 bytes of the file, holding on the error screen until they arrive.
// errorFreeSince restarts with every disc error seen. False when the read could not be started.
bool StdFile::ProbeRead(const char* fileName, bool forceRendering, bool renderWheel,
                        OSTime& errorFreeSince) {
    DVDFileInfo info;
    if (fileName == nullptr || DVDOpen(fileName, &info) != TRUE) {
        return false;
    }
    alignas(DVD_BUFFER_ALIGNMENT) unsigned char buffer[PROBE_LENGTH];
    const bool started = DVDReadAsyncPrio(&info, buffer, PROBE_LENGTH, 0, nullptr,
                                          PROBE_PRIORITY) == TRUE;
    for (s32 status = DVDGetCommandBlockStatus(&info.cb); started && IsPending(status);
         status = DVDGetCommandBlockStatus(&info.cb)) {
        if (HandleDvdError(status, forceRendering) ||
            HandleDvdError(DVDGetDriveStatus(), forceRendering)) {
            errorFreeSince = waitHooks.now();
        } else {
            WaitWithoutError(renderWheel, errorFreeSince);
        }
        waitHooks.sleep(DRIVE_POLL_TICKS);
    }
    DVDClose(&info);
    return started;
}

// A wait that can take long must still let the player reset or power off, and, while no error
// screen shows, tell the player that the game has not stopped.
void StdFile::WaitWithoutError(bool renderWheel, OSTime errorFreeSince) {
    if (waitHooks.doResetOrShutdown != nullptr) {
        waitHooks.doResetOrShutdown();
    }
    if (renderWheel && waitHooks.renderLoadingWheel != nullptr &&
        waitHooks.now() - errorFreeSince > WHEEL_DELAY) {
        waitHooks.renderLoadingWheel();
    }
}
