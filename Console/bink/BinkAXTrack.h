#pragma once
#include "Console/bink/BinkSoundOutput.h"

#include <vector>

// A video's sound as one voice of the mixer: an OpenAL Soft source fed a queue of buffers of
// 16-bit stereo at the mixer's rate. Played buffers are taken back and filled again; a queue
// that ran dry (a late frame) starts again with the next data.
class BinkAXTrack : public BinkSoundTrack {
public:
    BinkAXTrack();
    ~BinkAXTrack() override;
    BinkAXTrack(const BinkAXTrack&) = delete;
    BinkAXTrack& operator=(const BinkAXTrack&) = delete;

    bool IsValid() const { return source != 0; }

    void Queue(const s16* frames, u32 frameCount) override;
    void SetVolume(s32 volume) override;
    void Pause(bool pause) override;
    void Flush() override;

    // Buffers queued at most: about five seconds of sound at the usual packet sizes. Beyond
    // it sound is dropped rather than memory taken without end.
    static constexpr size_t MAX_BUFFERS = 256;

private:
    void Reclaim();
    // A free buffer, made when none is; 0 when the limit is reached.
    u32 TakeBuffer();

    u32 source = 0;
    std::vector<u32> buffers;
    std::vector<u32> freeBuffers;
    bool paused = false;
};
