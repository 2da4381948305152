/*
 * Implements a disc stream whose reads block. Open copies an already open file's record and makes
 * the stream cover the whole file. Read and Peek both go through ReadAt, which checks alignment,
 * issues an asynchronous disc read and waits in WaitForRead, all under one function-static mutex
 * shared by every instance. The position and size live in mFilePosition, and Seek moves the
 * position after its own checks. Every asynchronous entry point ends in a fatal error.
 */
#include "Library/Sound/wii/VelmoraDvdFileStreamSync.h"

#include "Library/Debug/Debug.h"
#include "Library/File/StdFile.h"

#include <cstdint>

const snd::StreamTypeInfo VelmoraDvdFileStreamSync::typeInfo = {&snd::FileStream::typeInfo};

OSMutex& VelmoraDvdFileStreamSync::GetMutex() {
    // Made on first use; the static's own guard makes that safe from any thread, as the
    // console's disabled interrupts did.
    static OSMutex mutex;
    return mutex;
}

VelmoraDvdFileStreamSync::VelmoraDvdFileStreamSync(const DVDFileInfo* openedFile, bool closeEnable) {
    // The mutex is touched here so that it exists before any read locks it.
    GetMutex();
    // userData points the command block back at this stream; Open sets it again for each file.
    mFileInfo.cb.userData = this;
    Open(openedFile, closeEnable);
}

VelmoraDvdFileStreamSync::~VelmoraDvdFileStreamSync() {
    if (mCloseOnDestroyFlg)
        Close();
}

bool VelmoraDvdFileStreamSync::Open(const DVDFileInfo* openedFile, bool closeEnable) {
    if (mCloseOnDestroyFlg)
        Close();
    mFileInfo.length = openedFile->length;
    mFileInfo.entrynum = openedFile->entrynum;
    mFileInfo.handle = openedFile->handle;
    mFileInfo.cb.userData = this;
    // The stream covers the whole file from byte 0. The archive's window subclasses narrow this
    // afterwards.
    mFilePosition.size = openedFile->length;
    mFilePosition.position = 0;
    mCloseOnDestroyFlg = false;
    mCloseEnableFlg = closeEnable;
    mAvailable = true;
    return true;
}

void VelmoraDvdFileStreamSync::Close() {
    // A stream opened without closeEnable, or one already closed, leaves the file alone. Clearing
    // mAvailable keeps a second Close from closing the file again.
    if (!mCloseEnableFlg || !mAvailable)
        return;
    if (!DVDClose(&mFileInfo))
        FatalError("Can't Close DVD File. It still has been used\n");
    mAvailable = false;
}

void VelmoraDvdFileStreamSync::CheckBufferAndLength(const void* buf, u32 length) {
    if (reinterpret_cast<std::uintptr_t>(buf) % 32 != 0)
        FatalError("NW4R:Alignment Error(0x%x)\nbuf must be aligned to 32 bytes boundary.",
                   static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(buf)));
    if (length % 32 != 0)
        FatalError("NW4R:Alignment Error(0x%x)\nlength must be aligned to 32 bytes boundary.", length);
}

void VelmoraDvdFileStreamSync::CheckReadArguments(const void* buf, u32 length) const {
    CheckBufferAndLength(buf, length);
    // The disc offset of a read is the current position, so the position must be a multiple of 4.
    if (mFilePosition.position % 4 != 0)
        FatalError("NW4R:Alignment Error(0x%x)\nmFilePosition.Tell() must be aligned to 4 bytes "
                   "boundary.",
                   mFilePosition.position);
    if (!mAvailable)
        FatalError("DvdFileStream is not opened");
}

s32 VelmoraDvdFileStreamSync::WaitForRead(const DVDFileInfo* file) {
    s32 state = DVDGetCommandBlockStatus(&file->cb);
    // Waiting continues while the command is busy or queued. For any other state except end or
    // cancelled, it continues while StdFile::HandleDvdError answers true for that state. End and
    // cancelled return at once.
    while (state == DVD_STATE_BUSY || state == DVD_STATE_WAITING ||
           (state != DVD_STATE_END && state != DVD_STATE_CANCELED &&
            StdFile::HandleDvdError(state, false))) {
        // Woken by the drive when the state moves on; the time limit only bounds a wait for a
        // change that never comes (none is known).
        state = DVDWaitForStatusChange(&file->cb, state, WAIT_LIMIT_MS);
    }
    return state;
}

s32 VelmoraDvdFileStreamSync::Read(void* buf, u32 length) {
    return ReadAt(buf, length, true);
}

s32 VelmoraDvdFileStreamSync::Peek(void* buf, u32 length) {
    return ReadAt(buf, length, false);
}

s32 VelmoraDvdFileStreamSync::ReadAt(void* buf, u32 length, bool advance) {
    CheckReadArguments(buf, length);
    OSLockMutex(&GetMutex());
    const u32 position = mFilePosition.position;
    u32 adjusted = length;
    // The sum is taken in 64 bits so that a position near the u32 limit cannot wrap. For example,
    // with size 100, position 96 and length 64, RoundUp32(160) = 160 exceeds RoundUp32(100) = 128,
    // so adjusted becomes RoundUp32(4) = 32. At position 64, RoundUp32(128) = 128 is not past 128,
    // and all 64 bytes are read. A position at or past the size gives 0.
    if (RoundUp32(u64{position} + length) > RoundUp32(mFilePosition.size))
        adjusted = position < mFilePosition.size ? RoundUp32(mFilePosition.size - position) : 0;
    s32 state = DVD_STATE_END;
    // A read trimmed to nothing issues no disc command and keeps the END state, so it answers 0.
    if (adjusted > 0) {
        // IsBusy reports true for the whole wait.
        mIsBusy = true;
        if (!DVDReadAsyncPrio(&mFileInfo, buf, static_cast<s32>(adjusted),
                              static_cast<s32>(position), nullptr, mPriority))
            state = DVD_STATE_FATAL_ERROR;
        else
            state = WaitForRead(&mFileInfo);
        mIsBusy = false;
    }
    // The position moves only after a successful Read, never after a Peek or a failed read. It can
    // end past the size, at the 32-rounded end.
    if (state == DVD_STATE_END && advance)
        mFilePosition.position = position + adjusted;
    OSUnlockMutex(&GetMutex());
    // Success answers the byte count read; anything else answers the disc state that ended the
    // wait.
    return state == DVD_STATE_END ? static_cast<s32>(adjusted) : state;
}

bool VelmoraDvdFileStreamSync::ReadAsync(void*, u32, snd::StreamCallback, void*) {
    // CanAsync is false, so only synchronous reads are offered.
    FatalError("NW4R:Failed assertion this->CanAsync()");
}

bool VelmoraDvdFileStreamSync::PeekAsync(void*, u32, snd::StreamCallback, void*) {
    FatalError("NW4R:Failed assertion this->CanAsync()");
}

bool VelmoraDvdFileStreamSync::CancelAsync(snd::StreamCallback, void*) {
    FatalError("NW4R:Failed assertion this->CanAsync()");
}

void VelmoraDvdFileStreamSync::Seek(s32 offset, u32 origin) {
    if (offset % 4 != 0)
        FatalError("NW4R:Alignment Error(0x%x)\noffset must be aligned to 4 bytes boundary.",
                   static_cast<unsigned>(offset));
    if (!mAvailable)
        FatalError("DvdFileStream is not opened");
    // The origin is left to FilePosition::Seek; only the alignment and the open state are checked
    // here.
    mFilePosition.Seek(offset, origin);
}

void VelmoraDvdFileStreamSync::Cancel() {
    // CanCancel is true for this class, so the first check can fail only in a subclass that
    // overrides it.
    if (!CanCancel())
        FatalError("Stream don't support ASYNC function\n");
    if (!mAvailable)
        FatalError("NW4R:Failed assertion mAvailable");
    DVDCancel(&mFileInfo.cb);
}
