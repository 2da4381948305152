#pragma once
#include "Console/ax/AXMixWatch.h"
#include "Console/bink/BinkSoundOutput.h"

#include <vector>

// A video's sound as one voice of the mixer: an OpenAL Soft source fed a queue of buffers of
// 16-bit stereo at the mixer's rate. Played buffers are taken back and filled again; a queue
// that ran dry (a late frame) starts again with the next data.
//
// Leaving the mix at once clicks, so a track that is heard never stops in the middle of its
// wave: pausing sets its gain to 0, which the mix glides over its next period, and lets the
// source run on silent until then; the source is then paused and taken back to where the
// pause was asked. Resuming plays it at the gain of 0 and raises the gain once the mix has
// played it, so it glides in from silence. A track closed while heard glides out the same
// way before it is deleted (the output keeps it until then). The output's frame update
// (Update) moves these steps on.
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
    // Once a game frame: a pause or a resume takes its next step once the mix has moved on.
    void Update();

    // Closing: whether the mix would still hear the track; if so, its gain goes to 0 and the
    // track may be deleted once it has left the mix.
    bool IsHeard();
    void BeginClose();
    bool HasLeftMix();
    // The mixer's context has gone, and the source and buffers with it: the track forgets
    // them, so its deletion makes no call into a context that is not theirs.
    void Abandon();

    // Buffers queued at most: about five seconds of sound at the usual packet sizes. Beyond
    // it sound is dropped rather than memory taken without end.
    static constexpr size_t MAX_BUFFERS = 256;

private:
    void Reclaim();
    // A free buffer, made when none is; 0 when the limit is reached.
    u32 TakeBuffer();
    bool IsPlaying() const;
    // Frames played since the track began: those of the buffers taken back and the offset in
    // the ones still queued.
    s64 GetPosition() const;
    void ApplyGain(float value);
    // How often the mix has played the source since the glide began.
    int MixMovesSinceGlide();
    void BeginGlide();
    void HoldWherePaused();

    u32 source = 0;
    std::vector<u32> buffers;
    std::vector<u32> freeBuffers;
    float gain = 1.0f;
    s64 reclaimedFrames = 0;
    bool paused = false;
    // Paused while the source runs on silent, since the glide began.
    bool pausedRunning = false;
    // Resumed at the gain of 0, until the mix has played the source.
    bool rising = false;
    AXMixWatch glideWatch;
};
