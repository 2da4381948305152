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
    // At the end of the file: what the decoder and the converter still hold goes to the track,
    // so the sound plays to its own end.
    void Drain();
    // After a seek: drops the decoder's state and the track's queue.
    void Flush();
    // The time on the file's clock, in seconds, up to which sound has been queued; 0 before
    // any (or with no track).
    double GetQueuedUntil() const { return queuedUntil; }
    void SetVolume(s32 volume);
    void Pause(bool pause);

private:
    void ReceiveFrames();
    void QueueFrame(const AVFrame* frame);
    // Converts `inputFrames` of input (none: what the converter holds) and queues the result.
    void Convert(const u8* const* input, int inputFrames);

    BinkSoundOutput* output = nullptr;
    BinkSoundTrack* track = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = nullptr;
    u32 outputRate = 0;
    double timeBase = 0.0;
    double queuedUntil = 0.0;
    std::vector<s16> converted;
};
