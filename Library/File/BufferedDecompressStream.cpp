#include "Library/File/BufferedDecompressStream.h"

#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/IAsyncFile.h"
#include "Library/Platform/MemoryLayer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr u32 SKIP_STEP = 0x10000;

// zlib's working memory is short-lived: it goes to the temporary heap.
voidpf ZAlloc(voidpf, uInt items, uInt size) {
    PushHint(HEAPHINT_MEM1_TEMP, false);
    u8* const block = new u8[static_cast<std::size_t>(items) * size];
    PopHint();
    return block;
}

void ZFree(voidpf, voidpf address) {
    delete[] static_cast<u8*>(address);
}

u8* AllocInputBuffer(u32 size) {
    PushHint(HEAPHINT_MEM1_TEMP, false);
    // Disc reads go straight into it, so it is aligned as the disc wants.
    u8* const block = new (std::align_val_t{32}) u8[size];
    PopHint();
    return block;
}

}  // namespace

// ---- the input buffer

BufferedDecompressStream::CompressedBuffer::CompressedBuffer(File* file, u32 fileOffset,
                                                             u32 compressedLength)
    : file(file),
      asyncFile(dynamic_cast<IAsyncFile*>(file)),
      fileOffset(fileOffset),
      compressedLength(compressedLength),
      allocPtr(AllocInputBuffer(ALLOC_SIZE)) {
    // Direct disc requests want positions on 4-byte boundaries; each request starts a whole
    // number of halves after the first, so the first decides.
    if (fileOffset % 4 != 0) {
        asyncFile = nullptr;
    }
    Reset();
}

BufferedDecompressStream::CompressedBuffer::~CompressedBuffer() {
    // The disc must be done writing into the buffer before it goes.
    FinishRequest();
    ::operator delete[](allocPtr, std::align_val_t{32});
}

void BufferedDecompressStream::CompressedBuffer::FinishRequest() {
    if (lastRequestSize != 0) {
        asyncFile->EndRead();
        lastRequestSize = 0;
    }
}

void BufferedDecompressStream::CompressedBuffer::Reset() {
    FinishRequest();
    file->Seek(fileOffset, File::SEEK_ORIGIN_START);
    currentReadBuffer = 0;
    availableBuffer[0] = availableBuffer[1] = allocPtr;
    availableSize[0] = availableSize[1] = 0;
    isEOF = false;
    consumedFileSize = 0;
    CheckEOF();
}

void BufferedDecompressStream::CompressedBuffer::Update() {
    if (availableSize[currentReadBuffer] != 0 || isEOF) {
        return;
    }
    if (asyncFile != nullptr) {
        UpdateAsync();
    } else {
        UpdateSync();
    }
    CheckEOF();
}

void BufferedDecompressStream::CompressedBuffer::UpdateAsync() {
    const u32 half = allocSize / 2;
    const u32 other = 1 - currentReadBuffer;
    if (lastRequestSize != 0) {
        // The whole request lies inside the source (the archive's ranges are checked when
        // it is mounted), so its bytes are the request's length. The source's own count is
        // only a wait: another entry of the same archive file may have read in between.
        asyncFile->EndRead();
        availableBuffer[other] = allocPtr + other * half;
        availableSize[other] = lastRequestSize;
        consumedFileSize += lastRequestSize;
        lastRequestSize = 0;
    }
    u8* const target = allocPtr + currentReadBuffer * half;
    availableBuffer[currentReadBuffer] = target;
    const u32 next = std::min(half, Remaining());
    if (next != 0) {
        // Entries of one archive share its file: the position is set for every request.
        file->Seek(fileOffset + consumedFileSize, File::SEEK_ORIGIN_START);
        if (asyncFile->BeginRead(target, File::RoundUpToAlignment(next, READ_ALIGNMENT))) {
            lastRequestSize = next;
        } else {
            // Read the rest synchronously once this half's neighbour is used up.
            asyncFile = nullptr;
        }
    }
    currentReadBuffer = other;
}

void BufferedDecompressStream::CompressedBuffer::UpdateSync() {
    const u32 wanted = std::min(allocSize, Remaining());
    u32 got = 0;
    if (wanted != 0) {
        file->Seek(fileOffset + consumedFileSize, File::SEEK_ORIGIN_START);
        // Whole 32-byte blocks let the disc read straight into the buffer.
        got = std::min(file->Read(allocPtr, File::RoundUpToAlignment(wanted, READ_ALIGNMENT)), wanted);
    }
    availableBuffer[currentReadBuffer] = allocPtr;
    availableSize[currentReadBuffer] = got;
    // A source shorter than promised ends the input rather than being asked forever.
    consumedFileSize = got < wanted ? compressedLength : consumedFileSize + got;
}

void BufferedDecompressStream::CompressedBuffer::ConsumeAvailableData(u32 n) {
    const u32 taken = std::min(n, availableSize[currentReadBuffer]);
    availableSize[currentReadBuffer] -= taken;
    availableBuffer[currentReadBuffer] += taken;
    CheckEOF();
}

void BufferedDecompressStream::CompressedBuffer::CheckEOF() {
    if (consumedFileSize >= compressedLength && lastRequestSize == 0 && availableSize[0] == 0 &&
        availableSize[1] == 0) {
        isEOF = true;
    }
}

// ---- the stream

BufferedDecompressStream::BufferedDecompressStream(File* file, u32 fileOffset, u32 compressedLength,
                                                   u32 uncompressedLength)
    : compressedBuffer(new CompressedBuffer(file, fileOffset, compressedLength)),
      uncompressedLength(uncompressedLength) {
    InitStream();
}

BufferedDecompressStream::~BufferedDecompressStream() {
    inflateEnd(&zStrm);
    delete compressedBuffer;
}

void BufferedDecompressStream::InitStream() {
    std::memset(&zStrm, 0, sizeof(zStrm));
    zStrm.zalloc = ZAlloc;
    zStrm.zfree = ZFree;
    streamEnded = inflateInit(&zStrm) != Z_OK;
    if (streamEnded) {
        Error("BufferedDecompressStream: Error while inflate: %d, %s\n", Z_STREAM_ERROR,
              zStrm.msg != nullptr ? zStrm.msg : "");
    }
}

void BufferedDecompressStream::Restart() {
    compressedBuffer->Reset();
    uncompressed = 0;
    hasHeldByte = false;
    inflateEnd(&zStrm);
    InitStream();
}

bool BufferedDecompressStream::IsAtEnd() const {
    return !hasHeldByte && (streamEnded || uncompressed >= uncompressedLength);
}

void BufferedDecompressStream::PutBack(u8 byte) {
    if (!hasHeldByte && uncompressed > 0) {
        hasHeldByte = true;
        heldByte = byte;
        --uncompressed;
    }
}

u32 BufferedDecompressStream::Read(void* buffer, u32 length) {
    u8* out = static_cast<u8*>(buffer);
    u32 produced = 0;
    if (hasHeldByte && length > 0) {
        *out = heldByte;
        hasHeldByte = false;
        ++uncompressed;
        produced = 1;
    }
    // The record's length is the limit even when the stream holds more.
    const u32 wanted = std::min(length - produced,
                                uncompressedLength - std::min(uncompressed, uncompressedLength));
    if (wanted == 0 || streamEnded) {
        return produced;
    }
    zStrm.next_out = out + produced;
    zStrm.avail_out = wanted;
    Inflate(false);
    const u32 inflated = wanted - zStrm.avail_out;
    uncompressed += inflated;
    if (uncompressed >= uncompressedLength && !streamEnded) {
        VerifyEnd();
    }
    return produced + inflated;
}

// With every byte of the record delivered, the stream should end right there; running it to
// its end also checks its checksum, so a damaged entry is reported even when all its bytes
// came out.
void BufferedDecompressStream::VerifyEnd() {
    u8 extra = 0;
    zStrm.next_out = &extra;
    zStrm.avail_out = 1;
    Inflate(true);
    if (zStrm.avail_out == 0) {
        Error("BufferedDecompressStream: stream longer than its length (%u bytes)\n",
              uncompressedLength);
    }
    streamEnded = true;
}

bool BufferedDecompressStream::TakeInput() {
    while (compressedBuffer->AvailableSize() == 0 && !compressedBuffer->IsEOF()) {
        compressedBuffer->Update();
    }
    // zlib only reads the input; its type is not const for older interfaces.
    zStrm.next_in = const_cast<Bytef*>(compressedBuffer->Available());
    zStrm.avail_in = compressedBuffer->AvailableSize();
    return zStrm.avail_in != 0;
}

void BufferedDecompressStream::Inflate(bool verifying) {
    while (zStrm.avail_out != 0 && !streamEnded) {
        if (zStrm.avail_in == 0) {
            // With the input used up inflate may still hold output: it runs once more.
            TakeInput();
        }
        const uInt inBefore = zStrm.avail_in;
        const uInt outBefore = zStrm.avail_out;
        const int result = inflate(&zStrm, Z_SYNC_FLUSH);
        compressedBuffer->ConsumeAvailableData(inBefore - zStrm.avail_in);
        if (result == Z_STREAM_END) {
            streamEnded = true;
            // The output asked for never passes the record's length: room left means the
            // stream is shorter than the record says.
            if (zStrm.avail_out != 0 && !verifying) {
                Error("BufferedDecompressStream: stream ended before its length (%u bytes)\n",
                      uncompressedLength);
            }
        } else if (result == Z_BUF_ERROR && inBefore == 0 && outBefore == zStrm.avail_out) {
            // The stored bytes ended inside the stream.
            Error("BufferedDecompressStream: Error while inflate: %d, %s\n", result,
                  "stream truncated");
            streamEnded = true;
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            Error("BufferedDecompressStream: Error while inflate: %d, %s\n", result,
                  zStrm.msg != nullptr ? zStrm.msg : "");
            streamEnded = true;
        }
    }
}

bool BufferedDecompressStream::Skip(u32 n) {
    if (n == 0) {
        return true;
    }
    const u32 step = std::min(n, SKIP_STEP);
    PushHint(HEAPHINT_MEM1_TEMP, false);
    u8* const scratch = new u8[step];
    PopHint();
    while (n > 0) {
        const u32 got = Read(scratch, std::min(n, step));
        if (got == 0) {
            break;
        }
        n -= got;
    }
    delete[] scratch;
    return true;
}
