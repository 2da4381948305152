#pragma once
#include "Console/dvd/DVD.h"
#include "Console/os/OSMutex.h"
#include "Console/snd/FileStream.h"

// A disc file stream for the sound library whose reads are synchronous: each read is issued to
// the disc and polled to completion under one mutex shared by all such streams (the library's
// loading threads and the stream thread read through them at the same time), and a disc error
// met while waiting is shown on the fatal error screen until it clears. Only synchronous use
// is offered. The object must fit the sound archive's stream buffer (see
// VelmoraDvdSoundArchive::STREAM_BUFFER_SIZE), so its fields are kept small.
class VelmoraDvdFileStreamSync : public snd::FileStream {
public:
    static const snd::StreamTypeInfo typeInfo;

    // Opens over a file already open on the disc; closeEnable lets Close close that file.
    VelmoraDvdFileStreamSync(const DVDFileInfo* openedFile, bool closeEnable);
    ~VelmoraDvdFileStreamSync() override;

    bool Open(const DVDFileInfo* openedFile, bool closeEnable);
    // Waits for the read issued on the record to end, blocked on the drive's signal meanwhile,
    // and shows a disc error on the fatal error screen while it lasts; answers the final state
    // (DVD_STATE_END when done).
    static s32 WaitForRead(const DVDFileInfo* file);
    // The buffer and length rules of every read (32 and 32): a fatal error when broken, as
    // only the sound library's own code reads.
    static void CheckBufferAndLength(const void* buf, u32 length);
    static u32 RoundUp32(u64 value) { return static_cast<u32>((value + 31) / 32 * 32); }
    // The longest one wait for the drive lasts before the state is looked at again.
    static constexpr u32 WAIT_LIMIT_MS = 100;

    const snd::StreamTypeInfo* GetRuntimeTypeInfo() const override { return &typeInfo; }
    void Close() override;
    // buf aligned to 32, length a multiple of 32, the position a multiple of 4 (else a fatal
    // error). A read reaching past the end reads up to the 32-byte-rounded end of the file
    // and answers that count; a cancelled or failed read answers the disc's state and keeps
    // the position.
    s32 Read(void* buf, u32 length) override;
    bool ReadAsync(void* buf, u32 length, snd::StreamCallback callback, void* arg) override;
    bool IsBusy() const override { return mIsBusy; }
    bool CanAsync() const override { return false; }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }
    u32 GetOffsetAlign() const override { return 4; }
    u32 GetSizeAlign() const override { return 32; }
    u32 GetBufferAlign() const override { return 32; }
    u32 GetSize() const override { return mFilePosition.size; }
    // The offset must be a multiple of 4.
    void Seek(s32 offset, u32 origin) override;
    void Cancel() override;
    bool CancelAsync(snd::StreamCallback callback, void* arg) override;
    bool CanSeek() const override { return true; }
    bool CanCancel() const override { return true; }
    u32 Tell() const override { return mFilePosition.position; }
    // As Read, without moving the position.
    s32 Peek(void* buf, u32 length) override;
    bool PeekAsync(void* buf, u32 length, snd::StreamCallback callback, void* arg) override;

protected:
    // The read at the position: the length after the end-of-file rule, or the disc's state.
    s32 ReadAt(void* buf, u32 length, bool advance);
    void CheckReadArguments(const void* buf, u32 length) const;

    FilePosition mFilePosition;
    snd::StreamCallback mCancelCallback = nullptr;
    void* mCancelArg = nullptr;
    DVDFileInfo mFileInfo;
    s32 mPriority = 2;
    bool mIsCanceling = false;
    bool mIsBusy = false;
    bool mCloseOnDestroyFlg = false;
    bool mCloseEnableFlg = false;

private:
    static OSMutex& GetMutex();
};
