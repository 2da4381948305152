#pragma once
#include "Console/bink/BinkAudio.h"
#include "Console/bink/BinkClock.h"
#include "Console/bink/BinkDiscInput.h"
#include "Console/bink/BinkPictureConverter.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct BINK;
struct BINKFRAMEBUFFERS;

// One open video behind the codec's calls: the demuxer over the disc input, the picture
// decoder, the sound track and the clock. It fills the public BINK record it belongs to.
class BinkVideo {
public:
    struct Settings {
        u32 ioBytes;
        u32 soundTrack;
        BinkSoundOutput* sound;
    };

    explicit BinkVideo(BINK& bink) : bink(bink) {}
    ~BinkVideo();
    BinkVideo(const BinkVideo&) = delete;
    BinkVideo& operator=(const BinkVideo&) = delete;

    // False with the reason in `error`.
    bool Open(const char* path, const Settings& settings, OSTime now, const char*& error);

    bool Wait(OSTime now) const;
    bool ShouldSkip(OSTime now) const;
    void DoFrame();
    void NextFrame();
    void Goto(u32 frame, OSTime now);
    void Pause(bool pause, OSTime now);
    void SetVolume(s32 volume) { audio.SetVolume(volume); }
    void GetFrameBuffersInfo(BINKFRAMEBUFFERS& buffers) const;
    void RegisterFrameBuffers(BINKFRAMEBUFFERS* buffers) { frameBuffers = buffers; }

private:
    bool OpenPicture(const char*& error);
    void ReadFormat();
    // The next picture in decoding order into `picture`; false at the end or after a
    // read error.
    bool DecodePicture();
    // The frame number (from 1) of the picture just decoded.
    u32 FrameNumberOf(const AVFrame* frame) const;
    void WritePlanes(const AVFrame* decoded);

    BINK& bink;
    BinkDiscInput input;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    BinkPictureConverter converter;
    BinkAudio audio;
    BinkClock clock;
    BINKFRAMEBUFFERS* frameBuffers = nullptr;
    bool hasAlpha = false;
    bool draining = false;
    // The number of the frame last decoded (0: none since the open or the seek).
    u32 decodedFrame = 0;
    // Pictures decoded since the open or the seek: the frame number of streams without
    // timestamps.
    u32 decodedCount = 0;
};
