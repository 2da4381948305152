#pragma once
#include "Console/dvd/DVD.h"
#include "Console/snd/FileStream.h"

namespace snd {

// The library's disc stream for external stream files: opened by entry number, read
// synchronously, every read of every such stream under one lock of the library (the disc
// takes one request per file record at a time). It closes its file when destroyed.
class DvdLockedFileStream : public FileStream {
public:
    static const StreamTypeInfo typeInfo;

    explicit DvdLockedFileStream(s32 entryNum);
    ~DvdLockedFileStream() override;

    const StreamTypeInfo* GetRuntimeTypeInfo() const override { return &typeInfo; }
    void Close() override;
    // buf and length must be multiples of 32 and the position of 4, as the disc wants; a
    // refused or failed read answers -1 and leaves the position.
    s32 Read(void* buf, u32 length) override;
    u32 GetOffsetAlign() const override { return DVD_OFFSET_ALIGNMENT; }
    u32 GetSizeAlign() const override { return DVD_BUFFER_ALIGNMENT; }
    u32 GetBufferAlign() const override { return DVD_BUFFER_ALIGNMENT; }
    u32 GetSize() const override { return mFilePosition.size; }
    void Seek(s32 offset, u32 origin) override;
    u32 Tell() const override { return mFilePosition.position; }

protected:
    FilePosition mFilePosition;
    DVDFileInfo mFileInfo;
};

}  // namespace snd
