#pragma once
#include "Console/bink/BinkSoundOutput.h"

#include <memory>
#include <vector>

// A sound output that keeps what reaches its tracks: the frames queued, the volumes and
// pauses set, flushes, and whether the track is still open.
class RecordingSoundOutput : public BinkSoundOutput {
public:
    class Track : public BinkSoundTrack {
    public:
        void Queue(const s16* frames, u32 frameCount) override {
            samples.insert(samples.end(), frames, frames + 2 * frameCount);
        }
        void SetVolume(s32 volume) override { volumes.push_back(volume); }
        void Pause(bool pause) override { paused = pause; }
        void Flush() override { ++flushes; }

        std::vector<s16> samples;
        std::vector<s32> volumes;
        bool paused = false;
        int flushes = 0;
        bool open = true;
    };

    explicit RecordingSoundOutput(u32 rate) : rate(rate) {}

    u32 GetSampleRate() const override { return rate; }
    BinkSoundTrack* OpenTrack() override {
        tracks.push_back(std::make_unique<Track>());
        return tracks.back().get();
    }
    void CloseTrack(BinkSoundTrack* track) override { static_cast<Track*>(track)->open = false; }

    Track* Last() const { return tracks.empty() ? nullptr : tracks.back().get(); }

    u32 rate;
    std::vector<std::unique_ptr<Track>> tracks;
};
