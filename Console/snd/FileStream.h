#pragma once
#include "Console/os/OSTypes.h"

namespace snd {

class FileStream;

// The library's run-time type scheme: each stream class names its base, so a caller can ask
// whether a stream is a kind of another.
struct StreamTypeInfo {
    const StreamTypeInfo* base;
    bool IsDerivedFrom(const StreamTypeInfo* other) const;
};

typedef void (*StreamCallback)(s32 result, FileStream* stream, void* arg);

// The library's file stream: what the sound archive and the stream sounds read through. The
// virtual operations keep the library's order (its input/output stream's, then the file
// stream's); a stream class of the program overrides them. The file position counts the
// file's size and the current position; the availability flag says whether it is open.
class FileStream {
public:
    enum SeekOrigin : u32 { ORIGIN_BEGIN = 0, ORIGIN_CURRENT = 1, ORIGIN_END = 2 };

    // Size and position of a file; Seek keeps the position inside [0, size].
    struct FilePosition {
        u32 size = 0;
        u32 position = 0;
        void Seek(s32 offset, u32 origin);
    };

    static const StreamTypeInfo typeInfo;

    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    virtual const StreamTypeInfo* GetRuntimeTypeInfo() const { return &typeInfo; }
    virtual ~FileStream() = default;
    virtual void Close() = 0;
    // Bytes read, or a negative or other non-transfer result of the stream class.
    virtual s32 Read(void* buf, u32 length) = 0;
    virtual bool ReadAsync(void* buf, u32 length, StreamCallback callback, void* arg);
    // The library's streams here are read-only: both fail.
    virtual s32 Write(const void* buf, u32 length);
    virtual bool WriteAsync(const void* buf, u32 length, StreamCallback callback, void* arg);
    virtual bool IsBusy() const { return false; }
    virtual bool CanAsync() const { return false; }
    virtual bool CanRead() const { return true; }
    virtual bool CanWrite() const { return false; }
    virtual u32 GetOffsetAlign() const { return 1; }
    virtual u32 GetSizeAlign() const { return 1; }
    virtual u32 GetBufferAlign() const { return 1; }
    virtual u32 GetSize() const = 0;
    virtual void Seek(s32 offset, u32 origin) = 0;
    virtual void Cancel() {}
    virtual bool CancelAsync(StreamCallback callback, void* arg);
    virtual bool CanSeek() const { return true; }
    virtual bool CanCancel() const { return false; }
    virtual u32 Tell() const = 0;
    virtual s32 Peek(void* buf, u32 length);
    virtual bool PeekAsync(void* buf, u32 length, StreamCallback callback, void* arg);

    bool IsAvailable() const { return mAvailable; }

protected:
    bool mAvailable = false;
};

}  // namespace snd
