#pragma once
#include "Console/bink/BinkSoundOutput.h"
#include "Console/os/OSTime.h"
#include "Console/os/OSTypes.h"

// The video codec's calls, over FFmpeg's libraries: a file is opened by probing its contents,
// so the game's own videos and any clip FFmpeg reads both play. Files are read from the disc
// (Console/dvd); a read the drive refuses sets the video's ReadError instead of failing the
// program. Decoded frames are written into the frame buffers the caller registers, as
// separate 8-bit planes Y, cR, cB (and A when the video has alpha), each in the layout of the
// graphics library's 8-bit intensity textures (tiles of 8 x 4 bytes, rows of tiles), so that a
// plane is drawn as a texture in place; chroma planes are half the size each way.
// Main thread only.

class BinkVideo;

constexpr int BINKMAXFRAMEBUFFERS = 2;

struct BINKPLANE {
    s32 Allocate;      // the plane exists in this video
    void* Buffer;      // the caller's memory for it
    u32 BufferPitch;   // bytes per line of texels: the width rounded up to whole tiles
};

struct BINKFRAMEPLANESET {
    BINKPLANE YPlane;
    BINKPLANE cRPlane;
    BINKPLANE cBPlane;
    BINKPLANE APlane;
};

struct BINKFRAMEBUFFERS {
    s32 TotalFrames;
    u32 YABufferWidth;
    u32 YABufferHeight;
    u32 cRcBBufferWidth;
    u32 cRcBBufferHeight;
    // The buffer set holding the newest decoded frame.
    u32 FrameNum;
    BINKFRAMEPLANESET Frames[BINKMAXFRAMEBUFFERS];
};

struct BINK {
    u32 Width;
    u32 Height;
    // Frames in the video; frame numbers run from 1 to Frames.
    u32 Frames;
    // The frame the next BinkDoFrame decodes (and shows).
    u32 FrameNum;
    u32 FrameRate;
    u32 FrameRateDiv;
    // Nonzero once a read from the disc failed; the video must be reopened.
    s32 ReadError;
    // Host only: nonzero once the picture ran out before frame Frames, the file cut short or
    // its header counting frames it does not hold (reported with the file's name); no more
    // frames are decoded.
    s32 Damaged;
    s32 Paused;
    // The stand-in's decoder.
    BinkVideo* video;
};
using HBINK = BINK*;

using BinkMemAlloc = void* (*)(u32 bytes);
using BinkMemFree = void (*)(void* pointer);

// The allocator of the codec's own records (null pair: the host's).
void BinkSetMemory(BinkMemAlloc alloc, BinkMemFree free);
// The read buffer of the next open, in bytes (at least 32 KiB are used).
void BinkSetIOSize(u32 bytes);
// The sound track of the next open: track ids[0] of `total` tracks; the stand-in plays the
// file's audio stream of that index.
void BinkSetSoundTrack(u32 total, const u32* trackIds);
// Where video sound goes from the next open on: the console sound layer's mix. Null: videos
// play silent.
void BinkSoundUseAX(BinkSoundOutput* output);

// Null when the file is missing, unreadable or holds no video FFmpeg can decode (reported).
// The flags are accepted and ignored: every video opens with its sound track and alpha.
HBINK BinkOpen(const char* name, u32 flags);
void BinkClose(HBINK bink);
// Nonzero while the current frame is not yet due.
s32 BinkWait(HBINK bink);
// Decodes frame FrameNum into the next registered buffer set (nothing without buffers but
// the sound); answers 0. Stays on the last decodable frame after a read error.
s32 BinkDoFrame(HBINK bink);
// Steps to the next frame (not past the last).
void BinkNextFrame(HBINK bink);
// Nonzero when playback is more than a frame behind its clock.
s32 BinkShouldSkip(HBINK bink);
// Continues from frame `frame` (1 to Frames): seeks back to a key frame and decodes
// forward at the next BinkDoFrame; the frame is due at once.
void BinkGoto(HBINK bink, u32 frame, s32 flags);
// Nonzero pauses the clock and the sound; zero resumes.
s32 BinkPause(HBINK bink, s32 pause);
// Volume 0 (silent) to 32768 (full) of a track.
void BinkSetVolume(HBINK bink, u32 trackId, s32 volume);
void BinkGetFrameBuffersInfo(HBINK bink, BINKFRAMEBUFFERS* buffers);
// The caller's buffers, kept by pointer until the video is closed or other buffers come.
void BinkRegisterFrameBuffers(HBINK bink, BINKFRAMEBUFFERS* buffers);
// The text of the last failure.
const char* BinkGetError();

// Host only, for tests: the clock that paces every video (the console's timer when null).
void BinkSetClock(OSTime (*now)());
