/*
 * Keeps the settings the game gives before opening a video and hands a copy of them to a new
 * BinkVideo at each open. Every other call forwards to the handle's BinkVideo and does nothing for
 * a null handle. The BINK record is allocated with the game's allocator when one is set, otherwise
 * with malloc, and built in place. BinkClose undoes this in reverse order: the decoder, then the
 * record's destructor, then its memory. Calls that may allocate for the decoder run under
 * HostAllocScope. Time comes from the test clock when one is set, otherwise from OSGetTime.
 */
#include "Console/bink/Bink.h"

#include "Console/bink/BinkVideo.h"
#include "Console/os/HostAllocScope.h"
#include "Console/os/OSReport.h"

#include <cstdlib>
#include <new>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// What the next open takes, as the game set it; main thread only, as every call.
struct Settings {
    BinkMemAlloc alloc = nullptr;
    BinkMemFree free = nullptr;
    u32 ioBytes = 0x100000;
    u32 soundTrack = 0;
    BinkSoundOutput* sound = nullptr;
    OSTime (*now)() = nullptr;
    const char* lastError = "";
};

Settings& Current() {
    static Settings settings;
    return settings;
}

OSTime Now() {
    return Current().now != nullptr ? Current().now() : OSGetTime();
}

void* AllocateRecord(size_t bytes) {
    return Current().alloc != nullptr ? Current().alloc(u32(bytes)) : std::malloc(bytes);
}

void FreeRecord(void* pointer) {
    if (Current().free != nullptr) {
        Current().free(pointer);
    } else {
        std::free(pointer);
    }
}

}  // namespace

void BinkSetMemory(BinkMemAlloc alloc, BinkMemFree free) {
    Current().alloc = alloc;
    Current().free = free;
}

void BinkSetIOSize(u32 bytes) {
    Current().ioBytes = bytes;
}

void BinkSetSoundTrack(u32 total, const u32* trackIds) {
    // Only the first id is kept. No tracks, or a null list, select track 0.
    Current().soundTrack = total > 0 && trackIds != nullptr ? trackIds[0] : 0;
}

void BinkSoundUseAX(BinkSoundOutput* output) {
    Current().sound = output;
}

HBINK BinkOpen(const char* name, u32 /*flags*/) {
    if (name == nullptr) {
        Current().lastError = "no file name";
        return nullptr;
    }
    const HostAllocScope host;
    // FFmpeg's own chatter about damaged streams would drown the program's reports.
    av_log_set_level(AV_LOG_FATAL);
    void* memory = AllocateRecord(sizeof(BINK));
    if (memory == nullptr) {
        Current().lastError = "out of memory";
        return nullptr;
    }
    // Value-initialised, so every field, including ReadError, Damaged and Paused, starts at zero.
    BINK* bink = new (memory) BINK{};
    bink->video = new BinkVideo(*bink);
    // The settings are read at open time, so later setter calls affect only videos opened
    // afterwards.
    const BinkVideo::Settings settings{Current().ioBytes, Current().soundTrack, Current().sound};
    const char* error = "";
    if (!bink->video->Open(name, settings, Now(), error)) {
        Current().lastError = error;
        OSReport("bink: %s: %s\n", name, error);
        // The half-built record is released through the same path as a normal close.
        BinkClose(bink);
        return nullptr;
    }
    return bink;
}

void BinkClose(HBINK bink) {
    if (bink == nullptr) {
        return;
    }
    const HostAllocScope host;
    delete bink->video;
    // The destructor is called explicitly and the memory is returned through FreeRecord, matching
    // the placement new in BinkOpen.
    bink->~BINK();
    FreeRecord(bink);
}

s32 BinkWait(HBINK bink) {
    return bink != nullptr && bink->video->Wait(Now()) ? 1 : 0;
}

s32 BinkDoFrame(HBINK bink) {
    if (bink != nullptr) {
        const HostAllocScope host;
        bink->video->DoFrame();
    }
    // Always answers 0, whether or not a handle was given.
    return 0;
}

void BinkNextFrame(HBINK bink) {
    if (bink != nullptr) {
        bink->video->NextFrame();
    }
}

s32 BinkShouldSkip(HBINK bink) {
    return bink != nullptr && bink->video->ShouldSkip(Now()) ? 1 : 0;
}

void BinkGoto(HBINK bink, u32 frame, s32 /*flags*/) {
    if (bink != nullptr) {
        const HostAllocScope host;
        bink->video->Goto(frame, Now());
    }
}

s32 BinkPause(HBINK bink, s32 pause) {
    if (bink == nullptr) {
        return 0;
    }
    bink->video->Pause(pause != 0, Now());
    // Answers the record's Paused field as it stands after the decoder's Pause.
    return bink->Paused;
}

void BinkSetVolume(HBINK bink, u32 /*trackId*/, s32 volume) {
    if (bink != nullptr) {
        // Clamped to the range 0 to 32768. For example, -5 becomes 0 and 40000 becomes 32768.
        bink->video->SetVolume(volume < 0 ? 0 : (volume > 32768 ? 32768 : volume));
    }
}

void BinkGetFrameBuffersInfo(HBINK bink, BINKFRAMEBUFFERS* buffers) {
    if (bink != nullptr && buffers != nullptr) {
        bink->video->GetFrameBuffersInfo(*buffers);
    }
}

void BinkRegisterFrameBuffers(HBINK bink, BINKFRAMEBUFFERS* buffers) {
    if (bink != nullptr) {
        bink->video->RegisterFrameBuffers(buffers);
    }
}

const char* BinkGetError() {
    return Current().lastError;
}

void BinkSetClock(OSTime (*now)()) {
    Current().now = now;
}
