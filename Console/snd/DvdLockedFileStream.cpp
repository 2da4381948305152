#include "Console/snd/DvdLockedFileStream.h"

#include <mutex>

namespace snd {

namespace {

// The longest one wait for the drive lasts before the state is looked at again.
constexpr u32 WAIT_LIMIT_MS = 100;

std::mutex& ReadLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

const StreamTypeInfo DvdLockedFileStream::typeInfo = {&FileStream::typeInfo};

DvdLockedFileStream::DvdLockedFileStream(s32 entryNum) {
    if (DVDFastOpen(entryNum, &mFileInfo)) {
        mFilePosition.size = mFileInfo.length;
        mAvailable = true;
    }
}

DvdLockedFileStream::~DvdLockedFileStream() {
    Close();
}

void DvdLockedFileStream::Close() {
    if (mAvailable)
        DVDClose(&mFileInfo);
    mAvailable = false;
}

s32 DvdLockedFileStream::Read(void* buf, u32 length) {
    if (!mAvailable)
        return -1;
    const std::lock_guard<std::mutex> guard(ReadLock());
    if (!DVDReadAsyncPrio(&mFileInfo, buf, static_cast<s32>(length),
                          static_cast<s32>(mFilePosition.position), nullptr, 2))
        return -1;
    s32 state = DVDGetCommandBlockStatus(&mFileInfo.cb);
    // Blocked until the drive moves the state on, rather than polling it: the stream thread
    // waits here for every block it streams.
    while (state == DVD_STATE_BUSY || state == DVD_STATE_WAITING) {
        state = DVDWaitForStatusChange(&mFileInfo.cb, state, WAIT_LIMIT_MS);
    }
    if (state != DVD_STATE_END)
        return -1;
    const u32 transferred = mFileInfo.cb.transferredSize;
    mFilePosition.position += transferred;
    return static_cast<s32>(transferred);
}

void DvdLockedFileStream::Seek(s32 offset, u32 origin) {
    mFilePosition.Seek(offset, origin);
}

}  // namespace snd
