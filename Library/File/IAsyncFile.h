#pragma once

// Asynchronous reads, offered by the disc file and the archive entries beside File. Callers
// get it from a File by dynamic_cast; a file without it can only be read synchronously.
//
// One read runs at a time. BeginRead starts it at the current position; EndRead waits for it,
// moves the position on and answers the bytes read. Buffers and lengths should follow the
// file's GetAlignment (32 for disc files) so that the read goes straight to the caller.
class IAsyncFile {
public:
    virtual ~IAsyncFile() = default;

    // False when the read could not be started.
    virtual bool BeginRead(void* buffer, unsigned int length) = 0;
    virtual unsigned int EndRead() = 0;
    virtual bool IsFinished() = 0;
    // The bytes the running read has transferred so far.
    virtual unsigned int GetBytesRead() = 0;
};
