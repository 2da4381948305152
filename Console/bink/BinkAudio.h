#pragma once
#include "Console/bink/BinkSoundOutput.h"
#include "Console/os/OSTypes.h"

#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwrContext;

// A video's sound track: decodes its packets, converts them with libswresample to the
// output's 16-bit stereo at its rate and queues them on a track of the sound layer's mix.
class BinkAudio {
public:
    BinkAudio() = default;
    ~BinkAudio();
    BinkAudio(const BinkAudio&) = delete;
    BinkAudio& operator=(const BinkAudio&) = delete;

    // False (the video plays silent) when the stream cannot be decoded or no track is free.
    bool Open(const AVStream* stream, BinkSoundOutput* output);
    void Decode(const AVPacket* packet);
    // After a seek: drops the decoder's state and the track's queue.
    void Flush();
    void SetVolume(s32 volume);
    void Pause(bool pause);

private:
    void QueueFrame(const AVFrame* frame);

    BinkSoundOutput* output = nullptr;
    BinkSoundTrack* track = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = nullptr;
    u32 outputRate = 0;
    std::vector<s16> converted;
};
