/*
 * Feeds the demuxer from one disc file. Open opens the file and makes an AVIOContext whose read
 * and seek callbacks come back to this object. Read serves bytes from a cached block and calls
 * FillBlock when the position leaves it, while SeekTo only moves the position. FillBlock reads one
 * aligned block and polls the drive until the command ends; a drive error sets failed, after which
 * every Read fails.
 */
#include "Console/bink/BinkDiscInput.h"

#include "Console/os/OSTime.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace {

bool IsDriveError(s32 state) {
    return state == DVD_STATE_FATAL_ERROR || state == DVD_STATE_NO_DISK || state == DVD_STATE_WRONG_DISK ||
           state == DVD_STATE_RETRY || state == DVD_STATE_CANCELED;
}

}  // namespace

BinkDiscInput::~BinkDiscInput() {
    if (context != nullptr) {
        // The context's buffer is freed through the context, because libavformat may replace the
        // buffer Open allocated.
        av_freep(&context->buffer);
        avio_context_free(&context);
    }
    if (isOpen) {
        DVDClose(&file);
    }
    av_free(block);
}

bool BinkDiscInput::Open(const char* path, u32 bufferBytes) {
    if (!DVDOpen(path, &file)) {
        return false;
    }
    isOpen = true;
    block = static_cast<u8*>(av_malloc(BLOCK_BYTES));
    // The I/O buffer is kept between one block and 1 MiB: a request of 4096 gives 32768.
    const int ioBytes = int(std::clamp<u32>(bufferBytes, BLOCK_BYTES, 1u << 20));
    u8* ioBuffer = static_cast<u8*>(av_malloc(size_t(ioBytes)));
    // A block or open file left by a failure here is released by the destructor.
    if (block == nullptr || ioBuffer == nullptr) {
        av_free(ioBuffer);
        return false;
    }
    context = avio_alloc_context(ioBuffer, ioBytes, 0, this, &ReadPacket, nullptr, &SeekTo);
    if (context == nullptr) {
        av_free(ioBuffer);
        return false;
    }
    return true;
}

int BinkDiscInput::ReadPacket(void* opaque, u8* buffer, int size) {
    return static_cast<BinkDiscInput*>(opaque)->Read(buffer, size);
}

s64 BinkDiscInput::SeekTo(void* opaque, s64 offset, int whence) {
    BinkDiscInput* input = static_cast<BinkDiscInput*>(opaque);
    const s64 length = input->file.length;
    // AVSEEK_SIZE asks only for the length.
    if ((whence & AVSEEK_SIZE) != 0) {
        return length;
    }
    s64 target = offset;
    // The low two bits hold SEEK_SET, SEEK_CUR or SEEK_END; other flag bits are masked off.
    if ((whence & 3) == SEEK_CUR) {
        target += input->position;
    } else if ((whence & 3) == SEEK_END) {
        target += length;
    }
    // A target equal to the length is allowed; the next Read then reports end of file.
    if (target < 0 || target > length) {
        return AVERROR(EINVAL);
    }
    input->position = u32(target);
    return target;
}

int BinkDiscInput::Read(u8* buffer, int size) {
    if (failed) {
        return AVERROR(EIO);
    }
    if (position >= file.length) {
        return AVERROR_EOF;
    }
    if (position < blockStart || position >= blockStart + blockBytes) {
        if (!FillBlock(position)) {
            // When FillBlock fails without a drive error, the block held no byte at position, so
            // this counts as end of file.
            return failed ? AVERROR(EIO) : AVERROR_EOF;
        }
    }
    // position lies inside the block here, so available is at least 1, and one call never returns
    // more than the rest of the block.
    const u32 available = blockStart + blockBytes - position;
    const u32 count = std::min(available, u32(size));
    std::memcpy(buffer, block + (position - blockStart), count);
    position += count;
    return int(count);
}

bool BinkDiscInput::FillBlock(u32 at) {
    // The drive takes offsets in multiples of 32 bytes here, lengths too.
    const u32 start = at & ~(DVD_BUFFER_ALIGNMENT - 1);
    // The whole block is always requested, even near the file's end; transferredSize then tells
    // how much arrived.
    if (!DVDReadAsyncPrio(&file, block, s32(BLOCK_BYTES), s32(start), nullptr, DVD_PRIO_LOWEST - 1)) {
        failed = true;
        return false;
    }
    // Polls every 100 microseconds until the command ends; an error state cancels it instead.
    for (;;) {
        const s32 state = DVDGetCommandBlockStatus(&file.cb);
        if (state == DVD_STATE_END) {
            break;
        }
        if (IsDriveError(state)) {
            DVDCancel(&file.cb);
            failed = true;
            return false;
        }
        OSSleepTicks(OSMicrosecondsToTicks(100));
    }
    blockStart = start;
    blockBytes = file.cb.transferredSize.load();
    // True only when the data reaches past at: with start 96 and at 100, more than 4 bytes must
    // have arrived.
    return blockBytes > at - start;
}
